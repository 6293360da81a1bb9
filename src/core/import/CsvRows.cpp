/*
 * Maps one data row of a recognised export to a PasswordItem and its folder path. mapCsvRow picks
 * one function per CsvSource. Fields are looked up by lowercase column name through
 * CsvHeader::field, which returns an empty string for a column the header lacks, so optional
 * columns need no checks. Shared helpers fill the gaps: fallbackName picks a name, commentWith
 * folds placeless fields into the comment with the vault's line ends, and the time helpers accept
 * only times in the vault's range. Of the five row functions, only bitwardenRow can skip a row.
 */
#include "CsvRows.h"

#include "TrovixCsv.h"
#include "storage/VaultTimeText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

const QString kBreak = QStringLiteral("\r\n");

// Any mix of line ends as the vault's CR LF.
QString vaultLines(QString text)
{
    // The order matters. CR LF first becomes LF so it is not doubled, then a lone CR becomes LF,
    // then every LF becomes CR LF: "a\r\nb\rc\nd" ends as "a\r\nb\r\nc\r\nd".
    text.replace(kBreak, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\n', kBreak);
    return text;
}

// The notes, then a "Label: value" line for each extra field that has a value (the value
// alone when there is no label).
QString commentWith(const QString& notes, const QList<std::pair<const char*, QString>>& extras)
{
    // Empty notes and empty extras are left out entirely, so a row with none of them gets an empty
    // comment and no blank lines.
    QStringList lines;
    if (!notes.isEmpty())
        lines += vaultLines(notes);
    for (const auto& [label, value] : extras) {
        if (!value.isEmpty())
            lines += label ? QLatin1String(label) + QStringLiteral(": ") + vaultLines(value)
                           : vaultLines(value);
    }
    return lines.join(kBreak);
}

QString fallbackName(const QString& name, const QString& url, const QString& login)
{
    if (!name.trimmed().isEmpty())
        return name;
    const QString host = QUrl(url.trimmed()).host();
    if (!host.isEmpty())
        return host;
    if (!url.trimmed().isEmpty())
        return url.trimmed();
    if (!login.trimmed().isEmpty())
        return login.trimmed();
    return QStringLiteral("New Password");
}

// Names of a path split at "/", empty names dropped ("A//B" and "/A/" are A/B).
QStringList slashPath(const QString& text)
{
    return text.split(u'/', Qt::SkipEmptyParts);
}

// 1970 to the end of 9999: what the vault's time text can carry.
constexpr VaultTime kLastTime = 253402300799;

// Negative times and times past kLastTime are refused.
std::optional<VaultTime> saneTime(VaultTime t)
{
    return t >= 0 && t <= kLastTime ? std::optional<VaultTime>(t) : std::nullopt;
}

VaultTime isoTime(const QString& text, VaultTime fallback)
{
    const QDateTime t = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    // A date outside the range falls back instead of being clamped.
    return t.isValid() ? saneTime(t.toSecsSinceEpoch()).value_or(fallback) : fallback;
}

// Milliseconds since 1970 as Firefox writes them.
std::optional<VaultTime> millisecondsTime(const QString& text)
{
    // A value that is not a number, or is zero or negative, gives nothing. Otherwise milliseconds
    // are cut to whole seconds: 1700000000123 becomes 1700000000.
    bool ok = false;
    const qint64 ms = text.trimmed().toLongLong(&ok);
    if (!ok || ms <= 0)
        return std::nullopt;
    return saneTime(ms / 1000);
}

RowOutcome entry(QStringList folders, PasswordItem item)
{
    RowOutcome out;
    out.entry = ImportedEntry{std::move(folders), std::move(item)};
    return out;
}

PasswordItem newItem(const QString& name, VaultTime modified, VaultTime lastChanged)
{
    PasswordItem item(name, modified);
    item.lastChanged = lastChanged;
    return item;
}

RowOutcome trovixRow(const CsvHeader& h, const QStringList& row, VaultTime now)
{
    VaultTime modified = now;
    VaultTime lastChanged = now;
    // A time that is missing or does not parse becomes now.
    if (!parseVaultTimeStrict(h.field(row, "modified"), &modified))
        modified = now;
    if (!parseVaultTimeStrict(h.field(row, "last changed"), &lastChanged))
        lastChanged = now;
    // The title is used even when empty; this export gets no fallbackName.
    PasswordItem item = newItem(h.field(row, "title"), modified, lastChanged);
    item.login = h.field(row, "username");
    item.password = h.field(row, "password");
    item.url = h.field(row, "url");
    item.comment = h.field(row, "notes");
    item.custom = h.field(row, "custom");
    item.periodDays = h.field(row, "period").trimmed().toInt(); // 0 when not a number
    return entry(TrovixCsv::splitGroup(h.field(row, "group")), std::move(item));
}

RowOutcome keePassXcRow(const CsvHeader& h, const QStringList& row, VaultTime now)
{
    const VaultTime modified = isoTime(h.field(row, "last modified"), now);
    const QString url = h.field(row, "url");
    const QString login = h.field(row, "username");
    PasswordItem item =
        newItem(fallbackName(h.field(row, "title"), url, login), modified, modified);
    item.login = login;
    item.password = h.field(row, "password");
    item.url = url;
    item.comment = commentWith(h.field(row, "notes"), {{"TOTP", h.field(row, "totp")}});
    // "Root/A/B" becomes A/B, and "Root" alone gives no folders, so the entry lands directly in
    // the folder imported into.
    QStringList folders = slashPath(h.field(row, "group"));
    if (!folders.isEmpty())
        folders.removeFirst(); // the database's root group
    return entry(std::move(folders), std::move(item));
}

RowOutcome bitwardenRow(const CsvHeader& h, const QStringList& row, VaultTime now)
{
    const QString type = h.field(row, "type").trimmed();
    // Matched after trimming and ignoring case. Any other type skips the row, and the reason
    // quotes the type through describeCsvHeader, cut to 40 characters with control characters
    // shown as '?'.
    if (type.compare(QLatin1String("login"), Qt::CaseInsensitive) != 0) {
        RowOutcome out;
        out.skipped =
            type.isEmpty()
                ? QStringLiteral("items without a type are not logins")
                : QStringLiteral("\"%1\" items are not logins").arg(describeCsvHeader({type}, 40));
        return out;
    }
    // Several URIs come joined by commas; split only when every part has a scheme.
    QString url = h.field(row, "login_uri");
    QString moreUris;
    const QStringList uris = url.split(u',');
    static const QRegularExpression scheme(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9+.-]*:"));
    if (uris.size() > 1 && std::all_of(uris.begin(), uris.end(), [](const QString& u) {
            return scheme.match(u).hasMatch();
        })) {
        url = uris.first().trimmed();
        QStringList rest;
        for (qsizetype i = 1; i < uris.size(); ++i)
            rest += uris[i].trimmed();
        moreUris = rest.join(QStringLiteral(", "));
    }
    const QString login = h.field(row, "login_username");
    // The export carries no times, so both times are now.
    PasswordItem item = newItem(fallbackName(h.field(row, "name"), url, login), now, now);
    item.login = login;
    item.password = h.field(row, "login_password");
    item.url = url;
    item.comment = commentWith(h.field(row, "notes"), {{nullptr, h.field(row, "fields")},
                                                       {"Other URLs", moreUris},
                                                       {"TOTP", h.field(row, "login_totp")}});
    return entry(slashPath(h.field(row, "folder")), std::move(item));
}

RowOutcome chromeRow(const CsvHeader& h, const QStringList& row, VaultTime now)
{
    const QString url = h.field(row, "url");
    const QString login = h.field(row, "username");
    PasswordItem item = newItem(fallbackName(h.field(row, "name"), url, login), now, now);
    item.login = login;
    item.password = h.field(row, "password");
    item.url = url;
    item.comment = commentWith(h.field(row, "note"), {});
    return entry({}, std::move(item));
}

RowOutcome firefoxRow(const CsvHeader& h, const QStringList& row, VaultTime now)
{
    const QString url = h.field(row, "url");
    const QString login = h.field(row, "username");
    // timePasswordChanged first, then timeCreated, then now, each only when it passes
    // millisecondsTime.
    const VaultTime changed =
        millisecondsTime(h.field(row, "timepasswordchanged"))
            .value_or(millisecondsTime(h.field(row, "timecreated")).value_or(now));
    // No name is passed, so the URL's host, or the next fallback, always names the entry.
    PasswordItem item = newItem(fallbackName(QString(), url, login), changed, changed);
    item.login = login;
    item.password = h.field(row, "password");
    item.url = url;
    const QString action = h.field(row, "formactionorigin");
    // A form action equal to the URL becomes empty, so commentWith leaves it out.
    item.comment = commentWith(QString(), {{"HTTP realm", h.field(row, "httprealm")},
                                           {"Form action", action == url ? QString() : action}});
    return entry({}, std::move(item));
}

} // namespace

RowOutcome mapCsvRow(const CsvHeader& header, const QStringList& row, VaultTime now)
{
    switch (header.source) {
    case CsvSource::Trovix:
        return trovixRow(header, row, now);
    case CsvSource::KeePassXC:
        return keePassXcRow(header, row, now);
    case CsvSource::Bitwarden:
        return bitwardenRow(header, row, now);
    case CsvSource::Chrome:
        return chromeRow(header, row, now);
    case CsvSource::Firefox:
        return firefoxRow(header, row, now);
    }
    return {};
}
