#include "CHealthDlg.h"

#include "StrengthBar.h"
#include "tree/TreeCtrl.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Rows of entries keep their node here; group rows have none.
constexpr int kNodeRole = Qt::UserRole + 1;

QString pathText(const HealthEntry& entry)
{
    return entry.path.join(QLatin1Char('/'));
}

QString dateText(VaultTime time)
{
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(time).date(), QLocale::ShortFormat);
}

} // namespace

CHealthDlg::CHealthDlg(const HealthReport& report, TreeCtrl& tree, GoTo goTo, QWidget* parent)
    : QDialog(parent), m_onGoTo(std::move(goTo)), m_list(new QTreeWidget(this)),
      m_summary(new QLabel(this)), m_staleNote(new QLabel(this)),
      m_goTo(new QPushButton(tr("&Go to"), this))
{
    setObjectName(QStringLiteral("healthDialog"));
    setWindowTitle(tr("Health Report"));
    m_list->setObjectName(QStringLiteral("findings"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({tr("Entry"), tr("Details")});
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    m_staleNote->setObjectName(QStringLiteral("staleNote"));
    m_staleNote->setWordWrap(true);
    m_staleNote->setText(tr("The vault has changed since the report was made. Close it and "
                            "run the health report again to go to entries."));
    m_staleNote->hide();
    m_goTo->setObjectName(QStringLiteral("goTo"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_goTo, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_goTo, &QPushButton::clicked, this, &CHealthDlg::OnGoTo);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { OnGoTo(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CHealthDlg::updateGoTo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_staleNote);
    layout->addWidget(buttons);
    resize(560, 420);

    // The nodes are the tree's: once any item goes (deleted, cut, another vault), they may
    // be gone.
    connect(&tree, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CHealthDlg::markStale);
    connect(&tree, &QAbstractItemModel::modelAboutToBeReset, this, &CHealthDlg::markStale);
    fill(report);
    updateGoTo();
}

QTreeWidgetItem* CHealthDlg::addGroup(const QString& title)
{
    auto* group = new QTreeWidgetItem(m_list, {title});
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    group->setFirstColumnSpanned(true);
    group->setExpanded(true);
    return group;
}

void CHealthDlg::addEntry(QTreeWidgetItem* group, const HealthEntry& entry, const QString& details)
{
    auto* row = new QTreeWidgetItem(group, {pathText(entry), details});
    row->setData(0, kNodeRole,
                 QVariant::fromValue(static_cast<void*>(const_cast<TreeNode*>(entry.node))));
}

void CHealthDlg::fill(const HealthReport& report)
{
    const int expired = report.count(HealthIssue::Expired);
    const int soon = report.count(HealthIssue::ExpiringSoon);
    const int reused = report.count(HealthIssue::Reused);
    const int weak = report.count(HealthIssue::Weak);
    //: %1 the number of password entries looked at
    QString summary = tr("Entries checked: %1").arg(report.entries);
    if (report.findings.isEmpty())
        summary += QLatin1Char('\n') + tr("Nothing needs attention.");
    m_summary->setText(summary);

    QTreeWidgetItem* groups[4] = {};
    if (expired)
        //: %1 how many
        groups[0] = addGroup(tr("Expired (%1)").arg(expired));
    if (soon)
        //: %1 the number of days looked ahead, %2 how many
        groups[1] =
            addGroup(tr("Expiring within %1 days (%2)").arg(report.expiringWithinDays).arg(soon));
    if (reused)
        //: %1 how many groups of entries that share one password
        groups[2] = addGroup(tr("Reused passwords (%1)").arg(reused));
    if (weak)
        //: %1 how many
        groups[3] = addGroup(tr("Weak passwords (%1)").arg(weak));

    int reusedGroup = 0;
    for (const HealthFinding& f : report.findings) {
        switch (f.issue) {
        case HealthIssue::Expired:
            //: %1 a date
            addEntry(groups[0], f.entries.constFirst(),
                     tr("expired on %1").arg(dateText(f.expires)));
            break;
        case HealthIssue::ExpiringSoon:
            //: %1 a date
            addEntry(groups[1], f.entries.constFirst(),
                     tr("expires on %1").arg(dateText(f.expires)));
            break;
        case HealthIssue::Reused: {
            ++reusedGroup;
            //: %1 the number of the group, %2 how many entries share its password
            const QString details =
                tr("group %1: %2 entries").arg(reusedGroup).arg(f.entries.size());
            for (const HealthEntry& entry : f.entries)
                addEntry(groups[2], entry, details);
            break;
        }
        case HealthIssue::Weak:
            addEntry(groups[3], f.entries.constFirst(), StrengthBar::strengthWords(f.score));
            break;
        case HealthIssue::Breached:
            break; // the window runs no breach check
        }
    }
}

void CHealthDlg::markStale()
{
    if (m_stale)
        return;
    m_stale = true;
    m_staleNote->show();
    updateGoTo();
}

void CHealthDlg::updateGoTo()
{
    const QTreeWidgetItem* row = m_list->currentItem();
    m_goTo->setEnabled(!m_stale && row && row->data(0, kNodeRole).value<void*>());
}

void CHealthDlg::OnGoTo()
{
    const QTreeWidgetItem* row = m_list->currentItem();
    if (m_stale || !row)
        return;
    auto* node = static_cast<TreeNode*>(row->data(0, kNodeRole).value<void*>());
    if (node && m_onGoTo)
        m_onGoTo(node);
}
