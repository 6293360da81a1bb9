// New, Open, Save, Save As and closing on the real window with scripted prompts: the vault
// state each leaves, every failure of opening, the save-changes question, read-only and
// failing targets, the held file, and the bytes a save writes.
#include "FakeClipboard.h"
#include "FileSizeLimit.h"
#include "FileTestUtil.h"
#include "GuiFixture.h"
#include "app/Commands.h"
#include "app/VaultSession.h"
#include "core/VaultTestUtil.h"
#include "storage/VaultCipher.h"
#include "storage/VaultTimeText.h"
#include "tree/ShownDepth.h"
#include "tree/TreeHelpers.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

using Answer = Prompt::Answer;

namespace {

// Lists the kind of each prompt call in the order the calls were made, for comparing whole dialog
// sequences.
QStringList kinds(const ScriptedPrompt& prompt)
{
    QStringList out;
    for (const ScriptedPrompt::Call& call : prompt.calls)
        out << call.kind;
    return out;
}

// The entry names a vault file holds directly under its root, or "unreadable".
QStringList namesIn(const QString& path, const QString& password = {})
{
    // A quiet sink keeps load failures from surfacing, and any failure gives the single name
    // "unreadable" so the comparison shows it.
    SilentMessageSink quiet;
    const auto loaded =
        VaultFile::load(path, password.isEmpty() ? VaultCipher::kDefaultPassword : password, quiet);
    if (!loaded.ok())
        return {QStringLiteral("unreadable")};
    QStringList out;
    // Only the root's direct children are listed; deeper items are not read.
    for (int i = 0; i < loaded.root->childCount(); ++i)
        out << loaded.root->child(i)->label();
    return out;
}

// No write bit for anyone, used to make saving to a file fail.
const QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void save_data();
    void save();
    void openGoldenVaults_data();
    void openGoldenVaults();
    void newVaultSavesTheGoldenBytes();
    void failedOpen_data();
    void failedOpen();
    void wrongPasswordAsksAgainUntilRight();
    void deepestVaultTheWindowShows();
    void saveChangesQuestion_data();
    void saveChangesQuestion();
    void readOnlyTargetThenSaveAs();
    void failedWriteKeepsOldFileAndChanges_data();
    void failedWriteKeepsOldFileAndChanges();
    void heldFileFollowsTheVault();

private:
    // Resolves a name inside the per-test temporary folder.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    void trigger(CommandId id) { f->frame->commands()->action(id)->trigger(); }
    // Open as the user does it: the file dialog, then the password when the vault has one.
    bool openThroughTheWindow(const QString& file, const QString& password = {});

    // Created in init() before the fixture and reset in cleanup() after it, so the vault files
    // outlive the window that holds them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<GuiFixture> f;
};

void TestFileCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    f = std::make_unique<GuiFixture>();
}

void TestFileCommands::cleanup()
{
    QCOMPARE(f->prompt.unanswered, 0);
    f.reset();
    m_dir.reset();
}

// Queues the file for the open dialog, and an accepted password dialog with the password when
// there is one, then triggers Open. No answer is queued for a save-changes question, so callers
// open while nothing is unsaved. Success is judged by the vault's path becoming the file, and the
// prompt record is cleared so later checks see only later calls.
bool TestFileCommands::openThroughTheWindow(const QString& file, const QString& password)
{
    f->prompt.files << file;
    if (!password.isEmpty()) {
        f->prompt.dialogResults << true;
        f->prompt.passwords << password;
    }
    trigger(ID_FILE_OPEN);
    const bool opened = f->doc->vault().path() == file;
    f->prompt.clear();
    return opened;
}

