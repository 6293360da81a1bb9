/*
 * Tests the command-line verbs that change a vault by running the tool through runCli against a
 * small vault built fresh for each test, then reading the result back with `ls -R` and with the
 * same open routine the program uses. Each data-driven pair fills a table of argument lists,
 * prompt answers and expected output, and its test slot puts the vault path in place of "%1"
 * before comparing. Failure rows check the error text, the exit code (2 for usage, 1 for failures)
 * and that the vault's bytes are unchanged. Other slots check field values, timestamps, the
 * old-password line the settings file controls, the file mode and format after saving, writes that
 * cannot complete, and the folder depth limit. initTestCase points the settings lookup at a
 * private folder once, and init gives each test a fresh vault folder and removes any settings file
 * an earlier test wrote.
 */
#include "CliTestSupport.h"
#include "FileSizeLimit.h"
#include "ItemPath.h"
#include "storage/StrongFormat.h"
#include "vault/VaultOpen.h"
#include "vault/VaultSave.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

// The vault's tree, opened as the program opens it.
std::unique_ptr<TreeNode> load(const QString& vault, const QString& password = {})
{
    // Every password request gets the same given password, and the default empty one suits vaults
    // built without a master password. Messages go to a silent sink, and a failed open yields
    // nullptr rather than a partial tree.
    SilentMessageSink quiet;
    OpenResult opened = openVault(
        vault, [&](const QString&) { return std::optional<QString>(password); }, quiet);
    return opened.ok() ? std::move(opened.root) : nullptr;
}

// The verbs that change a vault: add, edit, rm, mv and mkdir.
class TestCliEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    // Each *_data slot fills the table that its namesake then runs once per row.
    void changes_data();
    void changes();
    void failuresLeaveTheFileAlone_data();
    void failuresLeaveTheFileAlone();

    void addSetsTheFields();
    void addGeneratesAPassword_data();
    void addGeneratesAPassword();
    void editedPasswordFollowsTheWindowsRules_data();
    void editedPasswordFollowsTheWindowsRules();
    void editWithoutANewPasswordKeepsItsTime();
    void editFolderComment();

    void savingKeepsFormatOwnerAndMode();
    void aVaultThatCannotBeWrittenStaysAsItWas();
    void nestingStaysWithinWhatTheWindowShows();

private:
    // Builds the standard vault in m_dir and returns its path, so each test starts from the same
    // tree.
    QString makeVault();
    // Lists the whole tree recursively; answers are passed on to the run for any password prompt.
    QString ls(const QString& vault, const QStringList& answers = {});
    // Returns a pointer into m_loaded, so it stays valid only until the next call reloads the
    // vault.
    const PasswordItem* entryAt(const QString& vault, const QString& path,
                                const QString& password = {});
    // Holds one test's vaults; it is replaced in init, so files from one test never reach the
    // next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Serves as XDG_CONFIG_HOME for the whole run; some rows write the settings file inside it,
    // and init removes that file before each test.
    std::unique_ptr<QTemporaryDir> m_config;
    // Owns the last tree loaded by entryAt, which keeps the pointers it returns alive.
    std::unique_ptr<TreeNode> m_loaded;
};

void TestCliEdit::initTestCase()
{
    // The window's options are read from the settings file: point it at a folder of our own.
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    // Set before any test runs, so settings are looked up under this folder rather than the user's
    // own.
    qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
}

void TestCliEdit::init()
{
    // A new folder per test; the previous QTemporaryDir is destroyed here, which deletes its
    // files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Rows that need settings write this file themselves, so removing it here makes "no settings
    // file" the default.
    QFile::remove(m_config->filePath(QStringLiteral("Ostrelin/Trovix.conf")));
}

