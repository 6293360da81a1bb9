// The clipboard countdown: what the program copies leaves the clipboard after the chosen
// time, but only while the clipboard still holds it; every copy of the window starts it and
// the status bar names what was copied without showing it; the copies carry the type that
// asks clipboard history tools to forget them. A fake clock stands in for time.
#include "FakeClipboard.h"
#include "FakeClock.h"
#include "GuiFixture.h"
#include "app/ClipboardGuard.h"
#include "app/ClipboardStatus.h"
#include "app/QtClipboard.h"
#include "commands/CommandState.h"
#include "dialogs/CMainPage.h"
#include "dialogs/CPasswordDlg.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>

class TestClipboardTimeout : public QObject
{
    Q_OBJECT
private slots:
    void clearedOnlyWhileOurs_data();
    void clearedOnlyWhileOurs();
    void lateCopyRestartsTheCountdown();
    void hintTypeOnTheDesktopClipboard();
    void windowCopiesStartTheCountdown_data();
    void windowCopiesStartTheCountdown();
    void editorCopiesStartTheCountdown();
};

void TestClipboardTimeout::clearedOnlyWhileOurs_data()
{
    QTest::addColumn<int>("timeout");       // seconds; 0 = never
    QTest::addColumn<double>("waited");     // seconds after the copy
    QTest::addColumn<QString>("otherCopy"); // what another program copied meanwhile, or ""
    QTest::addColumn<bool>("dropped");      // another program emptied the clipboard
    QTest::addColumn<QString>("expected");  // the clipboard afterwards ("<none>": empty)
    QTest::newRow("before the time") << 10 << 9.5 << "" << false << "secret";
    QTest::newRow("at the time") << 10 << 10.0 << "" << false << "<none>";
    QTest::newRow("long after") << 10 << 300.0 << "" << false << "<none>";
    QTest::newRow("one second") << 1 << 1.0 << "" << false << "<none>";
    QTest::newRow("never") << 0 << 100000.0 << "" << false << "secret";
    QTest::newRow("another copy stays") << 10 << 30.0 << "theirs" << false << "theirs";
    QTest::newRow("another copy of the same text stays ours")
        << 10 << 30.0 << "secret" << false << "<none>";
    QTest::newRow("emptied by another program") << 10 << 30.0 << "" << true << "<none>";
}

void TestClipboardTimeout::clearedOnlyWhileOurs()
{
    QFETCH(int, timeout);
    QFETCH(double, waited);
    QFETCH(QString, otherCopy);
    QFETCH(bool, dropped);
    QFETCH(QString, expected);
    FakeClipboard clipboard;
    FakeClock clock;
    ClipboardGuard guard;
    guard.setClock(&clock);
    guard.setTimeoutSource([timeout] { return timeout; });
    guard.watch(&clipboard);
    QSignalSpy ended(&guard, &ClipboardGuard::countdownEnded);
    SilentMessageSink quiet;
    QVERIFY(
        CopyToClipboard(clipboard, quiet, QStringLiteral("secret"), QStringLiteral("Password")));
    QCOMPARE(guard.counting(), timeout > 0);
    if (!otherCopy.isEmpty())
        clipboard.putText(otherCopy);
    if (dropped)
        clipboard.drop();
    const int writesBefore = clipboard.writes;
    clock.advanceSeconds(waited);
    guard.tick();
    QCOMPARE(clipboard.content.value_or(QStringLiteral("<none>")), expected);
    QCOMPARE(clipboard.openDepth, 0);
    // The clipboard is written only to take back what is still ours.
    const bool tookBack = expected == QLatin1String("<none>") && !dropped;
    QCOMPARE(clipboard.writes, writesBefore + (tookBack ? 1 : 0));
    if (timeout > 0 && (waited >= timeout || !otherCopy.isEmpty() || dropped)) {
        QVERIFY(!guard.counting());
        QVERIFY(!ended.isEmpty());
    }
}

void TestClipboardTimeout::lateCopyRestartsTheCountdown()
{
    FakeClipboard clipboard;
    FakeClock clock;
    ClipboardGuard guard;
    guard.setClock(&clock);
    guard.setTimeoutSource([] { return 10; });
    guard.watch(&clipboard);
    QSignalSpy changed(&guard, &ClipboardGuard::countdownChanged);
    SilentMessageSink quiet;
    QVERIFY(CopyToClipboard(clipboard, quiet, QStringLiteral("first"), QStringLiteral("Login")));
    clock.advanceSeconds(2.5);
    guard.tick();
    QCOMPARE(guard.secondsLeft(), 8);
    QCOMPARE(changed.last().at(1).toInt(), 8);
    clock.advanceSeconds(5);
    QVERIFY(
        CopyToClipboard(clipboard, quiet, QStringLiteral("second"), QStringLiteral("Password")));
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("Password"));
    QCOMPARE(changed.last().at(1).toInt(), 10);
    // The first copy's time has passed; the second still has its own.
    clock.advanceSeconds(5);
    guard.tick();
    QCOMPARE(clipboard.text(), QStringLiteral("second"));
    clock.advanceSeconds(5);
    guard.tick();
    QVERIFY(!clipboard.hasText());
}

