// The lock: the command and when it may run, what leaves the screen and memory, the unlock
// with a right and a wrong password for a vault let go and for one kept with unsaved changes,
// an entry editor that survives a lock with what was typed into it, the idle time, and the
// desktop's signals (through their slots, and over a private D-Bus when one can be started).
#include "FakeClipboard.h"
#include "FakeClock.h"
#include "GuiFixture.h"
#include "ModalDriver.h"
#include "app/BusyWork.h"
#include "app/IdleWatch.h"
#include "app/LockScreen.h"
#include "app/LockedView.h"
#include "app/QtPrompt.h"
#include "app/SessionSignals.h"
#include "app/VaultSync.h"
#include "commands/CommandState.h"
#include "dialogs/CPasswordDlg.h"
#include "search/CFinder.h"
#include "storage/VaultFile.h"

#include <QAbstractButton>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>

#include <atomic>

namespace {

// Master password shared by the vault files written here and every unlock in this test.
const QString kPassword = QStringLiteral("correct horse");

struct Secret
{
    const char* name;
    const char* login;
    const char* password;
    const char* url;
};
// Texts that must never be visible while the window is locked. Each field is distinct, so a match
// points to one entry and field.
const Secret kSecrets[] = {
    {"Zebra Bank", "zlogin-7731", "zpass-9902", "https://zebra.example"},
    {"Yak Mail", "ylogin-4410", "ypass-1187", "https://yak.example"},
};

// Each URL is matched through the word "example" that both contain, so a URL shown in any form
// still counts.
QStringList secretTexts()
{
    QStringList out;
    for (const Secret& s : kSecrets)
        out << QString::fromLatin1(s.name) << QString::fromLatin1(s.login)
            << QString::fromLatin1(s.password) << QStringLiteral("example");
    return out;
}

// The name is not set here; the caller passes it to the entry's constructor.
void fillEntry(PasswordItem& e, const Secret& s)
{
    e.login = QString::fromLatin1(s.login);
    e.password = QString::fromLatin1(s.password);
    e.url = QString::fromLatin1(s.url);
}

// A vault file holding the secret entries in a folder, under the master password; another
// entry in the folder when extra is given.
bool writeSecretVault(const QString& path, const QString& extra = QString())
{
    // The master password is stored in the file and the tree is discarded, so each test reads it
    // back through the open or unlock path.
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    TreeNode* folder = root->appendChild(std::make_unique<FolderItem>(QStringLiteral("Web"), 0));
    for (const Secret& s : kSecrets) {
        auto entry = std::make_unique<PasswordItem>(QString::fromLatin1(s.name), 0);
        fillEntry(*entry, s);
        folder->appendChild(std::move(entry));
    }
    if (!extra.isEmpty())
        folder->appendChild(std::make_unique<PasswordItem>(extra, 0));
    // Messages from the save are swallowed; only its success or failure comes back.
    SilentMessageSink quiet;
    return VaultFile::save(root.get(), path, kPassword, quiet);
}

// Every text a visible widget of any window shows: labels, edits, buttons, titles, and the
// rows a visible item view draws.
QStringList shownTexts()
{
    QStringList out;
    for (QWidget* w : QApplication::allWidgets()) {
        // Hidden widgets are skipped, so anything the lock merely hides does not count as shown.
        if (!w->isVisible())
            continue;
        if (w->isWindow())
            out << w->windowTitle();
        // A widget is read only by the first type it matches in this chain. QPlainTextEdit needs
        // its own branch because it is not a QTextEdit.
        if (auto* label = qobject_cast<QLabel*>(w))
            out << label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            out << edit->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            out << button->text();
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            out << text->toPlainText();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            out << plain->toPlainText();
        else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            QAbstractItemModel* model = view->model();
            // Walks the model depth-first from the invalid root index with an explicit stack. It
            // reads column 0 of every row, including rows under collapsed folders, because the
            // model is read rather than the view.
            QList<QModelIndex> todo = {QModelIndex()};
            while (model && !todo.isEmpty()) {
                const QModelIndex parent = todo.takeLast();
                for (int r = 0; r < model->rowCount(parent); ++r) {
                    const QModelIndex index = model->index(r, 0, parent);
                    out << index.data().toString();
                    todo << index;
                }
            }
        }
    }
    return out;
}

