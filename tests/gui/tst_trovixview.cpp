// The tree view's editing commands, label editing, enable rules and pop-up menu, on the real
// widgets with scripted prompts.
#include "GuiFixture.h"
#include "app/Commands.h"
#include "tree/LongPress.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

using Answer = Prompt::Answer;

// Each test slot gets a new fixture from init, and cleanup fails the test if the scripted prompt's
// unanswered count is not zero. No tree, selection or prompt state carries over from one slot or
// data row to the next.
class TestTrovixView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsWithTheRootSelected();
    void uniqueDefaultNames_data();
    void uniqueDefaultNames();
    void addPlacesTheItem_data();
    void addPlacesTheItem();
    void labelEditSortsSiblings_data();
    void labelEditSortsSiblings();
    void cancelledEditKeepsNameButMarksAndSorts();
    void renameAcceptsTheEmptyText();
    void editEndsOnTheEditedItemWhenSelectionMoves();
    void commandEndsALabelEditFirst();
    void rootLabelCannotBeEdited();
    void labelClickEditsOnlyAfterFirstRename();
    void deleteAsksAndRemoves_data();
    void deleteAsksAndRemoves();
    void viewEditOpensTheRightDialog_data();
    void viewEditOpensTheRightDialog();
    void enableRules_data();
    void enableRules();
    void pasteFollowsTheClipboard();
    void popupMenuOnItemsAndLongPress();

private:
    // Owned per test: created in init and destroyed in cleanup, so each data row starts from a
    // vault holding only the root.
    std::unique_ptr<GuiFixture> f;
};

void TestTrovixView::init()
{
    f = std::make_unique<GuiFixture>();
}

void TestTrovixView::cleanup()
{
    // The prompt is checked before reset, because reset destroys the fixture that owns the prompt
    // being read.
    QCOMPARE(f->prompt.unanswered, 0);
    f.reset();
}

void TestTrovixView::startsWithTheRootSelected()
{
    // The root's shown label and its record name differ: the label is fixed text and the record
    // name stays empty. Label editing starts off, so a plain click cannot rename yet.
    QCOMPARE(f->tree.count(), 1);
    QCOMPARE(f->tree.caret(), f->tree.root());
    QCOMPARE(f->tree.root()->label(), QStringLiteral("My Passwords"));
    QVERIFY(f->tree.root()->record()->name.isEmpty());
    QVERIFY(!f->doc->vault().isModified());
    QVERIFY(!f->view->labelEditingEnabled());
}

void TestTrovixView::uniqueDefaultNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("expected");
    // The first free name wins, so a free base name is used even when "(2)" is taken. Names
    // compare case-sensitively. A folder "New Password" also blocks an entry of that name, so "any
    // kind clashes" gets "(2)".
    QTest::newRow("empty folder") << QStringList{} << false << "New Password";
    QTest::newRow("first clash") << QStringList{"New Password"} << false << "New Password (2)";
    QTest::newRow("after (2)") << QStringList{"New Password", "New Password (2)"} << false
                               << "New Password (3)";
    QTest::newRow("only (2) taken") << QStringList{"New Password (2)"} << false << "New Password";
    QTest::newRow("case-sensitive") << QStringList{"new password"} << false << "New Password";
    QTest::newRow("any kind clashes")
        << QStringList{"New Password/"} << false << "New Password (2)";
    QTest::newRow("folder") << QStringList{"New Folder/", "New Folder (2)"} << true
                            << "New Folder (3)";
}

void TestTrovixView::uniqueDefaultNames()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, folder);
    QFETCH(QString, expected);
    // In build paths, a trailing slash makes a folder, so "Box/" is the folder that the default
    // names are checked in.
    QStringList paths{QStringLiteral("Box/")};
    for (const QString& e : existing)
        paths << QStringLiteral("Box/") + e;
    f->build(paths);
    f->select(QStringLiteral("Box"));
    folder ? f->frame->controllers().edit.OnAddFolder()
           : f->frame->controllers().edit.OnAddPassword();
    // The add commands open the label editor at once, and the editor shows the same text as the
    // new item's label.
    QVERIFY(f->editor());
    QCOMPARE(f->editor()->text(), expected);
    QCOMPARE(f->tree.caret()->label(), expected);
    QCOMPARE(f->tree.caret()->isFolder(), folder);
    QCOMPARE(f->tree.caret()->parent(), f->node(QStringLiteral("Box")));
    // Return commits the default name and closes the editor, so the test ends with no open edit.
    QVERIFY(f->endEdit(Qt::Key_Return));
}

