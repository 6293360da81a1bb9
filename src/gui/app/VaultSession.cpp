#include "VaultSession.h"

#include "Prompt.h"
#include "VaultFileTypes.h"
#include "VaultSync.h"
#include "settings/TrovixSettings.h"
#include "storage/StrongStatus.h"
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
    default:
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
    if (m_sync)
        m_sync->fileReleased();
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
        return saveTo(m_vault.path(), m_vault.format());
    return saveUnderNewName();
}

bool VaultSession::OnFileSaveAs()
{
    return saveUnderNewName();
}

bool VaultSession::OnFileConvertToStrong()
{
    return saveUnderNewName(VaultFormat::Strong);
}

bool VaultSession::queryClose()
{
    if (!SaveModified())
        return false;
    m_vault.releaseFile();
    if (m_sync)
        m_sync->fileReleased();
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
    // Open in another window already: the user hears where, and may go on.
    if (m_sync && !m_sync->mayOpen(path))
        return false;
    const auto prompt = [this](const QString& file) {
        return m_prompt.runOpenPasswordDialog(file);
    };
    if (!openVaultFile(path, prompt, m_prompt, true))
        return false;
    if (m_sync)
        m_sync->offerConflictCopies();
    return true;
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
    options.slowWork = m_slowWork;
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
    if (m_sync)
        m_sync->fileAdopted();
    return true;
}

bool VaultSession::saveUnderNewName(std::optional<VaultFormat> preselected)
{
    if (m_vault.masterPassword().isEmpty()) {
        const std::optional<QString> password =
            m_prompt.runMasterPasswordDialog(m_vault.masterPassword());
        if (!password)
            return false;
        m_vault.changeMasterPassword(*password);
    }
    const VaultFormat offered = preselected.value_or(formatOfferedFirst());
    const Prompt::SaveFileChoice choice = m_prompt.chooseVaultSaveFile(dialogStart(), offered);
    if (choice.path.isEmpty())
        return false;
    const VaultFormat format = VaultFileTypes::formatFor(choice, offered);
    // The strong format has no built-in password: the user is told so and asked for one
    // until one is given, or the save is cancelled with the vault as it was.
    while (format == VaultFormat::Strong && m_vault.masterPassword().isEmpty()) {
        m_prompt.showMessage(StrongFormat::message(StrongFormat::Status::NoPassword));
        const std::optional<QString> password = m_prompt.runMasterPasswordDialog(QString());
        if (!password)
            return false;
        m_vault.changeMasterPassword(*password);
    }
    return saveTo(choice.path, format);
}

VaultFormat VaultSession::formatOfferedFirst() const
{
    if (m_vault.path().isEmpty() && m_security)
        return m_security->saveNewVaultsStrong ? VaultFormat::Strong : VaultFormat::Legacy;
    return m_vault.format();
}

bool VaultSession::saveTo(const QString& path, VaultFormat format)
{
    // A refused save leaves the vault under the name it had, so the title and the next
    // start-up never name a file that does not hold it.
    if (isReadOnly(path)) {
        m_prompt.message(readOnlyText());
        return false;
    }
    return WriteVault(path, format);
}

bool VaultSession::WriteVault(const QString& path, VaultFormat format)
{
    m_vault.releaseFile();
    // The old file is replaced only by a whole new one; on failure the message names the
    // file and the reason, and the changes stay marked as unsaved. The vault takes the new
    // format only with the file written in it. A file that another program changed is never
    // overwritten unasked.
    const VaultFormat before = m_vault.format();
    m_vault.setFormat(format);
    if (m_sync)
        m_sync->setPaused(true);
    SaveStatus status = saveVaultStatus(m_vault, path, m_prompt, m_slowWork);
    if (status == SaveStatus::FileChanged && m_sync)
        status = m_sync->resolveChangedFile(path);
    else if (status == SaveStatus::FileChanged)
        m_prompt.showMessage(VaultMessages::kFileChangedNotSaved);
    if (status != SaveStatus::Saved)
        m_vault.setFormat(before);
    m_vault.holdFile();
    if (m_sync) {
        m_sync->setPaused(false);
        if (status == SaveStatus::Saved)
            m_sync->fileAdopted();
    }
    return status == SaveStatus::Saved;
}

void VaultSession::resetToEmptyVault()
{
    m_vault.releaseFile();
    if (m_sync)
        m_sync->fileReleased();
    m_vault.tree().resetToEmptyRoot();
    m_vault.setPath(QString());
}

QString VaultSession::dialogStart() const
{
    // The dialogs open where the current vault is, or in the home folder.
    return m_vault.path().isEmpty() ? QDir::homePath() : m_vault.path();
}
