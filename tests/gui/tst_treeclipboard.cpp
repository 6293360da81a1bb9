// Cut, Copy and Paste of whole entries as one line of text, through the window: the line that
// Copy places, what Paste makes of any text and where, the round trip, the enable rule of
// Paste, and the routes that reach the three commands.
#include "FakeClipboard.h"
#include "GuiFixture.h"
#include "app/Commands.h"
#include "storage/ClipLine.h"
#include "storage/VaultReader.h"
#include "storage/VaultTimeText.h"
#include "storage/VaultWriter.h"
#include "tree/LabelText.h"

#include <QApplication>
#include <QClipboard>
#include <QToolBar>
#include <QToolButton>

namespace {

// name, login, password, url, custom, comment
QStringList fieldsOf(const TreeNode* node)
{
    // A null node, or a node whose record is not a password entry, gives an empty list, so a
    // comparison against a six-field list fails instead of crashing, and value(1) on it yields an
    // empty string.
    const PasswordItem* e = node ? asPassword(node->record()) : nullptr;
    if (!e)
        return {};
    return {e->name, e->login, e->password, e->url, e->custom, e->comment};
}

// The line Copy is expected to place for the entry that addBank builds. The name is quoted because
// it holds a space, while login and password stand bare. URL, custom and comment are empty, then
// come the period 30 and the modified and last-changed times, each quoted since they contain a
// space.
const QString kBankLine =
    QStringLiteral("\"My Bank\",jdoe,s3cret,,,,30,\"2007/3/5 9:7:2\",\"2007/1/1 0:0:0\"");

} // namespace

// Each test gets a fresh window fixture and a fake clipboard from init. Only two tests switch the
// document back to the desktop's real clipboard, and they clear it when done.
class TestTreeClipboard : public QObject
{
    Q_OBJECT
private slots:
    // Installs the fake clipboard into the document's desktop before any test body runs.
    void init();
    // Fails a test that left a prompt unanswered or the fake clipboard still open. Then it tears
    // down in an order that keeps the document from outliving its clipboard.
    void cleanup();

    void copyPlacesTheEntryLine();
    void routesReachTheCommands_data();
    void routesReachTheCommands();
    void pasteMakesAnEntryOfAnyText_data();
    void pasteMakesAnEntryOfAnyText();
    void pastePlacesTheEntry_data();
    void pastePlacesTheEntry();
    void copyThenPasteRoundTrip_data();
    void copyThenPasteRoundTrip();
    void cutMovesAnEntryThroughTheDesktopClipboard();
    void cutAndCopyOfAFolderLeaveTheClipboard_data();
    void cutAndCopyOfAFolderLeaveTheClipboard();
    void pasteFollowsTheClipboard_data();
    void pasteFollowsTheClipboard();
    void hostileTextIsPastedWithoutLoss_data();
    void hostileTextIsPastedWithoutLoss();
    void longLabelsShowOneShortLine_data();
    void longLabelsShowOneShortLine();

private:
    // An entry "My Bank" under Work, with the fields of the line above.
    PasswordItem* addBank()
    {
        // A trailing slash in a path makes a folder; the other paths become password entries.
        f->build({"Work/", "Work/My Bank"});
        PasswordItem* bank = asPassword(f->node(QStringLiteral("Work/My Bank"))->record());
        bank->login = QStringLiteral("jdoe");
        bank->password = QStringLiteral("s3cret");
        bank->periodDays = 30;
        // The times are parsed from the same text that kBankLine carries, so Copy's output can be
        // compared to it character for character.
        bank->modified = ParseVaultTime(u"2007/3/5 9:7:2");
        bank->lastChanged = ParseVaultTime(u"2007/1/1 0:0:0");
        return bank;
    }

    std::unique_ptr<GuiFixture> f;
    // The document only holds a plain pointer to this object, which is why cleanup resets the
    // fixture before it.
    std::unique_ptr<FakeClipboard> clipboard;
};

void TestTreeClipboard::init()
{
    f = std::make_unique<GuiFixture>();
    clipboard = std::make_unique<FakeClipboard>();
    f->doc->desktop.setClipboard(clipboard.get());
}

