/*
 * Splits CSV bytes into records of UTF-8 fields by moving m_pos over the caller's bytes. next
 * reads a record one field at a time. It hands quoted fields to readQuoted and scans unquoted ones
 * up to the next comma or line break. Every field passes through appendField, which applies the
 * size, count and UTF-8 limits. Only countLineBreak steps over line breaks and counts lines, which
 * keeps error lines and recordLine right even across breaks inside quotes. fail stores the message
 * and moves the position to the end, so every later call returns false.
 */
#include "CsvReader.h"

namespace {

bool endsField(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

} // namespace

CsvReader::CsvReader(QByteArrayView data, const CsvLimits& limits) : m_data(data), m_limits(limits)
{
    if (m_data.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

bool CsvReader::fail(const QString& what)
{
    m_error = QStringLiteral("Line %1: %2").arg(m_line).arg(what);
    m_pos = m_data.size();
    return false;
}

// Must be called with m_pos on a CR or an LF.
void CsvReader::countLineBreak()
{
    // CR LF is one break; so are a lone CR and a lone LF.
    const char c = m_data[m_pos];
    ++m_pos;
    if (c == '\r' && m_pos < m_data.size() && m_data[m_pos] == '\n')
        ++m_pos;
    ++m_line;
}

bool CsvReader::appendField(QByteArrayView bytes, QStringList* fields)
{
    if (bytes.size() > m_limits.maxFieldBytes)
        return fail(
            QStringLiteral("a field is longer than %1 MiB.").arg(m_limits.maxFieldBytes >> 20));
    if (fields->size() >= m_limits.maxFields)
        return fail(QStringLiteral("a row has more than %1 fields.").arg(m_limits.maxFields));
    if (!bytes.isValidUtf8())
        return fail(QStringLiteral("the text is not UTF-8; export the file as UTF-8."));
    fields->append(QString::fromUtf8(bytes));
    return true;
}

// At an opening quote: reads up to the closing one, undoubling quotes.
bool CsvReader::readQuoted(QByteArray* field)
{
    // An error in a quoted field that spans lines is reported at the line where the quote opened,
    // not where reading stopped.
    const int openedOn = m_line;
    ++m_pos;
    field->clear();
    for (;;) {
        qsizetype at = m_pos;
        while (at < m_data.size() && m_data[at] != '"' && m_data[at] != '\r' && m_data[at] != '\n')
            ++at;
        // The length is checked before appending, so an oversized field is refused without copying
        // it.
        if (field->size() + (at - m_pos) > m_limits.maxFieldBytes) {
            m_line = openedOn;
            return fail(
                QStringLiteral("a field is longer than %1 MiB.").arg(m_limits.maxFieldBytes >> 20));
        }
        field->append(m_data.sliced(m_pos, at - m_pos));
        m_pos = at;
        if (m_pos == m_data.size()) {
            m_line = openedOn;
            return fail(QStringLiteral("a quoted field is never closed."));
        }
        const char c = m_data[m_pos];
        if (c == '"') {
            if (m_pos + 1 < m_data.size() && m_data[m_pos + 1] == '"') {
                field->append('"');
                m_pos += 2;
                continue;
            }
            ++m_pos;
            return true;
        }
        // A line break inside the quotes belongs to the field, as written.
        const qsizetype from = m_pos;
        countLineBreak();
        field->append(m_data.sliced(from, m_pos - from));
    }
}

bool CsvReader::next(QStringList* fields)
{
    fields->clear();
    if (m_pos >= m_data.size() || !m_error.isEmpty())
        return false;
    // m_records includes the header. With maxRows 200000, calls 1 to 200001 read a record and call
    // 200002 fails. Blank rows count too.
    if (m_records > m_limits.maxRows) // the header and maxRows records are allowed
        return fail(QStringLiteral("the file has more than %1 rows.").arg(m_limits.maxRows));
    ++m_records;
    m_recordLine = m_line;
    QByteArray quoted;
    for (;;) {
        if (m_pos < m_data.size() && m_data[m_pos] == '"') {
            if (!readQuoted(&quoted) || !appendField(quoted, fields))
                return false;
            // After a closing quote only a comma, a line break or the end of data may follow.
            if (m_pos < m_data.size() && !endsField(m_data[m_pos]))
                return fail(QStringLiteral("text follows a closing quote."));
        } else {
            qsizetype at = m_pos;
            // A quote inside an unquoted field is taken as it stands.
            while (at < m_data.size() && !endsField(m_data[at]))
                ++at;
            if (!appendField(m_data.sliced(m_pos, at - m_pos), fields))
                return false;
            m_pos = at;
        }
        // Data that ends without a final line break still ends the last record.
        if (m_pos == m_data.size())
            return true;
        if (m_data[m_pos] == ',') {
            ++m_pos;
            continue;
        }
        countLineBreak();
        return true;
    }
}
