// The entry editor: what OK writes (the password history, the times), Cancel, the pages, the
// masking, the Main page's buttons and the Expiration page.
#include "FakeClipboard.h"
#include "ModalDriver.h"
#include "RecordingOpener.h"
#include "ScriptedPrompt.h"
#include "app/CTrovixDoc.h"
#include "app/QtPrompt.h"
#include "dialogs/CExpirationPage.h"
#include "dialogs/CGeneratorDlg.h"
#include "dialogs/CMainPage.h"
#include "dialogs/CPasswordDlg.h"
#include "dialogs/CommentEdit.h"
#include "dialogs/StepSpinBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <limits>
#include <memory>

namespace {

constexpr VaultTime kLongAgo = 1'000'036'800; // 2001-09-09 12:00 UTC, midday in most zones

// Every field of an entry, to compare an entry with an earlier state of itself.
QStringList fieldsOf(const PasswordItem& e)
{
    // The nine strings come in a fixed order (name, login, password, url, custom, comment, period,
    // modified, lastChanged), and okRules picks positions by index, so a new field must go at the
    // end or those indices must move with it. Numbers are turned into text so that a single
    // QStringList comparison covers every field at once.
    return {e.name,
            e.login,
            e.password,
            e.url,
            e.custom,
            e.comment,
            QString::number(e.periodDays),
            QString::number(e.modified),
            QString::number(e.lastChanged)};
}

} // namespace

// Each slot is one Qt Test case, and a slot ending in _data supplies the rows for the slot of the
// same name. init and cleanup run around every row, so each row starts with a fresh owner window,
// document, clipboard and entry.
class TestPasswordDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void okRules_data();
    void okRules();
    void typedValuesSurvivePageSwitchesAndReachTheEntry();
    void cancelLeavesTheEntryUntouched_data();
    void cancelLeavesTheEntryUntouched();
    void maskPassword_data();
    void maskPassword();
    void showPasswordToggle_data();
    void showPasswordToggle();
    void mainPageTabOrder();
    void copyButtons_data();
    void copyButtons();
    void generatorReplacesOnlyThePassword_data();
    void generatorReplacesOnlyThePassword();
    void openUrlHandsOverTheTypedUrl_data();
    void openUrlHandsOverTheTypedUrl();
    void expirationDate_data();
    void expirationDate();
    void periodStepsWithinItsRange_data();
    void periodStepsWithinItsRange();
    void halfTypedPeriodKeepsTheLastNumber();
    void viewEditRunsTheEditor();

