// The command controllers on their own: a document, the scripted prompt and a stand-in for
// the tree view, no window.
#include "FakeClipboard.h"
#include "ScriptedPrompt.h"
#include "app/CTrovixDoc.h"
#include "app/VaultSession.h"
#include "commands/ClipboardCommands.h"
#include "commands/EditCommands.h"
#include "commands/FieldCommands.h"
#include "commands/TreeViewPort.h"
#include "storage/StrongFormat.h"
#include "tree/TreeCtrl.h"
#include "vault/VaultSave.h"

#include <QFile>
#include <QTemporaryDir>

#include <QModelIndex>
#include <QTest>

namespace {

// Records what the controllers ask of the view.
struct RecordingPort : TreeViewPort
{
    QStringList asked;
    void scrollToItem(const QModelIndex&) override { asked << QStringLiteral("scroll"); }
    void startLabelEdit(const QModelIndex&) override { asked << QStringLiteral("edit"); }
    void focusTree() override { asked << QStringLiteral("focus"); }
    void minimizeWindow() override { asked << QStringLiteral("minimize"); }
};

} // namespace

class TestControllers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { doc.reset(); }

    void addAsksTheViewToEditTheLabel();
    void masterPasswordMarksOnlyAChange_data();
    void masterPasswordMarksOnlyAChange();
    void cutKeepsTheEntryWhenTheClipboardFails();
    void copyMinimizesThroughTheView();
    void strongVaultOpensAndSavesStrong();

private:
    std::unique_ptr<CTrovixDoc> doc;
    ScriptedPrompt prompt;
    RecordingPort port;
    FakeClipboard clipboard;
};

void TestControllers::init()
{
    doc = std::make_unique<CTrovixDoc>(QString());
    doc->settings().clearClipboard = false;
    clipboard.failOpen = false;
    doc->desktop.setClipboard(&clipboard);
    prompt.clear();
    port.asked.clear();
}

void TestControllers::addAsksTheViewToEditTheLabel()
{
    EditCommands edit(*doc, prompt, port);
    edit.OnAddFolder();
    TreeCtrl& tree = doc->vault().tree();
    QCOMPARE(tree.root()->childCount(), 1);
    QCOMPARE(tree.caret()->label(), QStringLiteral("New Folder"));
    QVERIFY(doc->vault().isModified());
    QCOMPARE(port.asked, (QStringList{"scroll", "edit"}));

    // The typed label goes in when the edit ends.
    port.asked.clear();
    edit.OnEndLabelEdit(QPersistentModelIndex(tree.indexOf(tree.caret())), QStringLiteral("Mail"));
    QCOMPARE(tree.root()->child(0)->label(), QStringLiteral("Mail"));
    QCOMPARE(port.asked, (QStringList{"focus", "scroll"}));
}

void TestControllers::masterPasswordMarksOnlyAChange_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("modified");
    QTest::newRow("changed") << true << "new"
                             << "new" << true;
    QTest::newRow("the same again") << true << "old"
                                    << "old" << false;
    QTest::newRow("cancelled") << false << "new"
                               << "old" << false;
}

void TestControllers::masterPasswordMarksOnlyAChange()
{
    QFETCH(bool, ok);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, modified);
    doc->vault().setMasterPassword(QStringLiteral("old"));
    prompt.dialogResults << ok;
    prompt.passwords << typed;
    EditCommands(*doc, prompt, port).OnMasterPassword();
    QCOMPARE(doc->vault().masterPassword(), after);
    QCOMPARE(doc->vault().isModified(), modified);
}

void TestControllers::cutKeepsTheEntryWhenTheClipboardFails()
{
    TreeCtrl& tree = doc->vault().tree();
    TreeNode* entry =
        tree.insertItem(tree.root(), std::make_unique<PasswordItem>(QStringLiteral("Bank")));
    tree.selectItem(entry);
    clipboard.failOpen = true;
    EditCommands edit(*doc, prompt, port);
    ClipboardCommands(*doc, prompt, port, edit).OnEditCut();
    QCOMPARE(tree.root()->childCount(), 1);
    QCOMPARE(prompt.texts(QStringLiteral("message")).size(), 1);
}

void TestControllers::copyMinimizesThroughTheView()
{
    TreeCtrl& tree = doc->vault().tree();
    auto record = std::make_unique<PasswordItem>(QStringLiteral("Bank"));
    record->login = QStringLiteral("jdoe");
    tree.selectItem(tree.insertItem(tree.root(), std::move(record)));
    doc->settings().minimizeAfterCopy = true;
    FieldCommands(*doc, prompt, port).OnCopyLogin();
    QCOMPARE(clipboard.content.value_or(QString()), QStringLiteral("jdoe"));
    QCOMPARE(port.asked, QStringList{"minimize"});
}

void TestControllers::strongVaultOpensAndSavesStrong()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strong.trv"));
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    root->appendChild(std::make_unique<PasswordItem>(QStringLiteral("Bank"), 0));
    SaveSpec spec;
    spec.format = VaultFormat::Strong;
    spec.masterPassword = QStringLiteral("right");
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    QVERIFY(saveVaultTree(root.get(), path, spec, prompt));

    VaultSession files(doc->vault(), prompt);
    int slowRuns = 0;
    files.setSlowWorkRunner([&](const SlowWork& work) {
        ++slowRuns;
        work();
    });
    // A wrong password is told in the strong format's words and asked again.
    prompt.files << path;
    prompt.dialogResults << true << true;
    prompt.passwords << QStringLiteral("wrong") << QStringLiteral("right");
    files.OnFileOpen();
    QCOMPARE(prompt.texts(QStringLiteral("message")),
             QStringList{StrongFormat::Messages::kWrongOrDamaged});
    QCOMPARE(prompt.texts(QStringLiteral("openPasswordDialog")), (QStringList{path, path}));
    QCOMPARE(doc->vault().format(), VaultFormat::Strong);
    QCOMPARE(doc->vault().tree().count(), 2);
    QCOMPARE(slowRuns, 2);

    // Saved in the format it came in.
    doc->vault().setModified(true);
    QVERIFY(files.OnFileSave());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(StrongFormat::isStrong(file.read(StrongFormat::kMagicSize)));
    QVERIFY(!doc->vault().isModified());
}

QTEST_MAIN(TestControllers)
#include "tst_controllers.moc"
