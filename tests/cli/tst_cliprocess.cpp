#include "CliTestSupport.h"
#include "FakeClipboardTool.h"
#include "HugeFieldVault.h"

#include <QProcess>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// The real binary: arguments, standard streams, exit status and the terminal.
class TestCliProcess : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void exitStatus_data();
    void exitStatus();
    void pipedPasswordLine_data();
    void pipedPasswordLine();
    void closedInputGivesUp();
    void entryPasswordIsTheNextLine();
    void clipClearsWhenStopped_data();
    void clipClearsWhenStopped();
    void mergeReadsAPasswordLinePerFile();
    void nonAsciiPathsAndOutput();
    void exportToAFullDiskFails();
    void aPipeIsNotOpened_data();
    void aPipeIsNotOpened();
    void passwordLineIsBounded_data();
    void passwordLineIsBounded();
    void passwdRefusesAnOverlongNewPassword();
    void outOfMemoryEndsInOrder();
    void terminalPromptHidesThePassword();
    void interruptedPromptRestoresEcho();

private:
    QString copy(const QString& name) { return copyFixture(*m_dir, name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

struct Finished
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs trovix-cli with input on its standard input. A run that does not end within the time
// gives exit code -1 (and is killed), so a hang fails the test instead of stopping it.
Finished runBinary(const QStringList& args, const QByteArray& input,
                   const std::function<void()>& inChild = {})
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(TROVIX_CLI), args);
    process.write(input);
    process.closeWriteChannel();
    Finished result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// A pseudo-terminal whose slave side becomes the child's standard input.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal()
    {
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }
    bool isValid() const { return m_slave >= 0; }
    bool echoes() const
    {
        termios mode;
        return tcgetattr(m_slave, &mode) == 0 && (mode.c_lflag & ECHO);
    }
    void type(const QByteArray& text) const { (void)!::write(m_master, text.data(), text.size()); }
    void attachAsInput(QProcess& process) const
    {
        const int slave = m_slave;
        process.setChildProcessModifier([slave] { ::dup2(slave, STDIN_FILENO); });
    }

private:
    int m_master = -1;
    int m_slave = -1;
};

} // namespace

void TestCliProcess::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCliProcess::exitStatus_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("outEmpty");
    QTest::newRow("help") << QStringList{"--help"} << 0 << false;
    QTest::newRow("no arguments") << QStringList() << 2 << true;
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << true;
    QTest::newRow("missing vault") << QStringList{"ls", "/nonexistent/x.trv"} << 1 << true;
}

void TestCliProcess::exitStatus()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(bool, outEmpty);
    const Finished run = runBinary(args, {});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out.isEmpty(), outEmpty);
    QCOMPARE(run.err.isEmpty(), exitCode == 0);
}

void TestCliProcess::pipedPasswordLine_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("LF") << QByteArray("Tr0vix-sample\n");
    QTest::newRow("CR LF") << QByteArray("Tr0vix-sample\r\n");
    QTest::newRow("no line end") << QByteArray("Tr0vix-sample");
}

void TestCliProcess::pipedPasswordLine()
{
    QFETCH(QByteArray, input);
    QCOMPARE(fixturePassword(QStringLiteral("sample")), QString::fromLatin1("Tr0vix-sample"));
    const Finished run = runBinary({"ls", copy(QStringLiteral("sample")), "Banking"}, input);
    // Without a terminal there is no prompt: stderr stays clean for scripts.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("My Bank\n"));
    QCOMPARE(run.exitCode, 0);
}

void TestCliProcess::entryPasswordIsTheNextLine()
{
    // The master password and the entry's come one line each from a pipe, never from argv.
    const QString vault = copy(QStringLiteral("sample"));
    Finished run =
        runBinary({"add", vault, "Work/Piped", "--password-prompt"}, "Tr0vix-sample\nentry pass\n");
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("Added \"Work/Piped\".\n"));
    QCOMPARE(run.exitCode, 0);
    run = runBinary({"show", "--show-password", "-f", "password", vault, "Work/Piped"},
                    "Tr0vix-sample\n");
    QCOMPARE(run.out, QByteArray("entry pass\n"));
}

void TestCliProcess::clipClearsWhenStopped_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("kill") << int(SIGTERM);
    QTest::newRow("terminal closed") << int(SIGHUP);
}

void TestCliProcess::clipClearsWhenStopped()
{
    // A clip stopped while it waits must not leave the password on the clipboard.
    QFETCH(int, signal);
    QTemporaryDir tools;
    QVERIFY(installFakeClipboardTool(tools.path(), {"xclip"}));
    auto root = makeRoot();
    addEntry(root.get(), QStringLiteral("Home"), QStringLiteral("s3cret"));
    const QString vault = saveTree(*m_dir, root.get());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), tools.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TROVIX_CLI), {"clip", "--timeout", "120", vault, "Home"});
    process.closeWriteChannel();
    QByteArray out;
    QDeadlineTimer waited(30000);
    while (!out.contains("cleared in 120 s") && !waited.hasExpired() &&
           process.waitForReadyRead(int(waited.remainingTime())))
        out += process.readAllStandardOutput();
    QVERIFY2(out.contains("cleared in 120 s"), out.constData());
    QCOMPARE(fakeClipboardFile(tools.path(), "clip"), QStringLiteral("s3cret"));
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    out += process.readAllStandardOutput();
    QVERIFY2(out.contains("Stopped early"), out.constData());
    QCOMPARE(fakeClipboardFile(tools.path(), "clip"), QString());
}