void TestTreeClipboard::cleanup()
{
    QCOMPARE(f->prompt.unanswered, 0);
    QCOMPARE(clipboard->openDepth, 0);
    f.reset();
    clipboard.reset();
}

void TestTreeClipboard::copyPlacesTheEntryLine()
{
    addBank();
    // The setting is switched on so that the check below shows that copying a whole entry ignores
    // it.
    f->doc->settings().minimizeAfterCopy = 1;
    f->select(QStringLiteral("Work/My Bank"));
    f->frame->controllers().clipboard.OnEditCopy();
    QCOMPARE(clipboard->content, std::optional<QString>(kBankLine));
    // Copying an entry is no change, and unlike a field copy it leaves the window in place.
    QVERIFY(!f->doc->vault().isModified());
    QVERIFY(!f->frame->isMinimized());
    // The selection stays on the copied entry.
    QCOMPARE(f->tree.caret(), f->node(QStringLiteral("Work/My Bank")));
    QVERIFY(f->prompt.calls.isEmpty());
}

void TestTreeClipboard::routesReachTheCommands_data()
{
    // Each command is reached three ways: two keyboard shortcuts and its command bar button. That
    // makes nine rows in all.
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("button"); // a command bar button, when no key is given
    QTest::addColumn<QString>("effect");
    QTest::newRow("Ctrl+C") << QKeySequence(Qt::CTRL | Qt::Key_C) << ""
                            << "copy";
    QTest::newRow("Ctrl+Insert") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << ""
                                 << "copy";
    QTest::newRow("Copy button") << QKeySequence() << "actionCopy"
                                 << "copy";
    QTest::newRow("Ctrl+X") << QKeySequence(Qt::CTRL | Qt::Key_X) << ""
                            << "cut";
    QTest::newRow("Shift+Delete") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << ""
                                  << "cut";
    QTest::newRow("Cut button") << QKeySequence() << "actionCut"
                                << "cut";
    QTest::newRow("Ctrl+V") << QKeySequence(Qt::CTRL | Qt::Key_V) << ""
                            << "paste";
    QTest::newRow("Shift+Insert") << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << ""
                                  << "paste";
    QTest::newRow("Paste button") << QKeySequence() << "actionPaste"
                                  << "paste";
}

void TestTreeClipboard::routesReachTheCommands()
{
    QFETCH(QKeySequence, key);
    QFETCH(QString, button);
    QFETCH(QString, effect);
    addBank();
    // The clipboard already holds text, so the paste rows have something to paste. The copy and
    // cut rows must overwrite it with the entry's line.
    clipboard->putText(QStringLiteral("Pasted,user"));
    f->select(QStringLiteral("Work/My Bank"));
    f->view->setFocus();
    // Focus is granted by the window system, so the test waits for it; the shortcuts only reach
    // the view once it has focus.
    QTRY_VERIFY(f->view->hasFocus());
    if (!key.isEmpty()) {
        QTest::keySequence(f->view, key);
    } else {
        QAction* action = f->frame->findChild<QAction*>(button);
        QVERIFY(action);
        // The click goes to the button the command bar shows for the action, not to the action
        // itself. A disabled button would swallow it.
        auto* tool = qobject_cast<QToolButton*>(f->frame->commandBar()->widgetForAction(action));
        QVERIFY(tool && tool->isEnabled());
        QTest::mouseClick(tool, Qt::LeftButton);
    }
    if (effect == QLatin1String("paste")) {
        // "Pasted,user" splits at the comma into name "Pasted" and login "user". With an entry
        // selected, the new entry lands beside it in Work.
        QCOMPARE(f->children(QStringLiteral("Work")), (QStringList{"My Bank", "Pasted"}));
        QCOMPARE(fieldsOf(f->node(QStringLiteral("Work/Pasted"))).value(1), QStringLiteral("user"));
    } else {
        QCOMPARE(clipboard->content, std::optional<QString>(kBankLine));
        // Cut also leaves the line on the clipboard, but removes the entry, so Work ends up empty.
        QCOMPARE(f->children(QStringLiteral("Work")),
                 effect == QLatin1String("cut") ? QStringList{} : QStringList{"My Bank"});
    }
    QVERIFY(f->prompt.calls.isEmpty());
}

