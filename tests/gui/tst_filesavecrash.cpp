// Killing the program in the middle of the window's Save never costs the vault: it always
// opens afterwards, whole, as the version before or the version being saved.
#include "GuiFixture.h"
#include "app/Commands.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

class TestFileSaveCrash : public QObject
{
    Q_OBJECT
private slots:
    void killedSavesLeaveAVaultThatOpens();
};

void TestFileSaveCrash::killedSavesLeaveAVaultThatOpens()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vault.trv"));
    constexpr int kEntries = 20000;
    QRandomGenerator random(4242);
    for (int round = 0; round < 8; ++round) {
        QProcess saver;
        saver.start(QStringLiteral(FILESAVE_HELPER), {path, QString::number(kEntries)});
        QVERIFY(saver.waitForStarted());
        // At least one whole save, then a kill at a random moment of a later one.
        QVERIFY(saver.waitForReadyRead(30000));
        QVERIFY(saver.readAllStandardOutput().contains("saved"));
        QTest::qWait(int(random.bounded(1, 150)));
        saver.kill();
        QVERIFY(saver.waitForFinished());

        GuiFixture f;
        f.prompt.files << path;
        f.prompt.dialogResults << true;
        f.prompt.passwords << QStringLiteral("pw");
        f.frame->commands()->action(ID_FILE_OPEN)->trigger();
        const QString context = QStringLiteral("round %1").arg(round);
        QVERIFY2(f.prompt.texts(QStringLiteral("message")).isEmpty(), qPrintable(context));
        QCOMPARE(f.doc->vault().path(), path);
        QCOMPARE(f.tree.count(), kEntries + 1);
        const QString comment = f.tree.root()->record()->comment;
        QVERIFY2(comment == QLatin1String("version 0") || comment == QLatin1String("version 1"),
                 qPrintable(context + ": " + comment));
    }
}

QTEST_MAIN(TestFileSaveCrash)
#include "tst_filesavecrash.moc"
