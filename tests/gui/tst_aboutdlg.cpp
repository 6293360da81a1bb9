// The about box: what it names, and the link that opens the product page while the box stays.
#include "ModalDriver.h"
#include "RecordingOpener.h"
#include "app/CTrovixDoc.h"
#include "app/QtPrompt.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/LinkLabel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

class TestAboutDlg : public QObject
{
    Q_OBJECT
private slots:
    void namesTheProgram();
    void linkOpensThePageAndTheBoxStays_data();
    void linkOpensThePageAndTheBoxStays();
    void aboutCommandShowsTheBox();
    void enterClosesTheBoxAfterTheLink_data();
    void enterClosesTheBoxAfterTheLink();
};

void TestAboutDlg::namesTheProgram()
{
    RecordingOpener opener;
    CAboutDlg dialog(opener, QStringLiteral("/opt/trovix/help.html"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Trovix"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("name"))->text(),
             QStringLiteral("Pocket Trovix"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("version"))->text(),
             QStringLiteral("Version 1.0"));
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("notice1"))->text().isEmpty());
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("notice2"))->text().isEmpty());
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("icon"))->pixmap().isNull());
    // The link alone is blue and underlined.
    LinkLabel* link = dialog.link();
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(link->font().underline());
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("version"))->font().underline());
}

void TestAboutDlg::linkOpensThePageAndTheBoxStays_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QStringList>("opened");
    const QString page = QStringLiteral("/opt/trovix/help.html");
    QTest::newRow("two clicks, two opens") << page << false << QStringList{page, page};
    QTest::newRow("Space on the link, twice") << page << true << QStringList{page, page};
    QTest::newRow("no page installed") << QString() << false << QStringList();
}

void TestAboutDlg::linkOpensThePageAndTheBoxStays()
{
    QFETCH(QString, page);
    QFETCH(bool, keyboard);
    QFETCH(QStringList, opened);
    RecordingOpener opener;
    CAboutDlg dialog(opener, page);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    LinkLabel* link = dialog.link();
    if (keyboard) {
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Space);
        QTest::keyClick(link, Qt::Key_Space);
    } else {
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(link, Qt::LeftButton);
    }
    QCOMPARE(opener.targets, opened);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    // A click elsewhere in the box does nothing.
    QTest::mouseClick(dialog.findChild<QLabel*>(QStringLiteral("version")), Qt::LeftButton);
    QCOMPARE(opener.targets, opened);
    QVERIFY(dialog.isVisible());
}

void TestAboutDlg::aboutCommandShowsTheBox()
{
    CTrovixDoc doc{QString()};
    doc.settings().clearClipboard = 0;
    RecordingOpener opener;
    doc.desktop.setUrlOpener(&opener);
    QtPrompt prompt;
    bool shown = false;
    whenModal<CAboutDlg>([&](CAboutDlg* dialog) {
        shown = true;
        // OK has the focus, so Enter closes the box.
        QCOMPARE(QApplication::focusWidget(),
                 dialog->findChild<QPushButton*>(QStringLiteral("ok")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    prompt.runAboutDialog(doc.desktop);
    QVERIFY(shown);
}

void TestAboutDlg::enterClosesTheBoxAfterTheLink_data()
{
    QTest::addColumn<QString>("how"); // how the link was used before Enter
    QTest::newRow("clicked") << "click";
    QTest::newRow("reached with Tab, Space") << "tab";
    QTest::newRow("keypad Enter after a click") << "click-keypad";
}

void TestAboutDlg::enterClosesTheBoxAfterTheLink()
{
    QFETCH(QString, how);
    // A help page for the link to open.
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("trovix"))));
    QFile page(dir.filePath(QStringLiteral("trovix/help.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.path()));
    CTrovixDoc doc{QString()};
    doc.settings().clearClipboard = 0;
    RecordingOpener opener;
    doc.desktop.setUrlOpener(&opener);
    QtPrompt prompt;
    bool closed = false;
    whenModal<CAboutDlg>([&](CAboutDlg* dialog) {
        LinkLabel* link = dialog->link();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
        if (how == QLatin1String("tab")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), link);
            QTest::keyClick(link, Qt::Key_Space);
        } else {
            QTest::mouseClick(link, Qt::LeftButton);
        }
        QCOMPARE(opener.targets.size(), 1);
        // OK stays the default button, and Enter presses it wherever the focus is.
        QVERIFY(ok->isDefault());
        QTest::keyClick(QApplication::focusWidget(),
                        how == QLatin1String("click-keypad") ? Qt::Key_Enter : Qt::Key_Return,
                        how == QLatin1String("click-keypad") ? Qt::KeypadModifier : Qt::NoModifier);
        closed = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
    });
    prompt.runAboutDialog(doc.desktop);
    QVERIFY(closed);
    QCOMPARE(opener.targets.size(), 1);
}

QTEST_MAIN(TestAboutDlg)
#include "tst_aboutdlg.moc"
