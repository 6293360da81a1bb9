#include "CliTestSupport.h"
#include "FakeClipboardTool.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRegularExpression>

// generate and clip. clip runs the desktop's clipboard tool; here a script of the same name
// in a folder of its own (FakeClipboardTool.h) stands in for it.
class TestCliTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void generate_data();
    void generate();
    void generateUsage_data();
    void generateUsage();

    void clipCopiesAndClears_data();
    void clipCopiesAndClears();
    void clipLeavesWhatSomeoneElseCopied();
    void clipWithoutTimeoutLeavesIt();
    void clipFailures_data();
    void clipFailures();

private:
    void installTool(const QStringList& names, bool failing = false);
    QString clipboard() const;
    QString toolLog() const;
    QString makeVault();
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_tools;
    QByteArray m_path;
    QByteArray m_wayland;
};

void TestCliTools::initTestCase()
{
    m_path = qgetenv("PATH");
    m_wayland = qgetenv("WAYLAND_DISPLAY");
}

void TestCliTools::cleanupTestCase()
{
    qputenv("PATH", m_path);
    qputenv("WAYLAND_DISPLAY", m_wayland);
}

void TestCliTools::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_tools = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_tools->isValid());
    // Only the stand-ins are found: a real clipboard tool on this machine stays out of it.
    qputenv("PATH", m_tools->path().toUtf8());
    qunsetenv("WAYLAND_DISPLAY");
}

void TestCliTools::installTool(const QStringList& names, bool failing)
{
    QVERIFY(installFakeClipboardTool(m_tools->path(), names, failing));
}

QString TestCliTools::clipboard() const
{
    return fakeClipboardFile(m_tools->path(), QStringLiteral("clip"));
}

QString TestCliTools::toolLog() const
{
    return fakeClipboardFile(m_tools->path(), QStringLiteral("log"));
}

QString TestCliTools::makeVault()
{
    auto root = makeRoot();
    TreeNode* home = addEntry(addFolder(root.get(), QStringLiteral("Mail")), QStringLiteral("Home"),
                              QStringLiteral("s3cret pass"));
    asPassword(home->record())->login = QStringLiteral("me@example.org");
    home->record()->comment = QStringLiteral("line 1\r\nline 2");
    return saveTree(*m_dir, root.get());
}

void TestCliTools::generate_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("characters"); // a regular expression class
    QTest::newRow("defaults") << QStringList() << 20 << "A-Za-z0-9";
    QTest::newRow("length") << QStringList{"--length", "64"} << 64 << "A-Za-z0-9";
    QTest::newRow("digits only") << QStringList{"-l", "40", "--digits"} << 40 << "0-9";
    QTest::newRow("upper and lower") << QStringList{"--upper", "--lower"} << 20 << "A-Za-z";
    QTest::newRow("specials") << QStringList{"--specials", "--length", "200"} << 200
                              << "!-/:-@\\[-`{-~";
    QTest::newRow("custom only") << QStringList{"--custom", "xy"} << 20 << "xy";
    QTest::newRow("custom beyond ASCII")
        << QStringList{"--custom", "äö€", "--lower"} << 20 << "a-zäö€";
    QTest::newRow("longest") << QStringList{"--length", "4096"} << 4096 << "A-Za-z0-9";
}

void TestCliTools::generate()
{
    QFETCH(QStringList, args);
    QFETCH(int, length);
    QFETCH(QString, characters);
    const CliRun run = runCli(QStringList{"generate"} + args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.endsWith(u'\n'));
    const QString password = run.out.chopped(1);
    QCOMPARE(password.size(), length);
    const QRegularExpression allowed(QStringLiteral("^[%1]+$").arg(characters));
    QVERIFY2(allowed.match(password).hasMatch(), qPrintable(password));
    // Drawn afresh each time.
    QVERIFY(runCli(QStringList{"generate"} + args).out != run.out || length < 8);
}

void TestCliTools::generateUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    QTest::newRow("length 0") << QStringList{"--length", "0"}
                              << "--length: a number from 1 to 4096";
    QTest::newRow("length too big") << QStringList{"--length", "4097"} << "--length: a number";
    QTest::newRow("length not a number") << QStringList{"-l", "ten"} << "--length: a number";
    QTest::newRow("empty custom") << QStringList{"--custom", ""} << "--custom: no characters";
    QTest::newRow("an argument") << QStringList{"vault.trv"} << "generate: too many arguments";
}

void TestCliTools::generateUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    const CliRun run = runCli(QStringList{"generate"} + args);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