// The first secret some visible widget shows, or "".
QString shownSecret()
{
    // The match is returned together with the text it was found in, so a failing QVERIFY2 can say
    // where the secret showed.
    const QStringList secrets = secretTexts();
    for (const QString& text : shownTexts())
        for (const QString& secret : secrets)
            if (text.contains(secret))
                return secret + QStringLiteral(" in \"") + text + QLatin1Char('"');
    return {};
}

LockCommands& lockOf(GuiFixture& f)
{
    return f.frame->controllers().lock;
}

} // namespace

class TestLock : public QObject
{
    Q_OBJECT
private slots:
    void lockNeedsAMasterPassword();
    void lockAndUnlock_data();
    void lockAndUnlock();
    void lockedCommands();
    void fileChangedWhileLockedIsReadAtUnlock();
    void lockDuringBusyWorkKeepsTheVault();
    void editorSurvivesTheLock();
    void idleTimeRestartsOnInput();
    void idleLocksTheWindow_data();
    void idleLocksTheWindow();
    void desktopSignalSlots_data();
    void desktopSignalSlots();
    void desktopSignalsOverABus();
};

// Checks the Ctrl+L shortcut, the action's place in the File menu, and that locking is refused
// while the vault has no master password.
void TestLock::lockNeedsAMasterPassword()
{
    GuiFixture f;
    f.build({QStringLiteral("Entry")});
    QAction* lock = f.frame->findChild<QAction*>(QStringLiteral("actionLock"));
    QVERIFY(lock);
    QCOMPARE(lock->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QVERIFY(f.frame->findChild<QMenu*>(QStringLiteral("menuFile"))->actions().contains(lock));
    // Forces the action states to refresh now, so the disabled state is checked as it currently
    // stands.
    f.frame->commandState()->updateCommandUI();
    QVERIFY(!lock->isEnabled());
    lockOf(f).OnLock();
    QVERIFY(!lockOf(f).isLocked());

    f.doc->vault().changeMasterPassword(kPassword);
    // QTRY_VERIFY is used because the action's state is updated through the event loop after the
    // password change.
    QTRY_VERIFY(lock->isEnabled());
    QTest::keyClick(f.view, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(lockOf(f).isLocked());
    QVERIFY(!lock->isEnabled());
}

void TestLock::lockAndUnlock_data()
{
    QTest::addColumn<bool>("unsaved"); // a change not yet saved when the lock comes
    QTest::newRow("saved vault: let go and read again") << false;
    QTest::newRow("unsaved changes: kept out of sight") << true;
}

void TestLock::lockAndUnlock()
{
    QFETCH(bool, unsaved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets.trv"));
    QVERIFY(writeSecretVault(path));
    GuiFixture f;
    FakeClipboard clipboard;
    f.doc->desktop.setClipboard(&clipboard);
    f.prompt.files << path;
    f.prompt.dialogResults << true;
    f.prompt.passwords << kPassword;
    f.frame->controllers().files.OnFileOpen();
    QCOMPARE(f.doc->vault().path(), path);
    // Prompt calls recorded after opening the file. The same count at the end shows that the
    // unlock asked nothing through the prompt.
    const qsizetype promptsBefore = f.prompt.calls.size();
    // Expanded so that Web's entries are shown and can be selected.
    f.view->expandAll();
    f.select(QStringLiteral("Web/Yak Mail"));
    f.frame->findChild<QAction*>(QStringLiteral("actionCopyPassword"))->trigger();
    QCOMPARE(clipboard.text(), QStringLiteral("ypass-1187"));
    // The record is changed directly and flagged as modified, so the lock meets a vault that has
    // unsaved work.
    if (unsaved) {
        auto* e = static_cast<PasswordItem*>(f.node(QStringLiteral("Web/Zebra Bank"))->record());
        e->comment = QStringLiteral("typed, not saved");
        f.doc->vault().setModified(true);
    }
    // The find bar is open with the name looked for.
    f.frame->controllers().search.OnFind();
    QVERIFY(f.frame->finder()->isVisible());
    // Confirms that shownSecret can see a secret before the lock. Without this, the empty results
    // checked later would prove nothing.
    QVERIFY(!shownSecret().isEmpty());

    lockOf(f).OnLock();
    QVERIFY(lockOf(f).isLocked());
    // The vault is let go only when nothing is unsaved. Unsaved work stays in memory behind the
    // locked page.
    QCOMPARE(lockOf(f).vaultReleased(), !unsaved);
    QVERIFY2(shownSecret().isEmpty(), qPrintable(shownSecret()));
    QVERIFY(!f.view->isVisible());
    QVERIFY(!f.frame->finder()->isVisible());
    LockedView* page = f.frame->lockScreen()->lockedView();
    QVERIFY(page->isVisible());
    // The locked page names the file by its file name only, without the directory.
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("lockedFileName"))->text(),
             QStringLiteral("secrets.trv"));
    // The clipboard held our copy: it went with the lock.
    QVERIFY(!clipboard.hasText());
    // The kept vault still holds its master password and its tree while locked.
    if (unsaved) {
        QCOMPARE(f.doc->vault().masterPassword(), kPassword);
        QVERIFY(f.node(QStringLiteral("Web/Zebra Bank")));
    } else {
        // Nothing of the vault is left in memory but its file's name: neither the tree nor
        // the copy kept for merging.
        QCOMPARE(f.tree.root()->childCount(), 0);
        // The sync's merge base is dropped too, and only the path is kept so that the unlock can
        // read the file again.
        QVERIFY(!f.frame->sync()->hasBase());
        QVERIFY(f.doc->vault().masterPassword().isEmpty());
        QCOMPARE(f.doc->vault().path(), path);
    }

    // A wrong password keeps it locked and says so.
    QTest::keyClicks(page->passwordEdit(), QStringLiteral("wrong"));
    QTest::keyClick(page->passwordEdit(), Qt::Key_Return);
    QVERIFY(lockOf(f).isLocked());
    QVERIFY(!page->findChild<QLabel*>(QStringLiteral("unlockMessage"))->text().isEmpty());
    // The password field is cleared after a failed attempt.
    QVERIFY(page->passwordEdit()->text().isEmpty());
    QVERIFY2(shownSecret().isEmpty(), qPrintable(shownSecret()));
    QVERIFY(f.prompt.texts(QStringLiteral("message")).isEmpty());
    // An empty password fails as well and the window stays locked.
    QVERIFY(!lockOf(f).unlock(QString()));
    QVERIFY(lockOf(f).isLocked());

    QTest::keyClicks(page->passwordEdit(), kPassword);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("unlockButton")),
                      Qt::LeftButton);
    QVERIFY(!lockOf(f).isLocked());
    QVERIFY(f.view->isVisible());
    QVERIFY(!page->isVisible());
    // The find bar comes back as it was before the lock.
    QVERIFY(f.frame->finder()->isVisible());
    QCOMPARE(f.doc->vault().masterPassword(), kPassword);
    // A vault read again from its file is unmodified, while a kept vault still carries its unsaved
    // flag.
    QCOMPARE(f.doc->vault().isModified(), unsaved);
    QCOMPARE(f.children(QStringLiteral("Web")),
             (QStringList{QStringLiteral("Yak Mail"), QStringLiteral("Zebra Bank")}));
    // The selection is where it was.
    QCOMPARE(f.tree.caret(), f.node(QStringLiteral("Web/Yak Mail")));
    const auto* zebra =
        static_cast<PasswordItem*>(f.node(QStringLiteral("Web/Zebra Bank"))->record());
    // After a reread the typed comment is gone, because it was never written to the file; a kept
    // vault still has it.
    QCOMPARE(zebra->comment, unsaved ? QStringLiteral("typed, not saved") : QString());
    QCOMPARE(zebra->password, QStringLiteral("zpass-9902"));
    // Merging against the file as read works again.
    QVERIFY(f.frame->sync()->hasBase());
    // Nothing was asked outside the locked page.
    QCOMPARE(f.prompt.calls.size(), promptsBefore);
}