void TestTrovixView::addPlacesTheItem_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("parent");
    // An empty path selects the root. Selecting an entry adds the new item beside it, under the
    // entry's parent. Selecting a folder adds the item inside that folder.
    QTest::newRow("password under root") << "" << false << "";
    QTest::newRow("password into folder") << "Work" << false << "Work";
    QTest::newRow("password beside entry") << "Work/Alpha" << false << "Work";
    QTest::newRow("folder beside entry") << "Work/Alpha" << true << "Work";
    QTest::newRow("folder into folder") << "Work" << true << "Work";
}

void TestTrovixView::addPlacesTheItem()
{
    QFETCH(QString, selected);
    QFETCH(bool, folder);
    QFETCH(QString, parent);
    f->build({"Work/", "Work/Alpha", "Zed"});
    // Everything starts collapsed, so the isExpanded check below proves the add command opened the
    // parent.
    f->view->collapseAll();
    f->select(selected);
    // The time is read before the add, so modified >= before shows the record was stamped when it
    // was created.
    const VaultTime before = currentVaultTime();
    folder ? f->frame->controllers().edit.OnAddFolder()
           : f->frame->controllers().edit.OnAddPassword();

    // Marked modified at once, the new item selected and shown, its label being edited.
    QVERIFY(f->doc->vault().isModified());
    TreeNode* added = f->tree.caret();
    QCOMPARE(added->parent(), f->node(parent));
    QCOMPARE(added->isFolder(), folder);
    QVERIFY(f->view->isExpanded(f->tree.indexOf(added->parent())));
    QVERIFY(f->view->isEditingLabel());
    QVERIFY(f->view->labelEditingEnabled());
    QVERIFY(added->record()->modified >= before);
    // Only password records have these fields. asPassword gives null for a folder, which skips
    // this block.
    if (const PasswordItem* entry = asPassword(added->record())) {
        QCOMPARE(entry->lastChanged, entry->modified);
        QCOMPARE(entry->periodDays, 0);
        QVERIFY(entry->login.isEmpty() && entry->password.isEmpty());
    }
    // Escape leaves the default name in place and closes the editor.
    QVERIFY(f->endEdit(Qt::Key_Escape));
}

void TestTrovixView::labelEditSortsSiblings_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // The expected orders show folders sorting first and names comparing by case. Uppercase comes
    // before lowercase, so "Zeta" precedes "alpha". A duplicate name is kept, not refused.
    QTest::newRow("folder Zeta before entry Alpha")
        << QStringList{"Alpha"} << true << "Zeta" << QStringList{"Zeta/", "Alpha"};
    QTest::newRow("entry Beta before entry alpha")
        << QStringList{"alpha"} << false << "Beta" << QStringList{"Beta", "alpha"};
    QTest::newRow("entry Zeta before entry alpha")
        << QStringList{"alpha", "Mid"} << false << "Zeta" << QStringList{"Mid", "Zeta", "alpha"};
    QTest::newRow("duplicate name accepted")
        << QStringList{"Same"} << false << "Same" << QStringList{"Same", "Same"};
}

void TestTrovixView::labelEditSortsSiblings()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, folder);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    f->build(existing);
    f->select({});
    folder ? f->frame->controllers().edit.OnAddFolder()
           : f->frame->controllers().edit.OnAddPassword();
    QLineEdit* editor = f->editor();
    QVERIFY(editor);
    // Selecting the default name first makes the typed keys replace it rather than add to it.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QVERIFY(f->endEdit(Qt::Key_Return));

    QCOMPARE(f->children(), expected);
    // Label and name stay one text, and the renamed item stays selected.
    QCOMPARE(f->tree.caret()->record()->name, typed);
    QCOMPARE(f->tree.caret()->isFolder(), folder);
    // After the edit closes, focus returns to the tree view.
    QVERIFY(f->view->hasFocus());
}

