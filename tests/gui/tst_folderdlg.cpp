// The folder comment dialog: OK writes the comment and stamps the folder, Cancel leaves it,
// and the comment's line breaks and odd characters survive.
#include "ModalDriver.h"
#include "app/QtPrompt.h"
#include "dialogs/CFolderDlg.h"
#include "dialogs/CommentEdit.h"
#include "tree/VaultItem.h"

#include <QPushButton>

#include <memory>

namespace {

constexpr VaultTime kLongAgo = 1'000'036'800;

} // namespace

class TestFolderDlg : public QObject
{
    Q_OBJECT
private slots:
    void okAndCancel_data();
    void okAndCancel();
    void untouchedCommentComesBackExactly_data();
    void untouchedCommentComesBackExactly();
    void viewEditRunsTheDialog();
};

void TestFolderDlg::okAndCancel_data()
{
    // Typed at the end of the comment, with Enter before each line but the first.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("comment");
    QTest::newRow("OK without a change") << QStringList() << true << "first\r\nsecond";
    QTest::newRow("OK, a new line typed")
        << QStringList{"", "third"} << true << "first\r\nsecond\r\nthird";
    QTest::newRow("Cancel after typing") << QStringList{"!", "third"} << false << "first\r\nsecond";
}

void TestFolderDlg::okAndCancel()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, ok);
    QFETCH(QString, comment);
    FolderItem folder(QStringLiteral("Work"), kLongAgo);
    folder.comment = QStringLiteral("first\r\nsecond");
    CFolderDlg dialog(folder);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Folder"));
    CommentEdit* edit = dialog.commentEdit();
    QCOMPARE(QApplication::focusWidget(), edit);
    edit->moveCursor(QTextCursor::End);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, lines[i]);
    }
    // Enter in the comment is a new line, never OK.
    QVERIFY(dialog.isVisible());
    const VaultTime start = currentVaultTime();
    if (ok)
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(folder.comment, comment);
    QCOMPARE(folder.name, QStringLiteral("Work"));
    // OK stamps the folder even when nothing changed; Cancel does not.
    if (ok)
        QVERIFY(folder.modified >= start && folder.modified <= currentVaultTime());
    else
        QCOMPARE(folder.modified, kLongAgo);
}

void TestFolderDlg::untouchedCommentComesBackExactly_data()
{
    QTest::addColumn<QString>("comment");
    QTest::newRow("bare line feeds") << "a\nb\n";
    QTest::newRow("bare carriage return") << "a\rb";
    QTest::newRow("non-breaking space and separators") << QStringLiteral("a\u00A0b\u2028c\u2029d");
    QTest::newRow("tab and trailing blanks") << "a\tb   ";
}

void TestFolderDlg::untouchedCommentComesBackExactly()
{
    QFETCH(QString, comment);
    FolderItem folder(QStringLiteral("Work"), kLongAgo);
    folder.comment = comment;
    CFolderDlg dialog(folder);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    QCOMPARE(folder.comment, comment);
}

void TestFolderDlg::viewEditRunsTheDialog()
{
    // The real prompt runs the dialog on the top folder too.
    auto root = makeRootRecord();
    QtPrompt prompt;
    whenModal<CFolderDlg>([](CFolderDlg* dialog) {
        QTest::keyClicks(dialog->commentEdit(), QStringLiteral("all my logins"));
        dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    QVERIFY(prompt.runFolderDialog(*root));
    QCOMPARE(root->comment, QStringLiteral("all my logins"));
    QVERIFY(root->name.isEmpty());
}

QTEST_MAIN(TestFolderDlg)
#include "tst_folderdlg.moc"