void TestFileCommands::save_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("hasPath");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QList<bool>>("dialogs");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("password"); // what the written file opens with
    // The master password dialog comes before the file dialog.
    const QStringList both{"masterPasswordDialog", "saveFileDialog"};
    const QStringList fileOnly{"saveFileDialog"};
    // Accepting with both fields empty writes the file with the default password, so header flag
    // 0, and the master password stays empty.
    QTest::newRow("new vault, two empty fields")
        << false << false << "" << QList<bool>{true} << QStringList{""} << both << true << "";
    QTest::newRow("new vault, password typed")
        << false << false << "" << QList<bool>{true} << QStringList{"pw"} << both << true << "pw";
    QTest::newRow("new vault that has a master password")
        << false << false << "pw" << QList<bool>{} << QStringList{} << fileOnly << true << "pw";
    // Cancelling the password dialog ends the save before the file dialog is shown.
    QTest::newRow("master password dialog cancelled")
        << false << false << "" << QList<bool>{false} << QStringList{}
        << QStringList{"masterPasswordDialog"} << false << "";
    QTest::newRow("file dialog cancelled")
        << false << false << "" << QList<bool>{true} << QStringList{} << both << false << "";
    // A vault with a path is written back to that path with no prompt at all.
    QTest::newRow("vault with a path and no password never asks")
        << false << true << "" << QList<bool>{} << QStringList{} << QStringList{} << true << "";
    QTest::newRow("vault with a path and a password")
        << false << true << "pw" << QList<bool>{} << QStringList{} << QStringList{} << true << "pw";
    QTest::newRow("save as keeps the master password")
        << true << true << "pw" << QList<bool>{} << QStringList{} << fileOnly << true << "pw";
    // Save As on a vault with no master password asks for one, and the new file opens with "new".
    QTest::newRow("save as without a master password asks for one")
        << true << true << "" << QList<bool>{true} << QStringList{"new"} << both << true << "new";
}

void TestFileCommands::save()
{
    QFETCH(bool, saveAs);
    QFETCH(bool, hasPath);
    QFETCH(QString, master);
    QFETCH(QList<bool>, dialogs);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, asked);
    QFETCH(bool, saved);
    QFETCH(QString, password);
    const QString old = path(QStringLiteral("old.trv"));
    const QString fresh = path(QStringLiteral("fresh.trv"));
    // The existing file holds "before", so the saved file can be checked for both old and new
    // entries.
    if (hasPath) {
        QVERIFY(writeVault(old, {QStringLiteral("before")}, master));
        QVERIFY(openThroughTheWindow(old, master));
    }
    // Applied after opening, so the row's master password holds whether or not the vault came from
    // a file.
    f->doc->vault().setMasterPassword(master);
    f->build({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    // Marked modified so the save has unsaved changes to write.
    f->doc->vault().setModified(true);
    f->prompt.dialogResults = dialogs;
    f->prompt.passwords = typed;
    // A cancelled file dialog answers with no file.
    f->prompt.files << (asked.contains(QStringLiteral("saveFileDialog")) && saved ? fresh
                                                                                  : QString());

    VaultSession& session = f->frame->controllers().files;
    // The controller is called directly because its bool result is needed, and trigger() discards
    // it.
    QCOMPARE(saveAs ? session.OnFileSaveAs() : session.OnFileSave(), saved);
    QCOMPARE(kinds(f->prompt), asked);
    QVERIFY(f->prompt.texts(QStringLiteral("message")).isEmpty());
    // The new file is the target whenever a file dialog was shown, the opened file otherwise.
    const QString target = asked.contains(QStringLiteral("saveFileDialog")) ? fresh : old;
    if (saved) {
        // Header flag 1 marks a file with a master password, 0 one with the default password.
        QCOMPARE(headerFlag(target), password.isEmpty() ? 0 : 1);
        // Read back in the order the vault shows: by name, case-sensitive.
        const QStringList names =
            hasPath ? QStringList{"Alpha", "Beta", "before"} : QStringList{"Alpha", "Beta"};
        QCOMPARE(namesIn(target, password), names);
        QCOMPARE(f->doc->vault().path(), target);
        QCOMPARE(f->doc->vault().masterPassword(), password);
        QVERIFY(!f->doc->vault().isModified());
        QVERIFY(!f->frame->isWindowModified());
        // The title is the file name, the "[*]" placeholder for the modified mark, an em dash and
        // the program name.
        QCOMPARE(f->frame->windowTitle(), QFileInfo(target).fileName() + "[*] \u2014 Trovix");
    } else {
        QVERIFY(!QFile::exists(fresh));
        QVERIFY(f->doc->vault().isModified());
        QCOMPARE(f->doc->vault().path(), hasPath ? old : QString());
    }
}

void TestFileCommands::openGoldenVaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("master password") << "sample";
    QTest::newRow("built-in default password") << "sample-default";
    QTest::newRow("root only") << "root-only";
}

