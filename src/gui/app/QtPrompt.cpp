#include "QtPrompt.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(Prompt::Icon icon)
{
    return icon == Prompt::Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon;
}

} // namespace

void QtPrompt::message(const QString& text, Icon icon)
{
    QMessageBox box(boxIcon(icon), QStringLiteral("Trovix"), text, QMessageBox::Ok, m_parent);
    box.exec();
}

Prompt::Answer QtPrompt::question(const QString& text, Buttons buttons, Icon icon)
{
    QMessageBox::StandardButtons standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        standard |= QMessageBox::Cancel;
    QMessageBox box(boxIcon(icon), QStringLiteral("Trovix"), text, standard, m_parent);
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

// The dialogs below arrive with their own changes; until then each leaves its data untouched
// and reports Cancel, so nothing is marked modified.
bool QtPrompt::runFolderDialog(VaultItem&)
{
    return false;
}

bool QtPrompt::runEntryDialog(CTrovixDoc&, PasswordItem&)
{
    return false;
}

bool QtPrompt::runMasterPasswordDialog(CTrovixDoc&)
{
    return false;
}

bool QtPrompt::runOptionsDialog(CTrovixDoc&)
{
    return false;
}

void QtPrompt::runAboutDialog()
{
    QMessageBox::about(m_parent, QStringLiteral("About Trovix"),
                       QStringLiteral("<b>Trovix</b> %1<br>A keeper for your passwords.")
                           .arg(QCoreApplication::applicationVersion().toHtmlEscaped()));
}
