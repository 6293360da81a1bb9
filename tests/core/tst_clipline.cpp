#include "storage/ClipLine.h"
#include "storage/VaultTimeText.h"

#include <QTest>

class TestClipLine : public QObject
{
    Q_OBJECT
private slots:
    void encodeMyBank();
    void decode_data();
    void decode();
    void roundTripOfAwkwardEntry();
};

void TestClipLine::encodeMyBank()
{
    PasswordItem bank(QStringLiteral("My Bank"), ParseVaultTime(u"2007/3/5 9:7:2"));
    bank.login = QStringLiteral("jdoe");
    bank.password = QStringLiteral("s3cret");
    bank.periodDays = 30;
    bank.lastChanged = ParseVaultTime(u"2007/1/1 0:0:0");
    QCOMPARE(encodeClipLine(bank),
             QStringLiteral("\"My Bank\",jdoe,s3cret,,,,30,\"2007/3/5 9:7:2\",\"2007/1/1 0:0:0\""));
    QCOMPARE(EncodeClipField(QStringLiteral("a\r\nb c")), QStringLiteral("\"a\r<BR>b c\""));
}

void TestClipLine::decode_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields"); // name, login, password, url, custom, comment
    QTest::addColumn<int>("period");
    QTest::newRow("my bank")
        << "\"My Bank\",jdoe,s3cret,,,,30,\"2007/3/5 9:7:2\",\"2007/1/1 0:0:0\""
        << QStringList{"My Bank", "jdoe", "s3cret", "", "", ""} << 30;
    QTest::newRow("plain text") << "just some text"
                                << QStringList{"just some text", "", "", "", "", ""} << 0;
    QTest::newRow("comma in name shifts fields")
        << "a,b,pw,url,custom,comment,5,t,t"
        << QStringList{"a", "b", "pw", "url", "custom", "comment"} << 5;
    QTest::newRow("six fields") << "n,l,p,u,c,m" << QStringList{"n", "l", "p", "u", "c", "m"} << 0;
    QTest::newRow("period without comma after")
        << "n,l,p,u,c,m,42" << QStringList{"n", "l", "p", "u", "c", "m"} << 0;
    QTest::newRow("period with garbage")
        << "n,,,,,,12abc,x" << QStringList{"n", "", "", "", "", ""} << 12;
    QTest::newRow("negative period")
        << "n,,,,,, -3,x" << QStringList{"n", "", "", "", "", ""} << -3;
    QTest::newRow("huge period clamps")
        << "n,,,,,,99999999999,x" << QStringList{"n", "", "", "", "", ""} << 2147483647;
    QTest::newRow("no digits") << "n,,,,,,abc,x" << QStringList{"n", "", "", "", "", ""} << 0;
    QTest::newRow("quotes and breaks")
        << "\"x,\"y\"\",<BR>a<BR>,\"\"" << QStringList{"x", "y\"", "\na\n", "", "", ""} << 0;
    QTest::newRow("empty") << "" << QStringList{"", "", "", "", "", ""} << 0;
}

void TestClipLine::decode()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QFETCH(int, period);
    const ClipEntry e = decodeClipLine(line);
    QCOMPARE((QStringList{e.name, e.login, e.password, e.url, e.custom, e.comment}), fields);
    QCOMPARE(e.periodDays, period);
}

void TestClipLine::roundTripOfAwkwardEntry()
{
    PasswordItem item(QStringLiteral("two words"));
    item.login = QStringLiteral("say \"hi\"");
    item.url = QStringLiteral("\"quoted\"");
    item.password = QString::fromUtf8("p@ss😀");
    item.comment = QStringLiteral("line 1\r\nline 2 <BR> kept");
    item.custom = QStringLiteral("nospace");
    item.periodDays = -7;
    const ClipEntry e = decodeClipLine(encodeClipLine(item));
    QCOMPARE(e.name, item.name);
    QCOMPARE(e.password, item.password);
    QCOMPARE(e.custom, item.custom);
    QCOMPARE(e.periodDays, -7);
    // Quotes at the ends of a field without a space are eaten, and a literal "<BR>" comes back as a
    // line feed: the line format cannot tell them apart.
    QCOMPARE(e.login, item.login);
    QCOMPARE(e.url, QStringLiteral("quoted"));
    QCOMPARE(e.comment, QStringLiteral("line 1\r\nline 2 \n kept"));
    // A comma inside a field splits it.
    PasswordItem comma(QStringLiteral("a,b"));
    QCOMPARE(decodeClipLine(encodeClipLine(comma)).login, QStringLiteral("b"));
}

QTEST_GUILESS_MAIN(TestClipLine)
#include "tst_clipline.moc"
