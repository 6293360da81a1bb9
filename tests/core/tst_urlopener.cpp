#include "UrlOpener.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The opener gets the URL as exactly one argument, whatever it holds.
class TestUrlOpener : public QObject
{
    Q_OBJECT
private slots:
    void hostileUrlsArriveAsOneArgument_data();
    void hostileUrlsArriveAsOneArgument();
    void missingOpenerFailsQuietly();
};

void TestUrlOpener::hostileUrlsArriveAsOneArgument_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "https://example.org/a?b=1&c=2";
    QTest::newRow("quotes") << "https://x.org/\"'quoted'\"";
    QTest::newRow("spaces") << "https://x.org/a b  c";
    QTest::newRow("semicolon") << "https://x.org/;touch PWNED;";
    QTest::newRow("command substitution") << "$(touch PWNED)`touch PWNED`";
    QTest::newRow("leading dash") << "--help";
    QTest::newRow("empty") << "";
    QTest::newRow("newline") << "a\nb";
}

void TestUrlOpener::hostileUrlsArriveAsOneArgument()
{
    QFETCH(QString, url);
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("fake-opener"));
    const QString record = dir.filePath(QStringLiteral("argv"));
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        "#!/bin/sh\n{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > \"$0.tmp\"\nmv \"$0.tmp\" \"" +
        QFile::encodeName(record) + "\"\n");
    f.close();
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    DesktopUrlOpener opener(script);
    QVERIFY(opener.open(url));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QFile r(record);
    QVERIFY(r.open(QIODevice::ReadOnly));
    const QByteArray got = r.readAll();
    QCOMPARE(got, "1\n" + url.toUtf8());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("PWNED"))));
    QVERIFY(!QFile::exists(QStringLiteral("PWNED")));
}

void TestUrlOpener::missingOpenerFailsQuietly()
{
    DesktopUrlOpener opener(QStringLiteral("/nonexistent/opener"));
    QVERIFY(!opener.open(QStringLiteral("https://example.org")));
}

QTEST_GUILESS_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
