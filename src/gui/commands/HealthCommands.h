#pragma once

#include <QCoreApplication>
#include <QPointer>

class CHealthDlg;
class CTrovixDoc;
class TreeNode;
class TreeViewPort;
struct HealthReport;

// Actions › Health report: checks the open vault as the command line's analysis does
// (expired, expiring soon, reused and weak passwords) and lists what it found in a dialog
// that leads to each entry.
class HealthCommands
{
    Q_DECLARE_TR_FUNCTIONS(HealthCommands)
public:
    HealthCommands(CTrovixDoc& doc, TreeViewPort& view);
    ~HealthCommands();

    // Runs the check away from the window's thread, with progress and Cancel, then shows the
    // report (one dialog: a second run replaces the first's).
    void OnHealthReport();
    // The dialog last shown, while it is open.
    CHealthDlg* dialog() const;

    // The check on a copy of the tree, so the work need not hold the window's tree still.
    // The report names the window's nodes; nothing when cancelled.
    static bool analyze(const CTrovixDoc& doc, HealthReport& report);

    // Selects node in the tree and brings it into view.
    void goTo(TreeNode* node);

private:
    CTrovixDoc& m_doc;
    TreeViewPort& m_view;
    QPointer<CHealthDlg> m_dialog;
};