void TestFileCommands::openGoldenVaults()
{
    QFETCH(QString, name);
    // The fixture JSON holds the master password, empty for the default one, and the tree the
    // vault must show.
    const QJsonObject fixture = readFixtureJson(name + ".json");
    const QString password = fixture[QStringLiteral("password")].toString();
    const QString vault = path(name + ".trv");
    QVERIFY(QFile::copy(fixturePath(name + ".trv"), vault));
    // Read and write for the owner, so the later saves can write the copy whatever permissions the
    // fixture file had.
    QVERIFY(QFile::setPermissions(vault, QFile::ReadOwner | QFile::WriteOwner));
    // The current vault is marked modified so the save-changes question is asked, and No discards
    // its changes.
    f->doc->vault().setModified(true);
    f->prompt.answers << Answer::No;
    f->prompt.files << vault;
    if (!password.isEmpty()) {
        f->prompt.dialogResults << true;
        f->prompt.passwords << password;
    }
    trigger(ID_FILE_OPEN);

    // A vault without a master password opens without asking for one.
    QStringList asked{"question", "openFileDialog"};
    if (!password.isEmpty())
        asked << "openPasswordDialog";
    QCOMPARE(kinds(f->prompt), asked);
    if (!password.isEmpty())
        QCOMPARE(f->prompt.calls.last().text, vault); // the prompt names the file
    QVERIFY(f->prompt.texts(QStringLiteral("message")).isEmpty());
    QCOMPARE(jsonText(treeToJson(f->tree.root())),
             jsonText(fixture[QStringLiteral("tree")].toObject()));
    QCOMPARE(f->doc->vault().path(), vault);
    QCOMPARE(f->doc->vault().masterPassword(), password);
    QVERIFY(!f->doc->vault().isModified());
    QCOMPARE(f->frame->windowTitle(), name + ".trv[*] \u2014 Trovix");
    QVERIFY(!f->frame->isWindowModified());
    // After opening, the caret is on the root and the root is expanded.
    QCOMPARE(f->tree.caret(), f->tree.root());
    QVERIFY(f->view->isExpanded(f->tree.indexOf(f->tree.root())));

    // Saved again with the password it came with, without a prompt; it reads back as the
    // golden tree, and a second save writes the very same bytes.
    f->prompt.clear();
    trigger(ID_FILE_SAVE);
    QVERIFY(f->prompt.calls.isEmpty());
    QCOMPARE(headerFlag(vault), password.isEmpty() ? 0 : 1);
    SilentMessageSink quiet;
    // An empty fixture password means the default one is used to read the file back.
    const auto reread = VaultFile::load(
        vault, password.isEmpty() ? QString(VaultCipher::kDefaultPassword) : password, quiet);
    QVERIFY(reread.ok());
    QCOMPARE(jsonText(treeToJson(reread.root.get())),
             jsonText(fixture[QStringLiteral("tree")].toObject()));
    // The bytes of the first save are kept so a second save can be compared against them.
    const QByteArray first = fileBytes(vault);
    trigger(ID_FILE_SAVE);
    QCOMPARE(fileBytes(vault), first);
}

void TestFileCommands::newVaultSavesTheGoldenBytes()
{
    f->build({QStringLiteral("dropped")});
    trigger(ID_FILE_NEW);
    // New drops "dropped" and leaves just the root.
    QCOMPARE(f->tree.count(), 1);
    // Pinning the root's modified time makes the written bytes match the fixture; the current time
    // would otherwise end up in the file.
    f->tree.root()->record()->modified = ParseVaultTime(u"2007/3/5 9:7:2");
    f->prompt.dialogResults << true; // two empty fields: the built-in default password
    f->prompt.files << path(QStringLiteral("root.trv"));
    trigger(ID_FILE_SAVE);
    // Byte-for-byte equal to the golden root-only file.
    QCOMPARE(fileBytes(path(QStringLiteral("root.trv"))),
             fileBytes(fixturePath(QStringLiteral("root-only.trv"))));
}

