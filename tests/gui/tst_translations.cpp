// The translations: with the German one installed the dialogs, the window (menus, commands,
// the root's name) and the core's messages speak German, without it every text is the English
// of the code; the user's languages pick the translation, English first
// meaning none; and every .ts file has a finished translation, with the same placeholders and
// accelerators, for every text in the code.
#include "RecordingOpener.h"
#include "ScriptedPrompt.h"
#include "app/CMainFrame.h"
#include "app/CTrovixDoc.h"
#include "app/HelpPage.h"
#include "app/VaultSession.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/CFolderDlg.h"
#include "dialogs/CGeneratorDlg.h"
#include "dialogs/CMasterPasswordDlg.h"
#include "dialogs/COpenPasswordDlg.h"
#include "dialogs/COptionsDlg.h"
#include "dialogs/CPasswordDlg.h"
#include "i18n/Translations.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Comes from the build. Its parent folder is used later as the program's folder.
const QString kQmDir = QStringLiteral(TROVIX_QM_DIR);

// Removes every translator installTranslations() left with the application.
void removeTranslations()
{
    // Collects every QTranslator that is a child of the application. Each one is removed from the
    // lookup before it is deleted, so a freed translator is never consulted.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// One message of a .ts file, tagged with the name of the context it sits in.
struct TsMessage
{
    QString context;
    QString source;
    QString translation;
    QString type; // "", "unfinished", "vanished" or "obsolete"
};

// Reads a .ts file in document order. A <name> sets the current context, <message> starts a fresh
// record, <source> fills it in, and <translation> takes its type and completes the record. A
// message without a <translation> is not kept. An unreadable file or an XML error gives an empty
// list, with the error also logged.
QList<TsMessage> readTs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = {context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural translations hold <numerusform> children, so the text of those children is
            // included rather than dropped.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages.append(message);
        }
    }
    if (xml.hasError())
        qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return xml.hasError() ? QList<TsMessage>() : messages;
}

// The %1 .. %99 markers of a text, sorted; each must survive translation.
QStringList placeholders(const QString& text)
{
    // Matches "%", an optional "L", then one or two digits starting at 1-9. Sorting makes the
    // comparison ignore order, since a translation may reorder its markers: "%L1 of %2" gives
    // ["%2", "%L1"].
    static const QRegularExpression marker(QStringLiteral("%(?:L?)[1-9][0-9]?"));
    QStringList found;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

// How many keyboard accelerators ("&F", not the literal "&&") a text has.
int accelerators(const QString& text)
{
    // Each "&" followed by a character that is neither "&" nor a space counts. Either way the next
    // character is skipped, so "&&" is one literal ampersand: "Save &As..." gives 1, "R&&D" gives
    // 0, and "& " or a trailing "&" gives 0.
    int count = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&') && !text[i + 1].isSpace())
            ++count;
        ++i;
    }
    return count;
}

QStringList tsFiles()
{
    // The folder comes from the build. Only regular files ending in .ts are taken, returned as
    // full paths.
    const QDir dir(QStringLiteral(TROVIX_TS_DIR));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files))
        files << dir.filePath(name);
    return files;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dialogTexts_data();
    void dialogTexts();
    void messagesFollowTheLanguage_data();
    void messagesFollowTheLanguage();
    void windowTexts_data();
    void windowTexts();
    void coreMessages_data();
    void coreMessages();
    void languageChoice_data();
    void languageChoice();
    void helpPageFollowsTheLanguage_data();
    void helpPageFollowsTheLanguage();
    void tsFilesAreComplete_data();
    void tsFilesAreComplete();

private:
    // Builds the dialog named by a short test name, or returns nullptr for an unknown name, which
    // the caller's QVERIFY turns into a failure.
    std::unique_ptr<QDialog> makeDialog(const QString& name);
    void installGerman();

    // Shared by every row. init() clears the prompt and builds a fresh document before each row,
    // so messages and settings do not carry from one row to the next.
    ScriptedPrompt prompt;
    RecordingOpener opener;
    std::unique_ptr<CTrovixDoc> doc;
    PasswordItem entry;
    FolderItem folder;
};

