// The window: menus, command bar, keys, the find bar's row, the title, and start-up and
// shutdown through the application object.
#include "GuiFixture.h"
#include "app/CTrovixApp.h"
#include "app/Commands.h"
#include "app/FinderSplitter.h"
#include "app/WindowPlace.h"
#include "search/CFinder.h"
#include "settings/TrovixSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// Turns each action into its caption, and each separator into "-", so a menu's layout, including
// where its separators fall, compares as one string list.
QStringList captions(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data supplies the rows for the slot
// of the same name without that suffix. Each case builds its own GuiFixture, CTrovixApp or
// CTrovixDoc, or calls a free function. The temporary settings files are made inside the case
// itself, so no window or settings state carries from one case to the next.
class TestMainFrame : public QObject
{
    Q_OBJECT
private slots:
    void menus_data();
    void menus();
    void commandBar();
    void keys_data();
    void keys();
    void commandKeysDoNotClash();
    void undoKeysDoNothing();
    void commandsReachTheTreeFromTheFindBar();
    void findBarRow();
    void paneSwitching();
    void title();
    void startUpAndShutdown();
    void windowPlaceIsRestored_data();
    void windowPlaceIsRestored();
    void windowPlaceIsKeptAtExit_data();
    void placeOnScreens_data();
    void placeOnScreens();
    void windowPlaceIsKeptAtExit();
    void clipboardAtExit_data();
    void clipboardAtExit();
    void startUpOpensAVaultNamedOnTheCommandLine_data();
    void startUpOpensAVaultNamedOnTheCommandLine();
};

// One row per menu. The title keeps its "&" mnemonic marker because it is matched exactly against
// the menu bar's captions, and "-" stands for a separator in the form captions() produces.
void TestMainFrame::menus_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << "&File"
                          << QStringList{"&New",    "&Open",      "&Save", "Save &As...",
                                         "-",       "&Import...", "-",     "Master Password",
                                         "Options", "-",          "&Lock", "-",
                                         "E&xit"};
    QTest::newRow("Edit") << "&Edit"
                          << QStringList{"Add &Password", "Add &Folder", "-",   "View/Edit",
                                         "&Rename",       "-",           "Cut", "Copy",
                                         "Paste",         "&Delete"};
    QTest::newRow("Actions")
        << "&Actions"
        << QStringList{"Copy Login", "Copy Password", "Copy URL", "Copy Custom",      "Open URL",
                       "-",          "Find",          "-",        "&Health Report..."};
    QTest::newRow("Help") << "&Help" << QStringList{"Help", "About"};
}

void TestMainFrame::menus()
{
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    GuiFixture f;
    // The menu bar's own order is checked in every row, so a reordered or extra top-level menu
    // fails all four rows, not just one.
    const QList<QAction*> menus = f.frame->menuBar()->actions();
    QCOMPARE(captions(menus), (QStringList{"&File", "&Edit", "&Actions", "&Help"}));
    QMenu* menu = nullptr;
    // If no caption equals the row's title, menu stays null and the QVERIFY below stops the case
    // before menu is dereferenced.
    for (QAction* a : menus)
        if (a->text() == title)
            menu = a->menu();
    QVERIFY(menu);
    QCOMPARE(captions(menu->actions()), items);
}

// The command bar shows icons only, so its buttons are identified by objectName rather than by
// text. Each button must carry a non-theme icon with both a 16×16 and a 24×24 image.
void TestMainFrame::commandBar()
{
    GuiFixture f;
    QToolBar* bar = f.frame->commandBar();
    QStringList buttons;
    for (QAction* a : bar->actions()) {
        buttons << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        if (!a->isSeparator()) {
            // Our own pictures, at the bar's size and at the menus' small size.
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
            QVERIFY(a->icon().availableSizes().contains(QSize(16, 16)));
            QVERIFY(a->icon().availableSizes().contains(QSize(24, 24)));
            // QIcon::name() is the theme name for icons made with QIcon::fromTheme; an empty name
            // means the images came from files or pixmaps.
            QVERIFY(a->icon().name().isEmpty()); // not a theme icon
        }
    }
    QCOMPARE(buttons, (QStringList{"actionAddFolder", "actionAddPassword", "actionViewEdit", "-",
                                   "actionCut", "actionCopy", "actionPaste", "-", "actionAbout"}));
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(!f.frame->windowIcon().isNull());
}

