// The about box: what it names, and the link that opens the product page while the box stays.
#include "ModalDriver.h"
#include "RecordingOpener.h"
#include "app/CTrovixDoc.h"
#include "app/QtPrompt.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/LinkLabel.h"

#include <QLabel>
#include <QPushButton>

class TestAboutDlg : public QObject
{
    Q_OBJECT
private slots:
    void namesTheProgram();
    void linkOpensThePageAndTheBoxStays_data();
    void linkOpensThePageAndTheBoxStays();
    void aboutCommandShowsTheBox();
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
    QTest::newRow("Space and Enter on the link") << page << true << QStringList{page, page};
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
        QTest::keyClick(link, Qt::Key_Return);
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
    doc.ClearClipboard = 0;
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
    prompt.runAboutDialog(doc);
    QVERIFY(shown);
}

QTEST_MAIN(TestAboutDlg)
#include "tst_aboutdlg.moc"