private:
    // What View/Edit gives the editor from the document.
    EntryDialogContext context()
    {
        // The dialog gets its options only through this context, and context() is called when
        // open() builds the dialog. So a test that changes doc->settings() or the generator
        // choices must do so before open(), or the dialog will not see the change.
        const Settings& settings = doc->settings();
        return {settings.maskPassword, settings.minimizeAfterCopy, settings.saveOldPassword,
                doc->generatorChoices(), doc->desktop};
    }
    // The dialog edits the member entry under the owner window, and tests read entry after OK or
    // Cancel to see what was written. A null return means the window never showed, which callers
    // catch with QVERIFY(dialog) before touching any widget.
    std::unique_ptr<CPasswordDlg> open()
    {
        auto dialog = std::make_unique<CPasswordDlg>(context(), prompt, entry, owner.get());
        dialog->show();
        // Focus checks and simulated keys need a window that is really on screen, so the dialog is
        // not handed out before it has been exposed.
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            return nullptr;
        return dialog;
    }
    // Widgets are found by object name. A name that matches no QPushButton gives null, so the
    // names used in the tests ("ok", "cancel") are part of what the dialog must keep.
    static QPushButton* button(QDialog* dialog, const char* name)
    {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QLineEdit* edit(QDialog* dialog, const char* name)
    {
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // It is given to every dialog the tests open. Tests read its recorded calls and message texts,
    // and cleanup requires its unanswered count to be zero after each row.
    ScriptedPrompt prompt;
    // Shown in init so that it is a real parent for the dialog and a window whose minimized state
    // copyButtons can check.
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<CTrovixDoc> doc;
    // Installed into the document's desktop in init. Its content starts as "earlier", so a copy
    // that fails or copies nothing shows up as unchanged content.
    std::unique_ptr<FakeClipboard> clipboard;
    // Installed into the document's desktop as the URL opener; targets lists every URL handed
    // over, in order.
    RecordingOpener opener;
    PasswordItem entry;
};

// Puts every row in the same starting state: masking on, password history on, no minimizing after
// a copy. Rows that need other options change them before calling open().
void TestPasswordDlg::init()
{
    prompt.clear();
    owner = std::make_unique<QWidget>();
    owner->setWindowTitle(QStringLiteral("Trovix"));
    owner->resize(300, 200);
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
    doc = std::make_unique<CTrovixDoc>(QString());
    doc->settings().clearClipboard = 0;
    doc->settings().maskPassword = 1;
    doc->settings().minimizeAfterCopy = 0;
    doc->settings().saveOldPassword = 1;
    clipboard = std::make_unique<FakeClipboard>();
    clipboard->content = QStringLiteral("earlier");
    // The document only receives a pointer to the clipboard, so the clipboard member must live at
    // least as long as doc does; cleanup's reset order keeps to this.
    doc->desktop.setClipboard(clipboard.get());
    opener.targets.clear();
    doc->desktop.setUrlOpener(&opener);

    // The tests that expect lastChanged to still equal kLongAgo after OK rely on the entry
    // starting with that time.
    entry = PasswordItem(QStringLiteral("My Bank"), kLongAgo);
    entry.login = QStringLiteral("jdoe");
    entry.password = QStringLiteral("s3cr3t");
    entry.url = QStringLiteral("https://bank.example/");
    entry.custom = QStringLiteral("PIN 0042");
    // The stored comment uses \r\n between lines, and the typed-comment test expects any new line
    // to be joined the same way.
    entry.comment = QStringLiteral("branch\r\nnear the station");
    // halfTypedPeriodKeepsTheLastNumber expects this 30 to survive an unreadable period.
    entry.periodDays = 30;
}

// The checks run while doc and clipboard still exist. An openDepth of zero means every open of the
// fake clipboard was matched before the row ended. doc is reset before the clipboard it points at.
void TestPasswordDlg::cleanup()
{
    QCOMPARE(prompt.unanswered, 0);
    QCOMPARE(clipboard->openDepth, 0);
    doc.reset();
    clipboard.reset();
    owner.reset();
}

// Each row gives the stored password and comment, whether history is kept, the typings for each OK
// in turn, the comment expected at the end, and whether lastChanged must move.
void TestPasswordDlg::okRules_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("oldComment");
    QTest::addColumn<bool>("keepOld");
    // One list per OK: the texts typed into the password field one after the other.
    QTest::addColumn<QList<QStringList>>("runs");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("lastChangedMoves");

    const QString note = QStringLiteral("note\r\nmore");
    QTest::newRow("no change") << "a" << note << true << QList<QStringList>{{"a"}} << note << false;
    // An empty old password adds no "Old password:" line, yet it still counts as a change of
    // password, so lastChanged moves.
    QTest::newRow("empty to x") << "" << note << true << QList<QStringList>{{"x"}} << note << true;
    // History is one line, "Old password: " followed by the old text and \r\n, put before the
    // existing comment, which here is empty.
    QTest::newRow("a to b, no comment")
        << "a"
        << "" << true << QList<QStringList>{{"b"}} << "Old password: a\r\n"
        << true;
    QTest::newRow("a to b, with comment")
        << "a" << note << true << QList<QStringList>{{"b"}} << "Old password: a\r\n" + note << true;
    // Only the text present at OK is compared with the stored one. Typing b and then a in the same
    // dialog ends where it began, so there is no history line and lastChanged stays.
    QTest::newRow("a to b to a") << "a" << note << true << QList<QStringList>{{"b", "a"}} << note
                                 << false;
    // The comparison is case-sensitive: abc to ABC counts as a change and is kept in the history.
    QTest::newRow("letter case only") << "abc" << note << true << QList<QStringList>{{"ABC"}}
                                      << "Old password: abc\r\n" + note << true;
    QTest::newRow("x to empty") << "x"
                                << "" << true << QList<QStringList>{{""}} << "Old password: x\r\n"
                                << true;
    // Two OKs in two dialogs: the newest old password goes first, so b's line comes before a's
    // line and then the original note.
    QTest::newRow("changes stack") << "a" << note << true << QList<QStringList>{{"b"}, {"c"}}
                                   << "Old password: b\r\nOld password: a\r\n" + note << true;
    // With history off the comment stays as it was, but the password change still moves
    // lastChanged.
    QTest::newRow("history off") << "a" << note << false << QList<QStringList>{{"b"}} << note
                                 << true;
}

