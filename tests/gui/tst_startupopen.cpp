// The open at start-up: the last vault when the user wants it back, or a vault named on the
// command line instead, once the window is on screen.
#include "FileTestUtil.h"
#include "ScriptedPrompt.h"
#include "app/CMainFrame.h"
#include "app/CTrovixApp.h"
#include "app/CTrovixDoc.h"
#include "core/VaultTestUtil.h"
#include "dialogs/COpenPasswordDlg.h"
#include "settings/TrovixSettings.h"
#include "tree/CTrovixView.h"
#include "tree/ShownDepth.h"
#include "tree/TreeCtrl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

namespace {

// Notes whether the window was already showing when the password was asked for.
struct WatchingPrompt : ScriptedPrompt
{
    // Stays null until InitInstance has returned and the test sets it, so a prompt raised during
    // InitInstance itself would record false here.
    QWidget* window = nullptr;
    bool windowShownAtPrompt = false;
    // Notes the window's state at the moment of the question, then answers it from the same
    // scripted results and passwords as a plain ScriptedPrompt would.
    std::optional<QString> runOpenPasswordDialog(const QString& path) override
    {
        // isVisible is already true once show() has run, so the native handle must also exist and
        // be exposed, which means the window is actually mapped on screen.
        windowShownAtPrompt = window && window->isVisible() && window->windowHandle() &&
                              window->windowHandle()->isExposed();
        return ScriptedPrompt::runOpenPasswordDialog(path);
    }
};

} // namespace

class TestStartupOpen : public QObject
{
    Q_OBJECT
private slots:
    void startupOpen_data();
    void startupOpen();
    void startupDialogsAreCentredOnTheWindow_data();
    void startupDialogsAreCentredOnTheWindow();
};

// A true in "dialogs" answers a password prompt with OK and a false with Cancel; "typed" gives the
// password for each OK in turn; "messages" lists every message shown, in order.
void TestStartupOpen::startupOpen_data()
{
    // Files: a fixture name, "missing", "junk" (not a vault), "deep" (100,000 nested folders),
    // or "" for none. The message "too deep" stands for the one naming the deep vault.
    QTest::addColumn<bool>("reopen");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QList<bool>>("dialogs");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("loaded"); // the fixture the window then shows, or ""
    QTest::addColumn<QStringList>("messages");
    const QList<bool> none;
    const QStringList nothing;
    QTest::newRow("reopen off") << false << "sample-default"
                                << "" << none << nothing << "" << nothing;
    QTest::newRow("no last vault") << true << ""
                                   << "" << none << nothing << "" << nothing;
    QTest::newRow("last vault missing")
        << true << "missing"
        << "" << none << nothing << "" << QStringList{"Cannot load file"};
    QTest::newRow("last vault not a vault")
        << true << "junk"
        << "" << none << nothing << "" << QStringList{"Incorrect file format."};
    QTest::newRow("last vault, built-in password")
        << true << "sample-default"
        << "" << none << nothing << "sample-default" << nothing;
    QTest::newRow("last vault, master password")
        << true << "sample"
        << "" << QList<bool>{true} << QStringList{"Tr0vix-sample"} << "sample" << nothing;
    QTest::newRow("last vault, prompt cancelled")
        << true << "sample"
        << "" << QList<bool>{false} << nothing << "" << nothing;
    QTest::newRow("last vault, wrong password, then Cancel")
        << true << "sample"
        << "" << QList<bool>{true, false} << QStringList{"wrong"} << ""
        << QStringList{"Wrong password!"};
    // The empty second password is also refused: three prompts, two "Wrong password!" messages,
    // and only the third answer opens the vault.
    QTest::newRow("last vault, wrong passwords, then the right one")
        << true << "sample"
        << "" << QList<bool>{true, true, true} << QStringList{"wrong", "", "Tr0vix-sample"}
        << "sample" << QStringList{"Wrong password!", "Wrong password!"};
    QTest::newRow("last vault nested too deep")
        << true << "deep"
        << "" << none << nothing << "" << QStringList{"too deep"};
    // The last vault here is junk, yet no "Incorrect file format." message is expected, so the
    // last vault is not even tried when a file is named on the command line.
    QTest::newRow("command line instead of the last vault")
        << true << "junk"
        << "sample-default" << none << nothing << "sample-default" << nothing;
    // Turning the reopen option off does not stop a vault named on the command line from opening.
    QTest::newRow("command line with reopen off")
        << false << ""
        << "sample" << QList<bool>{true} << QStringList{"Tr0vix-sample"} << "sample" << nothing;
    // After the named file fails, the last vault (sample-default) is not opened in its place:
    // nothing is loaded.
    QTest::newRow("command line vault missing")
        << true << "sample-default"
        << "missing" << none << nothing << "" << QStringList{"Cannot load file"};
}