void TestFileCommands::failedOpen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<bool>>("dialogs");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("messages"); // "too deep": the message naming the file
    QTest::addColumn<bool>("held");            // the current vault is held again afterwards
    const QList<bool> none;
    const QStringList nothing;
    const QString wrong = QStringLiteral("Wrong password!");
    // Format and read failures keep the hold on the current file, so held is true for them.
    QTest::newRow("not a vault") << "junk" << none << nothing
                                 << QStringList{"Incorrect file format."} << true;
    QTest::newRow("missing file") << "missing" << none << nothing << QStringList{"Cannot load file"}
                                  << true;
    // A named pipe is not read as a vault, so the open reports a load failure.
    QTest::newRow("a pipe is not read")
        << "pipe" << none << nothing << QStringList{"Cannot load file"} << true;
    QTest::newRow("a folder is not read")
        << "folder" << none << nothing << QStringList{"Cannot load file"} << true;
    // Every row that reaches a password prompt ends with no file held.
    QTest::newRow("password prompt cancelled")
        << "protected" << QList<bool>{false} << nothing << nothing << false;
    QTest::newRow("wrong password, then Cancel")
        << "protected" << QList<bool>{true, false} << QStringList{"nope"} << QStringList{wrong}
        << false;
    QTest::newRow("no password typed, then Cancel")
        << "protected" << QList<bool>{true, false} << QStringList{""} << QStringList{wrong}
        << false;
    // Each wrong password gives one message and asks again, until Cancel ends the open.
    QTest::newRow("three wrong passwords, then Cancel")
        << "protected" << QList<bool>{true, true, true, false} << QStringList{"a", "b", "c"}
        << QStringList{wrong, wrong, wrong} << false;
    // Fifty entries, then the file is cut to half its size, so the header still reads but the body
    // does not.
    QTest::newRow("damaged after a good header")
        << "damaged" << none << nothing << QStringList{"Incorrect file format."} << true;
    // A chain far deeper than the window shows gives the "too deep" message.
    QTest::newRow("100,000 nested folders")
        << "deep" << none << nothing << QStringList{"too deep"} << true;
}

void TestFileCommands::failedOpen()
{
    QFETCH(QString, file);
    QFETCH(QList<bool>, dialogs);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, messages);
    QFETCH(bool, held);
    const QString current = path(QStringLiteral("current.trv"));
    QVERIFY(writeVault(current, {QStringLiteral("Mine")}, QStringLiteral("old-pw")));
    // The current vault is opened with its own password, so the final checks can prove it is still
    // in use.
    QVERIFY(openThroughTheWindow(current, QStringLiteral("old-pw")));
    // With a change not saved, which the user chose not to save before opening.
    f->tree.insertItem(f->tree.root(), std::make_unique<PasswordItem>(QStringLiteral("Added")));
    f->doc->vault().setModified(true);
    // Kept so the title after the failed open can be compared with it.
    const QString title = f->frame->windowTitle();

    const QString other = path(file + ".trv");
    if (file == QLatin1String("junk"))
        QVERIFY(writeBytes(other, "not a vault at all"));
    else if (file == QLatin1String("pipe"))
        QCOMPARE(mkfifo(QFile::encodeName(other).constData(), 0600), 0);
    else if (file == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(other));
    else if (file == QLatin1String("protected"))
        QVERIFY(writeVault(other, {QStringLiteral("Theirs")}, QStringLiteral("their-pw")));
    else if (file == QLatin1String("damaged")) {
        QStringList many;
        for (int i = 0; i < 50; ++i)
            many << QStringLiteral("Entry %1").arg(i);
        QVERIFY(writeVault(other, many));
        QVERIFY(QFile::resize(other, QFileInfo(other).size() / 2));
    } else if (file == QLatin1String("deep")) {
        QVERIFY(writeChain(other, 100000, QStringLiteral("bottom")));
    }
    // The placeholder is replaced by the actual message, which names the file.
    messages.replaceInStrings(QStringLiteral("too deep"), ShownDepth::tooDeepToOpen(other));
    // No to the save-changes question, so the open goes ahead without saving.
    f->prompt.answers << Answer::No;
    f->prompt.files << other;
    f->prompt.dialogResults = dialogs;
    f->prompt.passwords = typed;
    trigger(ID_FILE_OPEN);

    QCOMPARE(f->prompt.texts(QStringLiteral("message")), messages);
    // Every password prompt was for the file being opened.
    for (const QString& asked : f->prompt.texts(QStringLiteral("openPasswordDialog")))
        QCOMPARE(asked, other);
    // There is one password prompt for each scripted dialog result, the cancelled one included.
    QCOMPARE(f->prompt.texts(QStringLiteral("openPasswordDialog")).size(), dialogs.size());
    // Everything is as it was: the tree with its unsaved change, the file, the passwords, the
    // title and the hold on the file.
    QCOMPARE(f->children(), (QStringList{"Added", "Mine"}));
    QVERIFY(f->doc->vault().isModified());
    QCOMPARE(f->doc->vault().path(), current);
    QCOMPARE(f->doc->vault().masterPassword(), QStringLiteral("old-pw"));
    QCOMPARE(f->frame->windowTitle(), title);
    QVERIFY(f->frame->isWindowModified());
    // Compares the name of the open held file, or an empty string when none is held, with what the
    // row expects.
    QCOMPARE(f->doc->vault().heldFile() && f->doc->vault().heldFile()->isOpen()
                 ? f->doc->vault().heldFile()->fileName()
                 : QString(),
             held ? current : QString());
    // Save writes it back to its own file, with its own password, without asking.
    f->prompt.clear();
    // Returns true only if the save went through.
    QVERIFY(f->frame->controllers().files.OnFileSave());
    QVERIFY(f->prompt.calls.isEmpty());
    QCOMPARE(namesIn(current, QStringLiteral("old-pw")), (QStringList{"Added", "Mine"}));
}