// Each inner list is one dialog opened over the same entry, so a later run starts from what the
// previous OK wrote. The times are checked against the window between start and end, since their
// exact values are not known in advance.
void TestPasswordDlg::okRules()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, oldComment);
    QFETCH(bool, keepOld);
    QFETCH(QList<QStringList>, runs);
    QFETCH(QString, comment);
    QFETCH(bool, lastChangedMoves);
    doc->settings().saveOldPassword = keepOld;
    entry.password = oldPassword;
    entry.comment = oldComment;
    const QStringList before = fieldsOf(entry);

    const VaultTime start = currentVaultTime();
    for (const QStringList& typings : runs) {
        auto dialog = open();
        QVERIFY(dialog);
        for (const QString& text : typings)
            retype(dialog->mainPage()->passwordEdit(), text);
        button(dialog.get(), "ok")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    const VaultTime end = currentVaultTime();

    // The stored password is the last text typed in the last run.
    QCOMPARE(entry.password, runs.constLast().constLast());
    QCOMPARE(entry.comment, comment);
    // OK always counts as a change of the entry.
    QVERIFY(entry.modified >= start && entry.modified <= end);
    if (lastChangedMoves)
        QVERIFY(entry.lastChanged >= start && entry.lastChanged <= end);
    else
        QCOMPARE(entry.lastChanged, kLongAgo);
    // The other fields come back as they were.
    const QStringList after = fieldsOf(entry);
    // Indices 0, 1, 3, 4 and 6 are name, login, url, custom and period. Password, comment and both
    // times are skipped because OK is allowed to change them.
    for (int i : {0, 1, 3, 4, 6})
        QCOMPARE(after[i], before[i]);
    // OK never asks the user anything, whether or not the password changed.
    QVERIFY(prompt.calls.isEmpty());
}

// Checks the titles of the three pages and the title of the window, then types on each page and
// switches pages back and forth before OK. This shows that values typed on one page survive a
// switch and are all written, even when OK is clicked while another page is showing.
void TestPasswordDlg::typedValuesSurvivePageSwitchesAndReachTheEntry()
{
    auto dialog = open();
    QVERIFY(dialog);
    QTabWidget* tabs = dialog->tabs();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Main"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Comment"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Expiration"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Password"));
    QCOMPARE(tabs->currentIndex(), 0);
    // Typing goes to the login at once.
    QCOMPARE(QApplication::focusWidget(), edit(dialog.get(), "login"));

    retype(edit(dialog.get(), "login"), QStringLiteral("new login"));
    retype(edit(dialog.get(), "url"), QStringLiteral("https://new.example/"));
    retype(edit(dialog.get(), "custom"), QStringLiteral("PIN 9999"));
    tabs->setCurrentIndex(1);
    auto* comment = dialog->findChild<CommentEdit*>(QStringLiteral("comment"));
    comment->setFocus();
    comment->moveCursor(QTextCursor::End);
    // Return in the comment adds a line and does not press OK: the dialog stays open for the later
    // typing, and the stored comment gains \r\n before "third line".
    QTest::keyClick(comment, Qt::Key_Return);
    QTest::keyClicks(comment, QStringLiteral("third line"));
    tabs->setCurrentIndex(2);
    retype(dialog->findChild<StepSpinBox*>(QStringLiteral("period")), QStringLiteral("45"));
    tabs->setCurrentIndex(0);
    QCOMPARE(edit(dialog.get(), "login")->text(), QStringLiteral("new login"));
    tabs->setCurrentIndex(1);
    QCOMPARE(comment->comment(), QStringLiteral("branch\r\nnear the station\r\nthird line"));
    tabs->setCurrentIndex(2);

    // OK is clicked while the Expiration page is current, yet the Main and Comment values must
    // still reach the entry.
    button(dialog.get(), "ok")->click();
    QCOMPARE(entry.name, QStringLiteral("My Bank"));
    QCOMPARE(entry.login, QStringLiteral("new login"));
    QCOMPARE(entry.password, QStringLiteral("s3cr3t"));
    QCOMPARE(entry.url, QStringLiteral("https://new.example/"));
    QCOMPARE(entry.custom, QStringLiteral("PIN 9999"));
    QCOMPARE(entry.comment, QStringLiteral("branch\r\nnear the station\r\nthird line"));
    QCOMPARE(entry.periodDays, 45);
    // The password was not touched, so lastChanged keeps its old value even though other fields
    // changed.
    QCOMPARE(entry.lastChanged, kLongAgo);
}

