// The master password dialogs and the vault file dialogs, on the real widgets.
#include "ScriptedPrompt.h"
#include "app/CTrovixDoc.h"
#include "app/QtPrompt.h"
#include "dialogs/CMasterPasswordDlg.h"
#include "dialogs/COpenPasswordDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Tests the master password dialog, the open-password dialog and the vault file dialogs that
// QtPrompt opens, all on real widgets. The master password tests mirror the command: only when
// result() is Accepted do they pass password() to vault().changeMasterPassword, then check the
// modified flag, the stored password and the messages ScriptedPrompt recorded. The file dialogs
// run modally inside QtPrompt, so each test queues a zero-delay callback before the call. It waits
// for the QFileDialog to become the active modal widget, records what it offers, types a name,
// presses Return and rejects the dialog if it stays open. clickButton clicks the given standard
// button of the dialog's first QDialogButtonBox.
void clickButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

} // namespace

class TestPasswordDialogs : public QObject
{
    Q_OBJECT
private slots:
    void masterPasswordOk_data();
    void masterPasswordOk();
    void masterPasswordOpensWithTheCurrentOneMasked();
    void masterPasswordCancelChangesNothing();
    void openPasswordDialog_data();
    void openPasswordDialog();
    void fileDialogs_data();
    void fileDialogs();
    void saveAsTypes_data();
    void saveAsTypes();
};

void TestPasswordDialogs::masterPasswordOk_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("modified");
    // Columns: the stored password, the two typed fields, whether OK closes the dialog, and
    // whether the vault ends up marked modified.
    QTest::newRow("new password") << ""
                                  << "s3cret"
                                  << "s3cret" << true << true;
    QTest::newRow("changed password") << "old"
                                      << "new"
                                      << "new" << true << true;
    // Accepting the unchanged password must not mark the vault modified.
    QTest::newRow("same password again") << "same"
                                         << "same"
                                         << "same" << true << false;
    // Two empty fields are accepted and clear the password, which counts as a change.
    QTest::newRow("two empty fields remove it") << "old"
                                                << ""
                                                << "" << true << true;
    // Empty replacing empty is no change, so the vault stays unmodified.
    QTest::newRow("two empty fields, none before") << ""
                                                   << ""
                                                   << "" << true << false;
    QTest::newRow("mismatch") << "old"
                              << "abc"
                              << "abd" << false << false;
    // Comparison is case-sensitive: "Secret" and "secret" are a mismatch.
    QTest::newRow("letter case differs") << "old"
                                         << "Secret"
                                         << "secret" << false << false;
    // An empty confirmation against a typed password is a mismatch, not a removal.
    QTest::newRow("confirmation missing") << ""
                                          << "abc"
                                          << "" << false << false;
}

void TestPasswordDialogs::masterPasswordOk()
{
    QFETCH(QString, current);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(bool, accepted);
    QFETCH(bool, modified);
    CTrovixDoc doc{QString()};
    // The rows "same password again" and "two empty fields, none before" expect the vault
    // unmodified afterwards, so setting the starting password must not mark the vault.
    doc.vault().setMasterPassword(current);
    ScriptedPrompt prompt;
    // The dialog opens prefilled with the current password; setText below replaces that text in
    // both fields.
    CMasterPasswordDlg dialog(doc.vault().masterPassword(), prompt);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.passwordEdit()->setText(password);
    dialog.confirmEdit()->setText(confirm);
    // Clicks OK through the button box, so OK's own validation decides whether the dialog closes.
    clickButton(dialog, QDialogButtonBox::Ok);
    // As the Master Password command takes the dialog's result.
    if (dialog.result() == QDialog::Accepted)
        doc.vault().changeMasterPassword(dialog.password());

    // A refused OK leaves the dialog on screen; an accepted one hides it.
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(doc.vault().isModified(), modified);
    QCOMPARE(doc.vault().masterPassword(), accepted ? password : current);
    // Exactly one message, with this text, on a mismatch; none when accepted.
    QCOMPARE(prompt.texts(QStringLiteral("message")),
             accepted ? QStringList() : QStringList{"Wrong password confirmation!"});
    if (!accepted) {
        // Both fields stay as typed, so the user can correct one of them.
        QCOMPARE(dialog.passwordEdit()->text(), password);
        QCOMPARE(dialog.confirmEdit()->text(), confirm);
        // A refused OK never finishes the dialog, so result() stays at QDialog::Rejected.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
}

void TestPasswordDialogs::masterPasswordOpensWithTheCurrentOneMasked()
{
    CTrovixDoc doc{QString()};
    doc.vault().setMasterPassword(QStringLiteral("current one"));
    ScriptedPrompt prompt;
    CMasterPasswordDlg dialog(doc.vault().masterPassword(), prompt);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Master Password"));
    QCOMPARE(dialog.passwordEdit()->text(), QStringLiteral("current one"));
    QCOMPARE(dialog.confirmEdit()->text(), QStringLiteral("current one"));
    // QTRY_VERIFY retries while events are processed, since focus arrives only after the window is
    // activated.
    QTRY_VERIFY(dialog.passwordEdit()->hasFocus());
    // Masked until the user asks to see it.
    QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.confirmEdit()->echoMode(), QLineEdit::Password);
    // One checkbox unmasks both fields together.
    dialog.findChild<QCheckBox*>(QStringLiteral("showPassword"))->click();
    QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Normal);
    QCOMPARE(dialog.confirmEdit()->echoMode(), QLineEdit::Normal);
    // OK with the fields as they opened keeps the password and marks nothing.
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    doc.vault().changeMasterPassword(dialog.password());
    QVERIFY(!doc.vault().isModified());
    QCOMPARE(doc.vault().masterPassword(), QStringLiteral("current one"));
}