// Maps each key to the single action that must own it. Some actions have two keys (Undo has Ctrl+Z
// and Alt+Backspace; Cut, Copy and Paste also take the older Shift/Ctrl+Insert/Delete forms), so
// each key is its own row.
void TestMainFrame::keys_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("action");
    const QList<QPair<QKeySequence, const char*>> table = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), "actionNew"},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "actionOpen"},
        {QKeySequence(Qt::CTRL | Qt::Key_S), "actionSave"},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), "actionUndo"},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), "actionUndo"},
        {QKeySequence(Qt::CTRL | Qt::Key_X), "actionCut"},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), "actionCut"},
        {QKeySequence(Qt::CTRL | Qt::Key_C), "actionCopy"},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), "actionCopy"},
        {QKeySequence(Qt::CTRL | Qt::Key_V), "actionPaste"},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), "actionPaste"},
        {QKeySequence(Qt::Key_F6), "actionNextPane"},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), "actionPreviousPane"},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), "actionExit"},
        {QKeySequence(Qt::Key_Delete), "actionDelete"},
        {QKeySequence(Qt::Key_F2), "actionRename"},
        {QKeySequence(Qt::CTRL | Qt::Key_B), "actionCopyLogin"},
        {QKeySequence(Qt::CTRL | Qt::Key_P), "actionCopyPassword"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), "actionCopyUrl"},
        {QKeySequence(Qt::CTRL | Qt::Key_L), "actionLock"},
    };
    // The row is named by the key's portable text, for example "Ctrl+Shift+L", so a failing row
    // names the key directly.
    for (const auto& [key, action] : table)
        QTest::newRow(qPrintable(key.toString())) << key << QString::fromLatin1(action);
}

// Collects every action on the frame whose shortcut list contains the key. Comparing against a
// one-element list checks both that the expected action owns the key and that no other frame
// action shares it. Only actions added to the frame widget itself are searched.
void TestMainFrame::keys()
{
    QFETCH(QKeySequence, key);
    QFETCH(QString, action);
    GuiFixture f;
    QStringList owners;
    for (QAction* a : f.frame->actions())
        if (a->shortcuts().contains(key))
            owners << a->objectName();
    QCOMPARE(owners, QStringList{action});
}

// Records each key the first time it is seen. Meeting it again, whether within one action's
// shortcut list or on another action, fails and names the key. Any key in the taken list fails as
// well.
void TestMainFrame::commandKeysDoNotClash()
{
    GuiFixture f;
    // Keys that line edits on Linux desktops (delete the line, delete to its end) and input
    // methods (Unicode input, emoji) take before the window sees them.
    const QList<QKeySequence> taken = {QKeySequence(Qt::CTRL | Qt::Key_U),
                                       QKeySequence(Qt::CTRL | Qt::Key_K),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                                       QKeySequence(Qt::CTRL | Qt::Key_Period),
                                       QKeySequence(Qt::CTRL | Qt::Key_Semicolon)};
    QHash<QKeySequence, QString> owner;
    for (QAction* a : f.frame->actions()) {
        for (const QKeySequence& key : a->shortcuts()) {
            QVERIFY2(!owner.contains(key), qPrintable(key.toString() + " twice"));
            QVERIFY2(!taken.contains(key), qPrintable(key.toString()));
            owner.insert(key, a->objectName());
        }
    }
}

