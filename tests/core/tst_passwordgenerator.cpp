#include "PasswordGenerator.h"

#include <QRegularExpression>
#include <QTest>

class TestPasswordGenerator : public QObject
{
    Q_OBJECT
private slots:
    void pool_data();
    void pool();
    void lengths_data();
    void lengths();
    void repeatedCustomCharactersWeighMore();
    void customEmojiStaysWhole();
};

void TestPasswordGenerator::pool_data()
{
    QTest::addColumn<int>("classes"); // upper, lower, digits, custom
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("pool");
    QTest::addColumn<bool>("upperAfter");
    QTest::newRow("initial choices") << 0x1 << "" << PasswordGenerator::kUpper << true;
    QTest::newRow("all in order") << 0xf << "#!"
                                  << PasswordGenerator::kUpper + PasswordGenerator::kLower +
                                         PasswordGenerator::kDigits + "#!"
                                  << true;
    QTest::newRow("only class cleared") << 0x0 << "" << PasswordGenerator::kUpper << true;
    QTest::newRow("custom alone, empty") << 0x8 << "" << PasswordGenerator::kUpper << true;
    QTest::newRow("custom as typed") << 0x8 << "a a"
                                     << "a a" << false;
}

void TestPasswordGenerator::pool()
{
    QFETCH(int, classes);
    QFETCH(QString, custom);
    QFETCH(QString, pool);
    QFETCH(bool, upperAfter);
    GeneratorChoices c;
    c.upper = classes & 1;
    c.lower = classes & 2;
    c.digits = classes & 4;
    c.custom = classes & 8;
    c.customChars = custom;
    QCOMPARE(PasswordGenerator::buildPool(c), pool);
    QCOMPARE(c.upper, upperAfter);
    QCOMPARE(c.custom, bool(classes & 8)); // a ticked box stays ticked
}

void TestPasswordGenerator::lengths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");
    QTest::newRow("initial") << 7 << 7;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("typed above the stepper") << 250 << 250;
    QTest::newRow("huge is held") << 2000000000 << PasswordGenerator::kMaxLength;
}

void TestPasswordGenerator::lengths()
{
    QFETCH(int, length);
    QFETCH(int, expected);
    GeneratorChoices c;
    c.length = length;
    const QString pw = PasswordGenerator::generate(c);
    QCOMPARE(pw.size(), expected);
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z]*$")).match(pw).hasMatch());
    QCOMPARE(c.length, length);
}

void TestPasswordGenerator::repeatedCustomCharactersWeighMore()
{
    GeneratorChoices c;
    c.upper = false;
    c.custom = true;
    c.customChars = QStringLiteral("aaab");
    c.length = 4000;
    const QString pw = PasswordGenerator::generate(c);
    const auto a = pw.count(u'a'), b = pw.count(u'b');
    QCOMPARE(a + b, 4000);
    // Expected 3000 : 1000; the bounds are many standard deviations (about 27) wide.
    QVERIFY2(a > 2800 && a < 3200, qPrintable(QString::number(a)));
    // Two generations differ (the source is not a clock-seeded sequence).
    QVERIFY(PasswordGenerator::generate(c) != pw);
}

void TestPasswordGenerator::customEmojiStaysWhole()
{
    GeneratorChoices c;
    c.upper = false;
    c.custom = true;
    c.customChars = QString::fromUtf8("😀é");
    c.length = 50;
    const QString pw = PasswordGenerator::generate(c);
    QCOMPARE(pw.toUcs4().size(), 50);
    for (uint cp : pw.toUcs4())
        QVERIFY(cp == 0x1F600 || cp == 0xE9);
}

QTEST_GUILESS_MAIN(TestPasswordGenerator)
#include "tst_passwordgenerator.moc"