void TestFileCommands::wrongPasswordAsksAgainUntilRight()
{
    const QString other = path(QStringLiteral("theirs.trv"));
    QVERIFY(writeVault(other, {QStringLiteral("Theirs")}, QStringLiteral("their-pw")));
    f->prompt.files << other;
    f->prompt.dialogResults = {true, true, true};
    // An empty password counts as wrong because the file has a master password; the third try is
    // right.
    f->prompt.passwords = {"nope", "", "their-pw"};
    trigger(ID_FILE_OPEN);
    QCOMPARE(kinds(f->prompt),
             (QStringList{"openFileDialog", "openPasswordDialog", "message", "openPasswordDialog",
                          "message", "openPasswordDialog"}));
    QCOMPARE(f->prompt.texts(QStringLiteral("openPasswordDialog")),
             (QStringList{other, other, other}));
    QCOMPARE(f->prompt.texts(QStringLiteral("message")),
             (QStringList{"Wrong password!", "Wrong password!"}));
    QCOMPARE(f->children(), QStringList{"Theirs"});
    QCOMPARE(f->doc->vault().path(), other);
    QCOMPARE(f->doc->vault().masterPassword(), QStringLiteral("their-pw"));
    QVERIFY(!f->doc->vault().isModified());
}

void TestFileCommands::deepestVaultTheWindowShows()
{
    // As deep as the window goes: it opens, its deepest folder is found and shown, and
    // nothing can be added below it.
    const QString vault = path(QStringLiteral("deep.trv"));
    // The chain ends in "bottom" at exactly the deepest level the window shows.
    QVERIFY(writeChain(vault, ShownDepth::kMaxDepth, QStringLiteral("bottom")));
    QVERIFY(openThroughTheWindow(vault));
    // Example: levels 0 to kMaxDepth give kMaxDepth + 1 items, the root included.
    QCOMPARE(f->tree.count(), ShownDepth::kMaxDepth + 1);
    // FindItem moves the caret to the match.
    f->frame->controllers().search.FindItem(QStringLiteral("bottom"), true);
    TreeNode* bottom = f->tree.caret();
    QCOMPARE(bottom->label(), QStringLiteral("bottom"));
    QCOMPARE(ItemDepth(bottom), ShownDepth::kMaxDepth);
    // Every ancestor of the found item is expanded, up to the root.
    for (TreeNode* a = bottom->parent(); a; a = a->parent())
        QVERIFY(f->view->isExpanded(f->tree.indexOf(a)));
    // Expanding everything and repainting draws every row at the deepest level.
    f->view->expandAll();
    f->view->viewport()->repaint();

    // The fake clipboard is local, so it is detached at the end of the test before it is
    // destroyed.
    auto clipboard = std::make_unique<FakeClipboard>();
    f->doc->desktop.setClipboard(clipboard.get());
    clipboard->putText(QStringLiteral("Pasted,user"));
    // Adding a folder, adding a password and pasting below the deepest item are all refused with
    // the same message.
    for (CommandId id : {ID_ADD_FOLDER, ID_ADD_PASSWORD, ID_EDIT_PASTE}) {
        f->prompt.clear();
        trigger(id);
        QCOMPARE(f->prompt.texts(QStringLiteral("message")),
                 QStringList{ShownDepth::tooDeepToAdd()});
        QCOMPARE(f->tree.count(), ShownDepth::kMaxDepth + 1);
        QCOMPARE(f->tree.caret(), bottom);
        // No label editor was opened.
        QVERIFY(!f->view->isEditingLabel());
    }
    // One level up there is room for one more.
    f->prompt.clear();
    // The parent sits one level up, so a new folder lands exactly at kMaxDepth.
    f->tree.selectItem(bottom->parent());
    trigger(ID_ADD_FOLDER);
    // Return commits the new folder's label.
    QVERIFY(f->endEdit(Qt::Key_Return));
    QCOMPARE(f->tree.count(), ShownDepth::kMaxDepth + 2);
    QCOMPARE(ItemDepth(f->tree.caret()), ShownDepth::kMaxDepth);
    QVERIFY(f->prompt.calls.isEmpty());
    f->doc->desktop.setClipboard(nullptr);
}