void TestStartupOpen::startupOpen()
{
    QFETCH(bool, reopen);
    QFETCH(QString, last);
    QFETCH(QString, argument);
    QFETCH(QList<bool>, dialogs);
    QFETCH(QStringList, typed);
    QFETCH(QString, loaded);
    QFETCH(QStringList, messages);
    QTemporaryDir dir;
    // Maps a row's name to a path: "missing" names a file that is never created, "junk" writes
    // plain text, and "deep" builds a chain of nested folders (an empty path if writeChain fails).
    // Each call for "junk" or "deep" writes the file again at the same path, which is how the
    // later call gets the path to compare with.
    auto fileFor = [&](const QString& what) {
        if (what == QLatin1String("missing"))
            return dir.filePath(QStringLiteral("gone.trv"));
        if (what == QLatin1String("junk")) {
            QFile junk(dir.filePath(QStringLiteral("junk.trv")));
            if (junk.open(QIODevice::WriteOnly))
                junk.write("plain text");
            return junk.fileName();
        }
        if (what == QLatin1String("deep")) {
            const QString deep = dir.filePath(QStringLiteral("deep.trv"));
            return writeChain(deep, 100000, QStringLiteral("bottom")) ? deep : QString();
        }
        return what.isEmpty() ? QString() : fixturePath(what + ".trv");
    };
    // The settings file lives in the temporary folder, so the test works on its own copy of the
    // settings.
    const QString conf = dir.filePath(QStringLiteral("Ostrelin/Trovix.conf"));
    TrovixSettings stored;
    stored.OpenRecentFile = reopen ? 1 : 0;
    stored.ClearClipboard = 0;
    // An empty last name gives an empty path, which is the "no last vault" case.
    SettingsStore::save(conf, stored, fileFor(last));
    // The first entry stands in for the program name, as argv[0] would; a named file becomes the
    // second.
    QStringList arguments{QStringLiteral("trovix")};
    if (!argument.isEmpty())
        arguments << fileFor(argument);

    WatchingPrompt prompt;
    prompt.dialogResults = dialogs;
    prompt.passwords = typed;
    // With the scripted prompt passed in, every password question and message goes to it instead
    // of a real dialog.
    CTrovixApp app(conf, &prompt);
    QVERIFY(app.InitInstance(arguments));
    // Set only now; since no prompt has been made yet (checked just below), every later prompt
    // sees the real frame.
    prompt.window = app.mainFrame();
    CTrovixDoc* doc = app.document();
    TreeCtrl& tree = app.mainFrame()->view()->tree();
    // Nothing is opened before the window is up and the event loop runs.
    QCOMPARE(tree.count(), 1);
    QVERIFY(prompt.calls.isEmpty());
    // qWaitFor keeps the event loop running until the start-up open reports it is done, or fails
    // after its default time-out.
    QVERIFY(QTest::qWaitFor([&] { return app.mainFrame()->startupOpenDone(); }));

    // The file the open went for: the argument when there is one, otherwise the last vault.
    const QString opened = fileFor(argument.isEmpty() ? last : argument);
    // The expected message for the deep vault is built from ShownDepth for the actual path, so it
    // matches whatever wording names that file.
    messages.replaceInStrings(QStringLiteral("too deep"), ShownDepth::tooDeepToOpen(opened));
    QCOMPARE(prompt.texts(QStringLiteral("message")), messages);
    QCOMPARE(prompt.unanswered, 0);
    if (!dialogs.isEmpty()) {
        // Asked again for the same file after each wrong password, never for another file.
        QStringList asked;
        // For example, "wrong passwords, then the right one" has three prompts and so expects the
        // same path three times.
        for (qsizetype i = 0; i < dialogs.size(); ++i)
            asked << opened;
        QCOMPARE(prompt.texts(QStringLiteral("openPasswordDialog")), asked);
        QVERIFY(prompt.windowShownAtPrompt);
    }
    if (loaded.isEmpty()) {
        // An empty vault tied to no file, so a Save can never overwrite the vault that
        // failed to open.
        QCOMPARE(tree.count(), 1);
        QVERIFY(doc->vault().path().isEmpty());
        QVERIFY(!doc->vault().heldFile());
    } else {
        // The fixture's JSON holds the expected tree under "tree" and the master password under
        // "password"; both trees are compared as JSON text.
        const QJsonObject fixture = readFixtureJson(loaded + ".json");
        QCOMPARE(jsonText(treeToJson(tree.root())),
                 jsonText(fixture[QStringLiteral("tree")].toObject()));
        QCOMPARE(doc->vault().path(), fixturePath(loaded + ".trv"));
        QCOMPARE(doc->vault().masterPassword(), fixture[QStringLiteral("password")].toString());
        QVERIFY(doc->vault().heldFile() && doc->vault().heldFile()->isOpen());
    }
    // Whether a vault opened or the empty one is left, the document starts unmodified.
    QVERIFY(!doc->vault().isModified());
    app.ExitInstance();
}