void TestPasswordDialogs::masterPasswordCancelChangesNothing()
{
    CTrovixDoc doc{QString()};
    doc.vault().setMasterPassword(QStringLiteral("kept"));
    ScriptedPrompt prompt;
    CMasterPasswordDlg dialog(doc.vault().masterPassword(), prompt);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.passwordEdit()->setText(QStringLiteral("other"));
    dialog.confirmEdit()->setText(QStringLiteral("other"));
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(doc.vault().masterPassword(), QStringLiteral("kept"));
    QVERIFY(!doc.vault().isModified());
    // Cancel must not ask or show anything through the prompt.
    QVERIFY(prompt.calls.isEmpty());
}

void TestPasswordDialogs::openPasswordDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("entered");
    QTest::newRow("OK") << "pw" << true << "pw";
    QTest::newRow("OK with nothing typed") << "" << true << "";
    // The Cancel row expects "before", the starting value, which shows the dialog's text was not
    // taken.
    QTest::newRow("Cancel") << "pw" << false << "before";
}

void TestPasswordDialogs::openPasswordDialog()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, entered);
    QString enteredPassword = QStringLiteral("before");
    // A long path, 30 'd' characters plus many segments, so the check below requires the full text
    // in the path box, not a shortened form.
    const QString promptPath =
        QStringLiteral("/home/someone/") + QString(30, QLatin1Char('d')) +
        QStringLiteral("/a/rather/long/path/to/the/vaults/of/someone/personal.trv");
    COpenPasswordDlg dialog(promptPath);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Master Password"));
    // The whole path, read-only; the password starts empty, masked, with the focus.
    QCOMPARE(dialog.pathBox()->toPlainText(), promptPath);
    QVERIFY(dialog.pathBox()->isReadOnly());
    QVERIFY(dialog.passwordEdit()->text().isEmpty());
    QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    QTRY_VERIFY(dialog.passwordEdit()->hasFocus());

    // An empty string types nothing, so the second row accepts an empty password.
    QTest::keyClicks(dialog.passwordEdit(), typed);
    QTest::keyClick(dialog.passwordEdit(), ok ? Qt::Key_Return : Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
    // As the open takes the dialog's result: the text on OK, nothing new on Cancel.
    if (dialog.result() == QDialog::Accepted)
        enteredPassword = dialog.password();
    QCOMPARE(enteredPassword, entered);
}

void TestPasswordDialogs::fileDialogs_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen"); // empty: the dialog refuses the name
    QTest::newRow("open an existing vault") << false << "there.trv"
                                            << "there.trv";
    QTest::newRow("open refuses a missing file") << false << "missing.trv"
                                                 << "";
    QTest::newRow("save under a new name") << true << "fresh.trv"
                                           << "fresh.trv";
    QTest::newRow("save adds the suffix") << true << "fresh"
                                          << "fresh.trv";
}

