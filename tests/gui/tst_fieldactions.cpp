// The commands that take one value out of an entry (the four copies, Open URL), Help, the
// clipboard's failure messages, and the clipboard clearing at exit.
#include "FakeClipboard.h"
#include "GuiFixture.h"
#include "RecordingOpener.h"
#include "UrlOpener.h"
#include "app/Commands.h"
#include "app/HelpPage.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Creates the parent folders first, so a path such as "share/trovix/help.html" under a fresh
// temporary folder can be written. It returns true only when the file opened and every byte was
// written; a short write gives false.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    // The result of mkpath is not checked here; if the folder cannot be made, the open below fails
    // and the function returns false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Returns an empty QByteArray when the file cannot be opened, so a missing file and an empty file
// compare equal.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test starts from a fresh fixture and clipboard made in init(), and every test must meet the
// checks in cleanup().
class TestFieldActions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void copyPutsTheFieldOnTheClipboard_data();
    void copyPutsTheFieldOnTheClipboard();
    void clipboardFailuresAreReported_data();
    void clipboardFailuresAreReported();
    void minimiseAfterCopyWhateverTheCopyDid_data();
    void minimiseAfterCopyWhateverTheCopyDid();
    void commandsDoNothingWithoutAnEntry_data();
    void commandsDoNothingWithoutAnEntry();
    void openUrlHandsTheUrlOverAsOneArgument_data();
    void openUrlHandsTheUrlOverAsOneArgument();
    void helpPageIsFound_data();
    void helpPageIsFound();
    void helpOpensThePage();
    void helpPageNamesEveryMenuKey();
    void exitClearsOnlyWhatTrovixCopied_data();
    void exitClearsOnlyWhatTrovixCopied();

private:
    // Only valid after init() has built "Work/My Bank"; asPassword gives the entry's PasswordItem
    // view of the record.
    PasswordItem* bank() const
    {
        return asPassword(f->node(QStringLiteral("Work/My Bank"))->record());
    }
    // Fires the same QAction the menu uses. QAction::trigger does nothing while the action is
    // disabled, so the no-entry test calls the controller handlers directly instead.
    void trigger(CommandId id) { f->frame->commands()->action(id)->trigger(); }

    // Reset in cleanup() before the clipboard, because init() gives the document's desktop a raw
    // pointer to that clipboard.
    std::unique_ptr<GuiFixture> f;
    std::unique_ptr<FakeClipboard> clipboard;
    // A plain member that lives across all tests, unlike the fixture, so init() empties its
    // recorded targets each time.
    RecordingOpener opener;
};

void TestFieldActions::init()
{
    f = std::make_unique<GuiFixture>();
    clipboard = std::make_unique<FakeClipboard>();
    // A known earlier value lets a test tell a clipboard that was overwritten, one left alone
    // ("earlier"), and one emptied (no value).
    clipboard->content = QStringLiteral("earlier");
    f->doc->desktop.setClipboard(clipboard.get());
    // The opener outlives each fixture, so targets recorded by the previous test are dropped here.
    opener.targets.clear();
    f->doc->desktop.setUrlOpener(&opener);
    f->build({"Work/", "Work/My Bank"});
    PasswordItem* entry = bank();
    entry->login = QStringLiteral("jdoe");
    // Quotes, a comma and a character outside the Basic Multilingual Plane check that the copy
    // carries the text unchanged.
    entry->password = QStringLiteral("s3cr3t \"pass\", 😀");
    entry->url = QStringLiteral("https://bank.example/login?a=1&b=2");
    // The CRLF line break must reach the clipboard as it is, as the custom row of the copy test
    // expects.
    entry->custom = QStringLiteral("PIN 0042\r\nsecond line");
    // Minimising is off and masking on, so the copy test can show that a masked password still
    // copies in clear and that the window stays up.
    f->doc->settings().minimizeAfterCopy = 0;
    f->doc->settings().maskPassword = 1;
    // With the entry selected, the field commands are enabled.
    f->select(QStringLiteral("Work/My Bank"));
}

void TestFieldActions::cleanup()
{
    // Every answer a test scripted was used up.
    QCOMPARE(f->prompt.unanswered, 0);
    // Every path that opened the clipboard closed it again.
    QCOMPARE(clipboard->openDepth, 0);
    // Nothing of these commands changes the vault.
    QVERIFY(!f->doc->vault().isModified());
    // The fixture goes first so nothing still points at the clipboard when it is destroyed.
    f.reset();
    clipboard.reset();
}