void TestTrovixView::cancelledEditKeepsNameButMarksAndSorts()
{
    f->build({"alpha", "Beta", "Folder/"});
    f->select(QStringLiteral("Beta"));
    f->frame->controllers().edit.OnRename();
    QVERIFY(!f->doc->vault().isModified()); // starting an edit changes nothing yet
    QTest::keyClicks(f->editor(), QStringLiteral("Changed"));
    QVERIFY(f->endEdit(Qt::Key_Escape));

    // Escape restores the name, yet the siblings are re-sorted and the vault is still marked
    // modified. Folder/ comes first, then Beta before alpha.
    QCOMPARE(f->children(), (QStringList{"Folder/", "Beta", "alpha"}));
    QCOMPARE(f->node(QStringLiteral("Beta"))->record()->name, QStringLiteral("Beta"));
    QVERIFY(f->doc->vault().isModified());
}

void TestTrovixView::renameAcceptsTheEmptyText()
{
    f->build({"Work/", "Work/Alpha"});
    f->select(QStringLiteral("Work/Alpha"));
    TreeNode* entry = f->tree.caret();
    f->frame->controllers().edit.OnRename();
    f->editor()->clear();
    QVERIFY(f->endEdit(Qt::Key_Return));
    QCOMPARE(entry->record()->name, QString());
    QCOMPARE(entry->label(), QString());
    // The model's display data for the index is the same empty text, not a placeholder.
    QCOMPARE(f->tree.data(f->tree.indexOf(entry)).toString(), QString());
    QVERIFY(f->doc->vault().isModified());
}

void TestTrovixView::editEndsOnTheEditedItemWhenSelectionMoves()
{
    // Selecting another item ends the edit: the typed name belongs to the item that was being
    // edited, never to the newly selected one.
    f->build({"Work/", "Work/b", "Work/c", "Other/", "Other/x"});
    f->select(QStringLiteral("Work/c"));
    TreeNode* edited = f->tree.caret();
    f->frame->controllers().edit.OnRename();
    f->editor()->setText(QStringLiteral("a"));
    // Moving the selection while the editor still holds "a" commits the text to the item being
    // edited.
    f->select(QStringLiteral("Other/x"));

    QVERIFY(!f->view->isEditingLabel());
    QCOMPARE(edited->record()->name, QStringLiteral("a"));
    // The renamed "c" now reads "a" and sorts ahead of "b" within Work.
    QCOMPARE(f->children(QStringLiteral("Work")), (QStringList{"a", "b"}));
    QCOMPARE(f->children(QStringLiteral("Other")), QStringList{"x"});
    QCOMPARE(f->tree.caret(), f->node(QStringLiteral("Other/x")));
}

void TestTrovixView::commandEndsALabelEditFirst()
{
    // A command chosen while a label is being edited (a toolbar button takes no focus) first
    // ends the edit, as leaving the edit box would.
    f->build({"Work/"});
    f->select(QStringLiteral("Work"));
    f->frame->controllers().edit.OnAddPassword();
    f->editor()->setText(QStringLiteral("Mail"));
    // The command goes through the action, the same path a toolbar button takes, rather than
    // calling the controller directly.
    f->frame->commands()->action(ID_ADD_FOLDER)->trigger();
    QCOMPARE(f->node(QStringLiteral("Work/Mail"))->record()->name, QStringLiteral("Mail"));
    // The pending "Mail" edit was committed first, then the new folder was added beside the
    // selected entry under Work.
    QCOMPARE(f->tree.caret()->label(), QStringLiteral("New Folder"));
    QCOMPARE(f->tree.caret()->parent(), f->node(QStringLiteral("Work")));
    QVERIFY(f->endEdit(Qt::Key_Return));
    // The folder sorts before the entry even though it was added last.
    QCOMPARE(f->children(QStringLiteral("Work")), (QStringList{"New Folder/", "Mail"}));
}

