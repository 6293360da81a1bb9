#include "BreachList.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

// Searches narrower than this read the remaining lines in one go.
constexpr qint64 kWindow = 4 * BreachList::kMaxLine;
// Lines spread over the file that open() checks besides the first and the last.
constexpr int kSampleLines = 64;
constexpr int kMaxCachedProbes = 1 << 15;
// Counts above this many digits are not counts.
constexpr int kMaxCountDigits = 18;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int compareDigests(const BreachList::Digest& a, const BreachList::Digest& b)
{
    return std::memcmp(a.data(), b.data(), a.size());
}

// A line of the file as it may be shown in a message: printable ASCII, at most 60 characters.
QString shownLine(const char* data, qint64 available)
{
    QString shown;
    for (qint64 i = 0; i < available && data[i] != '\n' && data[i] != '\r'; ++i) {
        if (shown.size() == 60) {
            shown += QStringLiteral("...");
            break;
        }
        const char c = data[i];
        shown += (c >= 0x20 && c < 0x7f) ? QChar(QLatin1Char(c)) : QChar(u'?');
    }
    return shown;
}

} // namespace

BreachList::BreachList(const QString& path, qint64 size) : m_path(path), m_file(path), m_size(size)
{
}

BreachList::~BreachList() = default;

std::unique_ptr<BreachList> BreachList::open(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("The breach list \"%1\" does not exist.").arg(path);
        return nullptr;
    }
    // A pipe or a device would block or never end; only plain files are searched.
    if (!info.isFile()) {
        *error = QStringLiteral("The breach list \"%1\" is not a regular file.").arg(path);
        return nullptr;
    }
    std::unique_ptr<BreachList> list(new BreachList(path, info.size()));
    if (!list->m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("Cannot read the breach list \"%1\": %2")
                     .arg(path, list->m_file.errorString());
        return nullptr;
    }
    list->m_size = list->m_file.size();
    if (list->m_size == 0) {
        *error = QStringLiteral("The breach list \"%1\" is empty.").arg(path);
        return nullptr;
    }
    if (!list->checkSample()) {
        *error = list->m_error;
        return nullptr;
    }
    return list;
}

BreachList::Digest BreachList::digestOf(QStringView password)
{
    QByteArray utf8 = password.toUtf8();
    const QByteArray sha1 = QCryptographicHash::hash(utf8, QCryptographicHash::Sha1);
    utf8.fill('\0');
    Digest digest;
    std::memcpy(digest.data(), sha1.constData(), digest.size());
    return digest;
}

std::optional<qint64> BreachList::countPassword(QStringView password)
{
    return count(digestOf(password));
}

qint64 BreachList::readAt(qint64 offset, char* buffer, qint64 length)
{
    length = std::min(length, m_size - offset);
    if (!m_file.seek(offset)) {
        m_error = QStringLiteral("Cannot read the breach list \"%1\": %2")
                      .arg(m_path, m_file.errorString());
        return -1;
    }
    const qint64 got = m_file.read(buffer, length);
    if (got != length) {
        // Shorter than it was when opened, or a read error: either way no answer to trust.
        m_error = QStringLiteral("Cannot read the breach list \"%1\": %2")
                      .arg(m_path, got < 0 ? m_file.errorString()
                                           : QStringLiteral("the file became shorter"));
        return -1;
    }
    return got;
}

void BreachList::failBadLine(qint64 start, const char* data, qint64 available)
{
    m_error = QStringLiteral("The breach list \"%1\" is not a list of SHA-1 hashes: the line "
                             "at byte %2 reads \"%3\".")
                  .arg(m_path, QString::number(start), shownLine(data, available));
}

void BreachList::failOrder(qint64 near)
{
    m_error = QStringLiteral("The breach list \"%1\" is not sorted by hash (near byte %2).")
                  .arg(m_path, QString::number(near));
}

// data holds the bytes from the line's start; available of them are valid. The line ends at
// a line break or at the end of the file.
bool BreachList::parseLine(const char* data, qint64 available, qint64 start, Line* line)
{
    const qint64 limit = std::min<qint64>(available, kMaxLine + 1);
    const char* newline = static_cast<const char*>(std::memchr(data, '\n', size_t(limit)));
    qint64 length;
    if (newline) {
        length = newline - data;
        line->next = start + length + 1;
    } else if (start + available == m_size && available <= kMaxLine) {
        length = available; // the last line, without a line break
        line->next = m_size;
    } else {
        failBadLine(start, data, available);
        return false;
    }
    line->start = start;
    if (length > 0 && data[length - 1] == '\r')
        --length;
    bool ok = length >= 40;
    for (int i = 0; ok && i < 20; ++i) {
        const int high = hexValue(data[2 * i]);
        const int low = hexValue(data[2 * i + 1]);
        ok = high >= 0 && low >= 0;
        if (ok)
            line->digest[size_t(i)] = static_cast<unsigned char>(high << 4 | low);
    }
    line->count = 1;
    if (ok && length > 40) {
        const qint64 digits = length - 41;
        ok = data[40] == ':' && digits >= 1 && digits <= kMaxCountDigits;
        qint64 count = 0;
        for (qint64 i = 41; ok && i < length; ++i) {
            ok = data[i] >= '0' && data[i] <= '9';
            count = count * 10 + (data[i] - '0');
        }
        line->count = std::max<qint64>(count, 1);
    }
    if (!ok)
        failBadLine(start, data, available);
    return ok;
}

