#pragma once

#include "health/HealthReport.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TreeCtrl;

// The health report: what needs attention in the vault, grouped by kind (expired, expiring
// soon, reused passwords, weak passwords), one row per entry with its path. "Go to" or a
// double click selects the entry in the window's tree; the dialog stays open for the next
// one. It never shows a password. Once an item leaves the tree, the report no longer leads
// anywhere and says so: it is run again for the vault as it is.
class CHealthDlg : public QDialog
{
    Q_OBJECT
public:
    using GoTo = std::function<void(TreeNode* node)>;

    // report's nodes are the tree's own; goTo selects one of them.
    CHealthDlg(const HealthReport& report, TreeCtrl& tree, GoTo goTo, QWidget* parent = nullptr);

    QTreeWidget* findings() const { return m_list; }
    QPushButton* goToButton() const { return m_goTo; }
    // Goes to the entry of the current row, when it is an entry's and the report still holds.
    void OnGoTo();
    bool isStale() const { return m_stale; }

private:
    void fill(const HealthReport& report);
    QTreeWidgetItem* addGroup(const QString& title);
    void addEntry(QTreeWidgetItem* group, const HealthEntry& entry, const QString& details);
    void markStale();
    void updateGoTo();

    GoTo m_onGoTo;
    QTreeWidget* m_list;
    QLabel* m_summary;
    QLabel* m_staleNote;
    QPushButton* m_goTo;
    bool m_stale = false;
};
