#include "HealthCommands.h"

#include "TreeSnapshot.h"
#include "TreeViewPort.h"
#include "app/BusyWork.h"
#include "app/CTrovixDoc.h"
#include "dialogs/CHealthDlg.h"
#include "health/VaultAnalyzer.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"

#include <QApplication>

HealthCommands::HealthCommands(CTrovixDoc& doc, TreeViewPort& view) : m_doc(doc), m_view(view) {}

HealthCommands::~HealthCommands()
{
    delete m_dialog;
}

CHealthDlg* HealthCommands::dialog() const
{
    return m_dialog;
}

bool HealthCommands::analyze(const CTrovixDoc& doc, HealthReport& report)
{
    const TreeSnapshot snapshot(doc.vault().tree().root());
    const VaultTime now = currentVaultTime();
    const bool finished = runBusy(QApplication::activeWindow(), tr("Checking the passwords..."),
                                  true, [&](BusyProgress& progress) {
                                      AnalyzeOptions options;
                                      options.progress = [&progress](int done, int total) {
                                          return progress.report(done, total);
                                      };
                                      report = analyzeVault(snapshot.root(), now, options);
                                  });
    if (!finished || report.cancelled)
        return false;
    // Back from the copy to the window's own nodes.
    for (HealthFinding& finding : report.findings)
        for (HealthEntry& entry : finding.entries)
            entry.node = snapshot.original(entry.node);
    return true;
}

void HealthCommands::OnHealthReport()
{
    HealthReport report;
    if (!analyze(m_doc, report))
        return;
    delete m_dialog;
    m_dialog = new CHealthDlg(
        report, m_doc.vault().tree(), [this](TreeNode* node) { goTo(node); },
        QApplication::activeWindow());
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->show();
}

void HealthCommands::goTo(TreeNode* node)
{
    TreeCtrl& tree = m_doc.vault().tree();
    tree.selectItem(node);
    m_view.scrollToItem(tree.indexOf(node));
}