// Ctrl+Z and Alt+Backspace belong to actionUndo in the key table. Pressed on the tree, they must
// leave the children, the caret, the vault's modified flag and the prompt log unchanged, and must
// not close the window.
void TestMainFrame::undoKeysDoNothing()
{
    GuiFixture f;
    f.build({"Work/", "Work/Alpha", "Beta"});
    f.select(QStringLiteral("Beta"));
    f.view->setFocus();
    QTest::keyClick(f.view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.view, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(f.children(), (QStringList{"Work/", "Beta"}));
    QCOMPARE(f.tree.caret(), f.node(QStringLiteral("Beta")));
    QVERIFY(!f.doc->vault().isModified());
    QVERIFY(f.prompt.calls.isEmpty());
    QVERIFY(f.frame->isVisible());
}

// The tree's commands stay reachable while the find bar's search box has the focus, but keys the
// line edit needs for editing must not be taken from it.
void TestMainFrame::commandsReachTheTreeFromTheFindBar()
{
    GuiFixture f;
    f.build({"Work/", "Work/Alpha"});
    f.select(QStringLiteral("Work/Alpha"));
    f.frame->controllers().search.OnFind();
    QLineEdit* search = f.frame->finder()->m_editFind;
    // Focus moves through the event loop, so QTRY_VERIFY polls until the condition holds or its
    // timeout runs out.
    QTRY_VERIFY(search->hasFocus());
    // A key of the tree's command, pressed in the search box, reaches the tree.
    QTest::keyClick(search, Qt::Key_F2);
    // F2 is actionRename's key. The rename it starts in the tree is closed with Escape, so the
    // node keeps its name for the checks below.
    QVERIFY(f.endEdit(Qt::Key_Escape));
    // Keys that the search box uses itself stay with it.
    search->setFocus();
    // Worked through: typing "ab" then Backspace leaves "a", and Delete with the cursor at the end
    // removes nothing, so the text is "a". Delete is also actionDelete's key. The node still
    // existing and no prompt being logged show the key stayed with the box.
    QTest::keyClicks(search, QStringLiteral("ab"));
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Delete);
    QCOMPARE(search->text(), QStringLiteral("a"));
    QVERIFY(f.node(QStringLiteral("Work/Alpha")));
    QVERIFY(f.prompt.calls.isEmpty());
}

// The splitter's height before the bar is shown is the baseline. While the bar is hidden the tree
// fills all of it; once the bar is shown, the tree gets the baseline less the bar's row and
// FinderSplitter::kGap.
void TestMainFrame::findBarRow()
{
    GuiFixture f;
    FinderSplitter* splitter = f.frame->splitter();
    CFinder* finder = f.frame->finder();
    const int client = splitter->height();
    QVERIFY(client > 100);
    QVERIFY(splitter->isFinderHidden());
    QVERIFY(!finder->isVisible());
    QCOMPARE(f.view->height(), client);

    f.frame->controllers().search.OnFind();
    QVERIFY(!splitter->isFinderHidden());
    QVERIFY(finder->isVisible());
    // The bar is as high as its contents ask for (its font decides), the tree takes the rest.
    const int row = finder->sizeHint().height();
    QVERIFY(row >= finder->m_editFind->sizeHint().height());
    QCOMPARE(finder->height(), row);
    QCOMPARE(f.view->height(), client - row - FinderSplitter::kGap);
    // QRect::bottom() is top + height - 1, so a finder top of bottom() + 2 leaves exactly one
    // empty pixel row between the tree and the bar.
    QCOMPARE(finder->geometry().top(), f.view->geometry().bottom() + 2); // the 1-pixel gap
    QTRY_VERIFY(finder->m_editFind->hasFocus());

    // Resizing keeps the bar's height; the tree takes the change.
    f.frame->resize(f.frame->width(), f.frame->height() + 80);
    QTRY_COMPARE(splitter->height(), client + 80);
    QTRY_COMPARE(f.view->height(), client + 80 - row - FinderSplitter::kGap);
    QCOMPARE(finder->height(), row);

    // Hiding while the bar has the focus gives the tree the focus and the full height.
    f.frame->commands()->action(ID_FIND)->trigger();
    QVERIFY(splitter->isFinderHidden());
    QVERIFY(!finder->isVisible());
    QTRY_VERIFY(f.view->hasFocus());
    QCOMPARE(f.view->height(), client + 80);

    // The bar's own hide button, and the search text survives hiding.
    f.frame->controllers().search.OnFind();
    QTest::keyClicks(finder->m_editFind, QStringLiteral("bank"));
    QTest::mouseClick(finder->m_btnHide, Qt::LeftButton);
    QVERIFY(splitter->isFinderHidden());
    f.frame->controllers().search.OnFind();
    QCOMPARE(finder->m_editFind->text(), QStringLiteral("bank"));
    QCOMPARE(finder->m_strFind, QStringLiteral("bank"));
}

