// trovix-cli merge: another copy of a vault merged into it, three-way with a base or two-way
// without, saved in the vault's own format, and never over a vault that another program
// changed meanwhile. The writing verbs share that last rule.
#include "CliTestSupport.h"
#include "core/MergeTestUtil.h"
#include "storage/StrongFormat.h"
#include "storage/VaultMessages.h"
#include "vault/VaultOpen.h"
#include "vault/VaultSave.h"

namespace {

// A vault file from tree lines (see MergeTestUtil.h); an empty password: the built-in one.
bool writeVault(const QString& path, const QStringList& lines, const QString& password,
                VaultFormat format = VaultFormat::Legacy)
{
    // Minimal key derivation settings are set here; they take effect whenever the format is
    // Strong.
    SaveSpec spec;
    spec.format = format;
    spec.masterPassword = password;
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    // Messages are dropped, so the returned bool is the only sign that a save failed.
    SilentMessageSink quiet;
    return saveVaultTree(treeFromLines(lines).get(), path, spec, quiet);
}

// The vault's tree as sorted lines, and its format; empty when it does not open.
QStringList vaultLines(const QString& path, const QString& password, VaultFormat* format = nullptr)
{
    SilentMessageSink quiet;
    // The callback gives the same password however many times it is asked.
    const OpenResult opened = openVault(
        path, [&](const QString&) -> std::optional<QString> { return password; }, quiet);
    if (!opened.ok())
        return {QStringLiteral("(does not open)")};
    if (format)
        *format = opened.format;
    QStringList lines = linesOfTree(opened.root.get());
    // Sorted so that comparisons do not depend on the order of the tree.
    lines.sort();
    return lines;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another program saves the vault when a given prompt comes up.
class SaveWhenAsked : public ScriptedPasswords
{
public:
    // The answers go to ScriptedPasswords; the prompt and path decide when and where the vault
    // gets overwritten.
    SaveWhenAsked(QStringList answers, QString prompt, QString path)
        : ScriptedPasswords(std::move(answers)), m_prompt(std::move(prompt)),
          m_path(std::move(path))
    {
    }
    PasswordRead readPassword(const QString& prompt, QString* password) override
    {
        // On an exact prompt match, saves a one-entry tree under "pw" over the vault before
        // answering, so the file changes between the command's load and its write.
        if (prompt == m_prompt)
            writeVault(m_path, {QStringLiteral("Theirs=saved meanwhile")}, QStringLiteral("pw"));
        // The scripted answer is still returned in order, so the command goes on to its save.
        return ScriptedPasswords::readPassword(prompt, password);
    }

private:
    QString m_prompt;
    QString m_path;
};

// %1 the vault, %2 the other copy, %3 the base, wherever they stand.
QString named(QString text, const QString& vault, const QString& other, const QString& base = {})
{
    // Replaces %1, %2 and %3 in that order; with no base given, %3 is replaced by nothing.
    return text.replace(QLatin1String("%1"), vault)
        .replace(QLatin1String("%2"), other)
        .replace(QLatin1String("%3"), base);
}

// Like runCli, but with the caller's PasswordSource, so a test can act when a prompt comes up.
CliRun runWith(const QStringList& args, PasswordSource& passwords)
{
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    CliIo io{out, err, passwords};
    run.exitCode = runTrovixCli(args, io);
    // Flushing moves the buffered text into run.out and run.err before they are returned.
    out.flush();
    err.flush();
    return run;
}

} // namespace

class TestCliMerge : public QObject
{
    Q_OBJECT
private slots:
    // Each test gets a fresh directory, and file() builds its paths inside it.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void merge_data();
    void merge();
    void mergeKeepsTheStrongFormat();
    void writingVerbsLeaveAChangedVault_data();
    void writingVerbsLeaveAChangedVault();

private:
    QString file(const char* name) const { return m_dir->filePath(QLatin1String(name)); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Tree lines are "Name=value", a folder appears as its own "Name/" line, and answers are used in
// prompt order: vault, then other copy, then base.
void TestCliMerge::merge_data()
{
    QTest::addColumn<QStringList>("base"); // empty: no --base
    QTest::addColumn<QStringList>("ours");
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QString>("theirPassword");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("missing"); // vault, other or base: that file is not there
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("result"); // empty: the vault stays byte for byte
    QTest::addColumn<QString>("out");        // the first line of the output, or the error

    const QStringList base{"Mail=1", "Bank/Card=1", "Old=1"};
    // Theirs changed Mail to 2 and deleted Old, while ours added New. The result takes Mail=2,
    // keeps New and drops Old, because ours left Old as it was in the base.
    QTest::newRow("three-way") << base << QStringList{"Mail=1", "Bank/Card=1", "Old=1", "New=ours"}
                               << QStringList{"Mail=2", "Bank/Card=1"} << "pw"
                               << QStringList{"pw", "pw", "pw"} << "" << 0
                               << QStringList{"Bank/", "Bank/Card=1", "Mail=2", "New=ours"}
                               << "Merged %2 into %1 (three-way, base %3).";
    // Both sides changed Mail: ours keeps the name and theirs becomes "Mail (conflict)".
    QTest::newRow("three-way, changed on both sides")
        << base << QStringList{"Mail=ours", "Bank/Card=1", "Old=1"}
        << QStringList{"Mail=theirs", "Bank/Card=1", "Old=1"} << "pw"
        << QStringList{"pw", "pw", "pw"} << "" << 0
        << QStringList{"Bank/", "Bank/Card=1", "Mail (conflict)=theirs", "Mail=ours", "Old=1"}
        << "Merged %2 into %1 (three-way, base %3).";
    // A conflict copy: no base. What one side deleted comes back.
    QTest::newRow("two-way") << QStringList() << QStringList{"Mail=1", "New=ours"}
                             << QStringList{"Mail=1", "Old=1"} << "pw" << QStringList{"pw", "pw"}
                             << "" << 0 << QStringList{"Mail=1", "New=ours", "Old=1"}
                             << "Merged %2 into %1 (two-way, no base).";
    // The side marked @9 keeps the plain name and the @5 side becomes "Mail (conflict)".
    QTest::newRow("two-way, the newer version keeps the name")
        << QStringList() << QStringList{"Mail=ours @5"} << QStringList{"Mail=theirs @9"} << "pw"
        << QStringList{"pw", "pw"} << "" << 0
        << QStringList{"Mail (conflict)=ours @5", "Mail=theirs @9"}
        << "Merged %2 into %1 (two-way, no base).";
    // The other copy had its password changed (trovix-cli passwd on another machine): it
    // asks for its own; the vault keeps its own.
    QTest::newRow("other password")
        << QStringList() << QStringList{"Mail=1"} << QStringList{"Web=1"} << "n3w"
        << QStringList{"pw", "n3w"} << "" << 0 << QStringList{"Mail=1", "Web=1"}
        << "Merged %2 into %1 (two-way, no base).";
    // Theirs holds nothing that ours lacks, so the result is empty, which means the vault's bytes
    // must stay the same.
    QTest::newRow("nothing to merge")
        << QStringList() << QStringList{"Mail=1", "Web=1"} << QStringList{"Mail=1"} << "pw"
        << QStringList{"pw", "pw"} << "" << 0 << QStringList()
        << "Nothing to merge (two-way, no base): %1 already holds everything in %2. The vault "
           "is unchanged.";
    // The second answer is "pw" but the other copy's password is "n3w", so the error names %2.
    QTest::newRow("wrong password for the other copy")
        << QStringList() << QStringList{"Mail=1"} << QStringList{"Web=1"} << "n3w"
        << QStringList{"pw", "pw"} << "" << 1 << QStringList() << "trovix-cli: %2: Wrong password!";
    QTest::newRow("wrong password for the vault")
        << QStringList() << QStringList{"Mail=1"} << QStringList{"Web=1"} << "pw"
        << QStringList{"nope"} << "" << 1 << QStringList() << "trovix-cli: %1: Wrong password!";
    // Only one answer is scripted, so the prompt for the other copy gets none.
    QTest::newRow("no password given")
        << QStringList() << QStringList{"Mail=1"} << QStringList{"Web=1"} << "pw"
        << QStringList{"pw"} << "" << 1 << QStringList() << "trovix-cli: %2: no password given";
    QTest::newRow("the other copy is missing")
        << QStringList() << QStringList{"Mail=1"} << QStringList{"Web=1"} << "pw"
        << QStringList{"pw"} << "other" << 1 << QStringList() << "trovix-cli: %2: Cannot load file";
    QTest::newRow("the base is missing")
        << base << QStringList{"Mail=1"} << QStringList{"Web=1"} << "pw" << QStringList{"pw", "pw"}
        << "base" << 1 << QStringList() << "trovix-cli: %3: Cannot load file";
    // No answers are scripted, so the missing vault is reported before any prompt.
    QTest::newRow("the vault is missing")
        << QStringList() << QStringList{"Mail=1"} << QStringList{"Web=1"} << "pw" << QStringList()
        << "vault" << 1 << QStringList() << "trovix-cli: %1: Cannot load file";
}

// Builds the files, removes the one a row names, runs merge, and then checks either the output,
// status and tree, or that the vault's bytes did not change.
void TestCliMerge::merge()
{
    QFETCH(QStringList, base);
    QFETCH(QStringList, ours);
    QFETCH(QStringList, theirs);
    QFETCH(QString, theirPassword);
    QFETCH(QStringList, answers);
    QFETCH(QString, missing);
    QFETCH(int, exitCode);
    QFETCH(QStringList, result);
    QFETCH(QString, out);
    const QString vault = file("vault.trv");
    const QString other = file("vault.sync-conflict-20240101-abc.trv");
    const QString basePath = file("base.trv");
    QVERIFY(writeVault(vault, ours, QStringLiteral("pw")));
    QVERIFY(writeVault(other, theirs, theirPassword));
    if (!base.isEmpty())
        QVERIFY(writeVault(basePath, base, QStringLiteral("pw")));
    if (!missing.isEmpty())
        QVERIFY(QFile::remove(missing == QLatin1String("vault")   ? vault
                              : missing == QLatin1String("other") ? other
                                                                  : basePath));
    // Taken after any removal, so for a missing vault this is empty, and it stays empty.
    const QByteArray before = bytesOf(vault);

    QStringList args{"merge", vault, other};
    if (!base.isEmpty())
        args << "--base" << basePath;
    const CliRun run = runCli(args, answers);
    out = named(out, vault, other, basePath);
    // On success only the first stdout line is compared; on failure stderr must be exactly the
    // message and a newline, with nothing on stdout.
    if (exitCode == 0) {
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out.section(u'\n', 0, 0), out);
    } else {
        QCOMPARE(run.err, out + u'\n');
        QCOMPARE(run.out, QString());
    }
    QCOMPARE(run.exitCode, exitCode);
    if (result.isEmpty())
        QCOMPARE(bytesOf(vault), before);
    else
        QCOMPARE(vaultLines(vault, QStringLiteral("pw")), result);
}

void TestCliMerge::mergeKeepsTheStrongFormat()
{
    // The vault is saved in its own format under its own password, whatever the other copy's;
    // the summary names what came in.
    const QString vault = file("vault.trvx");
    const QString other = file("vault (conflicted copy 2024-01-01).trvx");
    QVERIFY(writeVault(vault, {"Mail=1"}, QStringLiteral("strong pw"), VaultFormat::Strong));
    QVERIFY(writeVault(other, {"Mail=1", "Web/Shop=2"}, QStringLiteral("pw")));
    // The vault's strong password is asked first, then the other copy's.
    const CliRun run = runCli({"merge", vault, other}, {"strong pw", "pw"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // Here %1 is the other copy and %2 the vault. Web/Shop is listed as the one top-level item Web
    // that was taken.
    QCOMPARE(run.out, QStringLiteral("Merged %1 into %2 (two-way, no base).\n"
                                     "Taken from the other copy (1):\n"
                                     "  Web\n")
                          .arg(other, vault));
    // Starts as Legacy, so the check on the format below proves that vaultLines set it.
    VaultFormat format = VaultFormat::Legacy;
    QCOMPARE(vaultLines(vault, QStringLiteral("strong pw"), &format),
             (QStringList{"Mail=1", "Web/", "Web/Shop=2"}));
    QCOMPARE(format, VaultFormat::Strong);
    QVERIFY(QFile::exists(other)); // the command line leaves the copy to the user
}

// savedWhenAsked is the prompt at which the other program saves: for each verb, a prompt that
// comes after the vault has been read and before it is written.
void TestCliMerge::writingVerbsLeaveAChangedVault_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("savedWhenAsked");
    QTest::newRow("merge") << QStringList{"merge", "%1", "%2"} << QStringList{"pw", "pw"}
                           << "Password for %2: ";
    QTest::newRow("passwd") << QStringList{"passwd", "%1"} << QStringList{"pw", "n3w", "n3w"}
                            << "Confirm: ";
    // The same path is both input and output, so the conversion writes over the file it read.
    QTest::newRow("convert over itself") << QStringList{"convert", "--format", "legacy", "%1", "%1"}
                                         << QStringList{"pw", "n3w", "n3w"} << "Confirm: ";
    QTest::newRow("add") << QStringList{"add", "%1", "Bank", "--password-prompt"}
                         << QStringList{"pw", "s3cret"} << "Password of the entry: ";
    QTest::newRow("edit") << QStringList{"edit", "%1", "Mail", "--password-prompt"}
                          << QStringList{"pw", "s3cret"} << "Password of the entry: ";
}

void TestCliMerge::writingVerbsLeaveAChangedVault()
{
    // Another program saves the vault while the command waits for a password: the command
    // writes nothing, says why and ends with status 1; the other program's save stays.
    QFETCH(QStringList, args);
    // Both vaults use "pw", so every row's first answer opens the vault.
    QFETCH(QStringList, answers);
    QFETCH(QString, savedWhenAsked);
    const QString vault = file("vault.trv");
    const QString other = file("other.trv");
    QVERIFY(writeVault(vault, {"Mail=1"}, QStringLiteral("pw")));
    QVERIFY(writeVault(other, {"Web=1"}, QStringLiteral("pw")));
    for (QString& arg : args)
        arg = named(arg, vault, other);
    SaveWhenAsked passwords(answers, named(savedWhenAsked, vault, other), vault);
    // The other copy's bytes are kept to check that no verb writes to it.
    const QByteArray untouched = bytesOf(other);

    const CliRun run = runWith(args, passwords);
    QCOMPARE(run.exitCode, 1);
    // Either the shared "file changed, not saved" message or the conversion's own wording is
    // accepted.
    QVERIFY2(run.err.contains(VaultMessages::kFileChangedNotSaved) ||
                 run.err.contains(QLatin1String("changed while converting")),
             qPrintable(run.err));
    // The vault holds only the other program's save, so the command wrote none of its own changes.
    QCOMPARE(vaultLines(vault, QStringLiteral("pw")), QStringList{"Theirs=saved meanwhile"});
    QCOMPARE(bytesOf(other), untouched);
    // Exactly the two vaults are left in the directory, so no temporary or partial file stays
    // behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{"other.trv", "vault.trv"}));
}

QTEST_GUILESS_MAIN(TestCliMerge)
#include "tst_climerge.moc"