void TestFieldActions::copyPutsTheFieldOnTheClipboard_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QKeySequence>("key"); // pressed in the tree; none: the menu command
    QTest::addColumn<QString>("expected");
    const QString login = QStringLiteral("jdoe");
    // In clear, although the editor masks it.
    const QString password = QStringLiteral("s3cr3t \"pass\", 😀");
    const QString url = QStringLiteral("https://bank.example/login?a=1&b=2");
    QTest::newRow("login") << int(ID_COPY_LOGIN) << QKeySequence() << login;
    QTest::newRow("password") << int(ID_COPY_PASSWORD) << QKeySequence() << password;
    QTest::newRow("url") << int(ID_COPY_URL) << QKeySequence() << url;
    // The custom field has no keyboard row, so it is checked only through the menu command.
    QTest::newRow("custom") << int(ID_COPY_CUSTOM) << QKeySequence() << "PIN 0042\r\nsecond line";
    QTest::newRow("login, Ctrl+B")
        << int(ID_COPY_LOGIN) << QKeySequence(Qt::CTRL | Qt::Key_B) << login;
    QTest::newRow("password, Ctrl+P")
        << int(ID_COPY_PASSWORD) << QKeySequence(Qt::CTRL | Qt::Key_P) << password;
    QTest::newRow("url, Ctrl+Shift+L")
        << int(ID_COPY_URL) << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L) << url;
}

void TestFieldActions::copyPutsTheFieldOnTheClipboard()
{
    QFETCH(int, command);
    QFETCH(QKeySequence, key);
    QFETCH(QString, expected);
    // An empty key sequence means the command runs as a menu click; otherwise the key is pressed
    // in the tree.
    if (key.isEmpty()) {
        trigger(CommandId(command));
    } else {
        // The key is the one the menu item shows.
        QCOMPARE(f->frame->commands()->action(CommandId(command))->shortcut(), key);
        // The shortcut is sent to the view, and QTRY_VERIFY waits until focus has arrived so the
        // keys are not delivered elsewhere.
        f->view->setFocus();
        QTRY_VERIFY(f->view->hasFocus());
        QTest::keySequence(f->view, key);
    }
    // The clipboard content is an optional string; comparing with an engaged optional also proves
    // the clipboard was not left emptied.
    QCOMPARE(clipboard->content, std::optional<QString>(expected));
    QVERIFY(f->prompt.calls.isEmpty());
    // init() set minimizeAfterCopy to 0, so a successful copy must not minimise.
    QVERIFY(!f->frame->isMinimized());
}

void TestFieldActions::clipboardFailuresAreReported_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("emptied"); // the earlier content was dropped before the failure
    // Edit Copy and Cut copy the whole entry through the clipboard controller and share the same
    // failure handling as the field copies.
    const QList<QPair<int, const char*>> commands = {{ID_COPY_LOGIN, "Copy Login"},
                                                     {ID_COPY_PASSWORD, "Copy Password"},
                                                     {ID_EDIT_COPY, "Copy"},
                                                     {ID_EDIT_CUT, "Cut"}};
    for (const auto& [command, name] : commands) {
        // The messages differ in wording ("the Clipboard" only when opening fails) and are
        // compared exactly. Only a failing set comes after the earlier content was emptied; a
        // failing open or empty leaves "earlier" in place.
        QTest::addRow("%s, open fails", name) << command << "open"
                                              << "Cannot copy to the Clipboard" << false;
        QTest::addRow("%s, empty fails", name) << command << "empty"
                                               << "Cannot copy to Clipboard" << false;
        QTest::addRow("%s, set fails", name) << command << "set"
                                             << "Cannot copy to Clipboard" << true;
    }
}

void TestFieldActions::clipboardFailuresAreReported()
{
    QFETCH(int, command);
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(bool, emptied);
    // Exactly one of the three failure flags is set per row.
    clipboard->failOpen = failure == QLatin1String("open");
    clipboard->failEmpty = failure == QLatin1String("empty");
    clipboard->failSet = failure == QLatin1String("set");
    trigger(CommandId(command));
    // Exactly one message, with no icon.
    QCOMPARE(f->prompt.texts(QStringLiteral("message")), QStringList{message});
    QCOMPARE(f->prompt.calls.constFirst().icon, Prompt::Icon::None);
    // Example: the "set fails" row has emptied true, so content must have no value; the other two
    // rows keep "earlier".
    QCOMPARE(clipboard->content.has_value(), !emptied);
    // Cut keeps the entry it could not put on the clipboard.
    QVERIFY(f->node(QStringLiteral("Work/My Bank")));
    // The caret stays on the entry, so a failed Cut leaves the selection as it was.
    QCOMPARE(f->tree.caret(), f->node(QStringLiteral("Work/My Bank")));
}