// Mail/Home, Work/Sub/leaf, and the entries alpha and Beta at the top; no master password.
QString TestCliEdit::makeVault()
{
    // The tree is built in memory and saved as v.trv; kBefore is its `ls -R` listing, which
    // changes() checks before every run.
    auto root = makeRoot();
    TreeNode* mail = addFolder(root.get(), QStringLiteral("Mail"));
    TreeNode* work = addFolder(root.get(), QStringLiteral("Work"));
    addEntry(root.get(), QStringLiteral("Beta"), QStringLiteral("b-pass"));
    addEntry(root.get(), QStringLiteral("alpha"), QStringLiteral("a-pass"));
    TreeNode* home = addEntry(mail, QStringLiteral("Home"), QStringLiteral("old"));
    // The comment "note" is what the old-password line is stacked above in the edit tests.
    home->record()->comment = QStringLiteral("note");
    // A fixed lastChanged of 1000 lets editWithoutANewPasswordKeepsItsTime tell a kept time from a
    // new one.
    asPassword(home->record())->lastChanged = 1000;
    addEntry(addFolder(work, QStringLiteral("Sub")), QStringLiteral("leaf"));
    return saveTree(*m_dir, root.get(), QStringLiteral("v.trv"));
}

QString TestCliEdit::ls(const QString& vault, const QStringList& answers)
{
    const CliRun run = runCli({"ls", "-R", vault}, answers);
    // On failure the error text is returned, so comparing it against the expected tree shows why
    // ls failed instead of an empty string.
    return run.exitCode == 0 ? run.out : run.err;
}

const PasswordItem* TestCliEdit::entryAt(const QString& vault, const QString& path,
                                         const QString& password)
{
    // Reloading replaces m_loaded, which frees the tree behind any pointer an earlier call
    // returned.
    m_loaded = load(vault, password);
    if (!m_loaded)
        return nullptr;
    const TreeNode* node = ItemPath::find(m_loaded.get(), path).node;
    // Null when the path is not found, or when the vault failed to open (see above).
    return node ? asPassword(node->record()) : nullptr;
}

// Folders carry a trailing slash and come before entries, and each level is indented two more
// spaces. Entries sort by exact name, so "Beta" comes before "alpha" because capitals sort first.
const char kBefore[] = "Mail/\n  Home\nWork/\n  Sub/\n    leaf\nBeta\nalpha\n";