void TestTrovixView::rootLabelCannotBeEdited()
{
    f->select({});
    f->frame->controllers().edit.OnRename();
    QVERIFY(!f->view->isEditingLabel());
    QVERIFY(!f->editor());
    // QAbstractItemView::edit prints this warning when the model refuses to edit an index.
    // Declaring it keeps the warning from counting as unexpected output.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    f->view->edit(f->tree.indexOf(f->tree.root()));
    QVERIFY(!f->view->isEditingLabel());
    // The model itself refuses new text for the root, not only the view.
    QVERIFY(!f->tree.setData(f->tree.indexOf(f->tree.root()), QStringLiteral("x")));
    QCOMPARE(f->tree.root()->label(), QStringLiteral("My Passwords"));
    QVERIFY(!f->doc->vault().isModified());
}

void TestTrovixView::labelClickEditsOnlyAfterFirstRename()
{
    f->build({"Alpha"});
    f->select(QStringLiteral("Alpha"));
    const QModelIndex index = f->tree.indexOf(f->node(QStringLiteral("Alpha")));
    const QPoint pos = f->view->visualRect(index).center();
    // Clicks apart by more than a double-click, and not right after an edit closed.
    auto clickLabel = [&] {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(f->view->viewport(), Qt::LeftButton, {}, pos);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    };
    // Before any rename, a click on a selected item's label does not start an edit.
    clickLabel();
    QVERIFY(!f->editor());

    f->frame->controllers().edit.OnRename();
    // Escape cancels this first rename. From now on, label editing is enabled for the view.
    QTest::keyClick(f->editor(), Qt::Key_Escape);
    clickLabel();
    // QTRY_VERIFY is used because the edit opens after a delay, not during the click.
    QTRY_VERIFY(f->editor());
    QVERIFY(f->endEdit(Qt::Key_Escape));
}

void TestTrovixView::deleteAsksAndRemoves_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("removed");
    const QList<Answer> yes{Answer::Yes}, no{Answer::No}, yesYes{Answer::Yes, Answer::Yes},
        yesNo{Answer::Yes, Answer::No};
    // The answers are used in order. With confirm set, the first question comes first. A folder
    // that has children adds the "not empty" question. A No ends the delete without asking more.
    QTest::newRow("entry, yes") << "Work/Alpha" << true << yes << 1 << true;
    QTest::newRow("entry, no") << "Work/Alpha" << true << no << 1 << false;
    QTest::newRow("entry, no confirm") << "Work/Alpha" << false << QList<Answer>{} << 0 << true;
    QTest::newRow("empty folder, yes") << "Work/Empty" << true << yes << 1 << true;
    QTest::newRow("full folder, yes yes") << "Work" << true << yesYes << 2 << true;
    QTest::newRow("full folder, yes no") << "Work" << true << yesNo << 2 << false;
    QTest::newRow("full folder, no") << "Work" << true << no << 1 << false;
}

void TestTrovixView::deleteAsksAndRemoves()
{
    QFETCH(QString, target);
    QFETCH(bool, confirm);
    QFETCH(QList<Answer>, answers);
    QFETCH(int, questions);
    QFETCH(bool, removed);
    // Seven paths plus the root make a count of 8 before the delete.
    f->build({"Work/", "Work/Alpha", "Work/Empty/", "Work/Deep/", "Work/Deep/Deeper/",
              "Work/Deep/Deeper/leaf", "Keep"});
    f->select(target);
    TreeNode* node = f->tree.caret();
    TreeNode* parent = node->parent();
    const int countBefore = f->tree.count();
    // Taken before the delete, because the node may no longer exist afterwards.
    const int size = subtreeSize(node);
    f->prompt.answers = answers;
    f->frame->controllers().edit.OnDelete(confirm);

    const QStringList asked = f->prompt.texts(QStringLiteral("question"));
    const QStringList texts{"Are you sure you want to delete the selected item?",
                            "The folder is not empty. Delete it?"};
    // With confirm off, only the folder question can be asked, so the slice starts at 1. For
    // example, "entry, no confirm" gives mid(1, 0), an empty list. "full folder, yes no" gives
    // mid(0, 2), both questions.
    QCOMPARE(asked, confirm ? texts.mid(0, questions) : texts.mid(1, questions));
    for (const ScriptedPrompt::Call& c : f->prompt.calls) {
        QCOMPARE(c.icon, Prompt::Icon::Stop);
        QCOMPARE(c.buttons, Prompt::Buttons::YesNo);
    }
    // Marked modified even when the user declines.
    QVERIFY(f->doc->vault().isModified());
    if (removed) {
        QCOMPARE(f->tree.count(), countBefore - size);
        QVERIFY(!f->node(target));
        // After a removal, the caret moves to the deleted item's parent.
        QCOMPARE(f->tree.caret(), parent);
    } else {
        QCOMPARE(f->tree.count(), countBefore);
        QCOMPARE(f->tree.caret(), node);
    }
    QVERIFY(f->node(QStringLiteral("Keep")));
}

