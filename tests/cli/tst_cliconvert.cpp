/*
 * Drives the command-line tool through runCli to test `convert`, `info` and `show` on vaults in
 * the legacy and strong formats. Each test gets a fresh temporary directory from init. Fixtures
 * are copied into it, or strong vaults are built there by makeStrong. The tool then runs on those
 * paths with scripted password answers, and its stdout, stderr, exit code and the prompts it asked
 * are compared. Results are checked by reading the file bytes back, by the header predicates of
 * StrongFormat and VaultHeader, and by exporting the tree again and comparing it with the
 * fixture's JSON; failing cases also check that the input and any target stayed untouched.
 */
#include "CliTestSupport.h"
#include "storage/StrongFormat.h"
#include "storage/VaultHeader.h"
#include "vault/VaultSave.h"

#include <QFileInfo>

#include <sys/stat.h>

// `convert` between the vault formats and `info` on a vault's clear header.
class TestCliConvert : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this before each test function, so every test starts in an empty, valid temporary
    // directory; replacing the pointer destroys the previous one.
    void init();

    void convertRoundTripKeepsTheTree();
    void convertPasswords_data();
    void convertPasswords();
    void convertUsage_data();
    void convertUsage();
    void convertTarget_data();
    void convertTarget();
    void convertKeepsTheStrongCost();
    void convertLeavesAVaultChangedMeanwhile();

    void info_data();
    void info();
    void showRootTellsTheFormat();

private:
    // Hands the fixture name and the current test's directory to copyFixture; tests use the
    // returned path as the vault they work on.
    QString copy(const QString& name) { return copyFixture(*m_dir, name); }
    QString makeStrong(const QString& name, const QString& password,
                       const StrongFormat::KdfParams& kdf = StrongFormat::KdfParams::minimal());
    // Owns the per-test directory, which QTemporaryDir removes with its files when it is replaced
    // or destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The low cost keeps the key derivations of these tests fast.
const QStringList kLowCost{"--kdf-memory", "8", "--kdf-passes", "1"};

