// Actions › Health report: the findings of the vault's check grouped in a dialog, one row per
// entry with its path and never a password; Go to and a double click select the entry.
#include "GuiFixture.h"
#include "commands/HealthCommands.h"
#include "dialogs/CHealthDlg.h"
#include "health/Expiry.h"

#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Expiry ages are set in whole days, so 40 days ago is now - 40 * kDay.
constexpr VaultTime kDay = Expiry::kSecondsPerDay;
// Three entries get this value plus a distinct final character, so none of them counts as reused.
// The substring check at the end still catches all three, because each contains this value.
const QString kStrong = QStringLiteral("q7#Vx!2mLp9@Zt4w");
// The only password given to two entries, Web/Shop and Web/Forum, which makes them the single
// reused pair.
const QString kShared = QStringLiteral("h8$Kd!3nRw6&Yb1c");

// One finding row flattened together with the text of the group row above it, so a test can
// compare grouping and order in one list.
struct Row
{
    QString group;
    QString path;
    QString details;
};

// Reads only two levels: each top-level item is a group and each of its children is a finding.
// Column 0 of a child is the path and column 1 is the details. Rows come back in display order.
QList<Row> rowsOf(const CHealthDlg& dialog)
{
    QList<Row> rows;
    const QTreeWidget* list = dialog.findings();
    for (int g = 0; g < list->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = list->topLevelItem(g);
        for (int r = 0; r < group->childCount(); ++r)
            rows.append({group->text(0), group->child(r)->text(0), group->child(r)->text(1)});
    }
    return rows;
}

} // namespace

class TestHealthReport : public QObject
{
    Q_OBJECT
private slots:
    void findingsAreListedByGroup();
    void goToSelectsTheEntry_data();
    void goToSelectsTheEntry();
    void removedItemsEndGoTo();
    void menuHoldsTheReport();

private:
    // One case of each finding, in folders so the paths show (built in this order).
    static void buildVault(GuiFixture& f)
    {
        // Only the names under Mail/ and Web/ sit in folders, and these are the ones whose paths
        // the report shows with a folder prefix.
        f.build({"Mail/", "Mail/Expired", "Mail/Soon", "Web/", "Web/Shop", "Web/Forum", "Weak",
                 "Fine", "Empty"});
        const VaultTime now = currentVaultTime();
        // Example with period 30: changed 40 days ago is 10 days past due, so Expired. Changed 20
        // days ago falls due in 10 days, inside the 14-day window. Fine (period 365, changed 1 day
        // ago) and the period-0 entries produce no expiry row.
        auto set = [&](const char* path, const QString& password, int period, int daysAgo) {
            // Dereferenced without a check, so every path passed in must name a password entry
            // that buildVault created.
            PasswordItem& e = *asPassword(f.node(QLatin1String(path))->record());
            e.password = password;
            e.periodDays = period;
            e.lastChanged = now - daysAgo * kDay;
        };
        set("Mail/Expired", kStrong + QLatin1Char('1'), 30, 40);
        set("Mail/Soon", kStrong + QLatin1Char('2'), 30, 20);
        set("Web/Shop", kShared, 0, 0);
        set("Web/Forum", kShared, 0, 0);
        set("Weak", QStringLiteral("password"), 0, 0);
        set("Fine", kStrong + QLatin1Char('3'), 365, 1);
        set("Empty", QString(), 0, 0);
    }
};

// Group order is Expired, Expiring, Reused, Weak. Fine and Empty give no row, so an empty password
// is not reported as weak. The reused group shows a count of 1 although it lists two rows, one per
// entry sharing the password.
void TestHealthReport::findingsAreListedByGroup()
{
    GuiFixture f;
    buildVault(f);
    f.frame->controllers().health.OnHealthReport();
    CHealthDlg* dialog = f.frame->controllers().health.dialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());

    const QList<Row> rows = rowsOf(*dialog);
    QStringList seen;
    for (const Row& row : rows)
        seen << row.group + QStringLiteral(" | ") + row.path;
    QCOMPARE(seen, (QStringList{
                       "Expired (1) | Mail/Expired",
                       "Expiring within 14 days (1) | Mail/Soon",
                       "Reused passwords (1) | Web/Shop",
                       "Reused passwords (1) | Web/Forum",
                       "Weak passwords (1) | Weak",
                   }));
    // rows[0] is Mail/Expired and rows[4] is Weak, taken from the order just compared.
    QVERIFY(rows[0].details.startsWith(QStringLiteral("expired on ")));
    QCOMPARE(rows[4].details, QStringLiteral("Very weak"));
    // No text anywhere in the dialog holds a password.
    const QTreeWidget* list = dialog->findings();
    // The iterator visits group and finding rows alike, and both columns of each. The const_cast
    // is needed only because QTreeWidgetItemIterator takes a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(list)); *it; ++it)
        for (int column = 0; column < 2; ++column)
            for (const QString& secret : {kStrong, kShared})
                QVERIFY(!(*it)->text(column).contains(secret));
}