void TestPasswordDlg::cancelLeavesTheEntryUntouched_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
}

// Changes are typed on all three pages before leaving, so the comparison of all nine fields shows
// that none of them leaks into the entry on Cancel or Escape.
void TestPasswordDlg::cancelLeavesTheEntryUntouched()
{
    QFETCH(bool, escape);
    const QStringList before = fieldsOf(entry);
    auto dialog = open();
    QVERIFY(dialog);
    retype(edit(dialog.get(), "login"), QStringLiteral("x"));
    retype(edit(dialog.get(), "password"), QStringLiteral("changed"));
    dialog->tabs()->setCurrentIndex(1);
    retype(dialog->findChild<CommentEdit*>(QStringLiteral("comment")), QStringLiteral("gone"));
    dialog->tabs()->setCurrentIndex(2);
    auto* period = dialog->findChild<StepSpinBox*>(QStringLiteral("period"));
    retype(period, QStringLiteral("7"));
    // Escape is sent to the period box, not to the dialog, so the row checks that it still ends
    // the dialog as Rejected.
    if (escape)
        QTest::keyClick(period, Qt::Key_Escape);
    else
        button(dialog.get(), "cancel")->click();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(fieldsOf(entry), before);
}

void TestPasswordDlg::maskPassword_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("shown");
    // Masked, the six characters of s3cr3t show as six asterisks. Row 2 shows that any non-zero
    // option masks, not just 1.
    QTest::newRow("masked") << 1 << "******";
    QTest::newRow("masked, any non-zero value") << 2 << "******";
    QTest::newRow("in clear") << 0 << "s3cr3t";
}

void TestPasswordDlg::maskPassword()
{
    QFETCH(int, mask);
    QFETCH(QString, shown);
    doc->settings().maskPassword = mask;
    auto dialog = open();
    QVERIFY(dialog);
    QLineEdit* password = edit(dialog.get(), "password");
    // displayText is what the user sees and text is the value kept, so masking changes only the
    // first.
    QCOMPARE(password->displayText(), shown);
    QCOMPARE(password->text(), QStringLiteral("s3cr3t"));
}

void TestPasswordDlg::showPasswordToggle_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("opens masked") << 1;
    QTest::newRow("opens in clear") << 0;
}

// The showPassword box starts checked exactly when the password opens in clear. Each click flips
// the display, and two clicks bring it back to where it started.
void TestPasswordDlg::showPasswordToggle()
{
    QFETCH(int, mask);
    doc->settings().maskPassword = mask;
    auto dialog = open();
    QVERIFY(dialog);
    QLineEdit* password = edit(dialog.get(), "password");
    auto* show = dialog->findChild<QCheckBox*>(QStringLiteral("showPassword"));
    QVERIFY(show);
    QCOMPARE(show->isChecked(), !mask);
    const QString masked = QStringLiteral("******");
    const QString clear = QStringLiteral("s3cr3t");
    QCOMPARE(password->displayText(), mask ? masked : clear);
    // The click lands 6 pixels in from the top left corner, on the check indicator, so that it
    // toggles the box.
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(password->displayText(), mask ? clear : masked);
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(password->displayText(), mask ? masked : clear);
    // Only the look changes: the entry gets the password as typed, and the option stays.
    QCOMPARE(password->text(), clear);
    // Unmasking in one dialog leaves the document's masking option as it was.
    QCOMPARE(doc->settings().maskPassword, mask);
}

