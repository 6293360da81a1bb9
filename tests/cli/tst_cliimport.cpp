/*
 * Tests the command-line import and analyze verbs by running them through runCli and checking
 * exact output, exit codes and password prompts. Before each test, init makes a fresh temporary
 * directory, and emptyVault, healthVault and breachList write the vaults and breach list into it
 * for the test to pass on the command line. The import tests check the summary and the resulting
 * tree through ls -R, that a failed import leaves the vault's bytes as they were and asks for no
 * password, and that a vault with a password is prompted for once. The analyze tests check the
 * text and JSON reports, the status when the breach list is absent, and usage errors.
 */
#include "CliTestSupport.h"
#include "health/BreachList.h"

#include <QJsonArray>

#include <algorithm>

// import and analyze.
class TestCliImport : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before every test function, so no test sees files left by another.
    void init();

    void importsEachKnownExport_data();
    void importsEachKnownExport();
    void importFailuresChangeNothing_data();
    void importFailuresChangeNothing();
    void importIntoAVaultWithAPassword();

    void analyzeText();
    void analyzeJson();
    void analyzeWithoutABreachListAtHand();
    void analyzeUsage_data();
    void analyzeUsage();

private:
    // Saves a root with no entries into the test's directory and returns its path, so each import
    // starts from nothing.
    QString emptyVault() { return saveTree(*m_dir, makeRoot().get()); }
    QString healthVault();
    QString breachList();
    // Replaced by init before each test; every vault, breach list and in.csv written here lives
    // inside it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

QString sampleCsv(const QString& name)
{
    return fixturePath(QStringLiteral("import/") + name);
}

// Returns the whole file, or an empty array when it cannot be opened, so a before and after
// comparison still runs for an absent file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One day in the units of VaultTime, used to set lastChanged a whole number of days before now.
constexpr VaultTime kDay = 86400;
// Put both in the health vault's "leaked" entry and in the breach list with a count of 42; it must
// not also be judged weak, since analyzeText expects a single weak entry.
const QString kLeaked = QStringLiteral("Leaked-but-long passphrase 2024!");

} // namespace

void TestCliImport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed check here ends init, and QtTest then skips the test.
    QVERIFY(m_dir->isValid());
}

// Each row gives the export file, the exact stdout, and the exact ls -R listing: folders end in
// "/", children are indented by two spaces, a "/" inside a name shows as "\/", and a repeated name
// gets " (2)". Skipped Bitwarden rows are reported on stdout with their line numbers, because the
// test requires stderr to be empty.
void TestCliImport::importsEachKnownExport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("tree");
    QTest::newRow("Trovix") << "trovix.csv"
                            << "Imported 4 entries and 2 folders from a Trovix export.\n"
                            << "Work/\n  Mail\n  Mail (2)\n  Sub\\/team/\n    Wiki\nMail\n";
    QTest::newRow("KeePassXC") << "keepassxc.csv"
                               << "Imported 3 entries and 2 folders from a KeePassXC export.\n"
                               << "Internet/\n  Forums/\n    Forum, the big one\n"
                                  "  shop.example.com\nBank\n";
    QTest::newRow("Bitwarden") << "bitwarden.csv"
                               << "Imported 3 entries and 1 folder from a Bitwarden export.\n"
                                  "Skipped 1 row (line 4): \"note\" items are not logins.\n"
                                  "Skipped 1 row (line 5): \"card\" items are not logins.\n"
                                  "Skipped 1 row (line 8): \"identity\" items are not logins.\n"
                               << "Social/\n  Chat\n  Video\nnameless.example.org\n";
    QTest::newRow("Chrome") << "chrome.csv"
                            << "Imported 2 entries and 0 folders from a Chrome export.\n"
                            << "accounts.example.org\nexample.com\n";
    QTest::newRow("Chrome, without notes")
        << "chrome-old.csv"
        << "Imported 1 entry and 0 folders from a Chrome export.\n"
        << "site.example\n";
    QTest::newRow("Firefox") << "firefox.csv"
                             << "Imported 3 entries and 0 folders from a Firefox export.\n"
                             << "intranet.example.com\nlogin.example.com\nwww.example.com\n";
}

