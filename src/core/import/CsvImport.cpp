/*
 * Turns a CSV export into vault entries in two stages. readPlan, reached through planCsvImport or
 * planCsvImportFile, parses the bytes with CsvReader, recognises the header and maps every data
 * row into a CsvImportPlan without touching any tree. applyCsvImport then puts the planned
 * entries, and the folders they name, under the chosen folder. Rows that map to no entry are
 * tallied by reason, with a few of their line numbers. A plan with its error set becomes a failed
 * ImportSummary at once. Running out of memory in either stage becomes an error result instead of
 * an exception, and in the second stage it also deletes what was already inserted.
 */
#include "CsvImport.h"

#include "tree/TreeHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <new>

namespace {

constexpr int kLinesKept = 5; // line numbers kept per kind of skipped row

// True when every field is empty, and also for a row with no fields at all, since all_of over
// nothing is true.
bool isBlank(const QStringList& row)
{
    return std::all_of(row.begin(), row.end(), [](const QString& f) { return f.isEmpty(); });
}

// Adds one row to the tally for its reason. A reason seen for the first time gets a tally at the
// list's end, so reasons keep the order of their first row. count grows every time but lines stops
// at kLinesKept: seven rows with one reason give count 7 and only the first five line numbers.
void noteSkipped(QList<SkippedRows>& skipped, const QString& reason, int line)
{
    auto it = std::find_if(skipped.begin(), skipped.end(),
                           [&](const SkippedRows& s) { return s.reason == reason; });
    if (it == skipped.end())
        it = skipped.insert(skipped.end(), SkippedRows{reason, 0, {}});
    ++it->count;
    if (it->lines.size() < kLinesKept)
        it->lines.append(line);
}

CsvImportPlan failedPlan(const QString& error)
{
    CsvImportPlan plan;
    plan.error = error;
    return plan;
}

// Gives the limit in MiB when it is a whole number of them, else in bytes: the default 64 << 20
// reads "64 MiB", while a limit of 1000 reads "1000 bytes".
CsvImportPlan tooLarge(const CsvLimits& limits)
{
    const qint64 max = limits.maxFileBytes;
    const QString size = max % (1 << 20) == 0 ? QStringLiteral("%1 MiB").arg(max >> 20)
                                              : QStringLiteral("%1 bytes").arg(max);
    return failedPlan(QStringLiteral("The file is larger than %1; it is not a password export "
                                     "Trovix can import.")
                          .arg(size));
}

QString knownExports()
{
    return QStringLiteral("Trovix imports the CSV exports of Trovix, KeePassXC, Bitwarden, "
                          "Chrome and Firefox.");
}

CsvImportPlan readPlan(QByteArrayView data, VaultTime now, const CsvLimits& limits)
{
    if (data.size() > limits.maxFileBytes)
        return tooLarge(limits);
    CsvReader reader(data, limits);
    QStringList row;
    // The first row that holds anything is the header.
    while (reader.next(&row) && isBlank(row)) {
    }
    // Checked before the emptiness test, so a reader failure among the leading rows is reported as
    // itself and not as an empty file.
    if (!reader.error().isEmpty())
        return failedPlan(reader.error());
    // next clears row when it returns false, so an empty row here means no header row was found.
    if (row.isEmpty() || isBlank(row))
        return failedPlan(QStringLiteral("The file is empty."));
    const std::optional<CsvHeader> header = recogniseCsvHeader(row);
    if (!header)
        return failedPlan(QStringLiteral("The file is not a CSV export Trovix knows; its first "
                                         "row reads \"%1\". %2")
                              .arg(describeCsvHeader(row), knownExports()));
    CsvImportPlan plan;
    plan.source = header->source;
    plan.now = now;
    // The header fixes the width. Any later non-blank row of another width fails the whole plan,
    // so a file is never imported in part.
    const int columns = int(row.size());
    while (reader.next(&row)) {
        if (isBlank(row))
            continue;
        if (row.size() != columns)
            return failedPlan(QStringLiteral("Line %1: the row has %2 fields where the header "
                                             "has %3.")
                                  .arg(reader.recordLine())
                                  .arg(row.size())
                                  .arg(columns));
        // recordLine is the line where the row began, so a row whose quoted fields span several
        // lines is reported by its first line.
        RowOutcome outcome = mapCsvRow(*header, row, now);
        if (outcome.entry)
            plan.entries.push_back(std::move(*outcome.entry));
        else
            noteSkipped(plan.skipped, outcome.skipped, reader.recordLine());
    }
    // next returned false either at the end or on an error; only the error check tells these
    // apart.
    if (!reader.error().isEmpty())
        return failedPlan(reader.error());
    return plan;
}

// The names taken among one folder's children, kept up to date as items go in, so naming
// thousands of entries does not rescan the folder for each.
class SiblingNames
{
public:
    explicit SiblingNames(const TreeNode* folder)
    {
        // Seeded with the labels of the folder's existing children, so new names avoid those as
        // well as each other.
        for (const TreeNode* c = folder->firstChild(); c; c = c->nextSibling())
            m_taken.insert(c->label());
    }
    // As GetUniqueName: base, then "base (2)", "base (3)", ...
    QString take(const QString& base)
    {
        QString candidate = base;
        // The counter starts at 2. With "Mail" and "Mail (2)" taken, take("Mail") tries both of
        // them, returns "Mail (3)" and marks it taken.
        for (int counter = 2; m_taken.contains(candidate); ++counter)
            candidate = QStringLiteral("%1 (%2)").arg(base, QString::number(counter));
        m_taken.insert(candidate);
        return candidate;
    }

private:
    QSet<QString> m_taken;
};

// Compares folder paths name by name with compareLabels, and the first difference decides. When
// one path is a prefix of the other, the shorter sorts first, so an entry directly in A comes
// before one in A/B. Entry names break ties only when the paths are equal.
bool inTreeOrder(const ImportedEntry& a, const ImportedEntry& b)
{
    const qsizetype common = std::min(a.folders.size(), b.folders.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (const int c = compareLabels(a.folders[i], b.folders[i]))
            return c < 0;
    }
    if (a.folders.size() != b.folders.size())
        return a.folders.size() < b.folders.size();
    return compareLabels(a.item.name, b.item.name) < 0;
}

} // namespace