void TestFieldActions::minimiseAfterCopyWhateverTheCopyDid_data()
{
    QTest::addColumn<qint32>("setting");
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<QString>("left"); // on the clipboard afterwards
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QStringList failed{"Cannot copy to Clipboard"};
    // Any nonzero setting counts as on, which is why 5 is used here and 1 in the other rows.
    QTest::newRow("on, copied") << 5 << "jdoe" << false << "jdoe" << none;
    // An empty field writes nothing, so "earlier" survives, yet the window still minimises.
    QTest::newRow("on, empty field") << 1 << "" << false << "earlier" << none;
    // The failure is injected at the empty step, before anything is dropped, so "earlier" is still
    // there after the error message.
    QTest::newRow("on, copy failed") << 1 << "jdoe" << true << "earlier" << failed;
    QTest::newRow("off, copied") << 0 << "jdoe" << false << "jdoe" << none;
    QTest::newRow("off, empty field") << 0 << "" << false << "earlier" << none;
}

void TestFieldActions::minimiseAfterCopyWhateverTheCopyDid()
{
    QFETCH(qint32, setting);
    QFETCH(QString, login);
    QFETCH(bool, fail);
    QFETCH(QString, left);
    QFETCH(QStringList, messages);
    f->doc->settings().minimizeAfterCopy = setting;
    bank()->login = login;
    // failEmpty fails before the old content is dropped, which is what leaves "earlier" in the
    // failing row.
    clipboard->failEmpty = fail;
    trigger(ID_COPY_LOGIN);
    QCOMPARE(clipboard->content, std::optional<QString>(left));
    QCOMPARE(f->prompt.texts(QStringLiteral("message")), messages);
    // Minimising follows the setting alone, whether the copy succeeded, failed or found the field
    // empty.
    QCOMPARE(f->frame->isMinimized(), setting != 0);
    // An empty field leaves the clipboard alone.
    QCOMPARE(clipboard->writes > 0, !login.isEmpty());
}

void TestFieldActions::commandsDoNothingWithoutAnEntry_data()
{
    QTest::addColumn<QString>("selected");
    // An empty path selects the root.
    QTest::newRow("root") << "";
    QTest::newRow("folder") << "Work";
}

void TestFieldActions::commandsDoNothingWithoutAnEntry()
{
    QFETCH(QString, selected);
    // Minimising is turned on, so any handler that wrongly acted would leave the window minimised.
    f->doc->settings().minimizeAfterCopy = 1;
    f->select(selected);
    // Disabled, and invoked all the same they do nothing: no copy, no minimising, no opener.
    for (CommandId id : {ID_COPY_LOGIN, ID_COPY_PASSWORD, ID_COPY_URL, ID_COPY_CUSTOM, ID_OPEN_URL,
                         ID_EDIT_COPY, ID_EDIT_CUT})
        QVERIFY(!f->frame->commands()->action(id)->isEnabled());
    // The controllers are called directly because triggering a disabled QAction would not reach
    // them at all.
    Controllers& c = f->frame->controllers();
    // Wrapping each handler in a std::function lets one loop invoke all seven.
    for (const std::function<void()>& handler : std::initializer_list<std::function<void()>>{
             [&] { c.fields.OnCopyLogin(); }, [&] { c.fields.OnCopyPassword(); },
             [&] { c.fields.OnCopyUrl(); }, [&] { c.fields.OnCopyCustom(); },
             [&] { c.fields.OnOpenUrl(); }, [&] { c.clipboard.OnEditCopy(); },
             [&] { c.clipboard.OnEditCut(); }})
        handler();
    QCOMPARE(clipboard->writes, 0);
    QVERIFY(!f->frame->isMinimized());
    QVERIFY(opener.targets.isEmpty());
    // Three items means the root, "Work" and "My Bank" are all still there, so Cut removed
    // nothing.
    QCOMPARE(f->tree.count(), 3);
    QVERIFY(f->prompt.calls.isEmpty());
    // Help needs no entry.
    QVERIFY(f->frame->commands()->action(ID_HELP)->isEnabled());
}