void TestLock::fileChangedWhileLockedIsReadAtUnlock()
{
    // A sync engine replaces the file while the window is locked: nothing is read or asked
    // over the lock, and the unlock reads the file as it is then.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets.trv"));
    QVERIFY(writeSecretVault(path));
    GuiFixture f;
    // A short settle time, so the waits below give the sync a chance to react to the rewritten
    // file if it were going to.
    f.frame->sync()->setSettleTime(5);
    f.prompt.files << path;
    f.prompt.dialogResults << true;
    f.prompt.passwords << kPassword;
    f.frame->controllers().files.OnFileOpen();
    QCOMPARE(f.doc->vault().path(), path);
    const qsizetype promptsBefore = f.prompt.calls.size();
    lockOf(f).OnLock();
    QVERIFY(lockOf(f).vaultReleased());

    // The file is rewritten with one more entry while the window is locked.
    QVERIFY(writeSecretVault(path, QStringLiteral("Added elsewhere")));
    QTest::qWait(200);
    QVERIFY(lockOf(f).isLocked());
    // Still empty: nothing was read from the file while locked.
    QCOMPARE(f.tree.root()->childCount(), 0);
    QVERIFY2(shownSecret().isEmpty(), qPrintable(shownSecret()));
    QCOMPARE(f.prompt.calls.size(), promptsBefore);

    QVERIFY(lockOf(f).unlock(kPassword));
    // The unlock reads the file as it is now, so the entry added while locked appears.
    QVERIFY(f.node(QStringLiteral("Web/Added elsewhere")));
    // Gives any late sync reaction time to run. The vault must stay unmodified and no prompt may
    // appear.
    QTest::qWait(100);
    QVERIFY(!f.doc->vault().isModified());
    QCOMPARE(f.prompt.calls.size(), promptsBefore);
}