void TestTreeClipboard::pasteMakesAnEntryOfAnyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields"); // name, login, password, url, custom, comment
    QTest::addColumn<int>("period");
    // The rows trace the field order name, login, password, url, custom, comment, then the period
    // and two times. A line with fewer fields leaves the rest empty.
    QTest::newRow("line made by Copy")
        << kBankLine << QStringList{"My Bank", "jdoe", "s3cret", "", "", ""} << 30;
    QTest::newRow("custom comes before the comment")
        << "n,l,p,u,the custom,the comment,5,t,t"
        << QStringList{"n", "l", "p", "u", "the custom", "the comment"} << 5;
    // In the text a line break is written as "\r<BR>", and Paste turns it back into "\r\n".
    QTest::newRow("multi-line comment")
        << "n,,,,,\"line 1\r<BR>line 2\",0,t,t"
        << QStringList{"n", "", "", "", "", "line 1\r\nline 2"} << 0;
    // Plain text is split at commas like any line, and the space after the comma stays at the
    // front of the login.
    QTest::newRow("plain text") << "just a note, not a line"
                                << QStringList{"just a note", " not a line", "", "", "", ""} << 0;
    QTest::newRow("plain text without commas")
        << "Remember the milk" << QStringList{"Remember the milk", "", "", "", "", ""} << 0;
    QTest::newRow("fewer fields") << "n,l,p" << QStringList{"n", "l", "p", "", "", ""} << 0;
    // "12 days" gives 12 because only the leading digits count. In the next row "30" is the last
    // field with no comma after it, so the period stays 0.
    QTest::newRow("period with trailing garbage")
        << "n,,,,,,12 days,t" << QStringList{"n", "", "", "", "", ""} << 12;
    QTest::newRow("period without a comma after it")
        << "n,,,,,,30" << QStringList{"n", "", "", "", "", ""} << 0;
    // Twelve commas give six empty fields and no period.
    QTest::newRow("only commas") << ",,,,,,,,,,,," << QStringList{"", "", "", "", "", ""} << 0;
}

void TestTreeClipboard::pasteMakesAnEntryOfAnyText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QFETCH(int, period);
    clipboard->putText(text);
    // An empty path selects the root, so the entry is pasted at the top level.
    f->select(QString());
    // The bracketing times let the test check that the entry is stamped with the paste time,
    // without knowing it exactly.
    const VaultTime before = currentVaultTime();
    f->frame->commands()->action(ID_EDIT_PASTE)->trigger();
    const VaultTime after = currentVaultTime();
    TreeNode* node = f->tree.caret();
    QVERIFY(node && node->parent() == f->tree.root());
    // The count includes the root, so 2 means the root plus exactly one new entry.
    QCOMPARE(f->tree.count(), 2);
    QCOMPARE(fieldsOf(node), fields);
    const PasswordItem* entry = asPassword(node->record());
    QCOMPARE(entry->periodDays, period);
    // A pasted entry is a new entry: the times in the text are not taken over.
    QVERIFY(entry->modified >= before && entry->modified <= after);
    // Both times of the new entry are the same paste time.
    QCOMPARE(entry->lastChanged, entry->modified);
    QVERIFY(f->doc->vault().isModified());
    // The clipboard keeps the text.
    QCOMPARE(clipboard->content, std::optional<QString>(text));
    QVERIFY(f->prompt.calls.isEmpty());
}

void TestTreeClipboard::pastePlacesTheEntry_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("children"); // of parent, afterwards
    // Paste puts the entry into the selected folder, or beside the selected entry. A clash with a
    // sibling's name adds " (2)", as with "Beta" in the root and in Work. The empty Sub has no
    // "Beta", so the name stays as it is.
    QTest::newRow("root") << ""
                          << "" << QStringList{"Work/", "Beta", "Beta (2)"};
    QTest::newRow("folder") << "Work"
                            << "Work" << QStringList{"Beta", "Beta (2)", "Sub/"};
    QTest::newRow("entry") << "Work/Beta"
                           << "Work" << QStringList{"Beta", "Beta (2)", "Sub/"};
    QTest::newRow("closed empty folder") << "Work/Sub"
                                         << "Work/Sub" << QStringList{"Beta"};
}