void TestCliEdit::changes_data()
{
    QTest::addColumn<QStringList>("args"); // "%1" is the vault
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("tree"); // `ls -R` afterwards
    QTest::newRow("add at the top: entries after folders, by exact name")
        << QStringList{"add", "%1", "Gamma"} << QStringList() << "Added \"Gamma\".\n"
        << "Mail/\n  Home\nWork/\n  Sub/\n    leaf\nBeta\nGamma\nalpha\n";
    // The root's own name "My Passwords" may lead the path and is dropped, so the message names
    // "Work/Sub/twig"; the answer "pw" replies to the password prompt.
    QTest::newRow("add in a folder, path with the root's name")
        << QStringList{"add", "%1", "My Passwords/Work/Sub/twig", "--password-prompt"}
        << QStringList{"pw"} << "Added \"Work/Sub/twig\".\n"
        << "Mail/\n  Home\nWork/\n  Sub/\n    leaf\n    twig\nBeta\nalpha\n";
    // A clash appends " (2)" and the message names the taken name; the original entry stays as it
    // was.
    QTest::newRow("add: a name taken gets a number")
        << QStringList{"add", "%1", "Mail/Home"} << QStringList()
        << "Added \"Mail/Home (2)\" (\"Home\" was taken).\n"
        << "Mail/\n  Home\n  Home (2)\nWork/\n  Sub/\n    leaf\nBeta\nalpha\n";
    // Names clash across kinds: an entry cannot share the name of the folder Work.
    QTest::newRow("add: an entry named like a folder gets a number")
        << QStringList{"add", "%1", "Work"} << QStringList()
        << "Added \"Work (2)\" (\"Work\" was taken).\n"
        << "Mail/\n  Home\nWork/\n  Sub/\n    leaf\nBeta\nWork (2)\nalpha\n";
    QTest::newRow("mkdir: folders before entries")
        << QStringList{"mkdir", "%1", "Zoo"} << QStringList() << "Made the folder \"Zoo\".\n"
        << "Mail/\n  Home\nWork/\n  Sub/\n    leaf\nZoo/\nBeta\nalpha\n";
    QTest::newRow("mkdir: a name taken gets a number")
        << QStringList{"mkdir", "%1", "Work/Sub"} << QStringList()
        << "Made the folder \"Work/Sub (2)\" (\"Sub\" was taken).\n"
        << "Mail/\n  Home\nWork/\n  Sub/\n    leaf\n  Sub (2)/\nBeta\nalpha\n";
    // Renaming alpha to Aardvark moves it ahead of Beta, since capital letters sort before
    // lowercase ones.
    QTest::newRow("edit --name re-sorts")
        << QStringList{"edit", "%1", "alpha", "--name", "Aardvark"} << QStringList()
        << "Changed \"Aardvark\".\n"
        << "Mail/\n  Home\nWork/\n  Sub/\n    leaf\nAardvark\nBeta\n";
    QTest::newRow("edit --name: a name taken gets a number")
        << QStringList{"edit", "%1", "alpha", "--name", "Beta"} << QStringList()
        << "Changed \"Beta (2)\" (\"Beta\" was taken).\n"
        << "Mail/\n  Home\nWork/\n  Sub/\n    leaf\nBeta\nBeta (2)\n";
    // --comment takes "--generate" as its value and so does --login, so neither occurrence is read
    // as the password flag.
    QTest::newRow("an option's value that reads like --generate")
        << QStringList{"add", "%1", "Mail/Odd", "--comment", "--generate", "--login", "--generate"}
        << QStringList() << "Added \"Mail/Odd\".\n"
        << "Mail/\n  Home\n  Odd\nWork/\n  Sub/\n    leaf\nBeta\nalpha\n";
    // Renaming to its current name is not a clash: no number is added and the tree still matches
    // kBefore.
    QTest::newRow("edit --name: its own name again")
        << QStringList{"edit", "%1", "alpha", "--name", "alpha"} << QStringList()
        << "Changed \"alpha\".\n"
        << kBefore;
    QTest::newRow("rm an entry") << QStringList{"rm", "%1", "Mail/Home"} << QStringList()
                                 << "Removed \"Mail/Home\".\n"
                                 << "Mail/\nWork/\n  Sub/\n    leaf\nBeta\nalpha\n";
    // The count covers every item below the folder: Sub and leaf make 2 for Work.
    QTest::newRow("rm -r a folder") << QStringList{"rm", "-r", "%1", "Work"} << QStringList()
                                    << "Removed \"Work\" and the 2 items in it.\n"
                                    << "Mail/\n  Home\nBeta\nalpha\n";
    // --recursive is the long form, a trailing slash on the path is accepted, and the option may
    // follow the vault argument; Sub holds only leaf, so the count is 1.
    QTest::newRow("rm -r an empty folder")
        << QStringList{"rm", "%1", "--recursive", "Work/Sub/"} << QStringList()
        << "Removed \"Work/Sub\" and the 1 item in it.\n"
        << "Mail/\n  Home\nWork/\nBeta\nalpha\n";
    QTest::newRow("mv into a folder")
        << QStringList{"mv", "%1", "alpha", "Work/Sub"} << QStringList()
        << "Moved \"alpha\" to \"Work/Sub/alpha\".\n"
        << "Mail/\n  Home\nWork/\n  Sub/\n    alpha\n    leaf\nBeta\n";
    // Target "/" is the root, so the folder keeps its name there and sorts among the top folders.
    QTest::newRow("mv a folder to the root") << QStringList{"mv", "%1", "Work/Sub", "/"}
                                             << QStringList() << "Moved \"Work/Sub\" to \"Sub\".\n"
                                             << "Mail/\n  Home\nSub/\n  leaf\nWork/\nBeta\nalpha\n";
    // When the target does not name an existing folder, its last part becomes the new name, so
    // Beta becomes Office inside Mail.
    QTest::newRow("mv to a new path renames")
        << QStringList{"mv", "%1", "Beta", "Mail/Office"} << QStringList()
        << "Moved \"Beta\" to \"Mail/Office\".\n"
        << "Mail/\n  Home\n  Office\nWork/\n  Sub/\n    leaf\nalpha\n";
    QTest::newRow("mv in place renames")
        << QStringList{"mv", "%1", "Beta", "gamma"} << QStringList()
        << "Moved \"Beta\" to \"gamma\".\n"
        << "Mail/\n  Home\nWork/\n  Sub/\n    leaf\nalpha\ngamma\n";
    // Moved and renamed at once; Home already exists in Mail, so the moved leaf becomes Home (2).
    QTest::newRow("mv: a name taken in the folder gets a number")
        << QStringList{"mv", "%1", "Work/Sub/leaf", "Mail/Home"} << QStringList()
        << "Moved \"Work/Sub/leaf\" to \"Mail/Home (2)\".\n"
        << "Mail/\n  Home\n  Home (2)\nWork/\n  Sub/\nBeta\nalpha\n";
    // An existing folder as target receives the item under its own name.
    QTest::newRow("mv a folder into a folder")
        << QStringList{"mv", "%1", "Mail", "Work"} << QStringList()
        << "Moved \"Mail\" to \"Work/Mail\".\n"
        << "Work/\n  Mail/\n    Home\n  Sub/\n    leaf\nBeta\nalpha\n";
}