void TestLock::lockedCommands()
{
    GuiFixture f;
    f.build({QStringLiteral("Entry")});
    f.select(QStringLiteral("Entry"));
    f.doc->vault().changeMasterPassword(kPassword);
    lockOf(f).OnLock();
    // While locked, only these three commands stay enabled, matched by object name against every
    // registered command.
    const QStringList kept = {QStringLiteral("actionExit"), QStringLiteral("actionHelp"),
                              QStringLiteral("actionAbout")};
    for (CommandId id : f.frame->commands()->ids()) {
        QAction* action = f.frame->commands()->action(id);
        QCOMPARE(action->isEnabled(), kept.contains(action->objectName()));
    }
    QVERIFY(lockOf(f).unlock(kPassword));
    // With Entry still selected, Copy Password comes back after the unlock.
    QVERIFY(f.frame->commands()->action(ID_COPY_PASSWORD)->isEnabled());
    QVERIFY(f.frame->commands()->action(ID_LOCK)->isEnabled());
}

void TestLock::lockDuringBusyWorkKeepsTheVault()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets.trv"));
    QVERIFY(writeSecretVault(path));
    GuiFixture f;
    f.prompt.files << path;
    f.prompt.dialogResults << true;
    f.prompt.passwords << kPassword;
    f.frame->controllers().files.OnFileOpen();
    QVERIFY(!f.doc->vault().isModified());
    // Work on a worker thread that the window waits for; the lock comes meanwhile.
    std::atomic<bool> go{false};
    bool released = true;
    QTimer::singleShot(0, [&] {
        lockOf(f).OnLock();
        // Recorded inside the timer because the lock happens while the busy work is still waiting.
        released = lockOf(f).vaultReleased();
        go = true;
    });
    runBusy(f.frame.get(), QStringLiteral("Working"), false, [&go](BusyProgress&) {
        while (!go)
            QThread::yieldCurrentThread();
    });
    QVERIFY(lockOf(f).isLocked());
    // What waited may go on with the tree, so it stayed.
    QVERIFY(!released);
    QCOMPARE(f.children(QStringLiteral("Web")).size(), 2);
    QVERIFY2(shownSecret().isEmpty(), qPrintable(shownSecret()));
    // Unlocking is done here so the next lock starts from an unlocked window with no busy work
    // running.
    QVERIFY(lockOf(f).unlock(kPassword));
    // Locked from where the window waits, the same vault is let go.
    lockOf(f).OnLock();
    QVERIFY(lockOf(f).vaultReleased());
}