void TestFileCommands::saveChangesQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<Answer>>("answers"); // none: the vault has no unsaved changes
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    using L = QList<Answer>;
    // Four ways of leaving the vault with five cases each give twenty rows.
    for (const char* command : {"New", "Open", "Exit", "window closed"}) {
        const QString c = QString::fromLatin1(command);
        // Names each row after the command and the case.
        auto row = [&](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", command, what);
        };
        row("Cancel") << c << L{Answer::Cancel} << false << false << false;
        row("No") << c << L{Answer::No} << false << true << false;
        row("Yes") << c << L{Answer::Yes} << false << true << true;
        // The vault file is made read-only, so Yes cannot save and the command is abandoned.
        row("Yes but the save fails") << c << L{Answer::Yes} << true << false << false;
        // No scripted answers means no change is made and no question is expected.
        row("nothing unsaved") << c << L{} << false << true << false;
    }
}

void TestFileCommands::saveChangesQuestion()
{
    QFETCH(QString, command);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, saveFails);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    const QString current = path(QStringLiteral("current.trv"));
    const QString other = path(QStringLiteral("other.trv"));
    QVERIFY(writeVault(current, {QStringLiteral("Mine")}));
    QVERIFY(writeVault(other, {QStringLiteral("Other")}));
    QVERIFY(openThroughTheWindow(current));
    // Changes are made only in rows that expect the question.
    if (!answers.isEmpty()) {
        f->tree.insertItem(f->tree.root(), std::make_unique<PasswordItem>(QStringLiteral("Added")));
        f->doc->vault().setModified(true);
    }
    // Making the file read-only is what makes Yes's save fail.
    if (saveFails)
        QVERIFY(QFile::setPermissions(current, kReadOnly));
    f->prompt.answers = answers;
    if (command == QLatin1String("Open"))
        f->prompt.files << other;

    if (command == QLatin1String("New"))
        trigger(ID_FILE_NEW);
    else if (command == QLatin1String("Open"))
        trigger(ID_FILE_OPEN);
    else if (command == QLatin1String("Exit"))
        trigger(ID_APP_EXIT);
    else
        f->frame->close();

    const QStringList questions = f->prompt.texts(QStringLiteral("question"));
    QCOMPARE(questions, answers.isEmpty() ? QStringList() : QStringList{"Save changes to file?"});
    if (!answers.isEmpty()) {
        const ScriptedPrompt::Call& asked = f->prompt.calls.first();
        // The question offers Yes, No and Cancel, with the stop icon.
        QCOMPARE(asked.buttons, Prompt::Buttons::YesNoCancel);
        QCOMPARE(asked.icon, Prompt::Icon::Stop);
    }
    QCOMPARE(f->prompt.texts(QStringLiteral("message")),
             saveFails ? QStringList{"Cannot save file. File is ReadOnly"} : QStringList());
    // On disk the file holds "Added" only when Yes saved it.
    QCOMPARE(namesIn(current), (saved ? QStringList{"Added", "Mine"} : QStringList{"Mine"}));

    const QStringList unsaved =
        answers.isEmpty() ? QStringList{"Mine"} : QStringList{"Added", "Mine"};
    if (!goesOn) {
        // Abandoned: the window, the tree and its unsaved changes are all still there.
        QVERIFY(f->frame->isVisible());
        QCOMPARE(f->children(), unsaved);
        QVERIFY(f->doc->vault().isModified());
        QCOMPARE(f->doc->vault().path(), current);
        // An abandoned Open stops before its file dialog.
        QVERIFY(!kinds(f->prompt).contains(QStringLiteral("openFileDialog")));
    } else if (command == QLatin1String("New")) {
        QCOMPARE(f->tree.count(), 1);
        QVERIFY(f->doc->vault().path().isEmpty());
        QVERIFY(!f->doc->vault().isModified());
    } else if (command == QLatin1String("Open")) {
        QCOMPARE(f->children(), QStringList{"Other"});
        QCOMPARE(f->doc->vault().path(), other);
        QVERIFY(!f->doc->vault().isModified());
    } else {
        // Exit and closing the window hide the frame and release the held file.
        QVERIFY(!f->frame->isVisible());
        QVERIFY(!f->doc->vault().heldFile());
    }
}