void TestTreeClipboard::pastePlacesTheEntry()
{
    QFETCH(QString, selected);
    QFETCH(QString, parent);
    QFETCH(QStringList, children);
    // Work/Sub is an empty folder, which the last row uses as a paste target.
    f->build({"Work/", "Work/Beta", "Work/Sub/", "Beta"});
    // All folders start closed, so the check at the end shows that Paste opens the target folder.
    f->view->collapseAll();
    clipboard->putText(QStringLiteral("Beta,x"));
    f->select(selected);
    f->frame->controllers().clipboard.OnEditPaste();
    QCOMPARE(f->children(parent), children);
    // The new entry is selected and shows, also inside a folder that was closed.
    TreeNode* pasted = f->tree.caret();
    QCOMPARE(pasted->parent(), f->node(parent));
    QCOMPARE(fieldsOf(pasted).value(1), QStringLiteral("x"));
    // The root has no row of its own to expand, so for it only the selection is checked.
    QVERIFY(f->view->isExpanded(f->tree.indexOf(pasted->parent())) || pasted->parent()->isRoot());
}

void TestTreeClipboard::copyThenPasteRoundTrip_data()
{
    QTest::addColumn<QStringList>("fields"); // name, login, password, url, custom, comment
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("back"); // what Paste makes of them
    QTest::addColumn<int>("backPeriod");
    // The pasted copy lands beside the original in the root, so every name that survives comes
    // back with " (2)".
    const QStringList spaces{"My Bank", "j doe",    " lead and trail ", "https://x.example/a b",
                             "PIN 1 2", "two words"};
    QStringList spacesBack = spaces;
    spacesBack[0] = QStringLiteral("My Bank (2)");
    QTest::newRow("spaces everywhere survive") << spaces << 30 << spacesBack << 30;
    QTest::newRow("quotes with a space survive")
        << QStringList{"say \"hi\"", "\"a b\"", "\"x y", "p q\"", "", ""} << 0
        << QStringList{"say \"hi\" (2)", "\"a b\"", "\"x y", "p q\"", "", ""} << 0;
    // Fields without a space are written unquoted, and Paste strips a quote at either end of a
    // field. So "\"jdoe\"" comes back as jdoe, while the quote inside in"side stays.
    QTest::newRow("quotes at the ends without a space are dropped")
        << QStringList{"Mail", "\"jdoe\"", "pw\"", "\"https://m.example", "in\"side", ""} << 1
        << QStringList{"Mail (2)", "jdoe", "pw", "https://m.example", "in\"side", ""} << 1;
    QTest::newRow("multi-line comment survives")
        << QStringList{"Mail", "", "", "", "", "line 1\r\nline 2\r\n\r\nend\nlast"} << 0
        << QStringList{"Mail (2)", "", "", "", "", "line 1\r\nline 2\r\n\r\nend\nlast"} << 0;
    // "<BR>" stands for a line break in the line, so a literal "<BR>" reads back as "\n". The
    // lowercase "<br>" is not touched.
    QTest::newRow("a literal <BR> comes back as a line break")
        << QStringList{"Mail", "", "", "", "a<BR>b", "<br> stays"} << 0
        << QStringList{"Mail (2)", "", "", "", "a\nb", "<br> stays"} << 0;
    // "a,b" has no space, so it goes out unquoted and its comma splits it. Name "a", login "b",
    // and every later field moves one place. "M" lands in the period slot and gives 0, and the
    // name "a" clashes with nothing, so no suffix is added.
    QTest::newRow("a comma splits the field and shifts the rest")
        << QStringList{"a,b", "L", "P", "U", "C", "M"} << 7
        << QStringList{"a", "b", "L", "P", "U", "C"} << 0;
    QTest::newRow("unicode and a negative period survive")
        << QStringList{"Café 😀", "ユーザー", "пароль", "https://bücher.example", "", ""} << -5
        << QStringList{"Café 😀 (2)", "ユーザー", "пароль", "https://bücher.example", "", ""} << -5;
    QTest::newRow("empty fields stay empty") << QStringList{"x", "", "", "", "", ""} << 0
                                             << QStringList{"x (2)", "", "", "", "", ""} << 0;
}

