/*
 * Turns a HealthReport into terminal text or a JSON document, and gives each issue its JSON key.
 * Both forms walk the findings once per issue in the order of kIssues, so each section or array
 * keeps the report's own order of findings within that issue without sorting again. The text form
 * writes an entry through the caller's path function, or joins its names with "/" when none is
 * given; the JSON form always writes a path as an array of names. Only counts, dates, scores and
 * paths are read, never a password.
 */
#include "HealthReportFormat.h"

#include "PasswordStrength.h"
#include "storage/VaultTimeText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The order of the text sections and of the JSON keys; an issue that is not listed here shows up
// in neither form.
constexpr HealthIssue kIssues[] = {HealthIssue::Expired, HealthIssue::ExpiringSoon,
                                   HealthIssue::Reused, HealthIssue::Weak, HealthIssue::Breached};

// A number with the matching noun: counted(1, "entry", "entries") gives "1 entry", and counted(0,
// ...) gives "0 entries".
QString counted(int n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QLatin1String(n == 1 ? one : many);
}

QString plainPath(const HealthEntry& entry)
{
    return entry.path.join(u'/');
}

QString sectionTitle(HealthIssue issue, const HealthReport& report)
{
    switch (issue) {
    case HealthIssue::Expired:
        return QStringLiteral("Expired");
    case HealthIssue::ExpiringSoon:
        return QStringLiteral("Expiring within %1 days").arg(report.expiringWithinDays);
    case HealthIssue::Reused:
        return QStringLiteral("Passwords used by more than one entry");
    case HealthIssue::Weak:
        return QStringLiteral("Weak passwords");
    case HealthIssue::Breached:
        return QStringLiteral("Passwords in the breach list");
    }
    return {};
}

// One finding as indented lines, each ended by a newline. The single-entry issues use the first
// entry's path; a finding without entries gets an empty path.
QString findingText(const HealthFinding& f, const HealthPathText& pathText)
{
    const QString first = f.entries.isEmpty() ? QString() : pathText(f.entries.first());
    switch (f.issue) {
    case HealthIssue::Expired:
        return QStringLiteral("  %1: expired %2\n").arg(first, formatVaultTimeText(f.expires));
    case HealthIssue::ExpiringSoon:
        return QStringLiteral("  %1: expires %2\n").arg(first, formatVaultTimeText(f.expires));
    case HealthIssue::Reused: {
        // Reused puts the group size in a header line and each member one level deeper below it.
        QString text = QStringLiteral("  %1 entries share a password:\n").arg(f.entries.size());
        for (const HealthEntry& e : f.entries)
            text += QStringLiteral("    %1\n").arg(pathText(e));
        return text;
    }
    case HealthIssue::Weak:
        return QStringLiteral("  %1: %2\n").arg(first, PasswordStrength::scoreText(f.score));
    case HealthIssue::Breached:
        // A count of 1 gives "seen 1 time", any other count "seen N times".
        return QStringLiteral("  %1: seen %2 %3\n")
            .arg(first, QString::number(f.breachCount),
                 f.breachCount == 1 ? QStringLiteral("time") : QStringLiteral("times"));
    }
    return {};
}

QJsonArray pathJson(const HealthEntry& entry)
{
    return QJsonArray::fromStringList(entry.path);
}

// value(0) yields an empty HealthEntry when the list is empty, so such a finding writes "path": []
// instead of failing. Reused writes no "path", only the whole group under "entries".
QJsonObject findingJson(const HealthFinding& f)
{
    QJsonObject o;
    switch (f.issue) {
    case HealthIssue::Expired:
    case HealthIssue::ExpiringSoon:
        o[QStringLiteral("path")] = pathJson(f.entries.value(0));
        o[QStringLiteral("expires")] = formatVaultTimeText(f.expires);
        o[QStringLiteral("expiresEpoch")] = f.expires;
        break;
    case HealthIssue::Reused: {
        QJsonArray group;
        for (const HealthEntry& e : f.entries)
            group.append(pathJson(e));
        o[QStringLiteral("entries")] = group;
        break;
    }
    case HealthIssue::Weak:
        o[QStringLiteral("path")] = pathJson(f.entries.value(0));
        o[QStringLiteral("score")] = f.score;
        o[QStringLiteral("strength")] = PasswordStrength::scoreText(f.score);
        break;
    case HealthIssue::Breached:
        o[QStringLiteral("path")] = pathJson(f.entries.value(0));
        o[QStringLiteral("count")] = f.breachCount;
        break;
    }
    return o;
}

} // namespace

