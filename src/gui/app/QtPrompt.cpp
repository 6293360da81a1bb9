/*
 * Carries out the prompt seam with Qt message boxes, file dialogs and the program's dialog
 * classes. Each box or dialog is parented to owner(), so it stacks above any modal dialog already
 * open, and is run through runModal. Its result is then mapped back to the seam's answers,
 * optional passwords or paths. The vault Save As dialog ties the name filter chosen to both the
 * suffix added to a bare name and the file type returned.
 */
#include "QtPrompt.h"

#include "DesktopServices.h"
#include "HelpPage.h"
#include "VaultFileTypes.h"
#include "WindowCurtain.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/CFolderDlg.h"
#include "dialogs/CGeneratorDlg.h"
#include "dialogs/CMasterPasswordDlg.h"
#include "dialogs/COpenPasswordDlg.h"
#include "dialogs/COptionsDlg.h"
#include "dialogs/CPasswordDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The title of every message box: the product name.
QString boxTitle()
{
    return QCoreApplication::translate("QtPrompt", "Trovix");
}

QMessageBox::Icon boxIcon(Prompt::Icon icon)
{
    return icon == Prompt::Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon;
}

} // namespace

QWidget* QtPrompt::owner() const
{
    // A box raised while another dialog is modal belongs to that dialog, so it opens above it and
    // is not blocked by it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // m_parent is a QPointer: once the main window is deleted this gives null and the box has no
    // parent.
    return m_parent;
}

void QtPrompt::message(const QString& text, Icon icon)
{
    QMessageBox box(boxIcon(icon), boxTitle(), text, QMessageBox::Ok, owner());
    runModal(box);
}

Prompt::Answer QtPrompt::question(const QString& text, Buttons buttons, Icon icon)
{
    if (buttons == Buttons::MergeOverwriteCancel)
        return mergeQuestion(text, icon);
    QMessageBox::StandardButtons standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        standard |= QMessageBox::Cancel;
    QMessageBox box(boxIcon(icon), boxTitle(), text, standard, owner());
    // Enter picks the answer that loses nothing: No to a delete, Yes to saving changes.
    box.setDefaultButton(buttons == Buttons::YesNoCancel ? QMessageBox::Yes : QMessageBox::No);
    switch (runModal(box)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Escape or closing the box: Cancel where offered, else No.
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

Prompt::Answer QtPrompt::mergeQuestion(const QString& text, Icon icon)
{
    QMessageBox box(boxIcon(icon), boxTitle(), text, QMessageBox::NoButton, owner());
    QPushButton* merge =
        box.addButton(QCoreApplication::translate("QtPrompt", "&Merge"), QMessageBox::AcceptRole);
    merge->setObjectName(QStringLiteral("mergeButton"));
    QPushButton* overwrite = box.addButton(QCoreApplication::translate("QtPrompt", "&Overwrite"),
                                           QMessageBox::DestructiveRole);
    overwrite->setObjectName(QStringLiteral("overwriteButton"));
    box.addButton(QMessageBox::Cancel);
    // Enter merges: the answer that loses nothing.
    box.setDefaultButton(merge);
    box.setEscapeButton(QMessageBox::Cancel);
    runModal(box);
    // The answer is found by comparing the clicked button with the two custom ones; Cancel, Escape
    // and closing the box all end as Cancel.
    if (box.clickedButton() == merge)
        return Answer::Merge;
    if (box.clickedButton() == overwrite)
        return Answer::Overwrite;
    return Answer::Cancel;
}

bool QtPrompt::runFolderDialog(VaultItem& folder)
{
    CFolderDlg dialog(folder, owner());
    return runModal(dialog) == QDialog::Accepted;
}

bool QtPrompt::runEntryDialog(const EntryDialogContext& context, PasswordItem& entry)
{
    // The dialog gets this prompt as well, so it can raise its own boxes through the same seam.
    CPasswordDlg dialog(context, *this, entry, owner());
    return runModal(dialog) == QDialog::Accepted;
}

bool QtPrompt::runOptionsDialog(Settings& settings)
{
    COptionsDlg dialog(settings, owner());
    return runModal(dialog) == QDialog::Accepted;
}

std::optional<QString> QtPrompt::runMasterPasswordDialog(const QString& current)
{
    CMasterPasswordDlg dialog(current, *this, owner());
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The password is read only after the dialog was accepted, so a cancelled dialog gives nullopt
    // and never a partly typed value.
    return dialog.password();
}

std::optional<QString> QtPrompt::runOpenPasswordDialog(const QString& path)
{
    COpenPasswordDlg dialog(path, owner());
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.password();
}

std::optional<QString> QtPrompt::runGeneratorDialog(GeneratorChoices& choices)
{
    CGeneratorDlg dialog(choices, owner());
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.password();
}

void QtPrompt::runAboutDialog(DesktopServices& desktop)
{
    // The help page installed with the program serves as the product page.
    CAboutDlg dialog(desktop.urlOpener(), findHelpPage(QCoreApplication::applicationDirPath()),
                     owner());
    runModal(dialog);
}

QString QtPrompt::chooseVaultFile(FileDialog form, const QString& start)
{
    if (form == FileDialog::Save)
        return chooseVaultSaveFile(start, VaultFormat::Legacy).path;
    QFileDialog dialog(owner(), QCoreApplication::translate("QtPrompt", "Open"), start);
    dialog.setObjectName(QStringLiteral("vaultFileDialog"));
    dialog.setNameFilters(VaultFileTypes::openFilters());
    dialog.setDefaultSuffix(QStringLiteral("trv"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Opening needs a file that is there.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An accepted dialog without a selected file counts as cancelled and gives an empty string.
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPrompt::chooseFileToOpen(const QString& title, const QStringList& filters,
                                   const QString& start)
{
    QFileDialog dialog(owner(), title, start);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

Prompt::SaveFileChoice QtPrompt::chooseVaultSaveFile(const QString& start, VaultFormat preselected)
{
    QFileDialog dialog(owner(), QCoreApplication::translate("QtPrompt", "Save As"), start);
    dialog.setObjectName(QStringLiteral("vaultFileDialog"));
    dialog.setNameFilters(VaultFileTypes::saveFilters());
    const VaultFileType first = VaultFileTypes::typeOf(preselected);
    // The preselected format chooses both the filter shown first and the suffix; for example,
    // Strong selects "Trovix vault (*.trvx)" and the suffix trvx.
    dialog.selectNameFilter(VaultFileTypes::filter(first));
    dialog.setDefaultSuffix(VaultFileTypes::suffix(first));
    // A name typed without a suffix gets the one of the type chosen; "All Files" keeps the
    // suffix of the type chosen before it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        // For example, switching to the legacy filter sets the suffix to trv, while switching to
        // "All Files" gives Any and leaves the suffix unchanged.
        const VaultFileType type = VaultFileTypes::typeOf(f);
        if (type != VaultFileType::Any)
            dialog.setDefaultSuffix(VaultFileTypes::suffix(type));
    });
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    SaveFileChoice choice;
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return choice;
    choice.path = dialog.selectedFiles().constFirst();
    // The type comes from the filter selected when the dialog was accepted; "All Files" gives Any,
    // which formatFor later settles by the file's suffix.
    choice.type = VaultFileTypes::typeOf(dialog.selectedNameFilter());
    return choice;
}