void TestLock::editorSurvivesTheLock()
{
    // A real frame and QtPrompt, not GuiFixture, so the entry editor runs as an actual modal
    // dialog.
    QtPrompt prompt;
    CTrovixDoc doc{QString()};
    doc.settings().clearClipboard = false;
    CMainFrame frame(doc, prompt);
    prompt.setParentWidget(&frame);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Waits for the startup open to finish before the tree is filled, so that step cannot replace
    // the entry added below.
    QVERIFY(QTest::qWaitFor([&] { return frame.startupOpenDone(); }));
    TreeCtrl& tree = doc.vault().tree();
    auto entry = std::make_unique<PasswordItem>(QString::fromLatin1(kSecrets[0].name));
    fillEntry(*entry, kSecrets[0]);
    TreeNode* node = tree.insertItem(tree.root(), std::move(entry), TreeCtrl::InsertAt::Last);
    tree.selectItem(node);
    // A master password set with no pending change, so the lock is allowed and only the editor's
    // typing marks the vault modified.
    doc.vault().setMasterPassword(kPassword);
    doc.vault().setModified(false);
    LockCommands& lock = frame.controllers().lock;

    bool lockedClean = false;
    bool wrongKeptLocked = false;
    QString typedAfterUnlock;
    // Starts non-empty, so the check below fails if the callback that fills it never ran.
    QString hiddenSecret = QStringLiteral("not checked");
    // Runs once the editor is modal. It types a login, then locks while the editor is still open.
    whenModal<CPasswordDlg>([&](CPasswordDlg* editor) {
        retype(editor->findChild<QLineEdit*>(QStringLiteral("login")),
               QStringLiteral("typed-login"));
        lock.OnLock();
        // The editor is hidden and waits; the rest runs while the window is locked.
        QTimer::singleShot(0, [&] {
            hiddenSecret = shownSecret();
            // The editor still exists, off the screen, and nothing modal blocks the window.
            CPasswordDlg* waiting = nullptr;
            // The editor is searched among top-level widgets, because it is hidden while locked.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<CPasswordDlg*>(w))
                    waiting = dlg;
            lockedClean = lock.isLocked() && !QApplication::activeModalWidget() && waiting &&
                          !waiting->isVisible() && frame.lockScreen()->lockedView()->isVisible();
            wrongKeptLocked = !lock.unlock(QStringLiteral("nope")) && lock.isLocked();
            // Registered before the right unlock below, because that unlock shows the editor again
            // as a modal dialog.
            whenModal<CPasswordDlg>([&](CPasswordDlg* back) {
                // Reads what is typed in the returned editor, then closes it with OK, or with
                // accept() when there is no OK button. Closing it ends the editor opened by the
                // trigger below.
                typedAfterUnlock = back->findChild<QLineEdit*>(QStringLiteral("login"))->text();
                back->findChild<QPushButton*>(QStringLiteral("ok"))
                    ? back->findChild<QPushButton*>(QStringLiteral("ok"))->click()
                    : back->accept();
            });
            lock.unlock(kPassword);
        });
    });
    // Returns only after the whole chain has run: editor shown, lock, wrong and right unlock,
    // editor accepted.
    frame.commands()->action(ID_VIEW_EDIT)->trigger();
    QVERIFY(lockedClean);
    QVERIFY2(hiddenSecret.isEmpty(), qPrintable(hiddenSecret));
    QVERIFY(wrongKeptLocked);
    QVERIFY(!lock.isLocked());
    // A vault an editor was open on stays in memory over the lock.
    QCOMPARE(typedAfterUnlock, QStringLiteral("typed-login"));
    // The login typed before the lock reached the entry, and the vault is now modified.
    QCOMPARE(asPassword(tree.caret()->record())->login, QStringLiteral("typed-login"));
    QVERIFY(doc.vault().isModified());
}