void TestTranslations::init()
{
    prompt.clear();
    doc = std::make_unique<CTrovixDoc>(QString());
    doc->settings().clearClipboard = false;
}

void TestTranslations::cleanup()
{
    // Without this, German installed for a "de" row would still be active in the next "en" row.
    removeTranslations();
    doc.reset();
}

void TestTranslations::installGerman()
{
    // Asks for German with the program's .qm folder as the only place to search. The returned path
    // must name trovix_de.qm, and the failure message shows what was loaded instead.
    const QString loaded = installTranslations({QStringLiteral("de-DE")}, {kQmDir}, QString());
    QVERIFY2(loaded.endsWith(QLatin1String("trovix_de.qm")), qPrintable(loaded));
}

std::unique_ptr<QDialog> TestTranslations::makeDialog(const QString& name)
{
    if (name == QLatin1String("about"))
        return std::make_unique<CAboutDlg>(opener, QStringLiteral("/opt/help.html"));
    if (name == QLatin1String("folder"))
        return std::make_unique<CFolderDlg>(folder);
    if (name == QLatin1String("generator"))
        return std::make_unique<CGeneratorDlg>(doc->generatorChoices());
    if (name == QLatin1String("master"))
        return std::make_unique<CMasterPasswordDlg>(QString(), prompt);
    if (name == QLatin1String("open"))
        return std::make_unique<COpenPasswordDlg>(QStringLiteral("/home/user/vault.trv"));
    if (name == QLatin1String("options"))
        return std::make_unique<COptionsDlg>(doc->settings());
    if (name == QLatin1String("entry"))
        return std::make_unique<CPasswordDlg>(
            EntryDialogContext{true, false, true, doc->generatorChoices(), doc->desktop}, prompt,
            entry);
    return nullptr;
}

// For example, "buddy:password" finds the label whose buddy is named "password", and "tabs:2"
// reads the third tab's text.
void TestTranslations::dialogTexts_data()
{
    // where: "" the caption; "name" the text of the child of that name (a button's, a
    // label's, a group's title); "name:tip", "name:accessible", "name:special" (a spin box's
    // text for its lowest value), "name:N" (tab N); "buddy:name" the label of that field.
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translated");
    struct Row
    {
        const char* dialog;
        const char* where;
        const char* english;
        const char* german;
    };
    const Row rows[] = {
        {"about", "", "About Trovix", "Über Trovix"},
        {"about", "link", "Trovix product page", "Trovix-Produktseite"},
        {"about", "notice1", "Keeps your passwords in one encrypted vault.",
         "Bewahrt Ihre Passwörter in einem verschlüsselten Tresor auf."},
        {"about", "notice2", "Copyright \u00A9 Ostrelin", "Copyright \u00A9 Ostrelin"},
        {"folder", "", "Folder", "Ordner"},
        {"folder", "commentLabel", "Comment", "Kommentar"},
        {"generator", "", "Password Generator", "Passwortgenerator"},
        {"generator", "generate", "Generate", "Erzeugen"},
        {"generator", "custom", "Custom", "Benutzerdefiniert"},
        {"generator", "customChars:accessible", "Custom characters", "Benutzerdefinierte Zeichen"},
        {"generator", "lengthLabel", "Password length:", "Passwortlänge:"},
        {"master", "", "Master Password", "Master-Passwort"},
        {"master", "buddy:password", "&Password:", "&Passwort:"},
        {"master", "buddy:confirm", "&Confirm:", "&Bestätigen:"},
        {"master", "showPassword", "&Show password", "Passwort &anzeigen"},
        {"open", "", "Master Password", "Master-Passwort"},
        {"open", "buddy:password", "&Password", "&Passwort"},
        {"options", "", "Options", "Optionen"},
        {"options", "searchFields", "Search fields", "Suchfelder"},
        {"options", "OpenRecentFile", "Open recent file on starting",
         "Zuletzt geöffnete Datei beim Start öffnen"},
        {"options", "ffLogin", "login", "Benutzername"},
        {"entry", "", "Password", "Passwort"},
        {"entry", "tabs:0", "Main", "Allgemein"},
        {"entry", "tabs:1", "Comment", "Kommentar"},
        {"entry", "tabs:2", "Expiration", "Ablauf"},
        {"entry", "loginLabel", "Login", "Benutzername"},
        {"entry", "copyLogin:tip", "Copy the login", "Benutzernamen kopieren"},
        {"entry", "openUrl:accessible", "Open the URL in the browser", "URL im Browser öffnen"},
        {"entry", "periodLabel", "Period (days)", "Gültigkeitsdauer (Tage)"},
        {"entry", "expiration:special", "none", "keines"},
    };
    // Every row is added twice, "en" and then "de". The "en" rows install nothing, so they check
    // the English in the code itself.
    for (bool german : {false, true})
        for (const Row& r : rows)
            QTest::addRow("%s %s %s", german ? "de" : "en", r.dialog, r.where)
                << german << QString::fromLatin1(r.dialog) << QString::fromLatin1(r.where)
                << QString::fromUtf8(r.english) << QString::fromUtf8(r.german);
}

