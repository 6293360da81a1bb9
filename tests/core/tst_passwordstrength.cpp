#include "health/PasswordStrength.h"

#include <QTest>

#include <cmath>

using namespace PasswordStrength;

class TestPasswordStrength : public QObject
{
    Q_OBJECT
private slots:
    void knownPasswords_data();
    void knownPasswords();
    void thresholds_data();
    void thresholds();
    void words();
    void hostileInput_data();
    void hostileInput();
    void longInputIsCapped();
    void capKeepsSurrogatePairsWhole();
};

void TestPasswordStrength::knownPasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("password") << "password" << 0 << 0;
    QTest::newRow("123456") << "123456" << 0 << 0;
    QTest::newRow("Password1") << "Password1" << 0 << 0;
    QTest::newRow("keyboard walk") << "qwertyuiop" << 0 << 1;
    QTest::newRow("word and digits") << "monkey123" << 0 << 1;
    QTest::newRow("leet word") << "Tr0ub4dour&3" << 2 << 3;
    QTest::newRow("four words") << "correcthorsebatterystaple" << 4 << 4;
    QTest::newRow("long random") << "x7#Kp9!mQ2$vL8@wZ4" << 4 << 4;
    // Accents come off Latin letters, so the word underneath is seen.
    QTest::newRow("accented word") << QStringLiteral("p\u00e4ssw\u00f6rd") << 0 << 1;
    // Fed as UTF-8, three characters would count as nine random bytes ("Very strong").
    QTest::newRow("three CJK characters") << QStringLiteral("\u5bc6\u7801\u5b57") << 0 << 2;
    QTest::newRow("two Cyrillic letters") << QStringLiteral("\u043f\u0430") << 0 << 1;
    QTest::newRow("repeated umlaut")
        << QStringLiteral("\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4") << 0 << 1;
}

void TestPasswordStrength::knownPasswords()
{
    QFETCH(QString, password);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    const Estimate e = estimate(password);
    QVERIFY2(e.score >= lowest && e.score <= highest,
             qPrintable(QStringLiteral("score %1, %2 bits").arg(e.score).arg(e.bits)));
    QCOMPARE(e.score, scoreForBits(e.bits));
}

void TestPasswordStrength::thresholds_data()
{
    // log2 of 10^3, 10^6, 10^8, 10^10: 9.966, 19.932, 26.575, 33.219.
    QTest::addColumn<double>("bits");
    QTest::addColumn<int>("score");
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("below 1e3") << 9.96 << 0;
    QTest::newRow("at 1e3") << 9.97 << 1;
    QTest::newRow("below 1e6") << 19.93 << 1;
    QTest::newRow("at 1e6") << 19.94 << 2;
    QTest::newRow("below 1e8") << 26.57 << 2;
    QTest::newRow("at 1e8") << 26.58 << 3;
    QTest::newRow("below 1e10") << 33.21 << 3;
    QTest::newRow("at 1e10") << 33.22 << 4;
    QTest::newRow("huge") << 1e6 << 4;
    QTest::newRow("infinite") << double(INFINITY) << 4;
    QTest::newRow("negative") << -5.0 << 0;
    QTest::newRow("NaN") << double(NAN) << 0;
}

void TestPasswordStrength::thresholds()
{
    QFETCH(double, bits);
    QFETCH(int, score);
    QCOMPARE(scoreForBits(bits), score);
}

void TestPasswordStrength::words()
{
    const QStringList expected = {"Very weak", "Weak", "Fair", "Strong", "Very strong"};
    for (int score = 0; score <= kMaxScore; ++score)
        QCOMPARE(scoreText(score), expected[score]);
    QCOMPARE(scoreText(-1), expected.first());
    QCOMPARE(scoreText(99), expected.last());
}

void TestPasswordStrength::hostileInput_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("bytes"); // what the estimator is handed
    QTest::newRow("embedded NULs") << QString::fromUtf16(u"ab\0cd\0\0", 7) << 7;
    QTest::newRow("only a NUL") << QString(QChar(0)) << 1;
    QTest::newRow("lone high surrogate") << QString(QChar(0xd800)) << 1;
    QTest::newRow("lone low surrogate at the end") << QString::fromUtf16(u"abc\xdc00", 4) << 4;
    QTest::newRow("control characters") << QStringLiteral("\t\r\n\x1b[0m") << 7;
    QTest::newRow("emoji") << QStringLiteral("\U0001F511\U0001F511") << 2;
    QTest::newRow("ligature folds to letters") << QStringLiteral("\ufb01x") << 3;
    QTest::newRow("U+FFFF") << QString(QChar(0xffff)) << 1;
}

void TestPasswordStrength::hostileInput()
{
    QFETCH(QString, password);
    QFETCH(int, bytes);
    const QByteArray input = estimatorInput(password);
    QCOMPARE(input.size(), bytes);
    QVERIFY(!input.contains('\0')); // the estimator reads up to the first NUL
    const Estimate e = estimate(password);
    QVERIFY(e.score >= 0 && e.score <= kMaxScore);
    QVERIFY(std::isfinite(e.bits) && e.bits >= 0);
}

void TestPasswordStrength::longInputIsCapped()
{
    const QString repeated(1 << 20, u'a');
    QCOMPARE(estimatorInput(repeated).size(), kMaxChars);
    QVERIFY(estimate(repeated).score <= 1); // a run of one letter stays weak however long

    QString random;
    for (int i = 0; i < 100000; ++i)
        random += QChar(u'!' + (i * 7919 + i / 13) % 90);
    QCOMPARE(estimatorInput(random).size(), kMaxChars);
    QCOMPARE(estimate(random).score, 4);
}

void TestPasswordStrength::capKeepsSurrogatePairsWhole()
{
    // The 256th character is a pair of UTF-16 units: it is taken whole, as one byte.
    const QString text = QString(kMaxChars - 1, u'x') + QStringLiteral("\U0001F511") + u'y';
    const QByteArray input = estimatorInput(text);
    QCOMPARE(input.size(), kMaxChars);
    QVERIFY(uchar(input.back()) >= 0x80);
}

QTEST_APPLESS_MAIN(TestPasswordStrength)
#include "tst_passwordstrength.moc"