// Only a regular file: opening a pipe would wait for a writer.
QByteArray readAll(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as a non-file, so callers see no
    // difference between the two.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tree as `export` gives it, opened with password (none asked for when it is empty).
QJsonObject exportedTree(const QString& path, const QString& password)
{
    const CliRun run = runCli({"export", path}, {password});
    // An empty object stands for failure: the export exited non-zero, or it asked for a password
    // when none was expected (or asked none when one was). Comparing with a fixture tree then
    // fails.
    if (run.exitCode != 0 || run.prompts.isEmpty() != password.isEmpty())
        return {};
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

// The expected tree of a fixture is the "tree" member of its JSON; if that member is missing, the
// result is an empty object.
QJsonObject fixtureTree(const QString& name)
{
    return fixtureJson(name).value(QStringLiteral("tree")).toObject();
}

} // namespace

void TestCliConvert::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Builds a folder Mail holding one entry Home and saves it in the strong format with the given
// password and key-derivation cost. It returns the path, or an empty string when saving fails, so
// callers can QVERIFY it.
QString TestCliConvert::makeStrong(const QString& name, const QString& password,
                                   const StrongFormat::KdfParams& kdf)
{
    auto root = makeRoot();
    addEntry(addFolder(root.get(), QStringLiteral("Mail")), QStringLiteral("Home"), "pw1");
    const QString path = m_dir->filePath(name);
    SaveSpec spec;
    spec.format = VaultFormat::Strong;
    spec.masterPassword = password;
    spec.strongKdf = kdf;
    // Messages from the save are swallowed rather than shown.
    SilentMessageSink quiet;
    return saveVaultTree(root.get(), path, spec, quiet) ? path : QString();
}

// Converts the legacy fixture to strong with a new password and then back to legacy keeping that
// password. It checks the output text, prompts, header, permissions and that the tree survives
// both steps.
void TestCliConvert::convertRoundTripKeepsTheTree()
{
    const QString legacy = copy(QStringLiteral("sample"));
    const QString old = fixturePassword(QStringLiteral("sample"));
    const QString strong = m_dir->filePath(QStringLiteral("strong.trv"));
    const CliRun toStrong =
        runCli(QStringList{"convert", "--format", "strong", legacy, strong} + kLowCost,
               {old, "str0ng Pässword", "str0ng Pässword"});
    QCOMPARE(toStrong.err, QString());
    QCOMPARE(toStrong.out,
             QStringLiteral("Converted to the strong format (Argon2id, 8 MiB, 1 pass): %1\n")
                 .arg(strong));
    QCOMPARE(toStrong.exitCode, 0);
    // Three prompts in order: the source's password, the new one (where empty would keep the old),
    // then the confirmation.
    QCOMPARE(toStrong.prompts,
             (QStringList{QStringLiteral("Password for %1: ").arg(legacy),
                          "New master password (empty keeps the current one): ", "Confirm: "}));
    QVERIFY(StrongFormat::isStrong(readAll(strong)));
    // Masks out Qt's User bits, so only the owner, group and other bits are compared.
    const auto ownerGroupOther = QFileDevice::Permissions(0x7077);
    // Expected is read and write for the owner alone, with no group or other access.
    QCOMPARE(QFileInfo(strong).permissions() & ownerGroupOther,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(exportedTree(strong, QStringLiteral("str0ng Pässword")), fixtureTree("sample"));

    // Back again; the empty answer keeps the strong vault's password.
    const QString back = m_dir->filePath(QStringLiteral("back.trv"));
    const CliRun toLegacy =
        runCli({"convert", "--format", "legacy", strong, back}, {"str0ng Pässword", ""});
    QCOMPARE(toLegacy.err, QString());
    QCOMPARE(toLegacy.out, QStringLiteral("Converted to the legacy format: %1\n").arg(back));
    QCOMPARE(toLegacy.exitCode, 0);
    QCOMPARE(toLegacy.prompts,
             (QStringList{QStringLiteral("Password for %1: ").arg(strong),
                          "New master password (empty keeps the current one): "}));
    // The first kSize bytes of the result must equal VaultHeader::bytes(false).
    QCOMPARE(readAll(back).left(VaultHeader::kSize), VaultHeader::bytes(false));
    QCOMPARE(exportedTree(back, QStringLiteral("str0ng Pässword")), fixtureTree("sample"));
    // Also compares with a fresh export of the legacy source, so the round trip matches the tool's
    // own reading of it, not only the JSON fixture.
    QCOMPARE(exportedTree(back, QStringLiteral("str0ng Pässword")), exportedTree(legacy, old));
}

// Each row gives the answers to the prompts in order. newPrompts lists only the prompts after the
// source vault's own password prompt; convertPasswords adds that prompt when the fixture has a
// master password.
void TestCliConvert::convertPasswords_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("newPrompts"); // after the vault's own
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("opensWith"); // the new vault's password; empty: none

    const QString old = fixturePassword(QStringLiteral("sample"));
    const QString keep = QStringLiteral("New master password (empty keeps the current one): ");
    const QStringList newAndConfirm{"New master password: ", "Confirm: "};
    // sample has a master password, so the keep prompt appears and an empty answer reuses it
    // without any confirmation.
    QTest::newRow("strong, empty keeps the password")
        << "sample"
        << "strong" << QStringList{old, ""} << 0 << QStringList{keep} << "" << old;
    // sample-default opens without asking, so the tool asks outright for a new password and then
    // for its confirmation.
    QTest::newRow("strong, a new password")
        << "sample-default"
        << "strong" << QStringList{"n3w", "n3w"} << 0 << newAndConfirm << ""
        << "n3w";
    // The strong format refuses to carry over "no password" from a vault that had none, and
    // nothing is written.
    QTest::newRow("strong, none is refused")
        << "sample-default"
        << "strong" << QStringList{""} << 1 << QStringList{"New master password: "}
        << "A vault in the strong format needs a master password."
        << "";
    // Legacy allows no password: the empty answer is taken without confirmation, and the result
    // exports with no prompt.
    QTest::newRow("legacy, empty keeps none")
        << "sample-default"
        << "legacy" << QStringList{""} << 0 << QStringList{"New master password (empty for none): "}
        << ""
        << "";
    QTest::newRow("legacy, a new password")
        << "sample"
        << "legacy" << QStringList{old, "n3w", "n3w"} << 0 << QStringList{keep, "Confirm: "} << ""
        << "n3w";
    QTest::newRow("confirmation differs")
        << "sample"
        << "strong" << QStringList{old, "n3w", "N3w"} << 1 << QStringList{keep, "Confirm: "}
        << "Wrong password confirmation!"
        << "";
    // The scripted answers run out at the confirmation, so reading it fails and the tool exits 1.
    QTest::newRow("input ends before the confirmation")
        << "sample"
        << "legacy" << QStringList{old, "n3w"} << 1 << QStringList{keep, "Confirm: "}
        << "no new password given; nothing written"
        << "";
    // A wrong source password stops before any new-password prompt; the test fills %1 with the
    // input path.
    QTest::newRow("wrong password for the vault")
        << "sample"
        << "strong" << QStringList{"not it"} << 1 << QStringList() << "%1: Wrong password!"
        << "";
}

// Runs one row. It checks stderr with its "trovix-cli: " prefix, the exit code, the prompts and
// the unchanged source. A failure must leave no output file; a success must have the right format
// and export the fixture's tree with the row's password.
void TestCliConvert::convertPasswords()
{
    QFETCH(QString, fixture);
    QFETCH(QString, format);
    QFETCH(QStringList, answers);
    QFETCH(int, exitCode);
    QFETCH(QStringList, newPrompts);
    QFETCH(QString, error);
    QFETCH(QString, opensWith);
    const QString in = copy(fixture);
    const QByteArray before = readAll(in);
    const QString out = m_dir->filePath(QStringLiteral("new.trv"));
    QStringList args{"convert", "--format", format, in, out};
    // Legacy rejects the KDF options as a usage error (see convertUsage), so they are added for
    // strong only.
    if (format == QLatin1String("strong"))
        args += kLowCost;

    const CliRun run = runCli(args, answers);
    if (error.contains(QLatin1String("%1")))
        error = error.arg(in);
    QCOMPARE(run.err, error.isEmpty() ? QString() : "trovix-cli: " + error + u'\n');
    QCOMPARE(run.exitCode, exitCode);
    // Only a source whose header is MasterPassword asks for its password: sample does,
    // sample-default does not.
    if (VaultHeader::classify(before) == VaultHeader::MasterPassword)
        newPrompts.prepend(QStringLiteral("Password for %1: ").arg(in));
    QCOMPARE(run.prompts, newPrompts);
    // The source bytes are checked in every row, failures included.
    QCOMPARE(readAll(in), before);
    if (exitCode != 0) {
        QCOMPARE(run.out, QString());
        QVERIFY(!QFile::exists(out));
        return;
    }
    const QByteArray written = readAll(out);
    QCOMPARE(StrongFormat::isStrong(written), format == QLatin1String("strong"));
    QCOMPARE(exportedTree(out, opensWith), fixtureTree(fixture));
}

// Each row is an option set the tool must refuse as a usage error, before it reads the vault.
void TestCliConvert::convertUsage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("error");
    QTest::newRow("no format") << QStringList()
                               << "convert: --format is required: strong or legacy";
    QTest::newRow("unknown format") << QStringList{"--format", "rc4"}
                                    << "convert: unknown format \"rc4\"; use strong or legacy";
    const QString strongOnly =
        QStringLiteral("convert: --kdf-memory and --kdf-passes go with --format strong only");
    QTest::newRow("memory for legacy")
        << QStringList{"--format", "legacy", "--kdf-memory", "8"} << strongOnly;
    QTest::newRow("passes for legacy")
        << QStringList{"--format", "legacy", "--kdf-passes", "1"} << strongOnly;
    const QString memory = QStringLiteral("convert: --kdf-memory takes MiB from 8 to 4096, not "
                                          "\"%1\"");
    // Values below 8 or above 4096, non-numbers, fractions and very large numbers all give the
    // same message, which quotes the raw text.
    for (const char* value : {"7", "4097", "0", "abc", "8.5", "4194304", "18014398509481984"})
        QTest::addRow("memory %s", value)
            << QStringList{"--format", "strong", "--kdf-memory", value} << memory.arg(value);
    const QString passes =
        QStringLiteral("convert: --kdf-passes takes a number from 1 to 16, not \"%1\"");
    // This loop uses the --kdf-passes=value spelling, so both option spellings are covered.
    for (const char* value : {"0", "17", "two", "-1"})
        QTest::addRow("passes %s", value)
            << QStringList{"--format", "strong", "--kdf-passes=" + QString::fromLatin1(value)}
            << passes.arg(value);
}