void TestTrovixView::viewEditOpensTheRightDialog_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("dialog");
    // A nonzero value is the key pressed on the focused view instead of calling the command.
    QTest::addColumn<int>("key"); // 0: the command itself
    QTest::newRow("entry, ok") << "Work/Alpha" << true << "entryDialog" << 0;
    QTest::newRow("entry, cancel") << "Work/Alpha" << false << "entryDialog" << 0;
    QTest::newRow("folder, ok") << "Work" << true << "folderDialog" << 0;
    QTest::newRow("root, cancel") << "" << false << "folderDialog" << 0;
    QTest::newRow("entry, Return key")
        << "Work/Alpha" << true << "entryDialog" << int(Qt::Key_Return);
    QTest::newRow("folder, Return key") << "Work" << false << "folderDialog" << int(Qt::Key_Return);
    QTest::newRow("root, Enter key") << "" << true << "folderDialog" << int(Qt::Key_Enter);
}

void TestTrovixView::viewEditOpensTheRightDialog()
{
    QFETCH(QString, target);
    QFETCH(bool, ok);
    QFETCH(QString, dialog);
    QFETCH(int, key);
    f->build({"Work/", "Work/Alpha"});
    f->select(target);
    const QStringList before = f->children(QStringLiteral("Work"));
    const bool expanded = f->view->isExpanded(f->tree.indexOf(f->node(QStringLiteral("Work"))));
    // One scripted dialog result decides whether the vault becomes modified: accepting marks it,
    // cancelling leaves it clean.
    f->prompt.dialogResults = {ok};
    if (key) {
        f->view->setFocus();
        QTRY_VERIFY(f->view->hasFocus());
        // Qt reports Enter as a keypad key, so it is sent with KeypadModifier. Return is sent
        // without modifiers.
        QTest::keyClick(f->view, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    } else {
        f->frame->controllers().edit.OnViewEdit();
    }
    QCOMPARE(f->prompt.calls.size(), 1);
    QCOMPARE(f->prompt.calls[0].kind, dialog);
    // The dialog receives the record's name, which is empty for the root.
    QCOMPARE(f->prompt.calls[0].text, f->node(target)->record()->name);
    QCOMPARE(f->doc->vault().isModified(), ok);
    QCOMPARE(f->children(QStringLiteral("Work")), before);
    // Opening an item is all the key does: a folder stays open or closed as it was.
    QCOMPARE(f->view->isExpanded(f->tree.indexOf(f->node(QStringLiteral("Work")))), expanded);
    QCOMPARE(f->tree.caret(), f->node(target));
}

void TestTrovixView::enableRules_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("notRoot");
    QTest::addColumn<bool>("entry");
    QTest::newRow("root") << "" << false << false;
    QTest::newRow("folder") << "Work" << true << false;
    QTest::newRow("entry") << "Work/Alpha" << true << true;
}