void TestCliEdit::changes()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, answers);
    QFETCH(QString, out);
    QFETCH(QString, tree);
    const QString vault = makeVault();
    // Checks the starting tree first, so a wrong listing afterwards can only come from the
    // command.
    QCOMPARE(ls(vault), QString::fromLatin1(kBefore));
    // Replaces "%1" inside every argument; each row holds it exactly once.
    args.replaceInStrings(QStringLiteral("%1"), vault);
    const CliRun run = runCli(args, answers);
    // err is compared first, so a failing command reports its message before the other checks.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ls(vault), tree);
}

void TestCliEdit::failuresLeaveTheFileAlone_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err"); // contained in the error output
    // Usage: judged before the vault is opened.
    QTest::newRow("add: no path") << QStringList{"add", "%1"} << QStringList() << 2
                                  << "add: missing arguments";
    QTest::newRow("add: both password sources")
        << QStringList{"add", "%1", "x", "--generate", "--password-prompt"} << QStringList() << 2
        << "--generate and --password-prompt exclude each other";
    // 0 lies outside the accepted range of 1 to 4096.
    QTest::newRow("add: generate length 0")
        << QStringList{"add", "%1", "x", "--generate", "0"} << QStringList() << 2
        << "--generate: a length from 1 to 4096";
    // There is no --password option, so a secret cannot be given on the command line; the parser
    // rejects it like any unknown option.
    QTest::newRow("add: a password on the command line is no option")
        << QStringList{"add", "%1", "x", "--password", "secret"} << QStringList() << 2
        << "Unknown option 'password'";
    QTest::newRow("add: bad period") << QStringList{"add", "%1", "x", "--period", "soon"}
                                     << QStringList() << 2 << "--period: a number of days";
    // "-3" is taken as the option's value and rejected, not read as a separate option.
    QTest::newRow("add: negative period") << QStringList{"add", "%1", "x", "--period", "-3"}
                                          << QStringList() << 2 << "--period: a number of days";
    QTest::newRow("edit: nothing to change")
        << QStringList{"edit", "%1", "alpha"} << QStringList() << 2 << "nothing to change";
    // An empty string is still a given value, so the message is about emptiness rather than a
    // missing value.
    QTest::newRow("edit: empty name") << QStringList{"edit", "%1", "alpha", "--name", ""}
                                      << QStringList() << 2 << "--name: the name may not be empty";
    QTest::newRow("rm: too many") << QStringList{"rm", "%1", "a", "b"} << QStringList() << 2
                                  << "rm: too many arguments";
    QTest::newRow("mv: no target")
        << QStringList{"mv", "%1", "alpha"} << QStringList() << 2 << "mv: missing arguments";
    // mkdir has no -p; a missing parent is an error, as the "a/b" row below shows.
    QTest::newRow("mkdir: unknown option")
        << QStringList{"mkdir", "-p", "%1", "a/b"} << QStringList() << 2 << "Unknown option 'p'";
    // Failures: the vault is read, and nothing is written back.
    QTest::newRow("add: no such folder")
        << QStringList{"add", "%1", "Nope/x"} << QStringList() << 1 << "no folder \"Nope\"";
    QTest::newRow("add: into an entry")
        << QStringList{"add", "%1", "alpha/x"} << QStringList() << 1 << "\"alpha\" is not a folder";
    // A trailing slash leaves no last name, and "/" alone names the root; both get the same
    // message.
    QTest::newRow("add: no name") << QStringList{"add", "%1", "Work/"} << QStringList() << 1
                                  << "the path must end in the new item's name";
    QTest::newRow("add: the root") << QStringList{"add", "%1", "/"} << QStringList() << 1
                                   << "the path must end in the new item's name";
    // No answers are supplied, so the prompt gets nothing and the add stops before saving.
    QTest::newRow("add: no password typed")
        << QStringList{"add", "%1", "x", "--password-prompt"} << QStringList() << 1
        << "no password given; the vault is unchanged";
    QTest::newRow("edit: missing path") << QStringList{"edit", "%1", "Nope", "--login", "x"}
                                        << QStringList() << 1 << "no item \"Nope\"";
    QTest::newRow("edit: entry fields on a folder")
        << QStringList{"edit", "%1", "Work", "--login", "x"} << QStringList() << 1
        << "\"Work\" is a folder: only --comment and --name apply";
    QTest::newRow("edit: rename the root") << QStringList{"edit", "%1", "/", "--name", "x"}
                                           << QStringList() << 1 << "the root cannot be renamed";
    QTest::newRow("rm: missing path")
        << QStringList{"rm", "%1", "Mail/Nope"} << QStringList() << 1 << "no item \"Mail/Nope\"";
    QTest::newRow("rm: a folder without -r")
        << QStringList{"rm", "%1", "Work/Sub"} << QStringList() << 1
        << "\"Work/Sub\" is a folder: use -r to remove it with everything in it";
    // These messages name the root by its display name "My Passwords".
    QTest::newRow("rm: the root") << QStringList{"rm", "-r", "%1", "/"} << QStringList() << 1
                                  << "\"My Passwords\" cannot be removed";
    QTest::newRow("mv: missing path")
        << QStringList{"mv", "%1", "Nope", "Work"} << QStringList() << 1 << "no item \"Nope\"";
    // Moving into itself, into its own child, or to a new name below itself all give the same
    // message.
    QTest::newRow("mv: into itself") << QStringList{"mv", "%1", "Work", "Work"} << QStringList()
                                     << 1 << "\"Work\" cannot be moved into itself";
    QTest::newRow("mv: into its own child")
        << QStringList{"mv", "%1", "Work", "Work/Sub"} << QStringList() << 1
        << "\"Work\" cannot be moved into itself";
    QTest::newRow("mv: to a new name below itself")
        << QStringList{"mv", "%1", "Work", "Work/Sub/Other"} << QStringList() << 1
        << "\"Work\" cannot be moved into itself";
    QTest::newRow("mv: into a missing folder") << QStringList{"mv", "%1", "alpha", "Nope/alpha"}
                                               << QStringList() << 1 << "no folder \"Nope\"";
    QTest::newRow("mv: the root") << QStringList{"mv", "%1", "/", "Work"} << QStringList() << 1
                                  << "\"My Passwords\" cannot be moved";
    QTest::newRow("mkdir: missing parent")
        << QStringList{"mkdir", "%1", "a/b"} << QStringList() << 1 << "no folder \"a\"";
    // In paths a backslash escapes a following slash or backslash; any other character after it is
    // an error.
    QTest::newRow("bad escape") << QStringList{"mkdir", "%1", "a\\b"} << QStringList() << 1
                                << "a backslash must be followed by / or \\";
}

