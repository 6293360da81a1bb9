#include "ImportCommands.h"

#include "TreeViewPort.h"
#include "app/BusyWork.h"
#include "app/CTrovixDoc.h"
#include "app/Prompt.h"
#include "import/CsvImport.h"
#include "tree/ShownDepth.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPersistentModelIndex>

ImportCommands::ImportCommands(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view)
    : m_doc(doc), m_prompt(prompt), m_view(view)
{
}

QString ImportCommands::dialogStart() const
{
    const QString& vaultPath = m_doc.vault().path();
    return vaultPath.isEmpty() ? QDir::homePath() : QFileInfo(vaultPath).absolutePath();
}

void ImportCommands::OnImport()
{
    const QString path = m_prompt.chooseFileToOpen(
        tr("Import"), {tr("CSV files (*.csv)"), tr("All Files (*)")}, dialogStart());
    if (!path.isEmpty())
        importFile(path);
}

void ImportCommands::importFile(const QString& path)
{
    TreeCtrl& tree = m_doc.vault().tree();
    TreeNode* selected = tree.caret();
    if (!selected)
        selected = tree.root();
    TreeNode* folder = selected->isFolder() ? selected : selected->parent();
    // The folder is held by a persistent index while the file is read, in case anything takes
    // it away meanwhile.
    const QPersistentModelIndex target(tree.indexOf(folder));

    // A large export takes a while to read: away from the window's thread, with a busy state.
    CsvImportPlan plan;
    const VaultTime now = currentVaultTime();
    runBusy(QApplication::activeWindow(), tr("Reading %1...").arg(QFileInfo(path).fileName()),
            false, [&plan, &path, now](BusyProgress&) { plan = planCsvImportFile(path, now); });
    folder = tree.nodeAt(target);
    if (!folder)
        return;
    if (!plan.error.isEmpty()) {
        ImportSummary failed;
        failed.error = plan.error;
        m_prompt.message(summaryText(failed));
        return;
    }
    // Groups nest folders; the window shows no deeper than its limit.
    qsizetype deepest = 0;
    for (const ImportedEntry& entry : plan.entries)
        deepest = qMax(deepest, entry.folders.size());
    if (ItemDepth(folder) + deepest + 1 > ShownDepth::kMaxDepth) {
        m_prompt.message(ShownDepth::tooDeepToAdd());
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ImportSummary summary = applyCsvImport(tree, folder, std::move(plan));
    QApplication::restoreOverrideCursor();
    if (summary.ok() && summary.entries > 0) {
        m_doc.vault().setModified(true);
        tree.expand(folder);
        if (!summary.topItems.isEmpty()) {
            tree.selectItem(summary.topItems.constFirst());
            m_view.scrollToItem(tree.indexOf(summary.topItems.constFirst()));
        }
    }
    m_prompt.message(summaryText(summary));
}

QString ImportCommands::summaryText(const ImportSummary& summary)
{
    if (!summary.ok())
        //: %1 why the file could not be imported (in English, from the reader)
        return tr("Nothing was imported.\n\n%1").arg(summary.error);
    //: %1 the number of entries, %2 of folders made, %3 the program that made the export
    QString text = tr("Imported entries: %1\nFolders made: %2\nFrom: %3 export")
                       .arg(summary.entries)
                       .arg(summary.folders)
                       .arg(summary.source);
    for (const SkippedRows& skipped : summary.skipped) {
        QStringList lines;
        for (const int line : skipped.lines)
            lines += QString::number(line);
        if (skipped.count > skipped.lines.size())
            lines += QStringLiteral("...");
        //: %1 how many rows, %2 their line numbers, %3 why (in English, from the reader)
        text += QLatin1Char('\n') + tr("Rows skipped: %1 (lines %2): %3")
                                        .arg(skipped.count)
                                        .arg(lines.join(QStringLiteral(", ")), skipped.reason);
    }
    return text;
}