void TestPasswordDialogs::fileDialogs()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    // The temporary directory holds one existing, empty file; the inner scope closes it before the
    // dialog looks at the directory.
    QTemporaryDir dir;
    {
        QFile there(dir.filePath(QStringLiteral("there.trv")));
        QVERIFY(there.open(QIODevice::WriteOnly));
    }
    QStringList filters;
    QString suffix;
    bool shown = false;
    // Runs on the first pass of the event loop, which is the modal loop of the dialog
    // chooseVaultFile opens. qWaitFor keeps processing events until a QFileDialog is the active
    // modal widget or it times out; on a timeout shown stays false and QVERIFY(shown) fails after
    // the call returns.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!shown)
            return;
        // Filters and suffix are copied while the dialog exists, because they are checked only
        // after it closes.
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        // The dialog's own warning about a missing file is read and closed.
        QTimer warnings;
        // While the timer is running, any modal message box the file dialog raises is closed every
        // 20 ms, so the Return key press below can return. The timer stops when the callback ends.
        QObject::connect(&warnings, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->close();
        });
        warnings.start(20);
        // Finds the file name edit by its object name inside the file dialog's own widgets.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
        // A name the dialog refuses leaves it open: the user then cancels.
        if (dialog->isVisible())
            dialog->reject();
    });
    QtPrompt prompt;
    // Blocks until the file dialog closes; the result is compared with an empty QString when the
    // dialog was rejected.
    const QString result = prompt.chooseVaultFile(
        save ? Prompt::FileDialog::Save : Prompt::FileDialog::Open, dir.path());
    QVERIFY(shown);
    // Save offers the strong type first; open lists the legacy type first.
    QCOMPARE(filters,
             save
                 ? (QStringList{"Trovix vault (*.trvx)", "MyType Files (*.trv)", "All Files (*)"})
                 : (QStringList{"MyType Files (*.trv)", "Trovix vault (*.trvx)", "All Files (*)"}));
    // The default suffix is "trv" in both open and save mode, so "fresh" typed in save mode
    // becomes dir/fresh.trv.
    QCOMPARE(suffix, QStringLiteral("trv"));
    // Expected is the full path inside the temporary directory, or an empty string when the row's
    // chosen name is empty.
    QCOMPARE(result, chosen.isEmpty() ? QString() : dir.filePath(chosen));
}

void TestPasswordDialogs::saveAsTypes_data()
{
    using Type = Prompt::VaultFileType;
    // The vault format passed to chooseVaultSaveFile, which decides the filter selected when the
    // dialog opens.
    QTest::addColumn<VaultFormat>("preselected");
    QTest::addColumn<QString>("pick"); // the filter the user picks; empty: left as offered
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // The file type expected in the returned SaveFileChoice.
    QTest::addColumn<Type>("type");
    QTest::newRow("strong offered, kept") << VaultFormat::Strong << ""
                                          << "fresh"
                                          << "fresh.trvx" << Type::Strong;
    QTest::newRow("legacy offered, kept") << VaultFormat::Legacy << ""
                                          << "fresh"
                                          << "fresh.trv" << Type::Legacy;
    // Picking the strong filter switches the added suffix to trvx and the type to Strong.
    QTest::newRow("legacy offered, strong picked") << VaultFormat::Legacy << "Trovix vault (*.trvx)"
                                                   << "fresh"
                                                   << "fresh.trvx" << Type::Strong;
    QTest::newRow("strong offered, legacy picked") << VaultFormat::Strong << "MyType Files (*.trv)"
                                                   << "fresh"
                                                   << "fresh.trv" << Type::Legacy;
    // "All Files" keeps the suffix of the type offered before it.
    QTest::newRow("strong offered, all files") << VaultFormat::Strong << "All Files (*)"
                                               << "fresh"
                                               << "fresh.trvx" << Type::Any;
}

void TestPasswordDialogs::saveAsTypes()
{
    QFETCH(VaultFormat, preselected);
    QFETCH(QString, pick);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(Prompt::VaultFileType, type);
    QTemporaryDir dir;
    QString offered;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!shown)
            return;
        // Recorded before any pick, so it shows what the dialog offered at first.
        offered = dialog->selectedNameFilter();
        if (!pick.isEmpty()) {
            // As the user does it: through the type box, which tells the dialog.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            // Without the combo box no pick is made, and the row's expected path and type are then
            // not met.
            if (types) {
                const int index = types->findText(pick);
                types->setCurrentIndex(index);
                // setCurrentIndex does not emit activated or textActivated, which only user
                // interaction sends, so both are emitted by hand.
                emit types->activated(index);
                emit types->textActivated(pick);
            }
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    QtPrompt prompt;
    // Returns both the chosen path and the file type that matches the filter in effect.
    const Prompt::SaveFileChoice choice = prompt.chooseVaultSaveFile(dir.path(), preselected);
    QVERIFY(shown);
    // Strong preselects the strong filter; Legacy preselects the legacy filter.
    QCOMPARE(offered, preselected == VaultFormat::Strong ? QStringLiteral("Trovix vault (*.trvx)")
                                                         : QStringLiteral("MyType Files (*.trv)"));
    QCOMPARE(choice.path, dir.filePath(chosen));
    QCOMPARE(choice.type, type);
}

QTEST_MAIN(TestPasswordDialogs)
#include "tst_passworddialogs.moc"