// Imports into an empty vault, then imports the same file again to check that a second import adds
// to the vault and does not fail on names already taken.
void TestCliImport::importsEachKnownExport()
{
    QFETCH(QString, file);
    QFETCH(QString, out);
    QFETCH(QString, tree);
    const QString vault = emptyVault();
    const CliRun run = runCli({"import", vault, sampleCsv(file)});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(runCli({"ls", "-R", vault}).out, tree);
    // Importing again adds new folders and numbered names beside the first import.
    QCOMPARE(runCli({"import", vault, sampleCsv(file)}).exitCode, 0);
    // Only growth is checked here; the names the second import picks are not fixed by this test.
    QVERIFY(runCli({"ls", "-R", vault}).out.size() > tree.size());
}

// Each row is a failing import. File problems end with status 1 and usage problems with 2. For the
// empty, missing and folder rows only the file name prefix is fixed, because the rest of the
// message is not pinned down.
void TestCliImport::importFailuresChangeNothing_data()
{
    QTest::addColumn<QStringList>("args"); // after "import"; %1 the vault, %2 the folder
    QTest::addColumn<QByteArray>("csv");   // written to %2/in.csv
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::newRow("not an export it knows")
        << QStringList{"%1", "%2/in.csv"} << QByteArray("Site,Secret\nx,y\n") << 1
        << "in.csv: The file is not a CSV export Trovix knows; its first row reads "
           "\"Site,Secret\".";
    QTest::newRow("empty file") << QStringList{"%1", "%2/in.csv"} << QByteArray() << 1
                                << "in.csv: ";
    QTest::newRow("missing file") << QStringList{"%1", "%2/absent.csv"} << QByteArray() << 1
                                  << "absent.csv: ";
    QTest::newRow("a folder") << QStringList{"%1", "%2"} << QByteArray() << 1 << ": ";
    QTest::newRow("no file named")
        << QStringList{"%1"} << QByteArray() << 2 << "import: missing arguments";
    QTest::newRow("too many") << QStringList{"%1", "%2/in.csv", "x"} << QByteArray() << 2
                              << "import: too many arguments";
}

// Uses the sample fixture, which has a password, so that a prompt would show up in run.prompts if
// the command asked for one too early.
void TestCliImport::importFailuresChangeNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, csv);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const QString vault = copyFixture(*m_dir, QStringLiteral("sample"));
    // in.csv is written in every row, even in rows whose arguments name another file or no file.
    QFile in(m_dir->filePath(QStringLiteral("in.csv")));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(csv);
    in.close();
    // The vault's bytes are taken before the run, so any write, even one that leaves the entries
    // the same, makes the test fail.
    const QByteArray before = contents(vault);
    args.replaceInStrings(QStringLiteral("%1"), vault);
    args.replaceInStrings(QStringLiteral("%2"), m_dir->path());
    // The answer is supplied so that a wrong early prompt would be answered and the check on
    // prompts below would catch it.
    const CliRun run = runCli(QStringList{"import"} + args, {fixturePassword("sample")});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // The file is judged before the vault's password is asked for.
    QVERIFY(run.prompts.isEmpty());
    QCOMPARE(contents(vault), before);
}