void TestCliEdit::failuresLeaveTheFileAlone()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, answers);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    // A fresh vault per row; its bytes are read before the run so they can be compared afterwards.
    const QString vault = makeVault();
    QFile file(vault);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    args.replaceInStrings(QStringLiteral("%1"), vault);
    const CliRun run = runCli(args, answers);
    // err need only contain the row's text, and the whole message is printed on failure.
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, exitCode);
    // Usage errors are judged before the vault is opened, so no password prompt may appear.
    if (exitCode == 2)
        QVERIFY(run.prompts.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte-for-byte equality, so even a rewrite of the same tree would fail here.
    QCOMPARE(file.readAll(), before);
}

void TestCliEdit::addSetsTheFields()
{
    const QString vault = makeVault();
    // Taken before the run so that lastChanged can be bracketed between it and a reading taken
    // after.
    const VaultTime before = currentVaultTime();
    const CliRun run = runCli({"add", vault, "Mail/Bank", "--login", "me", "--url",
                               "https://bank.example", "--custom", "1234", "--comment",
                               "two\nlines", "--period", "90", "--password-prompt"},
                              {"typed secret"});
    QCOMPARE(run.exitCode, 0);
    // Exactly one prompt, answered by "typed secret"; the vault has no master password to ask for.
    QCOMPARE(run.prompts, QStringList{"Password of the entry: "});
    const PasswordItem* entry = entryAt(vault, QStringLiteral("Mail/Bank"));
    QVERIFY(entry);
    QCOMPARE(entry->login, QStringLiteral("me"));
    QCOMPARE(entry->password, QStringLiteral("typed secret"));
    QCOMPARE(entry->url, QStringLiteral("https://bank.example"));
    QCOMPARE(entry->custom, QStringLiteral("1234"));
    // The vault keeps CR LF line ends, as the window writes them.
    QCOMPARE(entry->comment, QStringLiteral("two\r\nlines"));
    QCOMPARE(entry->periodDays, 90);
    QVERIFY(entry->lastChanged >= before && entry->lastChanged <= currentVaultTime());
    // A new entry gets the same time for modified as for lastChanged.
    QCOMPARE(entry->modified, entry->lastChanged);
}