void TestFileCommands::readOnlyTargetThenSaveAs()
{
    const QString locked = path(QStringLiteral("locked.trv"));
    const QString lockedToo = path(QStringLiteral("locked-too.trv"));
    const QString copy = path(QStringLiteral("copy.trv"));
    QVERIFY(writeVault(locked, {QStringLiteral("Mine")}, QStringLiteral("pw")));
    QVERIFY(writeVault(lockedToo, {QStringLiteral("Another")}));
    QVERIFY(openThroughTheWindow(locked, QStringLiteral("pw")));
    // Made read-only after opening, so loading worked but saving cannot.
    QVERIFY(QFile::setPermissions(locked, kReadOnly));
    QVERIFY(QFile::setPermissions(lockedToo, kReadOnly));
    const QByteArray before = fileBytes(locked);
    const QByteArray otherBefore = fileBytes(lockedToo);
    f->tree.insertItem(f->tree.root(), std::make_unique<PasswordItem>(QStringLiteral("Added")));
    f->doc->vault().setModified(true);

    QVERIFY(!f->frame->controllers().files.OnFileSave());
    // Save As to a second read-only file fails the same way.
    f->prompt.files << lockedToo;
    QVERIFY(!f->frame->controllers().files.OnFileSaveAs());
    QCOMPARE(
        f->prompt.texts(QStringLiteral("message")),
        (QStringList{"Cannot save file. File is ReadOnly", "Cannot save file. File is ReadOnly"}));
    QCOMPARE(fileBytes(locked), before);
    QCOMPARE(fileBytes(lockedToo), otherBefore);
    QVERIFY(f->doc->vault().isModified());
    // The vault still belongs to the file it came from, not to the one it could not take.
    QCOMPARE(f->doc->vault().path(), locked);

    f->prompt.clear();
    f->prompt.files << copy;
    // Only the file dialog is shown because the master password "pw" is kept.
    QVERIFY(f->frame->controllers().files.OnFileSaveAs());
    QCOMPARE(kinds(f->prompt), QStringList{"saveFileDialog"});
    QCOMPARE(namesIn(copy, QStringLiteral("pw")), (QStringList{"Added", "Mine"}));
    QCOMPARE(f->doc->vault().path(), copy);
    QVERIFY(!f->doc->vault().isModified());
}

void TestFileCommands::failedWriteKeepsOldFileAndChanges_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("device full part-way") << "size-limit";
    QTest::newRow("folder replaced by a file") << "folder-gone";
}