// The sum of the counts, which can exceed the number of line numbers kept.
int ImportSummary::rowsSkipped() const
{
    int n = 0;
    for (const SkippedRows& s : skipped)
        n += s.count;
    return n;
}

QString ImportSummary::text() const
{
    if (!ok())
        return error;
    QString out = QStringLiteral("Imported %1 %2 and %3 %4 from a %5 export.")
                      .arg(entries)
                      .arg(entries == 1 ? QStringLiteral("entry") : QStringLiteral("entries"))
                      .arg(folders)
                      .arg(folders == 1 ? QStringLiteral("folder") : QStringLiteral("folders"))
                      .arg(source);
    for (const SkippedRows& s : skipped) {
        QStringList lines;
        for (const int line : s.lines)
            lines += QString::number(line);
        // Shows that more rows were skipped than lines kept: a count of 7 with five lines kept
        // lists "1, 2, 3, 4, 5, ...".
        if (s.count > s.lines.size())
            lines += QStringLiteral("...");
        out += QStringLiteral("\nSkipped %1 %2 (%3 %4): %5.")
                   .arg(s.count)
                   .arg(s.count == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
                   .arg(s.lines.size() == 1 && s.count == 1 ? QStringLiteral("line")
                                                            : QStringLiteral("lines"))
                   .arg(lines.join(QStringLiteral(", ")), s.reason);
    }
    return out;
}

CsvImportPlan planCsvImport(QByteArrayView data, VaultTime now, const CsvLimits& limits)
{
    // Catches allocation failure anywhere in reading and mapping, so even a huge file yields a
    // plan with its error set.
    try {
        return readPlan(data, now, limits);
    } catch (const std::bad_alloc&) {
        return failedPlan(QStringLiteral("Out of memory!"));
    }
}

CsvImportPlan planCsvImportFile(const QString& path, VaultTime now, const CsvLimits& limits)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failedPlan(QStringLiteral("\"%1\" does not exist.").arg(path));
    // A pipe or a device could block or never end.
    if (!info.isFile())
        return failedPlan(QStringLiteral("\"%1\" is not a regular file.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failedPlan(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    // Refuses a file that is too large before any of it is read into memory.
    if (file.size() > limits.maxFileBytes)
        return tooLarge(limits);
    try {
        // One byte more than allowed tells a file that grew since it was measured.
        const QByteArray data = file.read(limits.maxFileBytes + 1);
        if (file.error() != QFileDevice::NoError)
            return failedPlan(
                QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
        // readPlan checks the size again, so the one extra byte read from a file that grew gives
        // the too-large error.
        return readPlan(data, now, limits);
    } catch (const std::bad_alloc&) {
        return failedPlan(QStringLiteral("Out of memory!"));
    }
}

ImportSummary applyCsvImport(TreeCtrl& tree, TreeNode* folder, CsvImportPlan plan)
{
    ImportSummary summary;
    if (!plan.error.isEmpty()) {
        summary.error = plan.error;
        return summary;
    }
    // Set before the folder check, so the summary names the export even when the import stops
    // there.
    summary.source = csvSourceName(plan.source);
    if (!folder || !folder->isFolder()) {
        summary.error = QStringLiteral("Choose a folder to import into.");
        return summary;
    }
    summary.skipped = plan.skipped;
    // Folders made by this import, by their names below the folder imported into.
    QHash<QStringList, TreeNode*> made;
    // One SiblingNames per parent, built only when something first goes into that parent.
    QHash<const TreeNode*, SiblingNames> names;
    // On first use the set is filled from the parent's current children; after that, take keeps it
    // up to date without rescanning.
    auto namesOf = [&](TreeNode* parent) -> SiblingNames& {
        auto it = names.find(parent);
        if (it == names.end())
            it = names.insert(parent, SiblingNames(parent));
        return *it;
    };
    // The record is renamed before insertion so its label is unique among its siblings. Only items
    // placed directly under folder go into topItems, the list the rollback walks.
    auto insert = [&](TreeNode* parent, std::unique_ptr<VaultItem> record) {
        record->name = namesOf(parent).take(record->name);
        TreeNode* node = tree.insertItem(parent, std::move(record), TreeCtrl::InsertAt::Sorted);
        if (parent == folder)
            summary.topItems.append(node);
        return node;
    };
    try {
        // In the tree's order, each folder's entries go in at its end, where the sorted
        // insertion is cheap; a stable sort keeps the file's order among equal names, so
        // "Name (2)" is still the second of the file.
        std::stable_sort(plan.entries.begin(), plan.entries.end(), inTreeOrder);
        for (ImportedEntry& entry : plan.entries) {
            TreeNode* parent = folder;
            // For folders ["A","B"], depth 1 looks up ["A"] and depth 2 looks up ["A","B"]. Each
            // prefix's folder is made once per import, in the parent reached so far, and later
            // entries with the same prefix reuse it.
            for (qsizetype depth = 1; depth <= entry.folders.size(); ++depth) {
                const QStringList path = entry.folders.first(depth);
                // operator[] stores a null pointer on the first lookup, which marks the folder as
                // not yet made. The key is the path from the file, so an existing folder of the
                // same name is never reused; the new one gets a "(2)"-style name instead.
                TreeNode*& sub = made[path];
                if (!sub) {
                    sub = insert(parent,
                                 std::make_unique<FolderItem>(entry.folders[depth - 1], plan.now));
                    ++summary.folders;
                }
                parent = sub;
            }
            insert(parent, std::make_unique<PasswordItem>(std::move(entry.item)));
            ++summary.entries;
        }
    } catch (const std::bad_alloc&) {
        // Take back what went in, so a failed import leaves the tree as it was.
        for (TreeNode* node : std::as_const(summary.topItems))
            tree.deleteItem(node);
        // Resetting clears the counts, skipped rows and topItems. Only the source survives, next
        // to the error.
        const QString source = summary.source;
        summary = ImportSummary();
        summary.source = source;
        summary.error = QStringLiteral("Out of memory!");
    }
    return summary;
}

ImportSummary importCsvFile(TreeCtrl& tree, TreeNode* folder, const QString& path, VaultTime now)
{
    // Checked before planning, so the file is not read when there is nowhere to put it.
    if (!folder || !folder->isFolder()) {
        ImportSummary summary;
        summary.error = QStringLiteral("Choose a folder to import into.");
        return summary;
    }
    return applyCsvImport(tree, folder, planCsvImportFile(path, now));
}