void TestCliProcess::mergeReadsAPasswordLinePerFile()
{
    // Each file asks for its own password, one line each from standard input; a vault without
    // a master password asks nothing.
    const QString vault = copy(QStringLiteral("root-only"));
    const QString other = copy(QStringLiteral("sample"));
    const Finished run = runBinary({"merge", vault, other}, "Tr0vix-sample\n");
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("Merged " + QFile::encodeName(other) + " into " +
                               QFile::encodeName(vault) + " (two-way, no base).\n"));
    const Finished listed = runBinary({"ls", vault, "Banking"}, {});
    QCOMPARE(listed.exitCode, 0);
    QVERIFY2(listed.out.contains("My Bank\n"), listed.out.constData());
}

void TestCliProcess::closedInputGivesUp()
{
    const QString vault = copy(QStringLiteral("sample"));
    const Finished run = runBinary({"export", vault}, {});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, ("trovix-cli: " + vault + ": no password given\n").toUtf8());
}

void TestCliProcess::nonAsciiPathsAndOutput()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QString::fromUtf8("Tresor Δ")));
    const QString vault = m_dir->filePath(QString::fromUtf8("Tresor Δ/v.trv"));
    QVERIFY(QFile::copy(copy(QStringLiteral("sample-default")), vault));
    const Finished run =
        runBinary({"show", "--show-password", "-f", "password", vault, "Work/delta"}, {});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("Δ-password-日本\n"));
}

void TestCliProcess::exportToAFullDiskFails()
{
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(TROVIX_CLI), {"export", copy(QStringLiteral("sample-default"))});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardError(),
             QByteArray("trovix-cli: export: cannot write to standard output\n"));
}

void TestCliProcess::aPipeIsNotOpened_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("ls") << QStringList{"ls"};
    QTest::newRow("passwd") << QStringList{"passwd"};
    QTest::newRow("export") << QStringList{"export"};
}

void TestCliProcess::aPipeIsNotOpened()
{
    // Opening a pipe for reading waits for a writer, forever if none comes.
    QFETCH(QStringList, args);
    const QString pipe = m_dir->filePath(QStringLiteral("pipe.trv"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Finished run = runBinary(args << pipe, "password\n");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, ("trovix-cli: " + pipe + ": Cannot load file\n").toUtf8());
}

void TestCliProcess::passwordLineIsBounded_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");
    const QByteArray wrong = "Wrong password!";
    const QByteArray tooLong = "Password too long (more than 65536 bytes).";
    QTest::newRow("64 KiB: read, and wrong") << QByteArray(65536, 'x') + '\n' << wrong;
    QTest::newRow("64 KiB and a CR LF line end") << QByteArray(65536, 'x') + "\r\n" << wrong;
    QTest::newRow("one byte more") << QByteArray(65537, 'x') + '\n' << tooLong;
    // Standing in for </dev/zero: the line is given up on at the bound, not read to its end.
    QTest::newRow("8 MiB of zero bytes, no line end") << QByteArray(8 << 20, '\0') << tooLong;
}

void TestCliProcess::passwordLineIsBounded()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    const QString vault = copy(QStringLiteral("sample"));
    const Finished run = runBinary({"ls", vault}, input);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, "trovix-cli: " + vault.toUtf8() + ": " + message + '\n');
}

void TestCliProcess::passwdRefusesAnOverlongNewPassword()
{
    const QString vault = copy(QStringLiteral("sample-default"));
    QFile file(vault);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QByteArray overlong = QByteArray(65537, 'x') + '\n';
    const Finished run = runBinary({"passwd", vault}, overlong + overlong);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("trovix-cli: Password too long (more than 65536 bytes). The vault "
                                 "is unchanged.\n"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestCliProcess::outOfMemoryEndsInOrder()
{
    if (!kAddressSpaceCanBeLimited)
        QSKIP("AddressSanitizer cannot run under an address-space limit");
    const QString vault = m_dir->filePath(QStringLiteral("huge.trv"));
    QVERIFY(writeHugeFieldVault(vault));
    // 1 GiB is ample for the program and too little for the 2 GiB the vault claims.
    const Finished run = runBinary({"ls", vault}, {}, [] { limitAddressSpace(rlim_t(1) << 30); });
    QCOMPARE(run.err, ("trovix-cli: " + vault + ": Out of memory!\n").toUtf8());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
}

void TestCliProcess::terminalPromptHidesThePassword()
{
    PseudoTerminal terminal;
    QVERIFY(terminal.isValid());
    QVERIFY(terminal.echoes());
    const QString vault = copy(QStringLiteral("sample"));
    QProcess process;
    terminal.attachAsInput(process);
    process.start(QStringLiteral(TROVIX_CLI), {"show", "-f", "login", vault, "Banking/My Bank"});
    QVERIFY(process.waitForStarted());

    QByteArray err;
    QTRY_VERIFY((err += process.readAllStandardError()).endsWith(": "));
    QCOMPARE(err, ("Password for " + vault + ": ").toUtf8());
    QTRY_VERIFY(!terminal.echoes());
    terminal.type("Tr0vix-sample\n");
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), QByteArray("jdoe\n"));
    QVERIFY(terminal.echoes());
}

void TestCliProcess::interruptedPromptRestoresEcho()
{
    PseudoTerminal terminal;
    QVERIFY(terminal.isValid());
    QProcess process;
    terminal.attachAsInput(process);
    process.start(QStringLiteral(TROVIX_CLI), {"ls", copy(QStringLiteral("sample"))});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY(!terminal.echoes());
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QVERIFY(terminal.echoes());
}

QTEST_GUILESS_MAIN(TestCliProcess)
#include "tst_cliprocess.moc"