void TestCliEdit::addGeneratesAPassword_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("length");
    // Without a value the length is 20; a separate argument or an "=" joined value sets it.
    QTest::newRow("default length") << QStringList{"--generate"} << 20;
    QTest::newRow("length given") << QStringList{"--generate", "33"} << 33;
    QTest::newRow("length joined") << QStringList{"--generate=8"} << 8;
    // The vault argument after a bare --generate is not taken for a length.
    QTest::newRow("before the arguments") << QStringList{"--generate"} << 20;
}

void TestCliEdit::addGeneratesAPassword()
{
    QFETCH(QStringList, extra);
    QFETCH(int, length);
    const QString vault = makeVault();
    // Only the row tagged "before the arguments" puts --generate right after the verb, so the
    // vault path follows it and must not be read as a length; the other rows append the options
    // last.
    const QStringList args = QTest::currentDataTag() == QByteArray("before the arguments")
                                 ? QStringList{"add"} + extra + QStringList{vault, "gen"}
                                 : QStringList{"add", vault, "gen"} + extra;
    const CliRun run = runCli(args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.prompts.isEmpty());
    const PasswordItem* entry = entryAt(vault, QStringLiteral("gen"));
    QVERIFY(entry);
    // The generated password appears only in the vault, never in standard output.
    QVERIFY2(!run.out.contains(entry->password), "the password is never printed");
    QCOMPARE(entry->password.size(), length);
    // Only ASCII letters and digits, and at least one of them.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9]+$")).match(entry->password).hasMatch());
}

void TestCliEdit::editedPasswordFollowsTheWindowsRules_data()
{
    QTest::addColumn<QString>("settings"); // the settings file; empty for none
    QTest::addColumn<QString>("comment");
    // With no settings file the old password is kept: "Old password: old" and a CR LF go above the
    // existing comment "note".
    QTest::newRow("no settings file: the option is on") << ""
                                                        << "Old password: old\r\nnote";
    QTest::newRow("option on") << "[General]\nSaveOldPassword=1\n"
                               << "Old password: old\r\nnote";
    // With the option off, the comment stays just "note".
    QTest::newRow("option off") << "[General]\nSaveOldPassword=0\n"
                                << "note";
}