void TestTranslations::dialogTexts()
{
    QFETCH(bool, german);
    QFETCH(QString, dialog);
    QFETCH(QString, where);
    QFETCH(QString, english);
    QFETCH(QString, translated);
    if (german)
        installGerman();
    std::unique_ptr<QDialog> d = makeDialog(dialog);
    QVERIFY(d);

    QString text;
    // "copyLogin:tip" splits into "copyLogin" and "tip", "tabs:0" into "tabs" and "0", and "" into
    // two empty strings.
    const QString name = where.section(QLatin1Char(':'), 0, 0);
    const QString part = where.section(QLatin1Char(':'), 1);
    if (where.isEmpty()) {
        text = d->windowTitle();
    } else if (name == QLatin1String("buddy")) {
        // Every label is scanned and the last one with that buddy wins; if none matches, text
        // stays empty and the comparison fails.
        for (const QLabel* label : d->findChildren<QLabel*>())
            if (label->buddy() && label->buddy()->objectName() == part)
                text = label->text();
    } else {
        auto* w = d->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        // The kind of text is chosen by the suffix first. Only without a known suffix does the
        // widget's type decide, with a tab widget tried before buttons, labels and groups.
        if (part == QLatin1String("tip"))
            text = w->toolTip();
        else if (part == QLatin1String("accessible"))
            text = w->accessibleName();
        else if (part == QLatin1String("special"))
            text = qobject_cast<QAbstractSpinBox*>(w)->specialValueText();
        else if (auto* tabs = qobject_cast<QTabWidget*>(w))
            text = tabs->tabText(part.toInt());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            text = group->title();
    }
    QCOMPARE(text, german ? translated : english);
}

void TestTranslations::messagesFollowTheLanguage_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en") << false << "Wrong password confirmation!";
    QTest::newRow("de") << true << "Die Bestätigung stimmt nicht mit dem Passwort überein!";
}

void TestTranslations::messagesFollowTheLanguage()
{
    QFETCH(bool, german);
    QFETCH(QString, expected);
    if (german)
        installGerman();
    // Two different passwords followed by OK make the dialog report the mismatch through the
    // prompt, so the message's language can be checked.
    CMasterPasswordDlg dialog(QString(), prompt);
    dialog.passwordEdit()->setText(QStringLiteral("one"));
    dialog.confirmEdit()->setText(QStringLiteral("two"));
    dialog.OnOK();
    QCOMPARE(prompt.texts(QStringLiteral("message")), QStringList{expected});
}

void TestTranslations::windowTexts_data()
{
    // where: "menu:name" a menu's title, "action:name" a command's text, "tip:name" its tool
    // tip (the command bar shows it), "bar" the command bar's title, "root" the tree's root.
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translated");
    struct Row
    {
        const char* where;
        const char* english;
        const char* german;
    };
    const Row rows[] = {
        {"menu:menuFile", "&File", "&Datei"},
        {"menu:menuActions", "&Actions", "&Aktionen"},
        {"action:actionSaveAs", "Save &As...", "Speichern &unter..."},
        {"action:actionCopyLogin", "Copy Login", "Benutzernamen kopieren"},
        {"tip:actionAddFolder", "Add Folder", "Ordner hinzufügen"},
        {"bar", "Commands", "Befehle"},
        {"root", "My Passwords", "Meine Passwörter"},
    };
    for (bool german : {false, true})
        for (const Row& r : rows)
            QTest::addRow("%s %s", german ? "de" : "en", r.where)
                << german << QString::fromLatin1(r.where) << QString::fromUtf8(r.english)
                << QString::fromUtf8(r.german);
}