// Walks the focus chain from login and records the next ten widgets that can take focus and are
// visible. The expected list is the Tab order of the Main page: the four edits, their four copy
// buttons, then generate and openUrl.
void TestPasswordDlg::mainPageTabOrder()
{
    auto dialog = open();
    QVERIFY(dialog);
    const QStringList expected = {"login",        "password", "url",        "custom",   "copyLogin",
                                  "copyPassword", "copyUrl",  "copyCustom", "generate", "openUrl"};
    QStringList seen;
    QWidget* w = edit(dialog.get(), "login");
    // The for step moves one widget on after each recorded name, and the inner while skips labels
    // and hidden widgets until a focusable one is reached.
    for (int i = 0; i < expected.size(); ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisible())
            w = w->nextInFocusChain();
        seen << w->objectName();
    }
    QCOMPARE(seen, expected);
}

// failure names the fake clipboard step that fails ("open" or "empty"; empty means none).
// clipboardAfter "earlier" means the clipboard was left as init set it, and message is the text
// the prompt must show, or empty for no message.
void TestPasswordDlg::copyButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<QString>("message");

    // The text as it stands in the edit counts, not the stored one.
    QTest::newRow("login") << "copyLogin"
                           << "login"
                           << "typed login"
                           << "" << false << "typed login"
                           << "";
    // The password is copied as it stands in the edit, even though the dialog opened masked;
    // quotes and spaces are kept.
    QTest::newRow("password, in clear though masked") << "copyPassword"
                                                      << "password"
                                                      << "pa55 \"w\""
                                                      << "" << false << "pa55 \"w\""
                                                      << "";
    QTest::newRow("url") << "copyUrl"
                         << "url"
                         << "https://x.example/?a=1&b=2"
                         << "" << false << "https://x.example/?a=1&b=2"
                         << "";
    QTest::newRow("custom") << "copyCustom"
                            << "custom"
                            << "PIN 1"
                            << "" << false << "PIN 1"
                            << "";
    // An empty field copies nothing and leaves "earlier" on the clipboard, but the owner window is
    // still minimized when the option asks for it.
    QTest::newRow("empty field, minimized all the same") << "copyLogin"
                                                         << "login"
                                                         << ""
                                                         << "" << true << "earlier"
                                                         << "";
    // A failed open shows its own message and still minimizes the owner.
    QTest::newRow("cannot open") << "copyPassword"
                                 << "password"
                                 << "p"
                                 << "open" << true << "earlier"
                                 << "Cannot copy to the Clipboard";
    // A failed empty shows a different message from a failed open.
    QTest::newRow("cannot empty") << "copyUrl"
                                  << "url"
                                  << "u"
                                  << "empty" << false << "earlier"
                                  << "Cannot copy to Clipboard";
}

// minimize is both the option given and the state the owner must end in, so each row checks that
// minimizing follows the option alone.
void TestPasswordDlg::copyButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, failure);
    QFETCH(bool, minimize);
    QFETCH(QString, clipboardAfter);
    QFETCH(QString, message);
    doc->settings().minimizeAfterCopy = minimize;
    clipboard->failOpen = failure == QLatin1String("open");
    clipboard->failEmpty = failure == QLatin1String("empty");
    const QStringList before = fieldsOf(entry);
    auto dialog = open();
    QVERIFY(dialog);
    retype(edit(dialog.get(), qPrintable(field)), typed);

    QTest::mouseClick(dialog->findChild<QToolButton*>(button), Qt::LeftButton);
    // The clipboard's content is compared as an optional: the rows expect a value, whether it is
    // new or the "earlier" text left as it was.
    QCOMPARE(clipboard->content, std::optional<QString>(clipboardAfter));
    QCOMPARE(prompt.texts(QStringLiteral("message")),
             message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(owner->isMinimized(), minimize);
    // The editor stays open, and copying changes nothing in the entry.
    QVERIFY(dialog->isVisible());
    // A result of 0 together with the visibility check shows the copy buttons neither accept nor
    // reject the dialog.
    QCOMPARE(dialog->result(), 0);
    QCOMPARE(fieldsOf(entry), before);
}

void TestPasswordDlg::generatorReplacesOnlyThePassword_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("generator OK") << true;
    QTest::newRow("generator cancelled") << false;
}

