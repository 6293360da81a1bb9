#pragma once

#include "CsvReader.h"
#include "CsvRows.h"
#include "tree/TreeCtrl.h"

#include <vector>

// Rows of one kind that were left out.
struct SkippedRows
{
    QString reason;
    int count = 0;
    QList<int> lines; // the first few, 1-based
};

// Everything read from a CSV export, before anything goes into a tree.
struct CsvImportPlan
{
    QString error; // set: the file was not understood and nothing may be imported
    CsvSource source = CsvSource::Trovix;
    VaultTime now = 0;
    std::vector<ImportedEntry> entries; // in file order
    QList<SkippedRows> skipped;
};

// What an import did, for the command line and the window.
struct ImportSummary
{
    QString error;  // set: nothing was imported
    QString source; // "Bitwarden", ...
    int entries = 0;
    int folders = 0; // folders made
    QList<SkippedRows> skipped;
    // The items made directly under the folder imported into, for the window to select.
    QList<TreeNode*> topItems;

    bool ok() const { return error.isEmpty(); }
    int rowsSkipped() const;
    // "Imported 12 entries and 3 folders from a Bitwarden export." and a line for each kind
    // of skipped row, or the error.
    QString text() const;
};

// Reads and understands a whole export; nothing is touched. Rows with nothing in them are
// passed over without a word. The file must be a regular file within the reader's limits.
CsvImportPlan planCsvImport(QByteArrayView data, VaultTime now, const CsvLimits& limits = {});
CsvImportPlan planCsvImportFile(const QString& path, VaultTime now, const CsvLimits& limits = {});

// Puts the planned entries and the folders they need under folder, each with a name that no
// sibling has ("Name", "Name (2)", ... as new items are named, given in the tree's order and,
// among equal names, in the file's) at the tree's sorted place.
// Folders are always made new, never merged into ones already there, so an import is
// easy to see and to take back. The caller marks the vault modified when entries > 0.
ImportSummary applyCsvImport(TreeCtrl& tree, TreeNode* folder, CsvImportPlan plan);

// planCsvImportFile, then applyCsvImport when the whole file was understood.
ImportSummary importCsvFile(TreeCtrl& tree, TreeNode* folder, const QString& path, VaultTime now);