// F6 and Shift+F6 move the focus between the tree and the search box. With the bar hidden the tree
// is the only pane, so F6 keeps the focus there; with two panes, next and previous simply
// alternate.
void TestMainFrame::paneSwitching()
{
    GuiFixture f;
    f.view->setFocus();
    QTest::keyClick(f.view, Qt::Key_F6);
    QTRY_VERIFY(f.view->hasFocus()); // nothing to switch to while the bar is hidden
    f.frame->controllers().search.OnFind();
    QLineEdit* search = f.frame->finder()->m_editFind;
    QTRY_VERIFY(search->hasFocus());
    QTest::keyClick(search, Qt::Key_F6);
    QTRY_VERIFY(f.view->hasFocus());
    QTest::keyClick(f.view, Qt::Key_F6, Qt::ShiftModifier);
    QTRY_VERIFY(search->hasFocus());
}

void TestMainFrame::title()
{
    GuiFixture f;
    // "[*]" is Qt's placeholder that shows the modified marker only while windowModified is set.
    // Here the frame's modified state follows the vault's modified flag.
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Trovix[*]"));
    QVERIFY(!f.frame->isWindowModified());
    f.doc->vault().setModified(true);
    QVERIFY(f.frame->isWindowModified());
    f.doc->vault().setPath(QStringLiteral("/home/u/My [*] Vault.trv"));
    QCOMPARE(f.frame->windowFilePath(), QStringLiteral("/home/u/My [*] Vault.trv"));
    // Qt shows a literal "[*]" only when it is written as "[*][*]". The frame therefore doubles
    // the placeholder found in the file name, then appends its own "[*]" after the name, before
    // the application name.
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("My [*][*] Vault.trv[*] \u2014 Trovix"));
    QVERIFY(f.frame->isWindowModified());
    f.doc->vault().setModified(false);
    QVERIFY(!f.frame->isWindowModified());
    // Clearing the path returns the title to the plain form and empties windowFilePath.
    f.doc->vault().setPath(QString());
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Trovix[*]"));
    QVERIFY(f.frame->windowFilePath().isEmpty());
}

// A settings file is written before the application exists; the application then starts from it,
// changes two values while running, and saves at shutdown. The scope around app makes its
// destructor run before the file is read back.
void TestMainFrame::startUpAndShutdown()
{
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("Ostrelin/Trovix.conf"));
    {
        TrovixSettings stored;
        stored.ffName = 0;
        // A zero ClearClipboard keeps shutdown from touching the desktop clipboard during the
        // test.
        stored.ClearClipboard = 0;
        SettingsStore::save(conf, stored, QStringLiteral("/v/last.trv"));
    }
    ScriptedPrompt prompt;
    {
        CTrovixApp app(conf, &prompt);
        QVERIFY(app.InitInstance({QStringLiteral("trovix")}));
        CTrovixDoc* doc = app.document();
        // The settings were loaded before the window was built.
        QCOMPARE(doc->settings().searchFields.name, 0);
        QCOMPARE(doc->vault().path(), QStringLiteral("/v/last.trv"));
        // The generator choices were not written into the stored file, so these are the values the
        // document falls back to.
        QCOMPARE(doc->generatorChoices().length, 7);
        QCOMPARE(doc->generatorChoices().upper, 1);
        QVERIFY(app.mainFrame()->isVisible());
        QVERIFY(app.mainFrame()->splitter()->isFinderHidden());
        QCOMPARE(app.mainFrame()->view()->tree().caret(), app.mainFrame()->view()->tree().root());
        // The About command goes through the scripted prompt, which logs it under "aboutDialog"
        // instead of opening a dialog.
        app.mainFrame()->commands()->action(ID_APP_ABOUT)->trigger();
        QCOMPARE(prompt.texts(QStringLiteral("aboutDialog")).size(), 1);

        doc->settings().minimizeAfterCopy = true;
        doc->vault().setPath(QStringLiteral("/v/now.trv"));
        // Nothing is written before the run ends.
        QCOMPARE(QSettings(conf, QSettings::IniFormat).value("MinimazeAfterCopy").toInt(), 0);
        // Exit hides the frame but leaves the document alive until ExitInstance runs. By the end
        // of the block the changed option and the new vault path are both in the file, while the
        // untouched ffName keeps its stored 0.
        app.mainFrame()->commands()->action(ID_APP_EXIT)->trigger();
        QVERIFY(!app.mainFrame()->isVisible());
        app.ExitInstance();
        QVERIFY(!app.document());
    }
    QSettings written(conf, QSettings::IniFormat);
    QCOMPARE(written.value("MinimazeAfterCopy").toInt(), 1);
    QCOMPARE(written.value("ffName").toInt(), 0);
    QCOMPARE(written.value("LastFileName").toString(), QStringLiteral("/v/now.trv"));
}