// Sets the generator's length in the document before open(), so that the check inside the
// generator shows the dialog passes the document's choices through.
void TestPasswordDlg::generatorReplacesOnlyThePassword()
{
    QFETCH(bool, accept);
    doc->generatorChoices().length = 12;
    auto dialog = open();
    QVERIFY(dialog);
    retype(edit(dialog.get(), "login"), QStringLiteral("typed before"));
    retype(edit(dialog.get(), "custom"), QStringLiteral("custom before"));
    bool ran = false;
    // The handler is registered before the click that opens the generator and drives it while it
    // is modal; ran shows it actually ran.
    whenModal<CGeneratorDlg>([&](CGeneratorDlg* generator) {
        ran = true;
        // The generator opens on the document's choices.
        QCOMPARE(generator->lengthEdit()->value(), 12);
        retype(generator->passwordEdit(), QStringLiteral("typed-over"));
        // Return accepts the generator with the typed-over text, and Escape cancels it.
        QTest::keyClick(generator->passwordEdit(), accept ? Qt::Key_Return : Qt::Key_Escape);
    });
    QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("generate")), Qt::LeftButton);
    QVERIFY(ran);
    // Only on accept does the generator's text replace the password. Login and custom keep what
    // was typed before either way, and the editor stays open.
    QCOMPARE(edit(dialog.get(), "password")->text(),
             accept ? QStringLiteral("typed-over") : QStringLiteral("s3cr3t"));
    QCOMPARE(edit(dialog.get(), "login")->text(), QStringLiteral("typed before"));
    QCOMPARE(edit(dialog.get(), "custom")->text(), QStringLiteral("custom before"));
    QVERIFY(dialog->isVisible());
}

void TestPasswordDlg::openUrlHandsOverTheTypedUrl_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("opened");
    // Quotes, a semicolon and $(...) are handed to the opener as they stand, with no escaping or
    // rewriting.
    QTest::newRow("typed url, as it stands") << "https://a.example/x?q=\"1 2\";$(id)"
                                             << QStringList{"https://a.example/x?q=\"1 2\";$(id)"};
    // An empty URL opens nothing at all, not even an empty target.
    QTest::newRow("empty url opens nothing") << "" << QStringList();
}

void TestPasswordDlg::openUrlHandsOverTheTypedUrl()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, opened);
    auto dialog = open();
    QVERIFY(dialog);
    retype(edit(dialog.get(), "url"), typed);
    QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("openUrl")), Qt::LeftButton);
    QCOMPARE(opener.targets, opened);
    QVERIFY(dialog->isVisible());
    QVERIFY(prompt.calls.isEmpty());
}

// The expected date is the date of lastChanged plus the period in days. For example, kLongAgo
// falls on 2001-09-09, and adding 90 days gives 2001-12-08.
void TestPasswordDlg::expirationDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint32>("period");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QDate>("date");

    const QDate lastChanged = QDateTime::fromSecsSinceEpoch(kLongAgo).date();
    // QDate(100, 1, 1) marks the rows whose expiration lies beyond what a date can show. The test
    // then expects the date box to read "none".
    const QDate none(100, 1, 1);
    // A period of 0 hides the date and its label, but the period is still written as 0.
    QTest::newRow("0 hides the date") << "0" << 0 << false << lastChanged;
    QTest::newRow("90 days") << "90" << 90 << true << lastChanged.addDays(90);
    // A negative period can be typed and gives a date before lastChanged.
    QTest::newRow("negative, typed") << "-5" << -5 << true << lastChanged.addDays(-5);
    // The arrow keys stop at 1000, but typing can go beyond that, here to 250000 days.
    QTest::newRow("above the arrows' range, typed")
        << "250000" << 250000 << true << lastChanged.addDays(250000);
    // Millions of years: no date to show, and no overflow.
    QTest::newRow("largest") << "2147483647" << std::numeric_limits<qint32>::max() << true << none;
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<qint32>::min() << true
                              << none;
}