void TestStartupOpen::startupDialogsAreCentredOnTheWindow_data()
{
    // "missing" stands for a path in the temporary folder that is never created.
    QTest::addColumn<QString>("last");      // a fixture name, or "missing"
    QTest::addColumn<QStringList>("typed"); // into each password prompt; none left: Cancel
    QTest::addColumn<QStringList>("shown"); // the dialogs and boxes, in order
    QTest::newRow("password prompt")
        << "sample" << QStringList{} << QStringList{"COpenPasswordDlg"};
    // Expected order: the prompt, the "wrong password" box, then the prompt again, which gets
    // Cancel because nothing is left to type.
    QTest::newRow("wrong password, message, prompt again")
        << "sample" << QStringList{"wrong"}
        << QStringList{"COpenPasswordDlg", "QMessageBox", "COpenPasswordDlg"};
    QTest::newRow("cannot load") << "missing" << QStringList{} << QStringList{"QMessageBox"};
}

void TestStartupOpen::startupDialogsAreCentredOnTheWindow()
{
    QFETCH(QString, last);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("Ostrelin/Trovix.conf"));
    TrovixSettings stored;
    stored.ClearClipboard = 0;
    // Well away from the screen's corner, where a box without an owner would go.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const WindowPlacement place{QRect(screen.center() - QPoint(0, 100), QSize(360, 300)), false};
    // The placement is stored along with the last vault, so the frame must restore exactly this
    // geometry before any dialog may appear.
    SettingsStore::save(conf, stored,
                        last == QLatin1String("missing") ? dir.filePath(QStringLiteral("gone.trv"))
                                                         : fixturePath(last + ".trv"),
                        &place);

    // The real dialogs and message boxes; each is looked at once it shows, then answered.
    CTrovixApp app(conf);
    // seen gets each dialog's class name once; problems gets one line for each check that failed.
    QStringList seen;
    QStringList problems;
    // A QPointer becomes null when its dialog is deleted, so a new dialog created at the same
    // address is still treated as new rather than as the one already handled.
    QPointer<QWidget> handled;
    QTimer driver;
    // Polls every 5 ms. The timer also fires inside a modal dialog's own event loop, and that is
    // how it can answer the dialog that is blocking.
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog == handled)
            return;
        handled = dialog;
        seen << QString::fromLatin1(dialog->metaObject()->className());
        CMainFrame* frame = app.mainFrame();
        // The dialog's owner must be the main frame itself.
        if (dialog->parentWidget() != frame)
            problems << seen.last() + " is not the window's";
        if (!frame->windowHandle() || !frame->windowHandle()->isExposed())
            problems << seen.last() + " came before the window was on the screen";
        // normalGeometry must already equal the stored rectangle.
        if (frame->normalGeometry() != place.geometry)
            problems << seen.last() + " came before the window was in its place";
        // Centred means the middle of the dialog's frame lies inside the main frame.
        if (!frame->frameGeometry().contains(dialog->frameGeometry().center()))
            problems << seen.last() + " is not centred on the window";
        // A password prompt with text still queued gets that text and OK. A message box is
        // accepted. Anything else, including a prompt with nothing left to type, is rejected,
        // which is Cancel.
        if (auto* prompt = qobject_cast<COpenPasswordDlg*>(dialog); prompt && !typed.isEmpty()) {
            prompt->findChild<QLineEdit*>(QStringLiteral("password"))->setText(typed.takeFirst());
            prompt->OnOK();
        } else if (qobject_cast<QMessageBox*>(dialog)) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    // Started before InitInstance, so it is already running when the first modal dialog opens.
    driver.start();
    QVERIFY(app.InitInstance({QStringLiteral("trovix")}));
    QVERIFY(QTest::qWaitFor([&] { return app.mainFrame()->startupOpenDone(); }));
    // Stopped before the comparisons, so no later tick can add to seen or problems.
    driver.stop();
    QCOMPARE(seen, shown);
    QCOMPARE(problems, QStringList());
    app.ExitInstance();
}

QTEST_MAIN(TestStartupOpen)
#include "tst_startupopen.moc"