void TestCliTools::clipCopiesAndClears_data()
{
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QStringList>("tools"); // installed
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("log"); // the tool's calls
    QTest::newRow("xclip, password")
        << "" << QStringList{"xclip", "xsel"} << ""
        << "s3cret pass"
        << "xclip -selection clipboard -in\nxclip -selection clipboard -out\n"
           "xclip -selection clipboard -in\n";
    QTest::newRow("xsel, login") << "" << QStringList{"xsel"} << "login"
                                 << "me@example.org"
                                 << "xsel --clipboard --input\nxsel --clipboard --output\n"
                                    "xsel --clipboard --clear\n";
    QTest::newRow("wl-copy under Wayland, comment")
        << "wayland-0" << QStringList{"wl-copy", "wl-paste", "xclip"} << "comment"
        << "line 1\nline 2"
        << "wl-copy \nwl-paste --no-newline\nwl-copy --clear\n";
}

void TestCliTools::clipCopiesAndClears()
{
    QFETCH(QString, wayland);
    QFETCH(QStringList, tools);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, log);
    if (!wayland.isEmpty())
        qputenv("WAYLAND_DISPLAY", wayland.toUtf8());
    installTool(tools);
    const QString vault = makeVault();
    QStringList args{"clip", vault, "Mail/Home", "--timeout", "1"};
    if (!field.isEmpty())
        args.insert(3, field);
    const CliRun run = runCli(args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("cleared in 1 s")), qPrintable(run.out));
    QVERIFY2(run.out.endsWith(QStringLiteral("Clipboard cleared.\n")), qPrintable(run.out));
    // The text went through standard input and out again; it never was an argument.
    QCOMPARE(toolLog(), log);
    QVERIFY(!toolLog().contains(text));
    QCOMPARE(clipboard(), QString());
}

void TestCliTools::clipLeavesWhatSomeoneElseCopied()
{
    installTool({"xclip"});
    QFile other(m_tools->filePath(QStringLiteral("other")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("copied by someone else");
    other.close();
    const CliRun run = runCli({"clip", "-t", "1", makeVault(), "Mail/Home"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("it is left as it is")), qPrintable(run.out));
    // Only copy and paste: no clear.
    QCOMPARE(toolLog().count(u'\n'), 2);
    QCOMPARE(clipboard(), QStringLiteral("s3cret pass"));
}

void TestCliTools::clipWithoutTimeoutLeavesIt()
{
    installTool({"xclip"});
    const CliRun run = runCli({"clip", "--timeout", "0", makeVault(), "Mail/Home", "password"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Copied the password of \"Mail/Home\" to the clipboard.\n"));
    QCOMPARE(toolLog(), QStringLiteral("xclip -selection clipboard -in\n"));
    QCOMPARE(clipboard(), QStringLiteral("s3cret pass"));
}

void TestCliTools::clipFailures_data()
{
    QTest::addColumn<QStringList>("args"); // after "clip"; "%1" is the vault
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    const QStringList xclip{"xclip"};
    QTest::newRow("unknown field")
        << QStringList{"%1", "Mail/Home", "pin"} << xclip << false << 2 << "unknown field \"pin\"";
    QTest::newRow("bad timeout") << QStringList{"%1", "Mail/Home", "-t", "-1"} << xclip << false
                                 << 2 << "--timeout: seconds from 0";
    QTest::newRow("timeout too long") << QStringList{"%1", "Mail/Home", "-t", "3601"} << xclip
                                      << false << 2 << "--timeout: seconds from 0";
    QTest::newRow("no path") << QStringList{"%1"} << xclip << false << 2
                             << "clip: missing arguments";
    QTest::newRow("missing entry")
        << QStringList{"%1", "Mail/Work"} << xclip << false << 1 << "no item \"Mail/Work\"";
    QTest::newRow("a folder") << QStringList{"%1", "Mail"} << xclip << false << 1
                              << "\"Mail\" is a folder";
    QTest::newRow("an empty field") << QStringList{"%1", "Mail/Home", "url"} << xclip << false << 1
                                    << "\"Mail/Home\" has no url";
    QTest::newRow("no tool") << QStringList{"%1", "Mail/Home"} << QStringList() << false << 1
                             << "no clipboard tool: install xclip or xsel";
    QTest::newRow("the tool fails")
        << QStringList{"%1", "Mail/Home"} << xclip << true << 1 << "xclip failed";
}

void TestCliTools::clipFailures()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, tools);
    QFETCH(bool, failing);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    installTool(tools, failing);
    args.replaceInStrings(QStringLiteral("%1"), makeVault());
    const CliRun run = runCli(QStringList{"clip"} + args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCliTools)
#include "tst_clitools.moc"
