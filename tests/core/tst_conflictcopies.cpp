#include "merge/ConflictCopies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestConflictCopies : public QObject
{
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void findsRegularFilesBesideTheVault();
    void missingFolderFindsNothing();
};

void TestConflictCopies::names_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("vault");
    QTest::addColumn<bool>("copy");

    const QString trv = QStringLiteral("Vault.trv");
    const QString trvx = QStringLiteral("Vault.trvx");
    // One sync engine: NAME.sync-conflict-*.EXT
    QTest::newRow("sync-conflict")
        << "Vault.sync-conflict-20240102-130405-ABCDEFG.trv" << trv << true;
    QTest::newRow("sync-conflict, strong format")
        << "Vault.sync-conflict-20240102-130405-ABCDEFG.trvx" << trvx << true;
    QTest::newRow("sync-conflict, spaces and dots in the name")
        << "My old.vault.sync-conflict-20240102-130405-ABCDEFG.trv"
        << "My old.vault.trv" << true;
    QTest::newRow("sync-conflict of a copy")
        << "Vault.sync-conflict-1.sync-conflict-2.trv" << trv << true;
    QTest::newRow("sync-conflict, hidden vault") << ".vault.sync-conflict-1.trv"
                                                 << ".vault.trv" << true;
    QTest::newRow("sync-conflict, vault without extension") << "Vault.sync-conflict-1"
                                                            << "Vault" << true;
    QTest::newRow("sync-conflict, nothing after the dash")
        << "Vault.sync-conflict-.trv" << trv << false;
    QTest::newRow("sync-conflict, other extension") << "Vault.sync-conflict-1.trvx" << trv << false;
    QTest::newRow("sync-conflict, legacy copy of a strong vault")
        << "Vault.sync-conflict-1.trv" << trvx << false;
    QTest::newRow("sync-conflict, extension in capitals")
        << "Vault.sync-conflict-1.TRV" << trv << false;
    QTest::newRow("sync-conflict, something after the extension")
        << "Vault.sync-conflict-1.trv.tmp" << trv << false;
    QTest::newRow("sync-conflict, another vault") << "Other.sync-conflict-1.trv" << trv << false;
    QTest::newRow("sync-conflict, longer name") << "MyVault.sync-conflict-1.trv" << trv << false;
    QTest::newRow("sync-conflict, name in other case")
        << "vault.sync-conflict-1.trv" << trv << false;
    QTest::newRow("sync-conflict, misspelt") << "Vault.syncconflict-1.trv" << trv << false;
    QTest::newRow("sync-conflict, no dot before") << "Vault-sync-conflict-1.trv" << trv << false;

    // Another: NAME (conflicted copy *).EXT and NAME (*'s conflicted copy *).EXT
    QTest::newRow("conflicted copy") << "Vault (conflicted copy 2024-01-02).trv" << trv << true;
    QTest::newRow("conflicted copy, strong format")
        << "Vault (conflicted copy 2024-01-02).trvx" << trvx << true;
    QTest::newRow("someone's conflicted copy")
        << "Vault (Ann's conflicted copy 2024-01-02).trv" << trv << true;
    QTest::newRow("someone's conflicted copy, typographic apostrophe")
        << QStringLiteral("Vault (Ann\u2019s conflicted copy 2024-01-02).trv") << trv << true;
    QTest::newRow("someone's conflicted copy, name with spaces")
        << "My Vault (Ann Lee's laptop's conflicted copy 2024-01-02).trv"
        << "My Vault.trv" << true;
    QTest::newRow("conflicted copy, vault without extension")
        << "Vault (conflicted copy 2024-01-02)"
        << "Vault" << true;
    QTest::newRow("conflicted copy, other extension")
        << "Vault (conflicted copy 2024-01-02).trvx" << trv << false;
    QTest::newRow("conflicted copy, nothing in it")
        << "Vault (conflicted copy ).trv" << trv << false;
    QTest::newRow("conflicted copy, no date") << "Vault (conflicted copy).trv" << trv << false;
    QTest::newRow("conflicted copy, nobody's")
        << "Vault ('s conflicted copy 2024).trv" << trv << false;
    QTest::newRow("conflicted copy, no apostrophe")
        << "Vault (Ann conflicted copy 2024).trv" << trv << false;
    QTest::newRow("conflicted copy, no space") << "Vault(conflicted copy 2024).trv" << trv << false;
    QTest::newRow("conflicted copy, unclosed") << "Vault (conflicted copy 2024.trv" << trv << false;
    QTest::newRow("conflicted copy, another vault")
        << "Other (conflicted copy 2024).trv" << trv << false;
    QTest::newRow("conflicted copy, text after")
        << "Vault (conflicted copy 2024).trv.partial" << trv << false;
    QTest::newRow("a plain copy") << "Vault (copy 2024).trv" << trv << false;
    QTest::newRow("a numbered name") << "Vault (2).trv" << trv << false;
    QTest::newRow("the vault itself") << "Vault.trv" << trv << false;
    QTest::newRow("a vault named like a copy is not its own copy")
        << "Vault (conflicted copy 1).trv"
        << "Vault (conflicted copy 1).trv" << false;
    QTest::newRow("empty vault name") << "Vault.sync-conflict-1.trv"
                                      << "" << false;
}