// Usage errors exit 2, apart from the 1 of runtime failures. Answers are supplied so that any
// prompt would be answered and recorded, which makes the empty-prompts check meaningful.
void TestCliConvert::convertUsage()
{
    QFETCH(QStringList, options);
    QFETCH(QString, error);
    const QString in = copy(QStringLiteral("sample"));
    const QString out = m_dir->filePath(QStringLiteral("new.trv"));
    const CliRun run = runCli(QStringList{"convert"} + options + QStringList{in, out},
                              {fixturePassword("sample"), "x", "x"});
    QCOMPARE(run.err, "trovix-cli: " + error + u'\n');
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.prompts.isEmpty()); // judged before the vault is touched
    QVERIFY(!QFile::exists(out));
}

// Targets: an existing vault with and without --force, the input itself reached by a "/./" path, a
// named pipe and a folder. The pipe is refused even with --force.
void TestCliConvert::convertTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::newRow("another vault") << "other" << false << 1
                                   << "convert: \"%1\" exists; nothing written (--force "
                                      "replaces it)";
    QTest::newRow("another vault, --force") << "other" << true << 0 << "";
    QTest::newRow("the vault itself") << "self" << false << 0 << "";
    QTest::newRow("a pipe, --force")
        << "pipe" << true << 1
        << "convert: cannot write \"%1\": not a regular file; nothing written";
    QTest::newRow("a folder") << "folder" << false << 1
                              << "convert: cannot write \"%1\": not a regular file; nothing "
                                 "written";
}