void TestFileCommands::failedWriteKeepsOldFileAndChanges()
{
    QFETCH(QString, how);
    const QString folder = path(QStringLiteral("vaults"));
    QVERIFY(QDir().mkpath(folder));
    const QString vault = folder + QStringLiteral("/vault.trv");
    QVERIFY(writeVault(vault, {QStringLiteral("Mine")}));
    QVERIFY(openThroughTheWindow(vault));
    const QByteArray before = fileBytes(vault);
    // Three thousand entries make the save run past the 32 KiB limit set below.
    for (int i = 0; i < 3000; ++i)
        f->tree.insertItem(f->tree.root(),
                           std::make_unique<PasswordItem>(QStringLiteral("Entry %1").arg(i)),
                           TreeCtrl::InsertAt::Last);
    f->doc->vault().setModified(true);

    bool saved = true;
    if (how == QLatin1String("size-limit")) {
        // The save runs under a file size limit, so the write fails part-way.
        saved = withFileSizeLimit(32 * 1024,
                                  [&] { return f->frame->controllers().files.OnFileSave(); });
    } else {
        QVERIFY(QDir(path(QStringLiteral("vaults"))).removeRecursively());
        // A plain file now sits where the folder was, so nothing can be written inside "vaults".
        QVERIFY(writeBytes(folder, "a file where the folder was"));
        saved = f->frame->controllers().files.OnFileSave();
    }

    QVERIFY(!saved);
    const QStringList messages = f->prompt.texts(QStringLiteral("message"));
    QCOMPARE(messages.size(), 1);
    // The message starts with the quoted path and a colon; the reason that follows depends on the
    // failure.
    QVERIFY2(messages[0].startsWith(QStringLiteral("Cannot save file \"") + vault + "\": "),
             qPrintable(messages[0]));
    QVERIFY(f->doc->vault().isModified());
    QCOMPARE(f->doc->vault().path(), vault);
    // Example: the root, "Mine" and 3000 new entries make 3002 items.
    QCOMPARE(f->tree.count(), 3002);
    if (how == QLatin1String("size-limit")) {
        QCOMPARE(fileBytes(vault), before);
        // Only vault.trv is left in the folder, with its old bytes, so the failed write left no
        // other file behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"vault.trv"});
        // Once there is room again, the same Save goes through.
        QVERIFY(f->frame->controllers().files.OnFileSave());
        // 3001 names: "Mine" and the 3000 new entries directly under the root.
        QCOMPARE(namesIn(vault).size(), 3001);
    }
}

void TestFileCommands::heldFileFollowsTheVault()
{
    const QString first = path(QStringLiteral("first.trv"));
    const QString second = path(QStringLiteral("second.trv"));
    QVERIFY(writeVault(first, {QStringLiteral("Mine")}));
    // Gives the name of the held file while it is open, otherwise an empty string.
    auto heldName = [this] {
        return f->doc->vault().heldFile() && f->doc->vault().heldFile()->isOpen()
                   ? f->doc->vault().heldFile()->fileName()
                   : QString();
    };
    QVERIFY(heldName().isEmpty());
    QVERIFY(openThroughTheWindow(first));
    QCOMPARE(heldName(), first);
    // The held file is opened read-only.
    QVERIFY(f->doc->vault().heldFile()->openMode() == QIODevice::ReadOnly);

    // Released while the file is replaced and taken again on the new file.
    trigger(ID_FILE_SAVE);
    // After the save the hold is on the same file again.
    QCOMPARE(heldName(), first);
    // The vault has no master password, so Save As first asks for one.
    f->prompt.dialogResults << true;
    f->prompt.files << second;
    trigger(ID_FILE_SAVE_AS);
    QCOMPARE(heldName(), second);

    // Open and New let go of it first, and a command stopped early does not take it again.
    f->prompt.clear();
    // An empty file name means the open dialog was cancelled.
    f->prompt.files << QString();
    trigger(ID_FILE_OPEN);
    // Open released the hold even though it stopped early, while the vault still belongs to the
    // second file.
    QVERIFY(heldName().isEmpty());
    QCOMPARE(f->doc->vault().path(), second);
    trigger(ID_FILE_SAVE);
    // Saving takes the hold again on the vault's own file.
    QCOMPARE(heldName(), second);
    trigger(ID_FILE_NEW);
    QVERIFY(heldName().isEmpty());
}

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