void TestFieldActions::openUrlHandsTheUrlOverAsOneArgument_data()
{
    QTest::addColumn<QString>("url");
    // Each row is an address that a shell would split or act on if it were interpreted; the test
    // expects it to arrive as exactly one argument.
    QTest::newRow("plain") << "https://bank.example/login?a=1&b=2#top";
    QTest::newRow("quotes") << "https://x.example/\"'q'\"";
    QTest::newRow("spaces") << "https://x.example/a b  c ";
    QTest::newRow("semicolon") << "https://x.example/;touch PWNED;";
    QTest::newRow("substitution") << "$(touch PWNED)`touch PWNED`";
    QTest::newRow("leading dash") << "--help";
    QTest::newRow("line break") << "https://x.example/\ntouch PWNED";
    // An empty URL must not start the opener at all.
    QTest::newRow("no url at all") << "";
}

void TestFieldActions::openUrlHandsTheUrlOverAsOneArgument()
{
    QFETCH(QString, url);
    // The desktop's own opener, with a stand-in program that writes down its arguments.
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("opener"));
    const QString record = dir.filePath(QStringLiteral("argv"));
    // The script writes the argument count, a line break, then $1 with no trailing newline into a
    // .tmp file and renames it into place. The result file therefore appears only once it is
    // complete, so polling never reads half a record.
    QVERIFY(writeFile(script, "#!/bin/sh\n{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > "
                              "\"$0.tmp\"\nmv \"$0.tmp\" \"$0.argv\"\n"));
    // Without the owner execute bit the program could not be started.
    QVERIFY(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    DesktopUrlOpener desktopOpener(script);
    f->doc->desktop.setUrlOpener(&desktopOpener);
    bank()->url = url;
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    trigger(ID_OPEN_URL);
    if (url.isEmpty()) {
        // An empty address starts nothing: there is nothing to open.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("opener.argv"))));
    } else {
        // The program runs as a separate process, so its file is polled for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("opener.argv"))), 10000);
        // Example: for "--help" the file holds "1\n--help", meaning one argument whose bytes are
        // exactly the URL in UTF-8.
        QCOMPARE(readFile(dir.filePath(QStringLiteral("opener.argv"))), "1\n" + url.toUtf8());
    }
    QDir::setCurrent(cwd);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("PWNED"))));
    QVERIFY(f->prompt.calls.isEmpty());
    // Restoring the member opener keeps the document from holding a pointer to desktopOpener,
    // which is destroyed when this test returns.
    f->doc->desktop.setUrlOpener(&opener);
}

void TestFieldActions::helpPageIsFound_data()
{
    QTest::addColumn<QString>("layout"); // where the page lies, below the temporary folder
    QTest::addColumn<QString>("found");
    QTest::newRow("beside the program") << "bin/help.html"
                                        << "bin/help.html";
    QTest::newRow("installed") << "share/trovix/help.html"
                               << "share/trovix/help.html";
    QTest::newRow("in the data folders") << "data/trovix/help.html"
                                         << "data/trovix/help.html";
    // A folder named help.html is not accepted as the page, so nothing is found.
    QTest::newRow("a folder of that name") << "bin/help.html/"
                                           << "";
    QTest::newRow("nowhere") << ""
                             << "";
}

void TestFieldActions::helpPageIsFound()
{
    QFETCH(QString, layout);
    QFETCH(QString, found);
    QTemporaryDir dir;
    // "bin" always exists because it is passed as the program's folder.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    // A trailing slash in the layout means create a folder, not a file.
    if (layout.endsWith(QLatin1Char('/')))
        QVERIFY(QDir(dir.path()).mkpath(layout));
    else if (!layout.isEmpty())
        QVERIFY(writeFile(dir.filePath(layout), "<html></html>"));
    // Both XDG variables point into the temporary folder, so pages in the system's data folders
    // cannot be found; "home" is never created. In the "installed" row neither variable points at
    // "share", so the page is expected to be found from the bin folder alone.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    // The canonical path resolves any symbolic links in the temporary folder's path, so it matches
    // the form the lookup is expected to return.
    const QString expected =
        found.isEmpty() ? QString() : QFileInfo(dir.filePath(found)).canonicalFilePath();
    QCOMPARE(findHelpPage(dir.filePath(QStringLiteral("bin"))), expected);

    // The build tree has the page beside the program.
    QCOMPARE(readFile(findHelpPage(QStringLiteral(TROVIX_GUI_DIR))),
             readFile(QStringLiteral(TROVIX_HELP_SOURCE)));
}