void TestCliConvert::convertTarget()
{
    QFETCH(QString, target);
    QFETCH(bool, force);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const QString in = copy(QStringLiteral("sample-default"));
    QString out = m_dir->filePath(QStringLiteral("target.trv"));
    const QByteArray outName = QFile::encodeName(out);
    // "other" copies sample.trv to make an existing vault at the target, "self" spells the input
    // path another way, and "pipe" and "folder" create a FIFO or a directory there.
    if (target == QLatin1String("other"))
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("sample.trv")), out));
    else if (target == QLatin1String("self"))
        out = m_dir->path() + QStringLiteral("/./sample-default.trv");
    else if (target == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(outName.constData(), 0600), 0);
    else
        QCOMPARE(::mkdir(outName.constData(), 0700), 0);
    // The stat from before the run lets inode and mode show that a refused target was neither
    // replaced nor changed.
    struct stat before
    {
    };
    const bool existed = ::stat(QFile::encodeName(out).constData(), &before) == 0;
    QVERIFY(existed);
    // readAll gives empty for a pipe or folder, so the content check has force only for regular
    // files.
    const QByteArray bytesBefore = readAll(out);

    QStringList args{"convert", "--format", "strong", in, out};
    if (force)
        args.append(QStringLiteral("--force"));
    // The source has no master password, so the two answers are the new password and its
    // confirmation.
    const CliRun run = runCli(args + kLowCost, {"n3w", "n3w"});
    QCOMPARE(run.err, error.isEmpty() ? QString() : "trovix-cli: " + error.arg(out) + u'\n');
    QCOMPARE(run.exitCode, exitCode);
    struct stat after
    {
    };
    // The target must still exist afterwards in every row, the replaced vault included.
    QCOMPARE(::stat(QFile::encodeName(out).constData(), &after), 0);
    if (exitCode != 0) {
        // Refused before anything was asked or written.
        QVERIFY(run.prompts.isEmpty());
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(readAll(out), bytesBefore);
        return;
    }
    QVERIFY(StrongFormat::isStrong(readAll(out)));
    QCOMPARE(exportedTree(out, QStringLiteral("n3w")), fixtureTree("sample-default"));
}

