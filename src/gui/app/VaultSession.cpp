#include "VaultSession.h"

#include "CTrovixDoc.h"
#include "Prompt.h"
#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"
#include "storage/VaultHeader.h"
#include "storage/VaultMessages.h"
#include "tree/ShownDepth.h"
#include "tree/TreeCtrl.h"
#include "tree/TreeHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSaveChanges = QStringLiteral("Save changes to file?");
const QString kReadOnly = QStringLiteral("Cannot save file. File is ReadOnly");

} // namespace

VaultSession::VaultSession(CTrovixDoc& doc, TreeCtrl& tree, Prompt& prompt)
    : m_doc(doc), m_tree(tree), m_prompt(prompt)
{
}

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
    if (!m_doc.isModified())
        return true;
    switch (m_prompt.question(kSaveChanges, Prompt::Buttons::YesNoCancel, Prompt::Icon::Stop)) {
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
    releaseHold();
    if (!SaveModified())
        return;
    m_tree.resetToEmptyRoot();
    m_doc.setVaultPath(QString());
    m_doc.masterPassword.clear();
    m_doc.setModified(false);
}

void VaultSession::OnFileOpen()
{
    releaseHold();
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
    if (!m_doc.vaultPath().isEmpty())
        return saveTo(m_doc.vaultPath());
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
    releaseHold();
    return true;
}

void VaultSession::OpenLastVault()
{
    if (!m_doc.OpenRecentFile)
        return;
    // Nothing was ever opened or saved: there is no last vault to miss.
    const QString path = m_doc.vaultPath();
    if (path.isEmpty())
        return;
    if (!openVaultFile(path))
        resetToEmptyVault();
}

void VaultSession::openStartupVault(const QString& path)
{
    // The last vault was never loaded, so the window must not carry its path: a Save would
    // write the empty tree over it.
    m_doc.setVaultPath(QString());
    if (!openVaultFile(path))
        resetToEmptyVault();
}

bool VaultSession::openVaultFile(const QString& path)
{
    // A failed open of a file changes nothing: the vault on screen keeps its file, its
    // passwords, its unsaved changes and its hold on the file. A cancelled password prompt
    // only takes no hold again, as any command stopped by the user.
    const QString entered = m_doc.enteredPassword;
    auto keepCurrent = [this, &entered](bool hold) {
        m_doc.promptPath.clear();
        m_doc.enteredPassword = entered;
        if (hold)
            takeHold();
        return false;
    };

    m_doc.promptPath = path;
    // Only regular files are read: a pipe or a device named here must not block the window.
    int check = VaultHeader::NotAVault;
    if (QFileInfo(path).isFile())
        check = CheckVaultHeader(path, m_prompt);
    else
        m_prompt.showMessage(VaultMessages::kCannotLoad);
    if (check != VaultHeader::MasterPassword && check != VaultHeader::DefaultPassword)
        return keepCurrent(true);

    QString password = VaultCipher::kDefaultPassword;
    VaultFile::LoadResult loaded;
    for (;;) {
        if (check == VaultHeader::MasterPassword) {
            if (!m_prompt.runOpenPasswordDialog(m_doc))
                return keepCurrent(false);
            password = m_doc.enteredPassword;
        }
        loaded = VaultFile::load(path, password, m_prompt);
        // After "Wrong password!" the prompt asks again for the same file, until the right
        // password or Cancel: the user never has to find the file again.
        if (loaded.status != VaultFile::LoadResult::WrongPassword ||
            check != VaultHeader::MasterPassword)
            break;
    }
    if (!loaded.ok())
        return keepCurrent(true);
    if (ShownDepth::deepestItem(loaded.root.get()) > ShownDepth::kMaxDepth) {
        m_prompt.message(ShownDepth::tooDeepToOpen(path));
        return keepCurrent(true);
    }

    // Sorted while still detached, so the view sees one reset and no moves.
    stableSortChildren(loaded.root.get(), [](const TreeNode& a, const TreeNode& b) {
        return CompareItems(*a.record(), *b.record()) < 0;
    });
    m_tree.resetTree(std::move(loaded.root), loaded.count);
    m_tree.expand(m_tree.root());
    m_doc.enteredPassword = password;
    m_doc.masterPassword = check == VaultHeader::MasterPassword ? password : QString();
    m_doc.setVaultPath(path);
    m_doc.setModified(false);
    takeHold();
    return true;
}

bool VaultSession::saveUnderNewName()
{
    if (m_doc.masterPassword.isEmpty() && !m_prompt.runMasterPasswordDialog(m_doc))
        return false;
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
        m_prompt.message(kReadOnly);
        return false;
    }
    return WriteVault(path);
}

bool VaultSession::WriteVault(const QString& path)
{
    releaseHold();
    // The old file is replaced only by a whole new one; on failure the message names the
    // file and the reason, and the changes stay marked as unsaved.
    const bool saved = VaultFile::save(m_tree.root(), path, m_doc.masterPassword, m_prompt);
    if (saved) {
        m_doc.setVaultPath(path);
        m_doc.setModified(false);
    }
    takeHold();
    return saved;
}

void VaultSession::resetToEmptyVault()
{
    releaseHold();
    m_tree.resetToEmptyRoot();
    m_doc.setVaultPath(QString());
}

QString VaultSession::dialogStart() const
{
    // The dialogs open where the current vault is, or in the home folder.
    return m_doc.vaultPath().isEmpty() ? QDir::homePath() : m_doc.vaultPath();
}

void VaultSession::releaseHold()
{
    m_doc.heldFile.reset();
}

void VaultSession::takeHold()
{
    m_doc.heldFile.reset();
    if (m_doc.vaultPath().isEmpty())
        return;
    auto file = std::make_unique<QFile>(m_doc.vaultPath());
    if (file->open(QIODevice::ReadOnly))
        m_doc.heldFile = std::move(file);
}