// Checks that importing into a vault with a password asks for that password exactly once and adds
// the imported entries.
void TestCliImport::importIntoAVaultWithAPassword()
{
    const QString vault = copyFixture(*m_dir, QStringLiteral("sample"));
    const QString before = runCli({"ls", vault}, {fixturePassword("sample")}).out;
    const CliRun run =
        runCli({"import", vault, sampleCsv("chrome.csv")}, {fixturePassword("sample")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.prompts.size(), 1);
    const QString after = runCli({"ls", vault}, {fixturePassword("sample")}).out;
    QVERIFY2(after.contains(QStringLiteral("\nexample.com\n")), qPrintable(after));
    // The Chrome export adds 2 entries and 0 folders (see its row above), so the top-level listing
    // gains exactly two lines.
    QCOMPARE(after.count(u'\n'), before.count(u'\n') + 2);
}

// One entry for each finding, one that is fine and one without a password.
QString TestCliImport::healthVault()
{
    // A single now is used for every entry, so the day offsets below are exact.
    const VaultTime now = currentVaultTime();
    auto root = makeRoot();
    // Adds an entry and sets its last change time and its period in days.
    const auto entry = [](TreeNode* parent, const char* name, const QString& password,
                          VaultTime lastChanged = 0, qint32 period = 0) {
        auto* e = asPassword(addEntry(parent, QString::fromUtf8(name), password)->record());
        e->lastChanged = lastChanged;
        e->periodDays = period;
    };
    TreeNode* old = addFolder(root.get(), QStringLiteral("Old"));
    TreeNode* work = addFolder(root.get(), QStringLiteral("Work"));
    // Changed 40 days ago with a 30-day period, so it expired 10 days ago.
    entry(old, "expired", QStringLiteral("Qv7#Lp2$Wz9!Rt4&Km8x"), now - 40 * kDay, 30);
    // Changed 20 days ago with a 30-day period, so 10 days are left, which falls within the 14-day
    // window that analyzeText expects.
    entry(root.get(), "soon", QStringLiteral("Hs3@Nd6^Bf1*Yc5%Gj0e"), now - 20 * kDay, 30);
    entry(root.get(), "shared one", QStringLiteral("Zq8!Xw3#Ce6$Vr1%Bt5^"), now, 0);
    // Same password as "shared one". The 8 entries hold 7 passwords, because "note only" has none,
    // and only 6 different ones, as the report's first line states.
    entry(work, "shared two", QStringLiteral("Zq8!Xw3#Ce6$Vr1%Bt5^"), now, 0);
    // The slash inside the name appears as "weak\/one" in the text report and stays "weak/one" in
    // the JSON path.
    entry(root.get(), "weak/one", QStringLiteral("password1"), now, 0);
    entry(root.get(), "leaked", kLeaked, now, 0);
    entry(root.get(), "fine", QStringLiteral("Mu4&Pk9*Lo2!Ji7@Hy3#"), now, 365);
    entry(root.get(), "note only", QString(), now, 0);
    return saveTree(*m_dir, root.get(), QStringLiteral("health.trv"));
}

// A breach list in the published form: sorted SHA-1 digests in capitals with a count.
QString TestCliImport::breachList()
{
    QList<QByteArray> lines;
    // Turns the raw digest bytes into uppercase hex, the form of each line before the colon and
    // the count.
    const auto hex = [](const BreachList::Digest& d) {
        return QByteArray(reinterpret_cast<const char*>(d.data()), int(d.size())).toHex().toUpper();
    };
    // The count 42 is what the report must show as "seen 42 times".
    lines.append(hex(BreachList::digestOf(kLeaked)) + ":42");
    // 300 filler digests, so the leaked digest is one line among many, and sorting puts it
    // somewhere inside the file.
    for (int i = 0; i < 300; ++i)
        lines.append(hex(BreachList::digestOf(QStringLiteral("filler %1").arg(i))) + ":1");
    // Sorting whole lines orders them by digest, because every line starts with its digest.
    std::sort(lines.begin(), lines.end());
    const QString path = m_dir->filePath(QStringLiteral("breaches.txt"));
    QFile file(path);
    // An empty path here turns into an empty --breached value, which analyzeUsage shows is a usage
    // error, so the calling test fails visibly.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (const QByteArray& line : lines)
        file.write(line + "\r\n");
    return path;
}

// Checks the text report's header and each finding's section and entry name, and checks that no
// password, or any start of one, appears in the output.
void TestCliImport::analyzeText()
{
    const QString vault = healthVault();
    const QString list = breachList();
    const CliRun run = runCli({"analyze", vault, "--breached", list});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QString& out = run.out;
    // 8 entries, 6 different passwords and 1 without a password, as traced in healthVault; the
    // breach list's path follows on the next header line.
    QVERIFY2(out.startsWith(QStringLiteral("8 entries, 6 different passwords, 1 without a "
                                           "password.\nBreach list: ") +
                            list + u'\n'),
             qPrintable(out));
    // Each finding in its section, entries named as the other commands take them.
    for (const char* part :
         {"\nExpired (1):\n  Old/expired: expired ",
          "\nExpiring within 14 days (1):\n  soon: expires ",
          "\nPasswords used by more than one entry (1):\n  2 entries share a password:\n"
          "    Work/shared two\n    shared one\n",
          "\nWeak passwords (1):\n  weak\\/one: ",
          "\nPasswords in the breach list (1):\n"
          "  leaked: seen 42 times\n"})
        QVERIFY2(out.contains(QString::fromUtf8(part)), qPrintable(out));
    // Never a password.
    for (const char* password : {"password1", "Zq8!Xw3", "Qv7#Lp2", "Leaked-but"})
        QVERIFY(!out.contains(QString::fromUtf8(password)));
}

// The JSON report gives paths as arrays of names, so "weak/one" stays a single element with no
// escaping.
void TestCliImport::analyzeJson()
{
    // --json comes before the vault, so options and positional arguments can be mixed.
    const CliRun run = runCli({"analyze", "--json", healthVault(), "--breached", breachList()});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(report["entries"].toInt(), 8);
    QCOMPARE(report["breachList"].toObject()["checked"].toBool(), true);
    // QJsonArray::at gives Undefined when out of range, so an empty finding list yields an empty
    // array and makes the comparison fail instead of crashing.
    const auto firstPath = [&](const char* key) {
        return report[QLatin1String(key)].toArray().at(0).toObject()["path"].toArray();
    };
    QCOMPARE(report["expired"].toArray().size(), 1);
    QCOMPARE(firstPath("expired"), QJsonArray({"Old", "expired"}));
    QCOMPARE(firstPath("expiringSoon"), QJsonArray({"soon"}));
    QCOMPARE(firstPath("weak"), QJsonArray({"weak/one"}));
    QCOMPARE(firstPath("breached"), QJsonArray({"leaked"}));
    QCOMPARE(report["breached"].toArray().at(0).toObject()["count"].toInt(), 42);
    QCOMPARE(report["reused"].toArray().at(0).toObject()["entries"].toArray().size(), 2);
}

// A missing breach list still leaves the other findings on stdout, while the status is 1 and
// stderr names the missing path.
void TestCliImport::analyzeWithoutABreachListAtHand()
{
    // The other findings are reported; the status tells that the check was not whole.
    const QString missing = m_dir->filePath(QStringLiteral("absent.txt"));
    const CliRun run = runCli({"analyze", healthVault(), "--breached", missing});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(QStringLiteral("Breach list not checked: ")), qPrintable(run.out));
    QVERIFY(run.out.contains(QStringLiteral("\nExpired (1):\n")));
    QVERIFY2(run.err.startsWith(QStringLiteral("trovix-cli: ")) && run.err.contains(missing),
             qPrintable(run.err));
}

// Usage mistakes end with status 2; a vault that cannot be loaded ends with 1. absent.trv is a
// relative path that must not exist in the working directory.
void TestCliImport::analyzeUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::newRow("no vault") << QStringList() << 2 << "analyze: missing arguments";
    QTest::newRow("empty list name")
        << QStringList{"v.trv", "--breached", ""} << 2 << "--breached: no file given";
    QTest::newRow("list name missing")
        << QStringList{"v.trv", "--breached"} << 2 << "Missing value after '--breached'";
    QTest::newRow("missing vault") << QStringList{"absent.trv"} << 1 << "Cannot load file";
}

void TestCliImport::analyzeUsage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    // Every row also requires empty stdout, so no partial report is printed before the error.
    const CliRun run = runCli(QStringList{"analyze"} + args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCliImport)
#include "tst_cliimport.moc"