void TestLock::idleTimeRestartsOnInput()
{
    FakeClock clock;
    IdleWatch idle;
    idle.setClock(&clock);
    // 2 minutes, so the idle signal is due after 120 seconds without input.
    idle.setMinutesSource([] { return 2; });
    QSignalSpy fired(&idle, &IdleWatch::idle);
    QWidget target;
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    // 100 seconds is below the 120-second limit, so nothing fires yet.
    clock.advanceSeconds(100);
    idle.tick();
    QCOMPARE(fired.size(), 0);
    // A key, a click and the wheel each start the time again.
    QTest::keyClick(&target, Qt::Key_A);
    QCOMPARE(idle.idleMs(), 0);
    clock.advanceSeconds(100);
    idle.tick();
    QCOMPARE(fired.size(), 0);
    QTest::mouseClick(&target, Qt::LeftButton);
    QCOMPARE(idle.idleMs(), 0);
    // Example: 119 seconds after the click is still below the limit; one more second reaches
    // exactly 120 and fires.
    clock.advanceSeconds(119);
    idle.tick();
    QCOMPARE(fired.size(), 0);
    clock.advanceSeconds(1);
    idle.tick();
    QCOMPARE(fired.size(), 1);
    // Said once until input comes again.
    clock.advanceSeconds(600);
    idle.tick();
    QCOMPARE(fired.size(), 1);
    // New input re-arms the signal, and 120 seconds later it fires a second time.
    QTest::keyClick(&target, Qt::Key_B);
    clock.advanceSeconds(120);
    idle.tick();
    QCOMPARE(fired.size(), 2);
}

void TestLock::idleLocksTheWindow_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("password");
    QTest::addColumn<bool>("locks");
    QTest::newRow("five minutes") << 5 << true << true;
    QTest::newRow("never") << 0 << true << false;
    QTest::newRow("no master password") << 5 << false << false;
}

void TestLock::idleLocksTheWindow()
{
    QFETCH(int, minutes);
    QFETCH(bool, password);
    QFETCH(bool, locks);
    GuiFixture f;
    FakeClock clock;
    IdleWatch& idle = f.frame->lockScreen()->idleWatch();
    idle.setClock(&clock);
    f.doc->settings().security.lockAfterMinutes = minutes;
    if (password)
        f.doc->vault().changeMasterPassword(kPassword);
    // 299 seconds is one second short of five minutes, so no row locks yet.
    clock.advanceSeconds(5 * 60 - 1);
    idle.tick();
    QVERIFY(!lockOf(f).isLocked());
    // A full day past the limit. A limit of 0, or a vault with no master password, still does not
    // lock.
    clock.advanceSeconds(24 * 60 * 60);
    idle.tick();
    QCOMPARE(lockOf(f).isLocked(), locks);
}

void TestLock::desktopSignalSlots_data()
{
    QTest::addColumn<bool>("sleep"); // PrepareForSleep, else the screen saver's ActiveChanged
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("locks");
    QTest::newRow("screen saver on") << false << true << true;
    QTest::newRow("screen saver off") << false << false << false;
    QTest::newRow("going to sleep") << true << true << true;
    QTest::newRow("woken up") << true << false << false;
}