void TestHealthReport::goToSelectsTheEntry_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Go to") << false;
    QTest::newRow("double click") << true;
}

void TestHealthReport::goToSelectsTheEntry()
{
    QFETCH(bool, doubleClick);
    GuiFixture f;
    buildVault(f);
    // Starting the caret on Fine, which has no finding, proves that the caret moved because of Go
    // to.
    f.select("Fine");
    f.frame->controllers().health.OnHealthReport();
    CHealthDlg* dialog = f.frame->controllers().health.dialog();
    QVERIFY(dialog);
    QTreeWidget* list = dialog->findings();
    // The group row leads nowhere.
    list->setCurrentItem(list->topLevelItem(0));
    QVERIFY(!dialog->goToButton()->isEnabled());

    // Index 2 is the reused group, after Expired (0) and Expiring (1). Its first child is
    // Web/Shop.
    QTreeWidgetItem* shop = list->topLevelItem(2)->child(0);
    QCOMPARE(shop->text(0), QStringLiteral("Web/Shop"));
    list->setCurrentItem(shop);
    QVERIFY(dialog->goToButton()->isEnabled());
    if (doubleClick) {
        // Scrolled into view first, so the rectangle's centre lies inside the viewport that
        // receives the clicks.
        list->scrollToItem(shop);
        const QRect rect = list->visualItemRect(shop);
        // A double click as the system delivers it: a press, then the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    } else {
        QTest::mouseClick(dialog->goToButton(), Qt::LeftButton);
    }
    // Go to selects the entry and also expands its folder Web so the entry can be seen.
    QCOMPARE(f.tree.caret(), f.node("Web/Shop"));
    QVERIFY(f.view->isExpanded(f.tree.indexOf(f.node("Web"))));
    // The dialog stays for the next entry.
    QVERIFY(dialog->isVisible());
}

void TestHealthReport::removedItemsEndGoTo()
{
    GuiFixture f;
    buildVault(f);
    f.frame->controllers().health.OnHealthReport();
    CHealthDlg* dialog = f.frame->controllers().health.dialog();
    QVERIFY(dialog);
    // The first child of the Expired group is Mail/Expired, the entry deleted below.
    QTreeWidgetItem* expired = dialog->findings()->topLevelItem(0)->child(0);
    dialog->findings()->setCurrentItem(expired);
    QVERIFY(dialog->goToButton()->isEnabled());

    f.select("Mail/Expired");
    f.frame->controllers().edit.OnDelete(false);

    // Deleting the entry behind a row marks the whole dialog stale, and that stale state is what
    // disables Go to.
    QVERIFY(dialog->isStale());
    QVERIFY(!dialog->goToButton()->isEnabled());
    dialog->OnGoTo(); // does nothing with the node that is gone
    // After the delete the caret is on Mail, and calling OnGoTo directly leaves it there.
    QCOMPARE(f.tree.caret(), f.node("Mail"));
}

void TestHealthReport::menuHoldsTheReport()
{
    GuiFixture f;
    // Looked up by object name, so renaming the action or the menu breaks this test.
    QAction* report = f.frame->findChild<QAction*>(QStringLiteral("actionHealthReport"));
    QVERIFY(report);
    QVERIFY(f.frame->findChild<QMenu*>(QStringLiteral("menuActions"))->actions().contains(report));
    report->trigger();
    CHealthDlg* dialog = f.frame->controllers().health.dialog();
    QVERIFY(dialog);
    // An empty vault has no findings, and no empty group rows are shown either.
    QCOMPARE(dialog->findings()->topLevelItemCount(), 0);
}

QTEST_MAIN(TestHealthReport)
#include "tst_healthreport.moc"