void TestConflictCopies::names()
{
    QFETCH(QString, file);
    QFETCH(QString, vault);
    QFETCH(bool, copy);
    QCOMPARE(isConflictCopyName(file, vault), copy);
}

void TestConflictCopies::findsRegularFilesBesideTheVault()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto touch = [&](const QString& name) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    touch(QStringLiteral("Vault.trv"));
    touch(QStringLiteral("Vault.sync-conflict-20240102-130405-ABCDEFG.trv"));
    touch(QStringLiteral("Vault (conflicted copy 2024-01-02).trv"));
    touch(QStringLiteral("Vault (Ann's conflicted copy 2024-01-02).trv"));
    touch(QStringLiteral(".Vault.sync-conflict-1.trv"));             // another (hidden) vault's
    touch(QStringLiteral("Vault.sync-conflict-1.trvx"));             // the strong vault's
    touch(QStringLiteral("Other (conflicted copy 2024-01-02).trv")); // another vault's
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Vault.sync-conflict-2.trv")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Vault.trv")),
                        dir.filePath(QStringLiteral("Vault.sync-conflict-3.trv"))));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Vault.sync-conflict-4.trv"))),
                      0600),
             0);

    const QStringList expected{
        dir.filePath(QStringLiteral("Vault (Ann's conflicted copy 2024-01-02).trv")),
        dir.filePath(QStringLiteral("Vault (conflicted copy 2024-01-02).trv")),
        dir.filePath(QStringLiteral("Vault.sync-conflict-20240102-130405-ABCDEFG.trv")),
    };
    QCOMPARE(findConflictCopies(dir.filePath(QStringLiteral("Vault.trv"))), expected);
    // A relative path finds the same absolute ones.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QStringList relative = findConflictCopies(QStringLiteral("Vault.trv"));
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(relative.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(QFileInfo(relative[i]).canonicalFilePath(),
                 QFileInfo(expected[i]).canonicalFilePath());
    // The strong vault beside it has its own.
    QCOMPARE(findConflictCopies(dir.filePath(QStringLiteral("Vault.trvx"))),
             QStringList{dir.filePath(QStringLiteral("Vault.sync-conflict-1.trvx"))});
}

void TestConflictCopies::missingFolderFindsNothing()
{
    QTemporaryDir dir;
    QVERIFY(findConflictCopies(dir.filePath(QStringLiteral("gone/Vault.trv"))).isEmpty());
    QVERIFY(findConflictCopies(QString()).isEmpty());
}

QTEST_GUILESS_MAIN(TestConflictCopies)
#include "tst_conflictcopies.moc"
