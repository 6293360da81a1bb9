#include "VaultSession.h"

#include "Prompt.h"
#include "tree/ShownDepth.h"
#include "tree/TreeCtrl.h"
#include "tree/TreeHelpers.h"
#include "vault/Vault.h"
#include "vault/VaultOpen.h"
#include "vault/VaultSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString saveChangesText()
{
    return QCoreApplication::translate("VaultSession", "Save changes to file?");
}

QString readOnlyText()
{
    return QCoreApplication::translate("VaultSession", "Cannot save file. File is ReadOnly");
}

} // namespace

VaultSession::VaultSession(Vault& vault, Prompt& prompt) : m_vault(vault), m_prompt(prompt) {}

bool VaultSession::isReadOnly(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

bool VaultSession::SaveModified()
{
    if (!m_vault.isModified())
        return true;
    switch (
        m_prompt.question(saveChangesText(), Prompt::Buttons::YesNoCancel, Prompt::Icon::Stop)) {
    case Prompt::Answer::Yes:
        return OnFileSave();
    case Prompt::Answer::No:
        return true;
    case Prompt::Answer::Cancel:
        break;
    }
    return false;
}

void VaultSession::OnFileNew()
{
    m_vault.releaseFile();
    if (!SaveModified())
        return;
    m_vault.clear();
}

void VaultSession::OnFileOpen()
{
    m_vault.releaseFile();
    if (!SaveModified())
        return;
    const QString path = m_prompt.chooseVaultFile(Prompt::FileDialog::Open, dialogStart());
    if (path.isEmpty())
        return;
    openVaultFile(path);
}

bool VaultSession::OnFileSave()
{
    // A vault that has a file is saved there with the password it has, without asking.
    if (!m_vault.path().isEmpty())
        return saveTo(m_vault.path());
    return saveUnderNewName();
}

bool VaultSession::OnFileSaveAs()
{
    return saveUnderNewName();
}

bool VaultSession::queryClose()
{
    if (!SaveModified())
        return false;
    m_vault.releaseFile();
    return true;
}

void VaultSession::OpenLastVault(bool openRecentFile)
{
    if (!openRecentFile)
        return;
    // Nothing was ever opened or saved: there is no last vault to miss.
    const QString path = m_vault.path();
    if (path.isEmpty())
        return;
    if (!openVaultFile(path))
        resetToEmptyVault();
}

void VaultSession::openStartupVault(const QString& path)
{
    // The last vault was never loaded, so the window must not carry its path: a Save would
    // write the empty tree over it.
    m_vault.setPath(QString());
    if (!openVaultFile(path))
        resetToEmptyVault();
}

bool VaultSession::reopenWithPassword(const QString& password, MessageSink& messages)
{
    if (m_vault.path().isEmpty())
        return false;
    return openVaultFile(
        m_vault.path(), [&password](const QString&) { return std::optional<QString>(password); },
        messages, false);
}

bool VaultSession::openVaultFile(const QString& path)
{
    const auto prompt = [this](const QString& file) {
        return m_prompt.runOpenPasswordDialog(file);
    };
    return openVaultFile(path, prompt, m_prompt, true);
}

bool VaultSession::openVaultFile(
    const QString& path, const std::function<std::optional<QString>(const QString&)>& password,
    MessageSink& messages, bool askAgain)
{
    // A failed open of a file changes nothing: the vault on screen keeps its file, its
    // password, its unsaved changes and its hold on the file. A cancelled password prompt
    // only takes no hold again, as any command stopped by the user.
    OpenOptions options;
    // After a wrong password the prompt asks again for the same file, until the right one or
    // Cancel: the user never has to find the file again.
    options.askAgain = askAgain;
    options.busy = m_busy;
    OpenResult opened = openVault(path, password, messages, options);
    if (opened.status == OpenResult::Cancelled)
        return false;
    if (!opened.ok()) {
        m_vault.holdFile();
        return false;
    }
    if (ShownDepth::deepestItem(opened.root.get()) > ShownDepth::kMaxDepth) {
        messages.showMessage(ShownDepth::tooDeepToOpen(path));
        m_vault.holdFile();
        return false;
    }

    // Sorted while still detached, so the view sees one reset and no moves.
    stableSortChildren(opened.root.get(), [](const TreeNode& a, const TreeNode& b) {
        return CompareItems(*a.record(), *b.record()) < 0;
    });
    m_vault.adopt(std::move(opened), path);
    m_vault.tree().expand(m_vault.tree().root());
    m_vault.holdFile();
    return true;
}

bool VaultSession::saveUnderNewName()
{
    if (m_vault.masterPassword().isEmpty()) {
        const std::optional<QString> password =
            m_prompt.runMasterPasswordDialog(m_vault.masterPassword());
        if (!password)
            return false;
        m_vault.changeMasterPassword(*password);
    }
    const QString path = m_prompt.chooseVaultFile(Prompt::FileDialog::Save, dialogStart());
    if (path.isEmpty())
        return false;
    return saveTo(path);
}

bool VaultSession::saveTo(const QString& path)
{
    // A refused save leaves the vault under the name it had, so the title and the next
    // start-up never name a file that does not hold it.
    if (isReadOnly(path)) {
        m_prompt.message(readOnlyText());
        return false;
    }
    return WriteVault(path);
}

bool VaultSession::WriteVault(const QString& path)
{
    m_vault.releaseFile();
    // The old file is replaced only by a whole new one; on failure the message names the
    // file and the reason, and the changes stay marked as unsaved.
    const bool saved = saveVault(m_vault, path, m_prompt, m_busy);
    m_vault.holdFile();
    return saved;
}

void VaultSession::resetToEmptyVault()
{
    m_vault.releaseFile();
    m_vault.tree().resetToEmptyRoot();
    m_vault.setPath(QString());
}

QString VaultSession::dialogStart() const
{
    // The dialogs open where the current vault is, or in the home folder.
    return m_vault.path().isEmpty() ? QDir::homePath() : m_vault.path();
}
