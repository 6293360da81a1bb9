#include "QtPrompt.h"

#include "CTrovixDoc.h"
#include "HelpPage.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/CFolderDlg.h"
#include "dialogs/CMasterPasswordDlg.h"
#include "dialogs/COpenPasswordDlg.h"
#include "dialogs/COptionsDlg.h"
#include "dialogs/CPasswordDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(Prompt::Icon icon)
{
    return icon == Prompt::Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon;
}

} // namespace

QWidget* QtPrompt::owner() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_parent;
}

void QtPrompt::message(const QString& text, Icon icon)
{
    QMessageBox box(boxIcon(icon), QStringLiteral("Trovix"), text, QMessageBox::Ok, owner());
    box.exec();
}

Prompt::Answer QtPrompt::question(const QString& text, Buttons buttons, Icon icon)
{
    QMessageBox::StandardButtons standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        standard |= QMessageBox::Cancel;
    QMessageBox box(boxIcon(icon), QStringLiteral("Trovix"), text, standard, owner());
    // Enter picks the answer that loses nothing: No to a delete, Yes to saving changes.
    box.setDefaultButton(buttons == Buttons::YesNoCancel ? QMessageBox::Yes : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Escape or closing the box: Cancel where offered, else No.
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

bool QtPrompt::runFolderDialog(VaultItem& folder)
{
    CFolderDlg dialog(folder, owner());
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompt::runEntryDialog(CTrovixDoc& doc, PasswordItem& entry)
{
    CPasswordDlg dialog(doc, *this, entry, owner());
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompt::runMasterPasswordDialog(CTrovixDoc& doc)
{
    CMasterPasswordDlg dialog(doc, *this, owner());
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompt::runOpenPasswordDialog(CTrovixDoc& doc)
{
    COpenPasswordDlg dialog(doc, owner());
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompt::runOptionsDialog(CTrovixDoc& doc)
{
    COptionsDlg dialog(doc, owner());
    return dialog.exec() == QDialog::Accepted;
}

void QtPrompt::runAboutDialog(CTrovixDoc& doc)
{
    // The help page installed with the program serves as the product page.
    CAboutDlg dialog(doc.desktop.urlOpener(), findHelpPage(QCoreApplication::applicationDirPath()),
                     owner());
    dialog.exec();
}

QString QtPrompt::chooseVaultFile(FileDialog form, const QString& start)
{
    const bool open = form == FileDialog::Open;
    QFileDialog dialog(owner(), open ? QStringLiteral("Open") : QStringLiteral("Save As"), start);
    dialog.setObjectName(QStringLiteral("vaultFileDialog"));
    dialog.setNameFilters(
        {QStringLiteral("MyType Files (*.trv)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("trv"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Opening needs a file that is there; saving takes a new name as well.
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
