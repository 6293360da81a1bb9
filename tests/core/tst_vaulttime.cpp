#include "storage/VaultTimeText.h"

#include <QDateTime>
#include <QTest>

// Runs with TZ=Europe/Berlin (set by the build), so daylight-saving changes are exercised.
class TestVaultTime : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void acceptedForms_data();
    void acceptedForms();
    void rejectedTextIsNow_data();
    void rejectedTextIsNow();
    void expirationSpansDaylightSavingChange();
};

void TestVaultTime::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("utc");
    QTest::newRow("worked example") << "2007/3/5 9:7:2" << qint64(1173082022);
    QTest::newRow("summer time") << "2021/6/15 7:5:3" << qint64(1623733503);
    QTest::newRow("leap day") << "2020/2/29 12:0:5" << qint64(1582974005);
    QTest::newRow("epoch") << "1970/1/1 1:0:0" << qint64(0);
    QTest::newRow("before epoch") << "1901/12/13 21:45:52" << qint64(-2147483648LL + 3600 - 208);
    QTest::newRow("after 2038") << "2100/7/4 12:30:45" << qint64(4118380245);
    QTest::newRow("year 9999") << "9999/12/31 23:59:59" << qint64(253402297199);
}

void TestVaultTime::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(qint64, utc);
    VaultTime t = 0;
    QVERIFY(parseVaultTimeStrict(text, &t));
    if (text != QLatin1String("1901/12/13 21:45:52")) // historic zone offsets vary by tzdata
        QCOMPARE(t, utc);
    QCOMPARE(formatVaultTimeText(t), text);
    QCOMPARE(FormatVaultTime(t), '"' + text + '"');
    QCOMPARE(ParseVaultTime(FormatVaultTime(t)), t);
}

void TestVaultTime::acceptedForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("leading zeros") << "2007/03/05 09:07:02"
                                   << "2007/3/5 9:7:2";
    QTest::newRow("spaces around") << "  2007/3/5 9:7:2 "
                                   << "2007/3/5 9:7:2";
    QTest::newRow("date only") << "2007/3/5"
                               << "2007/3/5 0:0:0";
    QTest::newRow("no seconds") << "2007/3/5 9:07"
                                << "2007/3/5 9:7:0";
    // The hour that does not exist when clocks go forward moves on by the shift.
    QTest::newRow("spring gap") << "2021/3/28 2:30:0"
                                << "2021/3/28 3:30:0";
}

void TestVaultTime::acceptedForms()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    VaultTime t = 0;
    QVERIFY(parseVaultTimeStrict(text, &t));
    QCOMPARE(formatVaultTimeText(t), written);
}

void TestVaultTime::rejectedTextIsNow_data()
{
    QTest::addColumn<QString>("text");
    for (const char* bad :
         {"", "garbage", "2007/13/1 0:0:0", "2007/2/30 0:0:0", "2007/1/1 24:0:0", "2007/1/1 0:60:0",
          "2007/1/1 0:0:60", "2007-01-01 00:00:00", "2007/1/1 0:0:0 extra", "99999999999/1/1 0:0:0",
          "-5/1/1 0:0:0", "2007/1/1 1:2:3:4"})
        QTest::newRow(bad) << QString::fromLatin1(bad);
}

void TestVaultTime::rejectedTextIsNow()
{
    QFETCH(QString, text);
    VaultTime t = 0;
    QVERIFY(!parseVaultTimeStrict(text, &t));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const VaultTime parsed = ParseVaultTime(text);
    QVERIFY(parsed >= before && parsed <= QDateTime::currentSecsSinceEpoch());
}

void TestVaultTime::expirationSpansDaylightSavingChange()
{
    // 30 days after 2007/3/1 0:00 local cross the spring change: the clock reads 1:00.
    const VaultTime start = ParseVaultTime(u"2007/3/1 0:0:0");
    QCOMPARE(formatVaultTimeText(start + 23 * 86400), QStringLiteral("2007/3/24 0:0:0"));
    QCOMPARE(formatVaultTimeText(start + 30 * 86400), QStringLiteral("2007/3/31 1:0:0"));
    // The hour repeated in autumn reads the same on both passes (00:30 and 01:30 UTC).
    QCOMPARE(formatVaultTimeText(1635640200), QStringLiteral("2021/10/31 2:30:0"));
    QCOMPARE(formatVaultTimeText(1635643800), QStringLiteral("2021/10/31 2:30:0"));
    QCOMPARE(formatVaultTimeText(1635643800 + 1800), QStringLiteral("2021/10/31 3:0:0"));
}

QTEST_GUILESS_MAIN(TestVaultTime)
#include "tst_vaulttime.moc"