void TestLock::desktopSignalSlots()
{
    QFETCH(bool, sleep);
    QFETCH(bool, value);
    QFETCH(bool, locks);
    GuiFixture f;
    f.doc->vault().changeMasterPassword(kPassword);
    // No bus here: the signals are delivered by hand to the slots the bus would call.
    SessionSignals session{QDBusConnection(QStringLiteral("none")),
                           QDBusConnection(QStringLiteral("none"))};
    // Connections named "none" are not connected to a bus, so no signal gets subscribed.
    QCOMPARE(session.connectedCount(), 0);
    connect(&session, &SessionSignals::lockRequested, &lockOf(f), &LockCommands::OnLock);
    // The slots are invoked by name through the meta-object, so these strings must match the slot
    // names in SessionSignals.
    const char* slot = sleep ? "onPrepareForSleep" : "onScreenSaverActiveChanged";
    QVERIFY(QMetaObject::invokeMethod(&session, slot, Q_ARG(bool, value)));
    QCOMPARE(lockOf(f).isLocked(), locks);
}

void TestLock::desktopSignalsOverABus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    // A bus of our own, allowing everything, so a test connection may own the logind name.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("bus.conf"));
    {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A session-type bus that listens on a socket inside the temp directory and allows any
        // send, eavesdrop and name ownership.
        file.write(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=" +
            dir.path().toUtf8() +
            "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
            "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
            "<allow own=\"*\"/></policy></busconfig>\n");
    }
    QProcess bus;
    // --print-address writes the bus address as the first output line. --nofork keeps the daemon
    // as this child process, so terminate() below stops it.
    bus.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"),
                       QStringLiteral("--nofork")});
    QVERIFY(bus.waitForStarted());
    // Waits up to 10 seconds for the address line.
    QVERIFY(QTest::qWaitFor([&] { return bus.canReadLine(); }, 10000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    QVERIFY(!address.isEmpty());
    {
        QDBusConnection listener =
            QDBusConnection::connectToBus(address, QStringLiteral("listener"));
        QDBusConnection sender = QDBusConnection::connectToBus(address, QStringLiteral("sender"));
        QVERIFY(listener.isConnected());
        QVERIFY(sender.isConnected());
        // The sender owns the login1 name before the session connects, so the PrepareForSleep
        // signals come from that name's owner.
        QVERIFY(sender.registerService(QStringLiteral("org.freedesktop.login1")));
        // Both connections given to the session are the listener. Its count of 3 matches the three
        // interfaces the cases below send on.
        SessionSignals session(listener, listener);
        QCOMPARE(session.connectedCount(), 3);
        QSignalSpy requested(&session, &SessionSignals::lockRequested);

        struct Case
        {
            const char* path;
            const char* interface;
            const char* member;
            bool value;
            int expected;
        };
        // expected is the running total of lock requests. Each case with a true value adds one and
        // each false value adds none.
        const Case cases[] = {
            {"/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", false,
             0},
            {"/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", true,
             1},
            {"/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", true, 2},
            {"/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", false,
             2},
            {"/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", true,
             3},
        };
        for (const Case& c : cases) {
            QDBusMessage signal = QDBusMessage::createSignal(
                QLatin1String(c.path), QLatin1String(c.interface), QLatin1String(c.member));
            signal << c.value;
            QVERIFY(sender.send(signal));
            // A marker after it: once the marker's reply came back, the signal was delivered.
            QDBusMessage ping = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
            // This call blocks until the reply comes. The bus delivers in order, so by then the
            // signal has reached the listener.
            listener.call(ping);
            // Waits up to 5 seconds only while requests are still short of the expected count.
            if (c.expected > requested.size())
                QVERIFY(QTest::qWaitFor([&] { return requested.size() >= c.expected; }, 5000));
            // Handles any pending events, so an extra lock request would show in the comparison
            // below.
            QTest::qWait(0);
            QCOMPARE(requested.size(), c.expected);
        }
    }
    // Named connections stay registered after their objects go, so they are closed here, after the
    // block has ended the objects.
    QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
    QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
    bus.terminate();
    bus.waitForFinished();
}

QTEST_MAIN(TestLock)
#include "tst_lock.moc"