// The last-changed date is shown from the entry, and the expiration date starts visible because
// the entry's period of 30 is non-zero.
void TestPasswordDlg::expirationDate()
{
    QFETCH(QString, typed);
    QFETCH(qint32, period);
    QFETCH(bool, shown);
    QFETCH(QDate, date);
    entry.lastChanged = kLongAgo;
    auto dialog = open();
    QVERIFY(dialog);
    dialog->tabs()->setCurrentIndex(2);
    CExpirationPage* page = dialog->expirationPage();
    QCOMPARE(page->lastChangedDate()->date(), QDateTime::fromSecsSinceEpoch(kLongAgo).date());
    QVERIFY(page->expirationDate()->isVisible());
    retype(page->periodEdit(), typed);
    QCOMPARE(page->expirationDate()->isVisible(), shown);
    QCOMPARE(page->expirationLabel()->isVisible(), shown);
    // The label keeps its text whether it is shown or hidden.
    QCOMPARE(page->expirationLabel()->text(), QStringLiteral("Expiration date"));
    if (shown) {
        QCOMPARE(page->expirationDate()->date(), date);
        if (date == QDate(100, 1, 1))
            QCOMPARE(page->expirationDate()->text(), QStringLiteral("none"));
    }
    button(dialog.get(), "ok")->click();
    // Whatever was typed is written to periodDays, including both ends of the qint32 range.
    QCOMPARE(entry.periodDays, period);
    // The shown last-changed time is never written back.
    QCOMPARE(entry.lastChanged, kLongAgo);
}

// The arrows keep the period within 0 to 1000. A step from a typed value outside that range lands
// on the nearer bound: 5000 down gives 1000, and -5 up gives 0.
void TestPasswordDlg::periodStepsWithinItsRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("up") << "10" << int(Qt::Key_Up) << 11;
    QTest::newRow("down") << "10" << int(Qt::Key_Down) << 9;
    QTest::newRow("up at the top") << "1000" << int(Qt::Key_Up) << 1000;
    QTest::newRow("down at the bottom") << "0" << int(Qt::Key_Down) << 0;
    QTest::newRow("down from above the range") << "5000" << int(Qt::Key_Down) << 1000;
    QTest::newRow("up from below the range") << "-5" << int(Qt::Key_Up) << 0;
}

// Types a value, presses one arrow key, and checks both the new value and that the expiration date
// is shown or hidden at once, with no OK needed.
void TestPasswordDlg::periodStepsWithinItsRange()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, expected);
    auto dialog = open();
    QVERIFY(dialog);
    dialog->tabs()->setCurrentIndex(2);
    StepSpinBox* period = dialog->expirationPage()->periodEdit();
    retype(period, typed);
    QTest::keyClick(period, Qt::Key(key));
    QCOMPARE(period->value(), expected);
    // A step shows the new date at once.
    QCOMPARE(dialog->expirationPage()->expirationDate()->isVisibleTo(dialog->expirationPage()),
             expected != 0);
}

// A lone minus sign is not a number. OK still accepts the dialog with no message and keeps the
// stored 30.
void TestPasswordDlg::halfTypedPeriodKeepsTheLastNumber()
{
    auto dialog = open();
    QVERIFY(dialog);
    dialog->tabs()->setCurrentIndex(2);
    StepSpinBox* period = dialog->expirationPage()->periodEdit();
    retype(period, QStringLiteral("-"));
    QTest::mouseClick(button(dialog.get(), "ok"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(entry.periodDays, 30);
    QVERIFY(prompt.calls.isEmpty());
}

// Runs the editor through the real QtPrompt, not the scripted one. The dialog's parent must be the
// owner, focus starts in the login, and Return there accepts.
void TestPasswordDlg::viewEditRunsTheEditor()
{
    // The real prompt runs the editor; Enter in an edit is OK.
    QtPrompt real(owner.get());
    bool ran = false;
    // The handler is set before runEntryDialog, which opens the editor modally; ran shows the
    // handler saw the dialog.
    whenModal<CPasswordDlg>([&](CPasswordDlg* dialog) {
        ran = true;
        QCOMPARE(dialog->parentWidget(), owner.get());
        QLineEdit* login = dialog->mainPage()->loginEdit();
        QCOMPARE(QApplication::focusWidget(), login);
        QTest::keyClick(login, Qt::Key_End);
        QTest::keyClicks(login, QStringLiteral("2"));
        QTest::keyClick(login, Qt::Key_Return);
    });
    const VaultTime start = currentVaultTime();
    // runEntryDialog returns true when the editor is accepted. The login gains the typed "2" at
    // its end, and the modified time is at or after the call.
    QVERIFY(real.runEntryDialog(context(), entry));
    QVERIFY(ran);
    QCOMPARE(entry.login, QStringLiteral("jdoe2"));
    QVERIFY(entry.modified >= start);
}

// QTEST_MAIN provides a QApplication, which the widgets and focus handling in these tests need.
QTEST_MAIN(TestPasswordDlg)
#include "tst_passworddlg.moc"