void TestTranslations::windowTexts()
{
    QFETCH(bool, german);
    QFETCH(QString, where);
    QFETCH(QString, english);
    QFETCH(QString, translated);
    if (german)
        installGerman();
    // Building the frame is enough for its menus, commands and tree to exist; it is never shown.
    CMainFrame frame(*doc, prompt);

    QString text;
    // Takes the part after the colon: "menu:menuFile" gives "menuFile", while "bar" and "root"
    // give an empty name, which those branches do not use.
    const QString name = where.section(QLatin1Char(':'), 1);
    if (where.startsWith(QLatin1String("menu:"))) {
        auto* menu = frame.menuBar()->findChild<QMenu*>(name);
        QVERIFY2(menu, qPrintable(name));
        text = menu->title();
    } else if (where.startsWith(QLatin1String("action:")) ||
               where.startsWith(QLatin1String("tip:"))) {
        auto* action = frame.findChild<QAction*>(name);
        QVERIFY2(action, qPrintable(name));
        text = where.startsWith(QLatin1String("tip:")) ? action->toolTip() : action->text();
    } else if (where == QLatin1String("bar")) {
        text = frame.commandBar()->windowTitle();
    } else if (where == QLatin1String("root")) {
        TreeCtrl& tree = doc->vault().tree();
        // The text the tree shows for its root, read through the model in the display role.
        text = tree.data(tree.indexOf(tree.root()), Qt::DisplayRole).toString();
        // Only the window shows it translated: files and the command line keep the English.
        QCOMPARE(tree.root()->label(), english);
    }
    QCOMPARE(text, german ? translated : english);
}

void TestTranslations::coreMessages_data()
{
    // The core reports in English; the window's prompt shows the text in its language. "%1"
    // stands for the file.
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translated");
    struct Row
    {
        const char* how;
        const char* english;
        const char* german;
    };
    const Row rows[] = {
        {"open junk", "Incorrect file format.", "Falsches Dateiformat."},
        {"open missing", "Cannot load file", "Datei kann nicht geladen werden"},
        {"save strong without password", "A vault in the strong format needs a master password.",
         "Ein Tresor im starken Format braucht ein Master-Passwort."},
        {"save over a folder", "Cannot save file \"%1\": Not a regular file",
         "Datei „%1“ kann nicht gespeichert werden: Keine normale Datei"},
    };
    for (bool german : {false, true})
        for (const Row& r : rows)
            QTest::addRow("%s %s", german ? "de" : "en", r.how)
                << german << QString::fromLatin1(r.how) << QString::fromUtf8(r.english)
                << QString::fromUtf8(r.german);
}

// Each way provokes exactly one message through the session's prompt, and that message must arrive
// in the installed language.
void TestTranslations::coreMessages()
{
    QFETCH(bool, german);
    QFETCH(QString, how);
    QFETCH(QString, english);
    QFETCH(QString, translated);
    if (german)
        installGerman();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("vault.trv"));
    Vault& vault = doc->vault();
    VaultSession session(vault, prompt);
    if (how == QLatin1String("open junk")) {
        QFile junk(file);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a vault at all");
        junk.close();
        // The file holds plain text, so opening it must fail on its format.
        session.openStartupVault(file);
    } else if (how == QLatin1String("open missing")) {
        // The file was never created.
        session.openStartupVault(file);
    } else if (how == QLatin1String("save strong without password")) {
        // The fresh document has no master password, so saving in the strong format is refused.
        vault.setFormat(VaultFormat::Strong);
        vault.setPath(file);
        QVERIFY(!session.OnFileSave());
    } else if (how == QLatin1String("save over a folder")) {
        // mkpath makes the vault's path itself a folder, so saving to it is refused.
        QVERIFY(QDir().mkpath(file));
        vault.setPath(file);
        QVERIFY(!session.OnFileSave());
    }
    QString expected = german ? translated : english;
    // Puts in the real path: for "save over a folder" the English becomes "Cannot save file
    // \"<folder>/vault.trv\": Not a regular file".
    expected.replace(QStringLiteral("%1"), file);
    QCOMPARE(prompt.texts(QStringLiteral("message")), QStringList{expected});
}