void TestMainFrame::windowPlaceIsRestored_data()
{
    // Rectangles are given relative to the primary screen's available area and translated by its
    // top-left corner when saved and compared, so the rows hold on any screen size or offset.
    QTest::addColumn<QRect>("stored"); // relative to the screen's available area
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QRect>("expected"); // relative as well; empty: the default place, and
                                         // (0, 0) alone: moved onto the screen whole
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int w = screen.width();
    const int h = screen.height();
    QTest::newRow("none stored") << QRect() << false << QRect();
    QTest::newRow("on the screen") << QRect(50, 60, 300, 250) << false << QRect(50, 60, 300, 250);
    QTest::newRow("maximised") << QRect(50, 60, 300, 250) << true << QRect(50, 60, 300, 250);
    // Example: with the screen w pixels wide, a rectangle at w + 1000 shares no pixel with it, so
    // even a stored maximized flag falls back to the default place.
    QTest::newRow("off every screen") << QRect(w + 1000, h + 1000, 300, 250) << true << QRect();
    QTest::newRow("off to the left") << QRect(-5000, 10, 300, 250) << false << QRect();
    // Only a 10×10 corner of the 300×250 window would be visible. This is treated like a window
    // that is off every screen and placed by default.
    QTest::newRow("only a corner shows") << QRect(w - 10, h - 10, 300, 250) << false << QRect();
    const QRect onScreen(0, 0, 1, 1);
    // Here 100 of the 300 pixels are on the screen. The window is kept, but moved so that it lies
    // wholly on the screen.
    QTest::newRow("partly off, moved on") << QRect(w - 100, 10, 300, 250) << false << onScreen;
    QTest::newRow("above the top, moved on") << QRect(40, -100, 300, 250) << false << onScreen;
    QTest::newRow("larger than the screen")
        << QRect(-50, -50, w + 400, h + 300) << false << onScreen;
}

void TestMainFrame::windowPlaceIsRestored()
{
    QFETCH(QRect, stored);
    QFETCH(bool, maximized);
    QFETCH(QRect, expected);
    const QPoint origin = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("Ostrelin/Trovix.conf"));
    TrovixSettings options;
    options.ClearClipboard = 0;
    options.OpenRecentFile = 0;
    // The stored placement is absolute, hence the translation by the screen's origin.
    const WindowPlacement place{stored.translated(origin), maximized};
    SettingsStore::save(conf, options, QString(), &place);

    ScriptedPrompt prompt;
    CTrovixApp app(conf, &prompt);
    QVERIFY(app.InitInstance({QStringLiteral("trovix")}));
    CMainFrame* frame = app.mainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    if (expected.isEmpty()) {
        // Where the desktop puts a new window, at the default size.
        QCOMPARE(frame->size(), QSize(420, 560));
        QVERIFY(!frame->isMaximized());
    } else if (expected == QRect(0, 0, 1, 1)) {
        // The whole window, frame and all, on the screen, and no bigger than it was.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // frameGeometry includes the window decorations, so the check covers the whole window as
        // shown and not just its client area.
        QVERIFY(screen.contains(frame->frameGeometry()));
        QVERIFY(frame->width() <= stored.width() && frame->height() <= stored.height());
        // Example: for the row "larger than the screen", the stored width is w + 400. The window
        // may shrink, but must stay at least w - 100 wide while fitting on the screen.
        QVERIFY(frame->width() >= std::min(stored.width(), screen.width() - 100));
    } else {
        // normalGeometry is the rectangle the window has when not maximized, so the maximized row
        // still compares against the stored rectangle.
        QCOMPARE(frame->normalGeometry(), expected.translated(origin));
        QCOMPARE(frame->isMaximized(), maximized);
    }
    app.ExitInstance();
}