void TestTreeClipboard::copyThenPasteRoundTrip()
{
    QFETCH(QStringList, fields);
    QFETCH(int, period);
    QFETCH(QStringList, back);
    QFETCH(int, backPeriod);
    auto record = std::make_unique<PasswordItem>(fields[0]);
    record->login = fields[1];
    record->password = fields[2];
    record->url = fields[3];
    record->custom = fields[4];
    record->comment = fields[5];
    record->periodDays = period;
    // The entry is inserted directly under the root, so fields holding commas or quotes can be set
    // exactly as the row gives them.
    TreeNode* original = f->tree.insertItem(f->tree.root(), std::move(record));
    f->tree.selectItem(original);
    f->frame->controllers().clipboard.OnEditCopy();
    // The window adds nothing of its own: the clipboard holds exactly the encoding of the record.
    QCOMPARE(clipboard->content,
             std::optional<QString>(encodeClipLine(*asPassword(original->record()))));
    // The original is still selected, so the paste goes to the root beside it.
    f->frame->controllers().clipboard.OnEditPaste();
    TreeNode* pasted = f->tree.caret();
    QVERIFY(pasted != original);
    QCOMPARE(fieldsOf(pasted), back);
    QCOMPARE(asPassword(pasted->record())->periodDays, backPeriod);
    // Copying and pasting leave the original entry unchanged.
    QCOMPARE(fieldsOf(original), fields);
}

void TestTreeClipboard::cutMovesAnEntryThroughTheDesktopClipboard()
{
    // The desktop's clipboard itself, not the stand-in.
    f->doc->desktop.setClipboard(nullptr);
    // Emptying the desktop clipboard first makes Paste start disabled, so enabling it can be
    // observed later.
    QApplication::clipboard()->clear();
    f->build({"Home/", "Work/", "Work/Mail"});
    PasswordItem* mail = asPassword(f->node(QStringLiteral("Work/Mail"))->record());
    mail->login = QStringLiteral("me@example.org");
    mail->password = QStringLiteral("pa ss");
    mail->comment = QStringLiteral("first\r\nsecond");
    mail->periodDays = 90;
    const QStringList fields = fieldsOf(f->node(QStringLiteral("Work/Mail")));
    QAction* paste = f->frame->commands()->action(ID_EDIT_PASTE);
    // The enabled state follows clipboard changes through the event loop, so the check polls until
    // it settles.
    QTRY_VERIFY(!paste->isEnabled());

    const QString line = encodeClipLine(*mail);
    // Only the start is checked because the times at the end are the entry's own. The password is
    // quoted for its space, "\r\n" becomes "\r<BR>", and 90 is the period.
    QVERIFY(
        line.startsWith(QStringLiteral("Mail,me@example.org,\"pa ss\",,,first\r<BR>second,90,\"")));
    f->select(QStringLiteral("Work/Mail"));
    f->frame->commands()->action(ID_EDIT_CUT)->trigger();
    QVERIFY(!f->node(QStringLiteral("Work/Mail")));
    // After the cut the selection moves to the folder that held the entry.
    QCOMPARE(f->tree.caret(), f->node(QStringLiteral("Work")));
    QVERIFY(f->doc->vault().isModified());
    QCOMPARE(QApplication::clipboard()->text(), line);
    // Text written by Cut turns Paste on.
    QTRY_VERIFY(paste->isEnabled());

    f->select(QStringLiteral("Home"));
    paste->trigger();
    // Home holds no other "Mail", so the name comes back without a suffix.
    QCOMPARE(fieldsOf(f->node(QStringLiteral("Home/Mail"))), fields);
    QCOMPARE(asPassword(f->node(QStringLiteral("Home/Mail"))->record())->periodDays, 90);
    QCOMPARE(f->tree.caret(), f->node(QStringLiteral("Home/Mail")));
    // Clearing it again keeps this text out of later tests, which share the desktop clipboard.
    QApplication::clipboard()->clear();
}

