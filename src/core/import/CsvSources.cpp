/*
 * Recognises which export a CSV header row comes from and answers column lookups for it. Each
 * known export lists the columns it always writes and those it may write. A header fits when,
 * after trimming and lowering case, it has every required column, no column outside the two lists
 * and no name twice. The first export in the list that fits wins, and its lowered names are mapped
 * to their positions. csvSourceName and describeCsvHeader give the text shown to the user.
 */
#include "CsvSources.h"

#include "TrovixCsv.h"

#include <QSet>

namespace {

struct KnownExport
{
    CsvSource source;
    QStringList required; // always written
    QStringList optional; // written by some versions only
};

QStringList lowered(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out += n.trimmed().toLower();
    return out;
}

const QList<KnownExport>& knownExports()
{
    static const QList<KnownExport> exports = {
        {CsvSource::Trovix, lowered(TrovixCsv::header()), {}},
        // Older versions wrote only the first six columns.
        {CsvSource::KeePassXC,
         {"group", "title", "username", "password", "url", "notes"},
         {"totp", "icon", "last modified", "created"}},
        {CsvSource::Bitwarden,
         {"folder", "favorite", "type", "name", "notes", "fields", "login_uri", "login_username",
          "login_password", "login_totp"},
         {"reprompt"}},
        // Older versions wrote no note column.
        {CsvSource::Chrome, {"name", "url", "username", "password"}, {"note"}},
        {CsvSource::Firefox,
         {"url", "username", "password"},
         {"httprealm", "formactionorigin", "guid", "timecreated", "timepasswordchanged",
          "timelastused"}},
    };
    return exports;
}

} // namespace

QString CsvHeader::field(const QStringList& row, const char* name) const
{
    // Keys are the lowered column names, so name must be given in lowercase. A missing column, or
    // a row too short to reach it, gives an empty string.
    const int at = columns.value(QLatin1String(name), -1);
    return at >= 0 && at < row.size() ? row[at] : QString();
}

std::optional<CsvHeader> recogniseCsvHeader(const QStringList& header)
{
    const QStringList names = lowered(header);
    const QSet<QString> distinct(names.begin(), names.end());
    // Names that repeat after lowering, such as "URL" and "url", refuse the header outright.
    if (distinct.size() != names.size())
        return std::nullopt;
    for (const KnownExport& known : knownExports()) {
        bool fits = true;
        for (const QString& n : known.required)
            fits = fits && distinct.contains(n);
        // Every column must be known to this export, so a header with one extra column fits none
        // of them.
        for (const QString& n : names)
            fits = fits && (known.required.contains(n) || known.optional.contains(n));
        if (!fits)
            continue;
        CsvHeader recognised;
        recognised.source = known.source;
        for (int i = 0; i < names.size(); ++i)
            recognised.columns.insert(names[i], i);
        return recognised;
    }
    return std::nullopt;
}

QString csvSourceName(CsvSource source)
{
    switch (source) {
    case CsvSource::Trovix:
        return QStringLiteral("Trovix");
    case CsvSource::KeePassXC:
        return QStringLiteral("KeePassXC");
    case CsvSource::Bitwarden:
        return QStringLiteral("Bitwarden");
    case CsvSource::Chrome:
        return QStringLiteral("Chrome");
    case CsvSource::Firefox:
        return QStringLiteral("Firefox");
    }
    return {};
}

// Appends names until the text passes maxChars. Each name is cut to maxChars + 1 characters, so a
// single long name still shows as over-long below. Control and format characters, surrogate code
// units and line or paragraph separators become '?', so header text cannot break the layout of a
// message. With maxChars 40, a 50-character result is cut to 40 and gets "...".
QString describeCsvHeader(const QStringList& header, int maxChars)
{
    QString text;
    for (const QString& name : header) {
        if (text.size() > maxChars)
            break;
        if (!text.isEmpty())
            text += u',';
        text += name.left(maxChars + 1);
    }
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c.isSurrogate() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'?';
    }
    if (text.size() > maxChars) {
        text.truncate(maxChars);
        text += QStringLiteral("...");
    }
    return text;
}
