// File › Import: each recognised export goes into the open vault under the selected folder,
// marks it modified, selects what came in and tells how much; a file that is not understood
// is named by its header and changes nothing.
#include "GuiFixture.h"
#include "commands/ImportCommands.h"
#include "tree/ShownDepth.h"

#include <QMenu>
#include <QTemporaryDir>

class TestImportCommand : public QObject
{
    Q_OBJECT
private slots:
    void samplesGoIntoTheOpenVault_data();
    void samplesGoIntoTheOpenVault();
    void intoTheSelectedEntrysFolder();
    void notUnderstoodChangesNothing_data();
    void notUnderstoodChangesNothing();
    void deeperThanTheWindowShowsImportsNothing();
    void menuAsksForACsvFile();
    void cancelledChoiceImportsNothing();
};

static QString sample(const QString& name)
{
    // TROVIX_IMPORT_DATA must expand to a string literal, because it is joined to "/" at compile
    // time inside QStringLiteral.
    return QStringLiteral(TROVIX_IMPORT_DATA "/") + name;
}

void TestImportCommand::samplesGoIntoTheOpenVault_data()
{
    // entries and folders are the nodes each sample should add. source is the export name the
    // message must show; both Chrome samples report "Chrome".
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("folders");
    QTest::addColumn<QString>("source");
    QTest::newRow("Trovix") << "trovix.csv" << 4 << 2 << "Trovix";
    QTest::newRow("KeePassXC") << "keepassxc.csv" << 3 << 2 << "KeePassXC";
    QTest::newRow("Bitwarden") << "bitwarden.csv" << 3 << 1 << "Bitwarden";
    QTest::newRow("Chrome") << "chrome.csv" << 2 << 0 << "Chrome";
    QTest::newRow("Chrome, older") << "chrome-old.csv" << 1 << 0 << "Chrome";
    QTest::newRow("Firefox") << "firefox.csv" << 3 << 0 << "Firefox";
}

void TestImportCommand::samplesGoIntoTheOpenVault()
{
    QFETCH(QString, file);
    QFETCH(int, entries);
    QFETCH(int, folders);
    QFETCH(QString, source);
    GuiFixture f;
    // Kept sits outside Box, so the test can check that the import adds to the vault and does not
    // replace it.
    f.build({"Kept", "Box/"});
    f.select("Box");
    // Example for the Trovix row: 3 nodes before, plus 4 entries and 2 folders, expects 9
    // afterwards.
    const int before = f.tree.count();

    f.frame->controllers().imports.importFile(sample(file));

    QCOMPARE(f.tree.count(), before + entries + folders);
    QVERIFY(f.doc->vault().isModified());
    // The first item made, directly in the folder imported into, is selected and shown.
    TreeNode* selected = f.tree.caret();
    QVERIFY(selected);
    QCOMPARE(selected->parent(), f.node("Box"));
    QVERIFY(f.view->isExpanded(f.tree.indexOf(f.node("Box"))));
    QVERIFY(f.node("Kept"));
    const QStringList messages = f.prompt.texts(QStringLiteral("message"));
    QCOMPARE(messages.size(), 1);
    // Only the start of the message is fixed. Any text after "export" is not checked.
    QVERIFY2(messages[0].startsWith(QStringLiteral("Imported entries: %1\nFolders made: %2\nFrom: "
                                                   "%3 export")
                                        .arg(entries)
                                        .arg(folders)
                                        .arg(source)),
             qPrintable(messages[0]));
}

void TestImportCommand::intoTheSelectedEntrysFolder()
{
    GuiFixture f;
    f.build({"Box/", "Box/Entry"});
    f.select("Box/Entry");
    f.frame->controllers().imports.importFile(sample(QStringLiteral("chrome.csv")));
    // Box held only Entry; chrome.csv adds 2 entries and no folders, so Box ends with 3 children.
    QCOMPARE(f.node("Box")->childCount(), 3);
    QCOMPARE(f.tree.caret()->parent(), f.node("Box"));
}