void TestTreeClipboard::cutAndCopyOfAFolderLeaveTheClipboard_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("command"); // run through its handler, when no key is given
    // An empty path stands for the root. Each target gets four shortcut rows and two rows that
    // call the handlers directly, twelve rows in all.
    for (const char* selected : {"Work", ""}) {
        const char* what = *selected ? "folder" : "root";
        // Starts a row named like "folder, Ctrl+X" and fills in the selection, so each call below
        // adds only the key and the command.
        auto row = [&](const char* how) -> QTestData& {
            return QTest::addRow("%s, %s", what, how) << QString::fromLatin1(selected);
        };
        row("Ctrl+C") << QKeySequence(Qt::CTRL | Qt::Key_C) << "";
        row("Ctrl+Insert") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << "";
        row("Ctrl+X") << QKeySequence(Qt::CTRL | Qt::Key_X) << "";
        row("Shift+Delete") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << "";
        row("Copy command") << QKeySequence() << "copy";
        row("Cut command") << QKeySequence() << "cut";
    }
}

void TestTreeClipboard::cutAndCopyOfAFolderLeaveTheClipboard()
{
    QFETCH(QString, selected);
    QFETCH(QKeySequence, key);
    QFETCH(QString, command);
    // The desktop's clipboard itself: the tree view's own copy key writes there directly.
    f->doc->desktop.setClipboard(nullptr);
    const QString theirs = QStringLiteral("what the user had copied");
    // Text the user copied earlier must still be there after every attempt.
    QApplication::clipboard()->setText(theirs);
    f->build({"Work/", "Work/Mail"});
    f->select(selected);
    f->view->setFocus();
    QTRY_VERIFY(f->view->hasFocus());
    // Copy and Cut are off for a folder and for the root. The handler rows call the commands
    // anyway, to show that the handlers refuse too.
    QVERIFY(!f->frame->commands()->action(ID_EDIT_COPY)->isEnabled());
    QVERIFY(!f->frame->commands()->action(ID_EDIT_CUT)->isEnabled());
    if (!key.isEmpty())
        QTest::keySequence(f->view, key);
    else if (command == QLatin1String("copy"))
        f->frame->controllers().clipboard.OnEditCopy();
    else
        f->frame->controllers().clipboard.OnEditCut();
    // Lets any queued clipboard write arrive before the clipboard is compared.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::clipboard()->text(), theirs);
    QCOMPARE(f->children(QStringLiteral("Work")), QStringList{"Mail"});
    // Nothing is removed, the selection stays put, and the vault is unchanged.
    QCOMPARE(f->tree.caret(), f->node(selected));
    QVERIFY(!f->doc->vault().isModified());
    QVERIFY(f->prompt.calls.isEmpty());
    QApplication::clipboard()->clear();
}

void TestTreeClipboard::pasteFollowsTheClipboard_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("added"); // items Paste adds when invoked all the same
    // Empty text still enables Paste but adds nothing, while a clipboard that cannot be opened
    // disables it.
    QTest::newRow("text") << "text" << true << 1;
    QTest::newRow("no text") << "none" << false << 0;
    QTest::newRow("empty text") << "empty" << true << 0;
    QTest::newRow("cannot be opened") << "locked" << false << 0;
}

void TestTreeClipboard::pasteFollowsTheClipboard()
{
    QFETCH(QString, state);
    QFETCH(bool, enabled);
    QFETCH(int, added);
    QAction* paste = f->frame->commands()->action(ID_EDIT_PASTE);
    // Each change of the clipboard is followed at once, without a menu opening.
    clipboard->putText(QStringLiteral("before"));
    // Putting text on the clipboard enables Paste at once, which gives every row the same enabled
    // starting point.
    QVERIFY(paste->isEnabled());
    // The failure is set before the change, so the refresh that follows the change already meets a
    // clipboard that will not open.
    clipboard->failOpen = state == QLatin1String("locked");
    if (state == QLatin1String("text"))
        clipboard->putText(QStringLiteral("Entry"));
    else if (state == QLatin1String("empty"))
        clipboard->putText(QString());
    else
        clipboard->drop();
    QCOMPARE(paste->isEnabled(), enabled);
    const int count = f->tree.count();
    // The handler is called even when the action is disabled, to show it adds nothing in those
    // states.
    f->frame->controllers().clipboard.OnEditPaste();
    QCOMPARE(f->tree.count(), count + added);
    QVERIFY(f->prompt.calls.isEmpty());
}