// Converting a strong vault onto itself with only --kdf-passes given keeps its memory cost (16
// MiB) while passes become 2. The empty answer keeps the password, as ls then shows.
void TestCliConvert::convertKeepsTheStrongCost()
{
    const QString vault =
        makeStrong(QStringLiteral("strong.trv"), QStringLiteral("pw"), {16 * 1024, 1});
    QVERIFY(!vault.isEmpty());
    const CliRun run =
        runCli({"convert", "--format", "strong", "--kdf-passes", "2", vault, vault}, {"pw", ""});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out,
             QStringLiteral("Converted to the strong format (Argon2id, 16 MiB, 2 passes): %1\n")
                 .arg(vault));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(runCli({"info", vault}).out.contains("Key derivation:  Argon2id, 16 MiB, 2 passes\n"));
    QCOMPARE(runCli({"ls", vault}, {"pw"}).out, QStringLiteral("Mail/\n"));
}

// Another program saves the vault while the new password is being typed.
class SaveWhileAsked : public ScriptedPasswords
{
public:
    SaveWhileAsked(QStringList answers, QString path)
        : ScriptedPasswords(std::move(answers)), m_path(std::move(path))
    {
    }
    // Appends to the vault just before answering the confirmation, which comes after the tool has
    // read the source and before it writes. It then answers as ScriptedPasswords would.
    PasswordRead readPassword(const QString& prompt, QString* password) override
    {
        if (prompt == QLatin1String("Confirm: ")) {
            QFile file(m_path);
            // A failed open is ignored here; the test then fails on its endsWith check.
            if (file.open(QIODevice::Append))
                file.write("saved by someone else");
        }
        return ScriptedPasswords::readPassword(prompt, password);
    }

private:
    QString m_path;
};

// Calls runTrovixCli directly with a CliIo holding SaveWhileAsked, so a prompt can trigger the
// outside save. The tool must see that the vault changed since it read it and refuse, keeping the
// other write.
void TestCliConvert::convertLeavesAVaultChangedMeanwhile()
{
    const QString vault = copy(QStringLiteral("sample-default"));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    SaveWhileAsked passwords({"n3w", "n3w"}, vault);
    CliIo io{outStream, errStream, passwords};
    const int exitCode =
        runTrovixCli(QStringList{"convert", "--format", "strong", vault, vault} + kLowCost, io);
    // QTextStream buffers its text; flushing moves it into err before the comparison.
    errStream.flush();
    QCOMPARE(err, QStringLiteral("trovix-cli: convert: \"%1\" changed while converting; nothing "
                                 "written\n")
                      .arg(vault));
    QCOMPARE(exitCode, 1);
    // The appended text still ends the file, so the conversion did not overwrite it.
    QVERIFY(readAll(vault).endsWith("saved by someone else"));
}

