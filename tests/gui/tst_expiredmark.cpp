// Expired entries stand out in the tree: another icon and a red text, the text colour only on
// items that are not selected. The mark follows the entry's fields, and an edit updates it.
#include "GuiFixture.h"
#include "health/Expiry.h"
#include "tree/ExpiredLook.h"

#include <QSignalSpy>

namespace {

constexpr VaultTime kDay = Expiry::kSecondsPerDay;

PasswordItem& entryAt(GuiFixture& f, const QString& path)
{
    return *asPassword(f.node(path)->record());
}

qint64 iconKey(const QVariant& decoration)
{
    return qvariant_cast<QIcon>(decoration).cacheKey();
}

} // namespace

class TestExpiredMark : public QObject
{
    Q_OBJECT
private slots:
    void markFollowsTheFields_data();
    void markFollowsTheFields();
    void editUpdatesTheMark();
    void textColourReadsOnLightAndDark_data();
    void textColourReadsOnLightAndDark();
};

void TestExpiredMark::markFollowsTheFields_data()
{
    QTest::addColumn<int>("periodDays");
    QTest::addColumn<int>("changedDaysAgo");
    QTest::addColumn<bool>("expired");
    QTest::newRow("past its period") << 30 << 31 << true;
    QTest::newRow("long past") << 1 << 4000 << true;
    QTest::newRow("within its period") << 30 << 29 << false;
    QTest::newRow("changed today") << 1 << 0 << false;
    QTest::newRow("no period") << 0 << 4000 << false;
    QTest::newRow("negative period") << -5 << 4000 << false;
}

void TestExpiredMark::markFollowsTheFields()
{
    QFETCH(int, periodDays);
    QFETCH(int, changedDaysAgo);
    QFETCH(bool, expired);
    GuiFixture f;
    f.build({"Plain", "Tested", "Folder/"});
    PasswordItem& entry = entryAt(f, QStringLiteral("Tested"));
    entry.periodDays = periodDays;
    entry.lastChanged = currentVaultTime() - changedDaysAgo * kDay;
    const QModelIndex index = f.tree.indexOf(f.node("Tested"));
    const QModelIndex plain = f.tree.indexOf(f.node("Plain"));

    QCOMPARE(f.tree.data(index, TreeCtrl::ExpiredRole).toBool(), expired);
    QCOMPARE(iconKey(f.tree.data(index, Qt::DecorationRole)) !=
                 iconKey(f.tree.data(plain, Qt::DecorationRole)),
             expired);
    QCOMPARE(f.tree.data(index, Qt::ForegroundRole).isValid(), expired);
    // Folders and the root carry no mark.
    QVERIFY(!f.tree.data(f.tree.indexOf(f.node("Folder")), TreeCtrl::ExpiredRole).toBool());
    QVERIFY(!f.tree.data(f.tree.indexOf(f.tree.root()), Qt::ForegroundRole).isValid());
}

void TestExpiredMark::editUpdatesTheMark()
{
    GuiFixture f;
    f.build({"Old"});
    PasswordItem& entry = entryAt(f, QStringLiteral("Old"));
    entry.periodDays = 10;
    entry.lastChanged = currentVaultTime() - 20 * kDay;
    const QPersistentModelIndex index = f.tree.indexOf(f.node("Old"));
    QVERIFY(f.tree.data(index, TreeCtrl::ExpiredRole).toBool());
    f.select("Old");
    QSignalSpy changed(&f.tree, &QAbstractItemModel::dataChanged);

    // The editor gives the entry a new password, which restarts its period.
    entry.lastChanged = currentVaultTime();
    f.prompt.dialogResults << true;
    f.frame->controllers().edit.OnViewEdit();

    QVERIFY(!changed.isEmpty());
    const QModelIndex from = changed.last().at(0).value<QModelIndex>();
    QCOMPARE(from, QModelIndex(index));
    QVERIFY(!f.tree.data(index, TreeCtrl::ExpiredRole).toBool());
    QVERIFY(!f.tree.data(index, Qt::ForegroundRole).isValid());
}

void TestExpiredMark::textColourReadsOnLightAndDark_data()
{
    QTest::addColumn<QColor>("base");
    QTest::newRow("light") << QColor(Qt::white);
    QTest::newRow("dark") << QColor(0x23, 0x26, 0x29);
}

static double luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

void TestExpiredMark::textColourReadsOnLightAndDark()
{
    QFETCH(QColor, base);
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    const QColor text = ExpiredLook::textColor(palette);
    const double a = luminance(text), b = luminance(base);
    const double contrast = (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
}

QTEST_MAIN(TestExpiredMark)
#include "tst_expiredmark.moc"