void TestMainFrame::windowPlaceIsKeptAtExit_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

// The window is moved inside the available area and, for one row, maximized before Exit. The file
// must then hold the normal rectangle and the maximized flag in the Window group, and a second
// start must bring both back.
void TestMainFrame::windowPlaceIsKeptAtExit()
{
    QFETCH(bool, maximized);
    const QRect moved =
        QRect(30, 40, 350, 300)
            .translated(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("Ostrelin/Trovix.conf"));
    TrovixSettings options;
    options.ClearClipboard = 0;
    options.ffURL = 0;
    SettingsStore::save(conf, options, QStringLiteral("/v/last.trv"));
    ScriptedPrompt prompt;
    {
        CTrovixApp app(conf, &prompt);
        QVERIFY(app.InitInstance({QStringLiteral("trovix")}));
        CMainFrame* frame = app.mainFrame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        frame->setGeometry(moved);
        // Window managers apply a new geometry asynchronously, so the QTRY form waits for it to
        // take effect.
        QTRY_COMPARE(frame->geometry(), moved);
        if (maximized) {
            frame->showMaximized();
            QTRY_VERIFY(frame->isMaximized());
        }
        frame->commands()->action(ID_APP_EXIT)->trigger();
        app.ExitInstance();
    }
    // Kept in a group of its own; the options and the last vault are as they were.
    QSettings written(conf, QSettings::IniFormat);
    QCOMPARE(written.value("Window/Geometry").toRect(), moved);
    QCOMPARE(written.value("Window/Maximized").toBool(), maximized);
    QCOMPARE(written.value("ffURL").toInt(), 0);
    QCOMPARE(written.value("LastFileName").toString(), QStringLiteral("/v/last.trv"));

    // The next start puts the window back there.
    CTrovixApp again(conf, &prompt);
    QVERIFY(again.InitInstance({QStringLiteral("trovix")}));
    QCOMPARE(again.mainFrame()->normalGeometry(), moved);
    QCOMPARE(again.mainFrame()->isMaximized(), maximized);
    again.ExitInstance();
}

// This calls the free placeOnScreens function with made-up screens: one 1920×1080 at the origin
// and one 1280×1024 to its right. That makes the cases exact, whatever screens the test machine
// has.
void TestMainFrame::placeOnScreens_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("placed"); // empty: the default place
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QList<QRect> two{left, right};
    QTest::newRow("nothing stored") << QRect() << two << QRect();
    QTest::newRow("on the second screen")
        << QRect(2000, 100, 600, 700) << two << QRect(2000, 100, 600, 700);
    QTest::newRow("across both screens")
        << QRect(1700, 100, 600, 700) << two << QRect(1700, 100, 600, 700);
    QTest::newRow("the second screen is gone")
        << QRect(2000, 100, 600, 700) << QList<QRect>{left} << QRect();
    QTest::newRow("mostly on a screen that is gone")
        << QRect(1800, 100, 600, 700) << QList<QRect>{left} << QRect(1312, 100, 600, 700);
    QTest::newRow("partly below the lower screen")
        << QRect(2000, 900, 600, 700) << two << QRect(2000, 316, 600, 700);
    // The top edge at 1030 is below the right screen's bottom at 1024, and x = 2000 is past the
    // left screen, so no place is returned.
    QTest::newRow("just beyond the lower screen") << QRect(2000, 1030, 600, 700) << two << QRect();
    QTest::newRow("no screen at all") << QRect(0, 0, 600, 700) << QList<QRect>{} << QRect();
}

