// trovix-cli search over the sample vault, in display order:
// Banking/ (My Bank), Work/ (Alpha, bravo/ (Deep/ (Deeper/ (leaf)), inner), charlie, delta),
// empty folder/, Beta, alpha, zeta entry. Work has a folder comment, the root one too.
#include "CliTestSupport.h"

class TestCliSearch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void matches_data();
    void matches();
    void badArguments_data();
    void badArguments();
    void printedPathsNameTheMatches();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCliSearch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCliSearch::matches_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every match in tree order") << QStringList() << "alpha"
                                               << "Work/Alpha\nalpha\n";
    QTest::newRow("the root matches by its label") << QStringList() << "my"
                                                   << "/\nBanking/My Bank\n";
    QTest::newRow("folders end with a slash") << QStringList() << "DEEP"
                                              << "Work/bravo/Deep/\nWork/bravo/Deep/Deeper/\n";
    QTest::newRow("entry comments only, not folder comments") << QStringList() << "comment"
                                                              << "Work/charlie\n";
    QTest::newRow("passwords never") << QStringList() << "leafpw"
                                     << "";
    QTest::newRow("case ignored in the fields") << QStringList() << "she SAID"
                                                << "zeta entry\n";
    QTest::newRow("login among the defaults") << QStringList() << "login"
                                              << "Work/Alpha\nzeta entry\n";
    QTest::newRow("chosen fields, spaced and in capitals")
        << QStringList{"--fields", "URL, custom"} << "login"
        << "zeta entry\n";
    QTest::newRow("custom") << QStringList{"-f", "custom"} << "pin 12"
                            << "zeta entry\n";
    QTest::newRow("name only") << QStringList{"-f", "name"} << "login"
                               << "";
    QTest::newRow("no match") << QStringList() << "nowhere"
                              << "";
}

void TestCliSearch::matches()
{
    QFETCH(QStringList, options);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString path = copyFixture(*m_dir, QStringLiteral("sample-default"));
    const CliRun run = runCli(QStringList{"search"} + options + QStringList{path, text});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expected);
    QCOMPARE(run.exitCode, 0);
}

void TestCliSearch::badArguments_data()
{
    QTest::addColumn<QStringList>("args"); // the vault goes before the last one
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown field")
        << QStringList{"-f", "name,pin", "x"} << "trovix-cli: search: unknown field \"pin\"\n";
    QTest::newRow("password field") << QStringList{"-f", "password", "x"}
                                    << "trovix-cli: search: passwords are never searched\n";
    QTest::newRow("no field") << QStringList{"--fields", ",", "x"}
                              << "trovix-cli: search: --fields needs at least one of name, "
                                 "login, url, custom, comment\n";
    QTest::newRow("empty text") << QStringList{""}
                                << "trovix-cli: search: the text to find is empty\n";
}

void TestCliSearch::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    // A vault with a master password: nothing may be asked before the arguments are judged.
    const QString path = copyFixture(*m_dir, QStringLiteral("sample"));
    args.insert(args.size() - 1, path);
    const CliRun run = runCli(QStringList{"search"} + args);
    QCOMPARE(run.err, error);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.prompts.isEmpty());
}

void TestCliSearch::printedPathsNameTheMatches()
{
    // Names that need escapes, a top-level folder named like the root, a vault with a master
    // password: every printed line, handed to `show`, names the item that matched.
    auto root = makeRoot();
    TreeNode* odd = addFolder(root.get(), QStringLiteral("hit a/b\\c"));
    addEntry(odd, QStringLiteral("x/hit"));
    addEntry(addFolder(root.get(), kRootLabel), QStringLiteral("Hit"));
    SilentMessageSink quiet;
    const QString path = m_dir->filePath(QStringLiteral("odd.trv"));
    QVERIFY(VaultFile::save(root.get(), path, QStringLiteral("pw"), quiet));

    const CliRun found = runCli({"search", "-f", "name", path, "hit"}, {"pw"});
    QCOMPARE(found.err, QString());
    QCOMPARE(found.out,
             QStringLiteral("/My Passwords/Hit\nhit a\\/b\\\\c/\nhit a\\/b\\\\c/x\\/hit\n"));
    QStringList names;
    for (const QString& line : found.out.split(u'\n', Qt::SkipEmptyParts)) {
        const CliRun shown = runCli({"show", "-f", "name", path, line}, {"pw"});
        QCOMPARE(shown.err, QString());
        names.append(shown.out.chopped(1));
    }
    QCOMPARE(names, (QStringList{"Hit", "hit a/b\\c", "x/hit"}));
}

QTEST_GUILESS_MAIN(TestCliSearch)
#include "tst_clisearch.moc"