// okButton is the OK text of Qt's own button. "Jawohl" means the made-up German Qt translation was
// loaded, "D'accord" would mean the French one was, and "OK" means neither was.
void TestTranslations::languageChoice_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("program"); // the .qm loaded, "" for none
    QTest::addColumn<QString>("okButton");
    QTest::newRow("German") << QStringList{"de-DE"} << "trovix_de.qm"
                            << "Jawohl";
    QTest::newRow("German alone") << QStringList{"de"} << "trovix_de.qm"
                                  << "Jawohl";
    QTest::newRow("German of another country") << QStringList{"de-AT"} << "trovix_de.qm"
                                               << "Jawohl";
    QTest::newRow("untranslated, then German: Qt's texts in German too")
        << QStringList{"fr-FR", "de-DE"} << "trovix_de.qm"
        << "Jawohl";
    QTest::newRow("English first: English, though German follows")
        << QStringList{"en-US", "de-DE"} << ""
        << "OK";
    QTest::newRow("untranslated: English, and Qt's texts too") << QStringList{"fr-FR"} << ""
                                                               << "OK";
    QTest::newRow("the C locale") << QStringList{"C"} << ""
                                  << "OK";
    QTest::newRow("no languages") << QStringList{} << ""
                                  << "OK";
}

void TestTranslations::languageChoice()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, program);
    QFETCH(QString, okButton);

    // Qt's own translations, made up for the test in German and French: a French one must not
    // be loaded under an English program.
    QTemporaryDir qtDir;
    QVERIFY(qtDir.isValid());
    // Writes a minimal .ts per language with one message, "OK", in the QPlatformTheme context that
    // Qt's standard button texts are looked up in. lrelease then compiles it to
    // qtbase_<language>.qm beside it and must exit with 0.
    for (const char* language : {"de", "fr"}) {
        const QString ts = qtDir.filePath(QStringLiteral("qtbase_%1.ts").arg(language));
        QFile file(ts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                     "<TS version=\"2.1\" language=\"") +
                   language +
                   QByteArrayLiteral("\"><context><name>QPlatformTheme</name><message>"
                                     "<source>OK</source><translation>") +
                   (qstrcmp(language, "de") == 0 ? "Jawohl" : "D'accord") +
                   QByteArrayLiteral("</translation></message></context></TS>\n"));
        file.close();
        QCOMPARE(
            QProcess::execute(QStringLiteral(TROVIX_LRELEASE), {QStringLiteral("-silent"), ts}), 0);
    }

    // A folder without translations comes first: the search goes on to the next one.
    QTemporaryDir empty;
    // The German .qm sits only in the second search folder, so a match there proves the search
    // went past the empty first one.
    const QString loaded =
        installTranslations(languages, {empty.path(), kQmDir, QString()}, qtDir.path());
    // With nothing loaded the returned path is empty, and so is its file name, which matches the
    // "" rows.
    QCOMPARE(QFileInfo(loaded).fileName(), program);
    // The About caption shows whether the program's own translation is in effect.
    QCOMPARE(CAboutDlg(opener, QString()).windowTitle(),
             program.isEmpty() ? QStringLiteral("About Trovix") : QStringLiteral("Über Trovix"));
    // Built after the install, so its OK text comes from whichever Qt translation was loaded.
    QDialogButtonBox buttons(QDialogButtonBox::Ok);
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), okButton);
}

void TestTranslations::helpPageFollowsTheLanguage_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("pages"); // beside the program
    QTest::addColumn<QString>("found");
    QTest::newRow("German, both pages")
        << true << QStringList{"help.html", "help_de.html"} << "help_de.html";
    QTest::newRow("English, both pages")
        << false << QStringList{"help.html", "help_de.html"} << "help.html";
    QTest::newRow("German, the English page alone")
        << true << QStringList{"help.html"} << "help.html";
}