void TestTreeClipboard::hostileTextIsPastedWithoutLoss_data()
{
    QTest::addColumn<QString>("text");
    // Each row must still paste exactly one entry, keep the existing one, and survive saving and
    // reading back.
    QTest::newRow("a megabyte without a comma") << QString(1 << 20, QLatin1Char('x'));
    QTest::newRow("a hundred thousand commas") << QString(100000, QLatin1Char(','));
    QTest::newRow("control characters and NUL")
        << QString::fromUtf16(u"\0name\x1b[31m,\t\v\f,\u0007,\u202Eevil,x,y,3\0,z", 27);
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + QStringLiteral(",") +
                                            QString(QChar(0xDFFF)) + QStringLiteral("x,,,,,2,");
    // The period has far more digits than fit in an int, so it tests overflow.
    QTest::newRow("huge period") << "n,,,,,,99999999999999999999999,x";
    QTest::newRow("breaks only") << QStringLiteral("<BR>").repeated(10000);
}

void TestTreeClipboard::hostileTextIsPastedWithoutLoss()
{
    QFETCH(QString, text);
    f->build({"Keep"});
    clipboard->putText(text);
    f->select(QString());
    f->frame->controllers().clipboard.OnEditPaste();
    // Root, Keep and the pasted entry: three nodes.
    QCOMPARE(f->tree.count(), 3);
    TreeNode* pasted = f->tree.caret();
    QVERIFY(pasted && pasted->parent() == f->tree.root());
    QVERIFY(f->node(QStringLiteral("Keep")));
    QVERIFY(f->prompt.calls.isEmpty());
    const ClipEntry expected = decodeClipLine(text);
    // The expected fields come from the line decoder itself. The name is left out of the
    // comparison.
    QCOMPARE(fieldsOf(pasted).mid(1), (QStringList{expected.login, expected.password, expected.url,
                                                   expected.custom, expected.comment}));
    // Whatever was pasted is saved and read back as it is.
    const VaultReadResult reread = parseVault(serializeVault(f->tree.root()));
    QCOMPARE(reread.status, VaultReadResult::Ok);
    bool found = false;
    // The order of the children after reading is not assumed, so every child of the root is
    // searched for the pasted fields.
    for (int i = 0; i < reread.root->childCount(); ++i)
        found = found || fieldsOf(reread.root->child(i)) == fieldsOf(pasted);
    QVERIFY(found);
}

void TestTreeClipboard::longLabelsShowOneShortLine_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    // A label of exactly kMaxShownLabel characters is shown whole. One character more is cut to
    // that length and ends with an ellipsis.
    const QString full(kMaxShownLabel, QLatin1Char('a'));
    QTest::newRow("short") << "My Bank"
                           << "My Bank";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("as long as shown") << full << full;
    QTest::newRow("one more") << full + u'b' << full + u'\u2026';
    // A 16 MiB label is still cut to the same short form.
    QTest::newRow("megabytes") << QString(16 << 20, QLatin1Char('a')) << full + u'\u2026';
    // Only the text before the first line break is shown, followed by an ellipsis. A label that
    // starts with a line feed therefore shows the ellipsis alone.
    QTest::newRow("pasted lines") << "first\r\nsecond"
                                  << "first\u2026";
    QTest::newRow("line feed first") << "\nsecond"
                                     << "\u2026";
    // The emoji is two UTF-16 units starting at index kMaxShownLabel-1, so keeping kMaxShownLabel
    // units would split it. The pair is dropped, leaving kMaxShownLabel-1 letters and the
    // ellipsis.
    QTest::newRow("pair at the cut") << full.left(kMaxShownLabel - 1) + QStringLiteral("😀")
                                     << full.left(kMaxShownLabel - 1) + u'\u2026';
}

void TestTreeClipboard::longLabelsShowOneShortLine()
{
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QCOMPARE(shownLabel(label), shown);
}

// Creates the QApplication that the widgets and the desktop clipboard need, then runs every slot
// with each of its data rows.
QTEST_MAIN(TestTreeClipboard)
#include "tst_treeclipboard.moc"