std::optional<BreachList::Line> BreachList::lineAtOrAfter(qint64 offset)
{
    char buffer[2 * kMaxLine + 4];
    if (offset >= m_size)
        return Line{m_size, m_size, {}, 0};
    qint64 from = offset;
    qint64 got;
    if (offset > 0) {
        // The byte before tells whether a line starts right at offset.
        from = offset - 1;
        got = readAt(from, buffer, sizeof buffer);
        if (got < 0)
            return std::nullopt;
        const qint64 limit = std::min<qint64>(got, kMaxLine + 2);
        const char* newline = static_cast<const char*>(std::memchr(buffer, '\n', size_t(limit)));
        if (!newline) {
            if (from + got == m_size)
                return Line{m_size, m_size, {}, 0}; // inside the last line
            failBadLine(offset, buffer, got);
            return std::nullopt;
        }
        const qint64 skip = newline - buffer + 1;
        if (from + skip == m_size)
            return Line{m_size, m_size, {}, 0};
        Line line;
        if (!parseLine(buffer + skip, got - skip, from + skip, &line))
            return std::nullopt;
        return line;
    }
    got = readAt(0, buffer, sizeof buffer);
    if (got < 0)
        return std::nullopt;
    Line line;
    if (!parseLine(buffer, got, 0, &line))
        return std::nullopt;
    return line;
}

std::optional<BreachList::Line> BreachList::cachedLineAtOrAfter(qint64 offset)
{
    const auto it = m_probes.constFind(offset);
    if (it != m_probes.constEnd())
        return *it;
    std::optional<Line> line = lineAtOrAfter(offset);
    if (line && m_probes.size() < kMaxCachedProbes)
        m_probes.insert(offset, *line);
    return line;
}

std::optional<BreachList::Line> BreachList::lastLine()
{
    // The start of the last line is the byte after the last line break that is not the
    // file's final byte.
    char buffer[2 * kMaxLine + 4];
    const qint64 from = std::max<qint64>(0, m_size - qint64(sizeof buffer));
    const qint64 got = readAt(from, buffer, sizeof buffer);
    if (got < 0)
        return std::nullopt;
    qint64 end = got;
    if (end > 0 && buffer[end - 1] == '\n')
        --end;
    qint64 start = end;
    while (start > 0 && buffer[start - 1] != '\n')
        --start;
    if (start == 0 && from > 0) {
        failBadLine(from, buffer, got);
        return std::nullopt;
    }
    Line line;
    if (!parseLine(buffer + start, got - start, from + start, &line))
        return std::nullopt;
    return line;
}

bool BreachList::checkSample()
{
    std::optional<Line> previous = lineAtOrAfter(0);
    if (!previous)
        return false;
    for (int i = 1; i <= kSampleLines + 1; ++i) {
        std::optional<Line> line =
            i <= kSampleLines ? lineAtOrAfter(m_size * i / (kSampleLines + 1)) : lastLine();
        if (!line)
            return false;
        if (line->start >= m_size || line->start <= previous->start)
            continue;
        if (compareDigests(previous->digest, line->digest) > 0) {
            failOrder(line->start);
            return false;
        }
        previous = line;
    }
    return true;
}

std::optional<qint64> BreachList::scanWindow(qint64 lo, qint64 hi, const Digest& target,
                                             const Digest* lower, const Digest* upper)
{
    char buffer[kWindow + kMaxLine + 4];
    const qint64 got = readAt(lo, buffer, std::min<qint64>(sizeof buffer, m_size - lo));
    if (got < 0)
        return std::nullopt;
    Digest previous{};
    const Digest* floor = lower;
    for (qint64 at = lo; at < hi && at < m_size;) {
        Line line;
        if (!parseLine(buffer + (at - lo), got - (at - lo), at, &line))
            return std::nullopt;
        if ((floor && compareDigests(*floor, line.digest) > 0) ||
            (upper && compareDigests(line.digest, *upper) > 0)) {
            failOrder(at);
            return std::nullopt;
        }
        const int cmp = compareDigests(line.digest, target);
        if (cmp == 0)
            return line.count;
        if (cmp > 0)
            return 0;
        previous = line.digest;
        floor = &previous;
        at = line.next;
    }
    return 0;
}

std::optional<qint64> BreachList::count(const Digest& target)
{
    if (!m_error.isEmpty())
        return std::nullopt;
    // Lines that start in [lo, hi) may hold the target; lo is always a line start. The
    // digests met on the way bound what may lie between, which shows disorder.
    qint64 lo = 0;
    qint64 hi = m_size;
    Digest lower{};
    Digest upper{};
    bool hasLower = false;
    bool hasUpper = false;
    while (hi - lo > kWindow) {
        const qint64 mid = lo + (hi - lo) / 2;
        const std::optional<Line> line = cachedLineAtOrAfter(mid);
        if (!line)
            return std::nullopt;
        if (line->start >= hi) {
            hi = mid; // no line starts in [mid, hi)
            continue;
        }
        if ((hasLower && compareDigests(lower, line->digest) > 0) ||
            (hasUpper && compareDigests(line->digest, upper) > 0)) {
            failOrder(line->start);
            return std::nullopt;
        }
        const int cmp = compareDigests(line->digest, target);
        if (cmp == 0)
            return line->count;
        if (cmp < 0) {
            lo = line->next;
            lower = line->digest;
            hasLower = true;
        } else {
            hi = line->start;
            upper = line->digest;
            hasUpper = true;
        }
    }
    return scanWindow(lo, hi, target, hasLower ? &lower : nullptr, hasUpper ? &upper : nullptr);
}