void TestTranslations::helpPageFollowsTheLanguage()
{
    QFETCH(bool, german);
    QFETCH(QStringList, pages);
    QFETCH(QString, found);
    if (german)
        installGerman();
    QTemporaryDir dir;
    // Both XDG data variables point at folders inside the temporary folder that are never created,
    // so the standard data locations hold no help page during this test.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    // Opening for writing creates each page empty; the file closes when the QFile goes out of
    // scope at the end of each pass.
    for (const QString& page : pages) {
        QFile file(dir.filePath(page));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // With the German page missing, the English page is the one found, as in the third row.
    QCOMPARE(QFileInfo(findHelpPage(dir.path())).fileName(), found);
    // The build tree has the page of the language beside the program.
    const QString programDir = QFileInfo(kQmDir).path();
    QCOMPARE(QFileInfo(findHelpPage(programDir)).fileName(),
             german ? QStringLiteral("help_de.html") : QStringLiteral("help.html"));
}

void TestTranslations::tsFilesAreComplete_data()
{
    QTest::addColumn<QString>("ts");
    const QStringList files = tsFiles();
    QVERIFY(!files.isEmpty());
    // One row per .ts file; an empty list fails before any row runs.
    for (const QString& file : files)
        QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
}

void TestTranslations::tsFilesAreComplete()
{
    QFETCH(QString, ts);
    // lupdate on a copy, with the options the update uses, less the vanished texts: what is
    // left is exactly the texts of the code.
    QTemporaryDir dir;
    // lupdate rewrites the file it is given, so it works on a copy and the real .ts is left as it
    // is.
    const QString copy = dir.filePath(QStringLiteral("copy.ts"));
    QVERIFY(QFile::copy(ts, copy));
    QProcess lupdate;
    // The build passes the source arguments for lupdate as one string split at "|".
    QStringList arguments = QStringLiteral(TROVIX_TR_SOURCES).split(QLatin1Char('|'));
    // -no-obsolete drops the texts the code no longer has. The three heuristics are turned off so
    // that lupdate fills new texts with no guessed translation, which would otherwise make them
    // look translated.
    arguments << QStringLiteral("-ts") << copy << QStringLiteral("-no-obsolete")
              << QStringLiteral("-locations") << QStringLiteral("none")
              << QStringLiteral("-disable-heuristic") << QStringLiteral("sametext")
              << QStringLiteral("-disable-heuristic") << QStringLiteral("similartext")
              << QStringLiteral("-disable-heuristic") << QStringLiteral("number");
    lupdate.start(QStringLiteral(TROVIX_LUPDATE), arguments);
    // Waits at most 60 seconds; a run that hangs or exits with an error fails the row.
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);

    const QList<TsMessage> inCode = readTs(copy);
    QVERIFY(!inCode.isEmpty());
    QStringList unfinished;
    // A message counts as unfinished when it is marked so or its translation is empty. The error
    // lists each one as "context: source".
    for (const TsMessage& m : inCode)
        if (m.type == QLatin1String("unfinished") || m.translation.isEmpty())
            unfinished << m.context + QStringLiteral(": ") + m.source;
    QVERIFY2(unfinished.isEmpty(),
             qPrintable(QStringLiteral("to translate (cmake --build build --target "
                                       "update_translations, then translate):\n  ") +
                        unfinished.join(QStringLiteral("\n  "))));

    // Every translation in the file, texts still waiting for the code included, keeps the
    // placeholders and has an accelerator where the English has one.
    QStringList faults;
    // This pass reads the original file, not the lupdate copy, so it also covers translations kept
    // for texts the code does not have yet. Messages with no translation are skipped. For example,
    // "&File" and "&Datei" both have one accelerator, so they match.
    for (const TsMessage& m : readTs(ts)) {
        if (m.translation.isEmpty())
            continue;
        if (placeholders(m.source) != placeholders(m.translation))
            faults << m.context + QStringLiteral(": placeholders differ in ") + m.source;
        if (accelerators(m.source) != accelerators(m.translation))
            faults << m.context + QStringLiteral(": accelerators differ in ") + m.source;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