void TestCliEdit::editedPasswordFollowsTheWindowsRules()
{
    QFETCH(QString, settings);
    QFETCH(QString, comment);
    // Written under m_config, where XDG_CONFIG_HOME points; init removes it before the next test.
    if (!settings.isEmpty()) {
        QVERIFY(QDir().mkpath(m_config->filePath(QStringLiteral("Ostrelin"))));
        QFile file(m_config->filePath(QStringLiteral("Ostrelin/Trovix.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings.toUtf8());
    }
    const QString vault = makeVault();
    const VaultTime before = currentVaultTime();
    const CliRun run = runCli({"edit", vault, "Mail/Home", "--password-prompt"}, {"new"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const PasswordItem* entry = entryAt(vault, QStringLiteral("Mail/Home"));
    QVERIFY(entry);
    QCOMPARE(entry->password, QStringLiteral("new"));
    QCOMPARE(entry->comment, comment);
    // A new password gives both lastChanged and modified a time no earlier than the run.
    QVERIFY(entry->lastChanged >= before);
    QVERIFY(entry->modified >= before);

    // A second change stacks its line above the first, as the editor's history does.
    if (comment != QLatin1String("note")) {
        // --generate 5 replaces "new", so "Old password: new" lands on top of the earlier line.
        QCOMPARE(runCli({"edit", vault, "Mail/Home", "--generate", "5"}).exitCode, 0);
        entry = entryAt(vault, QStringLiteral("Mail/Home"));
        QCOMPARE(entry->comment, QStringLiteral("Old password: new\r\n") + comment);
    }
}

void TestCliEdit::editWithoutANewPasswordKeepsItsTime()
{
    const QString vault = makeVault();
    // No password option is given, so only the login and the comment change.
    const CliRun run = runCli({"edit", vault, "Mail/Home", "--login", "someone", "--comment", "c"});
    QCOMPARE(run.exitCode, 0);
    const PasswordItem* entry = entryAt(vault, QStringLiteral("Mail/Home"));
    QCOMPARE(entry->login, QStringLiteral("someone"));
    QCOMPARE(entry->password, QStringLiteral("old"));
    QCOMPARE(entry->comment, QStringLiteral("c"));
    // lastChanged keeps makeVault's 1000 because the password stayed the same, while modified
    // moves past it.
    QCOMPARE(entry->lastChanged, VaultTime(1000));
    QVERIFY(entry->modified > 1000);
}

void TestCliEdit::editFolderComment()
{
    const QString vault = makeVault();
    // A folder accepts --comment and --name together; after the rename to Job it is looked up by
    // that name.
    const CliRun run = runCli({"edit", vault, "Work", "--comment", "a\nb", "--name", "Job"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const auto root = load(vault);
    QVERIFY(root);
    const TreeNode* job = ItemPath::find(root.get(), QStringLiteral("Job")).node;
    QVERIFY(job && job->isFolder());
    // The LF in the argument is stored as CR LF, as it is for entries.
    QCOMPARE(job->record()->comment, QStringLiteral("a\r\nb"));
    QVERIFY(job->record()->modified > 0);
}

void TestCliEdit::savingKeepsFormatOwnerAndMode()
{
    // A strong vault with a master password: asked for once, written back strong.
    auto root = makeRoot();
    addEntry(root.get(), QStringLiteral("one"), QStringLiteral("pw"));
    const QString vault = m_dir->filePath(QStringLiteral("strong.trv"));
    SaveSpec spec;
    spec.format = VaultFormat::Strong;
    spec.masterPassword = QStringLiteral("master");
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    SilentMessageSink quiet;
    // Saved directly rather than through the command, so it is the command's later save that must
    // keep the format and mode.
    QVERIFY(saveVaultTree(root.get(), vault, spec, quiet));
    // Set to 0640 so the check below can tell whether the mode was carried over to the rewritten
    // file.
    QVERIFY(::chmod(QFile::encodeName(vault).constData(), 0640) == 0);

    // The single answer "master" is the master password; one prompt in all shows it is asked for
    // once, though the vault is both read and written.
    const CliRun run = runCli({"mkdir", vault, "Folder"}, {"master"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.prompts.size(), 1);
    // The empty braces zero the struct before stat fills it.
    struct stat st
    {
    };
    QVERIFY(::stat(QFile::encodeName(vault).constData(), &st) == 0);
    // 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the file-type
    // bits.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    // Opened again outside the command to see which format it was written in.
    const OpenResult opened = openVault(
        vault, [](const QString&) { return std::optional<QString>("master"); }, quiet);
    QVERIFY(opened.ok());
    QCOMPARE(opened.format, VaultFormat::Strong);
    QCOMPARE(ls(vault, {"master"}), QStringLiteral("Folder/\none\n"));
}

void TestCliEdit::aVaultThatCannotBeWrittenStaysAsItWas()
{
    // A vault larger than the space left: the new file cannot be written whole.
    auto root = makeRoot();
    TreeNode* big = addEntry(root.get(), QStringLiteral("big"), QStringLiteral("pw"));
    big->record()->comment = QString(20000, u'x');
    addEntry(root.get(), QStringLiteral("other"))->record()->comment = QString(20000, u'y');
    const QString vault = saveTree(*m_dir, root.get());
    QFile file(vault);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    for (const QStringList& args :
         {QStringList{"add", vault, "new"}, QStringList{"edit", vault, "big", "--generate"},
          QStringList{"rm", vault, "big"}, QStringList{"mkdir", vault, "f"},
          QStringList{"mv", vault, "big", "renamed"}}) {
        // The 8 * 1024 = 8192-byte limit applies only during this run; with two 20000-character
        // comments in the vault, every verb's save is expected to fail under it.
        const CliRun run = withFileSizeLimit(8 * 1024, [&] { return runCli(args); });
        QVERIFY2(run.exitCode == 1, qPrintable(args.join(u' ') + run.err));
        // The error begins with the tool's name and the vault path, then gives the reason.
        QVERIFY2(run.err.startsWith(QStringLiteral("trovix-cli: ") + vault + ": "),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Unchanged bytes after each verb mean that no partial write reached the vault.
        QCOMPARE(file.readAll(), before);
        file.close();
    }
    // Nothing is left behind beside the vault.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QFileInfo(vault).fileName()});
}

void TestCliEdit::nestingStaysWithinWhatTheWindowShows()
{
    // A chain of folders as deep as the window allows: nothing more fits below its end, and
    // nothing can be moved below it.
    auto root = makeRoot();
    TreeNode* node = root.get();
    QString deepest;
    // Builds 1000 nested folders named d; deepest is their path, "d" followed by "/d" 999 times,
    // 1999 characters long.
    for (int i = 0; i < 1000; ++i) {
        node = addFolder(node, QStringLiteral("d"));
        deepest += i ? QStringLiteral("/d") : QStringLiteral("d");
    }
    // top sits at the root so that it can be moved down the chain.
    addFolder(root.get(), QStringLiteral("top"));
    const QString vault = saveTree(*m_dir, root.get());
    const QString limit = QStringLiteral("cannot be nested more than 1000 levels deep");
    // x would sit at level 1001, one past the limit.
    CliRun run = runCli({"mkdir", vault, deepest + QStringLiteral("/x")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(limit), qPrintable(run.err));
    // chopped(2) drops the last "/d" and names the folder at level 999, so top moved into it lands
    // at level 1000.
    run = runCli({"mv", vault, "top", deepest.chopped(2)});
    QCOMPARE(run.exitCode, 0); // level 1000 itself is still allowed
    // Moving top from level 1000 into the level-1000 folder would put it at 1001, which is refused
    // with the same message.
    run = runCli({"mv", vault, deepest.chopped(2) + QStringLiteral("/top"), deepest});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(limit), qPrintable(run.err));
}

// Runs the test class with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestCliEdit)
#include "tst_cliedit.moc"