void TestTrovixView::enableRules()
{
    QFETCH(QString, target);
    QFETCH(bool, notRoot);
    QFETCH(bool, entry);
    f->build({"Work/", "Work/Alpha"});
    // Move away first, so the states are those of the new selection, not left-overs.
    f->select(target.isEmpty() ? QStringLiteral("Work/Alpha") : QString());
    f->select(target);
    CommandSet* commands = f->frame->commands();
    // Rename and Delete need a non-root item. The cut, copy and URL commands need a password
    // entry. Every other command except Lock is expected to be enabled.
    const QList<CommandId> notRootRule{ID_RENAME, ID_DELETE};
    const QList<CommandId> entryRule{ID_EDIT_CUT, ID_EDIT_COPY,   ID_COPY_LOGIN, ID_COPY_PASSWORD,
                                     ID_COPY_URL, ID_COPY_CUSTOM, ID_OPEN_URL};
    for (CommandId id : commands->ids()) {
        // Paste depends on the system clipboard, so pasteFollowsTheClipboard checks it separately.
        if (id == ID_EDIT_PASTE)
            continue;
        // Lock follows the master password, which this vault has none of.
        const bool expected = id == ID_LOCK              ? false
                              : notRootRule.contains(id) ? notRoot
                              : entryRule.contains(id)   ? entry
                                                         : true;
        QVERIFY2(commands->action(id)->isEnabled() == expected,
                 qPrintable(commands->action(id)->objectName()));
    }
    // A disabled command invoked all the same does nothing.
    if (!notRoot) {
        f->frame->controllers().edit.OnDelete(true);
        // The three nodes are the root, Work and Alpha. Only the root row reaches here, and
        // nothing was removed or asked.
        QCOMPARE(f->tree.count(), 3);
        QVERIFY(f->prompt.calls.isEmpty());
    }
}

void TestTrovixView::pasteFollowsTheClipboard()
{
    QAction* paste = f->frame->commands()->action(ID_EDIT_PASTE);
    QApplication::clipboard()->setText(QStringLiteral("line"));
    // QTRY_VERIFY is used because the clipboard change can reach the action after this line runs.
    QTRY_VERIFY(paste->isEnabled());
    QApplication::clipboard()->clear();
    QTRY_VERIFY(!paste->isEnabled());
}

void TestTrovixView::popupMenuOnItemsAndLongPress()
{
    f->build({"Work/", "Work/Alpha"});
    f->view->expandAll();
    QMenu* popup = f->view->popupMenu();
    QStringList items;
    for (QAction* a : popup->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(QLatin1Char('&')));
    QCOMPARE(items, (QStringList{"Add Password", "Add Folder", "View/Edit", "Rename", "Delete", "-",
                                 "Cut", "Copy", "Paste"}));

    // A right-click on an item opens the menu for that item, with its enable states.
    const QModelIndex alpha = f->tree.indexOf(f->node(QStringLiteral("Work/Alpha")));
    const QPoint onAlpha = f->view->visualRect(alpha).center();
    // The click selects Alpha, and the explicit context-menu event opens the popup. The test sends
    // both so the menu reflects the new selection.
    QTest::mouseClick(f->view->viewport(), Qt::RightButton, {}, onAlpha);
    QContextMenuEvent onItem(QContextMenuEvent::Mouse, onAlpha,
                             f->view->viewport()->mapToGlobal(onAlpha));
    QApplication::sendEvent(f->view->viewport(), &onItem);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(f->tree.caret(), f->node(QStringLiteral("Work/Alpha")));
    QVERIFY(f->frame->commands()->action(ID_EDIT_COPY)->isEnabled());
    popup->close();

    // Not on empty space.
    const QPoint below(5, f->view->viewport()->height() - 5);
    QContextMenuEvent offItems(QContextMenuEvent::Mouse, below,
                               f->view->viewport()->mapToGlobal(below));
    QApplication::sendEvent(f->view->viewport(), &offItems);
    QTest::qWait(50);
    QVERIFY(!popup->isVisible());

    // A long press opens it anywhere, for the selected item; a short one does not.
    f->view->longPress()->setInterval(300);
    QTest::mousePress(f->view->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseRelease(f->view->viewport(), Qt::LeftButton, {}, below);
    QTest::qWait(400);
    QVERIFY(!popup->isVisible());
    QTest::mousePress(f->view->viewport(), Qt::LeftButton, {}, below);
    // The press is held this time, so the timer fires and opens the menu while the button is still
    // down.
    QTRY_VERIFY(popup->isVisible());
    popup->close();
    QTest::mouseRelease(f->view->viewport(), Qt::LeftButton, {}, below);
}

// QTEST_MAIN supplies main() with an application object. The moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestTrovixView)
#include "tst_trovixview.moc"