void TestCliConvert::info_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("error"); // after "trovix-cli: <file>: "
    QTest::newRow("legacy, master password") << "sample.trv" << 0
                                             << "Format:          legacy\n"
                                                "Master password: yes\n"
                                             << "";
    QTest::newRow("legacy, built-in default")
        << "sample-default.trv" << 0
        << "Format:          legacy\n"
           "Master password: no (opens with the built-in default)\n"
        << "";
    QTest::newRow("strong, least cost") << "strong.trv" << 0
                                        << "Format:          strong\n"
                                           "Format version:  1\n"
                                           "Key derivation:  Argon2id, 8 MiB, 1 pass\n"
                                           "Master password: yes\n"
                                        << "";
    // 9000 is not a multiple of 1024, so it stays in KiB, while the minimal cost reads as 8 MiB.
    QTest::newRow("strong, odd memory") << "odd.trv" << 0
                                        << "Format:          strong\n"
                                           "Format version:  1\n"
                                           "Key derivation:  Argon2id, 9000 KiB, 2 passes\n"
                                           "Master password: yes\n"
                                        << "";
    QTest::newRow("strong, newer version")
        << "newer.trv" << 1 << ""
        << "The vault was written by a newer version of Trovix and cannot be opened.";
    // A header one byte short is refused as a bad format, the same as a non-vault or an empty
    // file.
    QTest::newRow("strong, header cut short") << "cut.trv" << 1 << ""
                                              << "Incorrect file format.";
    QTest::newRow("not a vault") << "sample.json" << 1 << ""
                                 << "Incorrect file format.";
    QTest::newRow("empty file") << "empty.trv" << 1 << ""
                                << "Incorrect file format.";
    // Missing files, pipes and folders all fail at loading, before any header is read.
    QTest::newRow("missing") << "absent.trv" << 1 << ""
                             << "Cannot load file";
    QTest::newRow("a pipe") << "pipe.trv" << 1 << ""
                            << "Cannot load file";
    QTest::newRow("a folder") << "folder.trv" << 1 << ""
                              << "Cannot load file";
}

// Builds every file that any row can name in the fresh directory, then runs info on one of them.
// info never prompts, even for vaults with a password.
void TestCliConvert::info()
{
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, error);
    copy(QStringLiteral("sample"));
    copy(QStringLiteral("sample-default"));
    QVERIFY(
        QFile::copy(fixturePath(QStringLiteral("sample.json")), m_dir->filePath("sample.json")));
    const QString strong = makeStrong(QStringLiteral("strong.trv"), QStringLiteral("pw"));
    QVERIFY(!strong.isEmpty());
    QVERIFY(!makeStrong(QStringLiteral("odd.trv"), QStringLiteral("pw"), {9000, 2}).isEmpty());
    QByteArray bytes = readAll(strong);
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile target(m_dir->filePath(QLatin1String(name)));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(content);
    };
    // cut.trv is written before bytes is patched, so it holds the unchanged header minus its last
    // byte.
    write("cut.trv", bytes.left(StrongFormat::kHeaderSize - 1));
    write("empty.trv", {});
    bytes[8] = 2; // the format version, little-endian, after the magic
    // newer.trv is the whole strong vault with only the version raised to 2, which info must
    // refuse as newer.
    write("newer.trv", bytes);
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir->filePath("pipe.trv")).constData(), 0600), 0);
    QVERIFY(QDir(m_dir->path()).mkdir("folder.trv"));

    const QString path = m_dir->filePath(file);
    // No answers are given, because info reads only the clear header.
    const CliRun run = runCli({"info", path});
    QCOMPARE(run.out, out);
    QCOMPARE(run.err,
             error.isEmpty() ? QString() : QStringLiteral("trovix-cli: %1: %2\n").arg(path, error));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(run.prompts.isEmpty());
}

// show on "/" ends with the root's counts and a Format line; the one folder is Mail from
// makeStrong.
void TestCliConvert::showRootTellsTheFormat()
{
    const QString vault = makeStrong(QStringLiteral("strong.trv"), QStringLiteral("pw"));
    const CliRun run = runCli({"show", vault, "/"}, {"pw"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // QVERIFY2 prints the whole output when the check fails.
    QVERIFY2(run.out.endsWith(
                 QStringLiteral("Contents:      1 folders, 0 entries\n"
                                "Format:        strong (version 1; Argon2id, 8 MiB, 1 pass)\n")),
             qPrintable(run.out));
    // Only the root: an item's fields are as they were.
    QVERIFY(!runCli({"show", vault, "Mail"}, {"pw"}).out.contains(QStringLiteral("Format:")));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestCliConvert)
#include "tst_cliconvert.moc"
