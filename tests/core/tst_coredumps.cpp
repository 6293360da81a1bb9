#include "security/CoreDumps.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/prctl.h>
#include <sys/resource.h>

namespace {

// The core file size limit of a running process, as the kernel reports it: "soft hard".
QString coreLimitOf(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression line(QStringLiteral("^Max core file size\\s+(\\S+)\\s+(\\S+)"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(limits.readAll()));
    return m.hasMatch() ? m.captured(1) + u' ' + m.captured(2) : QString();
}

} // namespace

// The switch both programs throw at start, read back as the kernel sees it.
class TestCoreDumps : public QObject
{
    Q_OBJECT
private slots:
    void disableTurnsDumpsOff()
    {
        // Start from a process that would dump, so the test shows the switch doing the work.
        prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        rlimit limit{};
        QVERIFY(CoreDumps::disable());
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        QCOMPARE(getrlimit(RLIMIT_CORE, &limit), 0);
        QCOMPARE(limit.rlim_cur, rlim_t(0));
        QCOMPARE(limit.rlim_max, rlim_t(0));
        QVERIFY(CoreDumps::areDisabled());
        // Twice is harmless: zero may always be set again.
        QVERIFY(CoreDumps::disable());
    }

    void programsStartWithDumpsOff_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        // The command-line client waits for the vault's password, the window runs: both are
        // caught alive and read from outside.
        QTest::newRow("trovix-cli")
            << QStringLiteral(TROVIX_CLI_PROGRAM)
            << QStringList{QStringLiteral("ls"), QStringLiteral(TROVIX_FIXTURES "/sample.trv")};
#ifdef TROVIX_GUI_PROGRAM
        QTest::newRow("trovix") << QStringLiteral(TROVIX_GUI_PROGRAM) << QStringList{};
#endif
    }

    void programsStartWithDumpsOff()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QTemporaryDir config;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(env);
        // The parent's limit must not be what the child reports: start it from one that dumps.
        process.setChildProcessModifier([] {
            const rlimit some{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_CORE, &some);
        });
        process.start(program, arguments);
        QVERIFY(process.waitForStarted());
        QString limit;
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20)) {
            limit = coreLimitOf(process.processId());
            if (limit == QLatin1String("0 0"))
                break;
        }
        process.kill();
        process.waitForFinished();
        QCOMPARE(limit, QStringLiteral("0 0"));
    }
};

QTEST_GUILESS_MAIN(TestCoreDumps)
#include "tst_coredumps.moc"