void TestClipboardTimeout::hintTypeOnTheDesktopClipboard()
{
    std::unique_ptr<QMimeData> data(makeSecretMimeData(QStringLiteral("pw")));
    QCOMPARE(data->text(), QStringLiteral("pw"));
    QCOMPARE(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));

    QtClipboard clipboard;
    SilentMessageSink quiet;
    QVERIFY(CopyToClipboard(clipboard, quiet, QStringLiteral("pw"), QStringLiteral("Password")));
    const QMimeData* placed = QGuiApplication::clipboard()->mimeData();
    QVERIFY(placed);
    QCOMPARE(placed->text(), QStringLiteral("pw"));
    QCOMPARE(placed->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    QVERIFY(clipboard.clearOwnText());
}

void TestClipboardTimeout::windowCopiesStartTheCountdown_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<bool>("entryStays");
    QTest::newRow("login") << "actionCopyLogin"
                           << "Login"
                           << "jdoe" << true;
    QTest::newRow("password") << "actionCopyPassword"
                              << "Password"
                              << "pa55word" << true;
    QTest::newRow("url") << "actionCopyUrl"
                         << "URL"
                         << "https://bank.example" << true;
    QTest::newRow("custom") << "actionCopyCustom"
                            << "Custom"
                            << "PIN 1234" << true;
    QTest::newRow("copy") << "actionCopy"
                          << "Entry"
                          << "" << true;
    QTest::newRow("cut") << "actionCut"
                         << "Entry"
                         << "" << false;
}

void TestClipboardTimeout::windowCopiesStartTheCountdown()
{
    QFETCH(QString, action);
    QFETCH(QString, what);
    QFETCH(QString, copied);
    QFETCH(bool, entryStays);
    GuiFixture f;
    FakeClipboard clipboard;
    FakeClock clock;
    f.doc->desktop.setClipboard(&clipboard);
    f.doc->desktop.clipboardGuard().setClock(&clock);
    f.doc->settings().security.clipboardTimeoutSeconds = 8;
    f.build({QStringLiteral("Bank")});
    auto* entry = static_cast<PasswordItem*>(f.node(QStringLiteral("Bank"))->record());
    entry->login = QStringLiteral("jdoe");
    entry->password = QStringLiteral("pa55word");
    entry->url = QStringLiteral("https://bank.example");
    entry->custom = QStringLiteral("PIN 1234");
    f.select(QStringLiteral("Bank"));
    f.frame->commandState()->updateCommandUI();
    f.frame->findChild<QAction*>(action)->trigger();
    QVERIFY(clipboard.hasText());
    if (!copied.isEmpty())
        QCOMPARE(clipboard.text(), copied);
    QCOMPARE(bool(f.node(QStringLiteral("Bank"))), entryStays);

    const QString line = f.frame->statusBar()->currentMessage();
    QCOMPARE(line, QStringLiteral("%1 copied; clears in 8 s").arg(what));
    // The line names the field; the value is never on the screen.
    for (const QString& secret : {QStringLiteral("jdoe"), QStringLiteral("pa55word"),
                                  QStringLiteral("bank.example"), QStringLiteral("1234")})
        QVERIFY2(!line.contains(secret), qPrintable(line));

    clock.advanceSeconds(3);
    f.doc->desktop.clipboardGuard().tick();
    QCOMPARE(f.frame->statusBar()->currentMessage(),
             QStringLiteral("%1 copied; clears in 5 s").arg(what));
    clock.advanceSeconds(5);
    f.doc->desktop.clipboardGuard().tick();
    QVERIFY(!clipboard.hasText());
    QVERIFY(f.frame->statusBar()->currentMessage().isEmpty());
}

void TestClipboardTimeout::editorCopiesStartTheCountdown()
{
    GuiFixture f;
    FakeClipboard clipboard;
    FakeClock clock;
    f.doc->desktop.setClipboard(&clipboard);
    f.doc->desktop.clipboardGuard().setClock(&clock);
    GeneratorChoices choices;
    EntryDialogContext context{true, false, true, choices, f.doc->desktop};
    PasswordItem entry(QStringLiteral("Bank"));
    entry.password = QStringLiteral("typed-secret");
    CPasswordDlg editor(context, f.prompt, entry);
    auto* page = editor.findChild<CMainPage*>();
    QVERIFY(page);
    page->OnCopy(page->passwordEdit());
    QCOMPARE(clipboard.text(), QStringLiteral("typed-secret"));
    QCOMPARE(f.frame->statusBar()->currentMessage(),
             QStringLiteral("Password copied; clears in 10 s"));
    clock.advanceSeconds(10);
    f.doc->desktop.clipboardGuard().tick();
    QVERIFY(!clipboard.hasText());
}

QTEST_MAIN(TestClipboardTimeout)
#include "tst_clipboardtimeout.moc"
