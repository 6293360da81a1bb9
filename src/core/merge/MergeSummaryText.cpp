/*
 * Turns a MergeSummary into translated lines, with one heading per kind of change. That heading
 * serves both a count line and the heading over the item paths. Kinds always come in the order of
 * kChanges, and kinds without items are left out.
 */
#include "MergeSummaryText.h"

#include <QCoreApplication>

namespace MergeSummaryText {

namespace {

using Change = MergeSummary::Change;

// Fixes the order in which counts and details list the kinds; a kind missing from this list is
// never shown.
constexpr Change kChanges[] = {Change::TakenFromTheirs, Change::Deleted, Change::ConflictCopy,
                               Change::KeptDespiteDeletion, Change::CommentsJoined};

} // namespace

QString title(Change change)
{
    // QT_TRANSLATE_NOOP only marks each literal for extraction; the one translate call at the end
    // translates it under the same context.
    const char* text = "";
    switch (change) {
    case Change::TakenFromTheirs:
        text = QT_TRANSLATE_NOOP("MergeSummary", "Taken from the other copy");
        break;
    case Change::Deleted:
        text = QT_TRANSLATE_NOOP("MergeSummary", "Deleted, as in the other copy");
        break;
    case Change::ConflictCopy:
        text = QT_TRANSLATE_NOOP("MergeSummary", "Changed on both sides, the other version added "
                                                 "as a conflict copy");
        break;
    case Change::KeptDespiteDeletion:
        text = QT_TRANSLATE_NOOP("MergeSummary", "Kept as changed, although deleted on one side");
        break;
    case Change::CommentsJoined:
        text = QT_TRANSLATE_NOOP("MergeSummary", "Folder comments joined");
        break;
    }
    return QCoreApplication::translate("MergeSummary", text);
}

QStringList counts(const MergeSummary& summary)
{
    QStringList lines;
    for (Change change : kChanges) {
        if (const int n = summary.count(change))
            lines.append(title(change) + QStringLiteral(": ") + QString::number(n));
    }
    return lines;
}

QStringList details(const MergeSummary& summary)
{
    QStringList lines;
    for (Change change : kChanges) {
        const QStringList paths = summary.pathTexts(change);
        if (paths.isEmpty())
            continue;
        // Two deleted items give "Deleted, as in the other copy (2):" followed by each path
        // indented by two spaces.
        lines.append(title(change) + QStringLiteral(" (") + QString::number(paths.size()) +
                     QStringLiteral("):"));
        for (const QString& path : paths)
            lines.append(QStringLiteral("  ") + path);
    }
    return lines;
}

} // namespace MergeSummaryText