void TestImportCommand::notUnderstoodChangesNothing_data()
{
    QTest::addColumn<QByteArray>("data");
    // The text the failure message must contain, which for the unknown header is the header line
    // itself.
    QTest::addColumn<QString>("named"); // what the message must name
    QTest::newRow("unknown header") << QByteArray("colour,shape\nred,round\n") << "colour,shape";
    QTest::newRow("empty") << QByteArray() << "empty";
    // The length is passed explicitly because the data begins with a zero byte, which would
    // otherwise end the array at once.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02garbage\xff\xfe", 12) << "";
}

void TestImportCommand::notUnderstoodChangesNothing()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    GuiFixture f;
    f.build({"Kept"});
    f.select("Kept");

    f.frame->controllers().imports.importFile(path);

    // Still the 2 nodes the fixture counts after building Kept, so nothing was added, even partly.
    QCOMPARE(f.tree.count(), 2);
    QVERIFY(!f.doc->vault().isModified());
    // The selection is left on Kept when nothing is imported.
    QCOMPARE(f.tree.caret(), f.node("Kept"));
    const QStringList messages = f.prompt.texts(QStringLiteral("message"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("Nothing was imported.")),
             qPrintable(messages[0]));
    QVERIFY2(messages[0].contains(named), qPrintable(messages[0]));
}

// Groups nest folders; a hostile export could nest them beyond what the tree view can lay out.
void TestImportCommand::deeperThanTheWindowShowsImportsNothing()
{
    // Builds a Group value of Root followed by 1000 nested "/g" levels.
    QByteArray group = "Root";
    for (int i = 0; i < 1000; ++i)
        group += "/g";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A header row, then one entry whose Group column carries the deep path.
    file.write("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\","
               "\"Icon\",\"Last Modified\",\"Created\"\n\"" +
               group + "\",\"Deep\",\"u\",\"p\",\"\",\"\",\"\",\"0\",\"\",\"\"\n");
    file.close();
    GuiFixture f;
    f.frame->controllers().imports.importFile(path);
    // The bare fixture counts 1, so no folder from the deep path was kept.
    QCOMPARE(f.tree.count(), 1);
    QVERIFY(!f.doc->vault().isModified());
    // The too-deep text is the only message; it replaces the usual "Nothing was imported." report.
    QCOMPARE(f.prompt.texts(QStringLiteral("message")), QStringList{ShownDepth::tooDeepToAdd()});
}

void TestImportCommand::menuAsksForACsvFile()
{
    GuiFixture f;
    // Queued answer for the file chooser that the menu action opens.
    f.prompt.files << sample(QStringLiteral("firefox.csv"));
    QAction* import = f.frame->findChild<QAction*>(QStringLiteral("actionImport"));
    QVERIFY(import);
    // In the File menu, after Save As.
    const QList<QAction*> file = f.frame->findChild<QMenu*>(QStringLiteral("menuFile"))->actions();
    QVERIFY(file.indexOf(import) >
            file.indexOf(f.frame->findChild<QAction*>(QStringLiteral("actionSaveAs"))));
    import->trigger();
    const QStringList asked = f.prompt.texts(QStringLiteral("chooseFile"));
    QCOMPARE(asked.size(), 1);
    // The chooser's filter arrives as newline-separated entries, and one of them must be the CSV
    // filter.
    QVERIFY(asked[0].split(QLatin1Char('\n')).contains(QStringLiteral("CSV files (*.csv)")));
    // firefox.csv brings 3 entries and no folders onto the bare fixture's count of 1.
    QCOMPARE(f.tree.count(), 4);
}

void TestImportCommand::cancelledChoiceImportsNothing()
{
    GuiFixture f;
    f.frame->controllers().imports.OnImport();
    // No file was queued, so the chooser counts as cancelled and as one unanswered prompt.
    QCOMPARE(f.prompt.unanswered, 1); // the file dialog, cancelled
    QCOMPARE(f.tree.count(), 1);
    QVERIFY(f.prompt.texts(QStringLiteral("message")).isEmpty());
    QVERIFY(!f.doc->vault().isModified());
}

QTEST_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
