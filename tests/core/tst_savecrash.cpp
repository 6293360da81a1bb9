#include "storage/VaultFile.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Killing the program in the middle of a save never leaves a vault that cannot be opened:
// it is always the old or the new version, whole.
class TestSaveCrash : public QObject
{
    Q_OBJECT
private slots:
    void killedSavesLeaveAWholeVault();
};

void TestSaveCrash::killedSavesLeaveAWholeVault()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vault.trv"));
    const QString helper = QStringLiteral(SAVECRASH_HELPER);
    QRandomGenerator random(20261212);
    for (int round = 0; round < 12; ++round) {
        QProcess saver;
        saver.start(helper, {path, QStringLiteral("20000")});
        QVERIFY(saver.waitForStarted());
        // Wait for at least one whole save, then kill at a random moment of a later one.
        QVERIFY(saver.waitForReadyRead(30000));
        QVERIFY(saver.readAllStandardOutput().contains("saved"));
        QTest::qWait(int(random.bounded(1, 120)));
        saver.kill();
        QVERIFY(saver.waitForFinished());

        SilentMessageSink sink;
        auto loaded = VaultFile::load(path, QStringLiteral("pw"), sink);
        QVERIFY2(loaded.ok(), qPrintable(QStringLiteral("round %1").arg(round)));
        const QString comment = loaded.root->record()->comment;
        QVERIFY(comment == QLatin1String("version 0") || comment == QLatin1String("version 1"));
        QCOMPARE(loaded.root->childCount(), 20000);
    }
}

QTEST_GUILESS_MAIN(TestSaveCrash)
#include "tst_savecrash.moc"