QString healthIssueKey(HealthIssue issue)
{
    switch (issue) {
    case HealthIssue::Expired:
        return QStringLiteral("expired");
    case HealthIssue::ExpiringSoon:
        return QStringLiteral("expiringSoon");
    case HealthIssue::Reused:
        return QStringLiteral("reused");
    case HealthIssue::Weak:
        return QStringLiteral("weak");
    case HealthIssue::Breached:
        return QStringLiteral("breached");
    }
    return {};
}

// A linear pass over all findings; each comparison adds 1 or 0.
int HealthReport::count(HealthIssue issue) const
{
    int n = 0;
    for (const HealthFinding& f : findings)
        n += f.issue == issue;
    return n;
}

QString healthReportText(const HealthReport& report, const HealthPathText& pathText)
{
    // An empty function is replaced by plainPath, so the default argument still gives paths like
    // "Mail/Work".
    const HealthPathText& path = pathText ? pathText : HealthPathText(plainPath);
    // For 1 entry, 3 distinct and 0 empty passwords: "1 entry, 3 different passwords, 0 without a
    // password."
    QString text =
        QStringLiteral("%1, %2, %3 without a password.\n")
            .arg(counted(report.entries, "entry", "entries"),
                 counted(report.distinctPasswords, "different password", "different passwords"),
                 QString::number(report.emptyPasswords));
    // A breach error is shown in place of the list's path; with neither an error nor a completed
    // check, no breach line is written.
    if (!report.breachError.isEmpty())
        text += QStringLiteral("Breach list not checked: %1\n").arg(report.breachError);
    else if (report.breachChecked)
        text += QStringLiteral("Breach list: %1\n").arg(report.breachListPath);
    // A stopped check has no findings, so only the summary and this note are written.
    if (report.cancelled)
        return text + QStringLiteral("The check was stopped.\n");
    if (report.findings.isEmpty())
        return text + QStringLiteral("No problems found.\n");
    for (const HealthIssue issue : kIssues) {
        const int n = report.count(issue);
        // Issues without findings get no section header at all.
        if (n == 0)
            continue;
        // The header carries the count, e.g. "Weak passwords (2):".
        text += QStringLiteral("\n%1 (%2):\n").arg(sectionTitle(issue, report)).arg(n);
        for (const HealthFinding& f : report.findings) {
            if (f.issue == issue)
                text += findingText(f, path);
        }
    }
    return text;
}

// Every issue key is always present, as an empty array when there are no findings; the breach
// list's "path" and "error" appear only when set.
QJsonDocument healthReportJson(const HealthReport& report)
{
    QJsonObject o;
    o[QStringLiteral("now")] = report.now;
    o[QStringLiteral("entries")] = report.entries;
    o[QStringLiteral("emptyPasswords")] = report.emptyPasswords;
    o[QStringLiteral("distinctPasswords")] = report.distinctPasswords;
    o[QStringLiteral("expiringWithinDays")] = report.expiringWithinDays;
    o[QStringLiteral("cancelled")] = report.cancelled;
    QJsonObject breach;
    breach[QStringLiteral("checked")] = report.breachChecked;
    if (!report.breachListPath.isEmpty())
        breach[QStringLiteral("path")] = report.breachListPath;
    if (!report.breachError.isEmpty())
        breach[QStringLiteral("error")] = report.breachError;
    o[QStringLiteral("breachList")] = breach;
    for (const HealthIssue issue : kIssues) {
        QJsonArray list;
        for (const HealthFinding& f : report.findings) {
            if (f.issue == issue)
                list.append(findingJson(f));
        }
        o[healthIssueKey(issue)] = list;
    }
    return QJsonDocument(o);
}