void TestFieldActions::helpPageNamesEveryMenuKey()
{
    // The page source is read directly, so this test needs no lookup and no environment set up.
    const QString page = QString::fromUtf8(readFile(QStringLiteral(TROVIX_HELP_SOURCE)));
    // Requiring a position above 0 also rejects a page that starts with the marker.
    const int keysTable = page.indexOf(QStringLiteral("id=\"keys\""));
    QVERIFY(keysTable > 0);
    // Only the text from the keys table onward is searched, so a key mentioned earlier in the page
    // does not count.
    const QString keys = page.mid(keysTable);
    QStringList missing;
    for (const CommandSet::Menu& menu : CommandSet::menuBar()) {
        for (int id : menu.items) {
            // Items with id 0 are skipped rather than looked up as commands.
            if (id == 0)
                continue;
            for (const QKeySequence& key :
                 f->frame->commands()->action(CommandId(id))->shortcuts()) {
                // The page spells out the keys Qt abbreviates.
                const QString text = key.toString(QKeySequence::PortableText)
                                         .replace(QStringLiteral("Del"), QStringLiteral("Delete"))
                                         .replace(QStringLiteral("Ins"), QStringLiteral("Insert"));
                // Every shortcut that is missing is collected, so a single failure lists all of
                // them at once.
                if (!keys.contains(QStringLiteral("<kbd>%1</kbd>").arg(text)))
                    missing << text;
            }
        }
    }
    QCOMPARE(missing, QStringList());
    // Enter is checked on its own, together with the description its row gives.
    QVERIFY(keys.contains(QStringLiteral("<kbd>Enter</kbd></td><td>Open the selected entry")));
}

void TestFieldActions::helpOpensThePage()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("trovix/help.html"));
    QVERIFY(writeFile(page, "<html></html>"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    // The page is written as dir/trovix/help.html, and XDG_DATA_DIRS is the temporary folder
    // itself.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.path()));
    // From any item, by the menu or by F1.
    f->select(QString());
    trigger(ID_HELP);
    f->view->setFocus();
    // The menu command and F1 each record one target with the recording opener.
    QTest::keyClick(f->view, Qt::Key_F1);
    const QString expected = QFileInfo(page).canonicalFilePath();
    // Exactly two targets, both the canonical page path.
    QCOMPARE(opener.targets, (QStringList{expected, expected}));
    QVERIFY(f->prompt.calls.isEmpty());
}

void TestFieldActions::exitClearsOnlyWhatTrovixCopied_data()
{
    QTest::addColumn<qint32>("clearClipboard");
    QTest::addColumn<bool>("copied");   // Trovix copied a password during the run
    QTest::addColumn<QString>("later"); // what another program copied afterwards, if anything
    QTest::addColumn<QString>("left");
    QTest::newRow("ours, cleared") << 1 << true << ""
                                   << "";
    QTest::newRow("ours, kept when not asked") << 0 << true << ""
                                               << "s3cret";
    QTest::newRow("a later copy elsewhere stays") << 1 << true << "from the mail program"
                                                  << "from the mail program";
    // Clearing compares text only, so identical text copied by another program is cleared as well.
    QTest::newRow("the same text copied elsewhere is cleared") << 1 << true << "s3cret"
                                                               << "";
    // Nothing was copied, so exit does not touch what another program put there.
    QTest::newRow("nothing copied, nothing touched") << 1 << false << "other"
                                                     << "other";
}

void TestFieldActions::exitClearsOnlyWhatTrovixCopied()
{
    QFETCH(qint32, clearClipboard);
    QFETCH(bool, copied);
    QFETCH(QString, later);
    QFETCH(QString, left);
    // The desktop's clipboard itself, as a whole run uses it.
    auto doc = std::make_unique<CTrovixDoc>(QString());
    doc->settings().clearClipboard = clearClipboard;
    // The clipboard is cleared first so nothing left from earlier tests or other programs affects
    // the result.
    QApplication::clipboard()->clear();
    SilentMessageSink sink;
    if (copied)
        QVERIFY(CopyToClipboard(doc->desktop.clipboard(), sink, QStringLiteral("s3cret")));
    QCOMPARE(QApplication::clipboard()->text(), copied ? QStringLiteral("s3cret") : QString());
    if (!later.isEmpty())
        QApplication::clipboard()->setText(later);
    // Destroying the document is the moment the exit clearing is checked.
    doc.reset();
    QCOMPARE(QApplication::clipboard()->text(), left);
}

QTEST_MAIN(TestFieldActions)
#include "tst_fieldactions.moc"