void TestMainFrame::placeOnScreens()
{
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, placed);
    // value_or(QRect()) turns "no place" into an empty rectangle, matching the rows' empty marker
    // for the default place.
    const std::optional<QRect> place = ::placeOnScreens(stored, screens, QMargins(8, 40, 8, 8));
    QCOMPARE(place.value_or(QRect()), placed);
}

void TestMainFrame::clipboardAtExit_data()
{
    QTest::addColumn<qint32>("clearClipboard");
    QTest::addColumn<QString>("left");
    // Any non-zero clearClipboard value clears the clipboard at exit; only 0 leaves the copied
    // text behind.
    QTest::newRow("cleared") << 1 << QString();
    QTest::newRow("any non-zero clears") << 2 << QString();
    QTest::newRow("kept") << 0 << QStringLiteral("s3cret");
}

void TestMainFrame::clipboardAtExit()
{
    QFETCH(qint32, clearClipboard);
    QFETCH(QString, left);
    // A bare document with no window. Destroying it with reset() is what stands for the exit in
    // this case.
    auto doc = std::make_unique<CTrovixDoc>(QString());
    doc->settings().clearClipboard = clearClipboard;
    // Copied by Trovix: only that is taken back at exit.
    SilentMessageSink sink;
    QVERIFY(CopyToClipboard(doc->desktop.clipboard(), sink, QStringLiteral("s3cret")));
    doc.reset();
    QCOMPARE(QApplication::clipboard()->text(), left);
}

// The count is the number of tree nodes including the root, so the missing file leaves 1 node: the
// root alone.
void TestMainFrame::startUpOpensAVaultNamedOnTheCommandLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("default password") << "sample-default.trv" << 16 << QStringList{};
    QTest::newRow("master password") << "sample.trv" << 16 << QStringList{};
    QTest::newRow("missing") << "no-such.trv" << 1 << QStringList{"Cannot load file"};
}

void TestMainFrame::startUpOpensAVaultNamedOnTheCommandLine()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(QStringList, messages);
    const QString path = QStringLiteral(TROVIX_FIXTURES "/") + file;
    ScriptedPrompt prompt;
    // The password the user types when the vault asks for one.
    prompt.dialogResults << true;
    prompt.passwords << QStringLiteral("Tr0vix-sample");
    CTrovixApp app(QString(), &prompt);
    QVERIFY(app.InitInstance({QStringLiteral("trovix"), path}));
    // Turned off so that destroying the application at the end of the case does not clear the
    // clipboard.
    app.document()->settings().clearClipboard = false;
    TreeCtrl& tree = app.mainFrame()->view()->tree();
    // The open waits until the window is up.
    QCOMPARE(tree.count(), 1);
    QTRY_COMPARE(tree.count(), count);
    // A short wait lets any message raised after the load reach the prompt log before it is
    // compared.
    QTest::qWait(20);
    QCOMPARE(prompt.texts(QStringLiteral("message")), messages);
    // A vault that loaded keeps its path. After "Cannot load file" the path stays empty, and the
    // vault is not marked modified in either case.
    QCOMPARE(app.document()->vault().path(), messages.isEmpty() ? path : QString());
    QVERIFY(!app.document()->vault().isModified());
    if (count > 1) {
        QStringList top;
        // The top-level labels are compared in order, so any change to how the root's children are
        // ordered, capitals included, shows up here.
        for (int i = 0; i < tree.root()->childCount(); ++i)
            top << tree.root()->child(i)->label();
        QCOMPARE(top,
                 (QStringList{"Banking", "Work", "empty folder", "Beta", "alpha", "zeta entry"}));
        QVERIFY(app.mainFrame()->view()->isExpanded(tree.indexOf(tree.root())));
    }
}

// QTEST_MAIN provides main, which builds the application object and runs every slot; the moc
// include supplies the meta-object that Q_OBJECT needs for a class defined in this file.
QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
