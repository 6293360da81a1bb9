#include "VaultSave.h"

#include "Vault.h"
#include "storage/SafeSave.h"
#include "storage/StrongFormat.h"
#include "storage/VaultFile.h"
#include "storage/VaultMessages.h"
#include "tree/TreeCtrl.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <new>

namespace {

bool saveStrong(const TreeNode* root, const QString& path, const SaveSpec& spec,
                MessageSink& messages, const SafeSave::ReplaceOptions& options)
{
    // Refused before anything is written: the strong format has no built-in password.
    if (spec.masterPassword.isEmpty()) {
        messages.showMessage(StrongFormat::message(StrongFormat::Status::NoPassword));
        return false;
    }
    return SafeSave::replaceFile(
        path, messages,
        [&](QSaveFile& file, SafeSave::WriteFailure* failure) {
            StrongFormat::Status status = StrongFormat::Status::Ok;
            runSlowWork(spec.slowWork, [&] {
                errno = 0;
                status = StrongFormat::writeVault(root, file, spec.masterPassword, spec.strongKdf);
                failure->errorNumber = errno;
            });
            if (status == StrongFormat::Status::Ok)
                return true;
            // A failed write is told as any failed save: the file and
            // the system's reason. Anything else in its own words.
            if (status != StrongFormat::Status::WriteError) {
                messages.showMessage(StrongFormat::message(status));
                failure->handled = true;
            }
            return false;
        },
        options);
}

} // namespace

SaveStatus saveVaultTreeStatus(const TreeNode* root, const QString& path, const SaveSpec& spec,
                               MessageSink& messages, FileIdentity* written)
{
    bool changed = false;
    SafeSave::ReplaceOptions options;
    options.expected = spec.expected;
    options.changedOnDisk = &changed;
    options.written = written;
    bool saved = false;
    if (spec.format == VaultFormat::Strong) {
        try {
            saved = saveStrong(root, path, spec, messages, options);
        } catch (const std::bad_alloc&) {
            messages.showMessage(VaultMessages::kOutOfMemory);
            return SaveStatus::Failed;
        }
    } else {
        saved = VaultFile::save(root, path, spec.masterPassword, messages, options);
    }
    if (saved)
        return SaveStatus::Saved;
    return changed ? SaveStatus::FileChanged : SaveStatus::Failed;
}

bool saveVaultTree(const TreeNode* root, const QString& path, const SaveSpec& spec,
                   MessageSink& messages, FileIdentity* written)
{
    const SaveStatus status = saveVaultTreeStatus(root, path, spec, messages, written);
    if (status == SaveStatus::FileChanged)
        messages.showMessage(VaultMessages::kFileChangedNotSaved);
    return status == SaveStatus::Saved;
}

bool isSameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

SaveStatus saveVaultStatus(Vault& vault, const QString& path, MessageSink& messages,
                           const SlowWorkRunner& slowWork, ChangeCheck check)
{
    SaveSpec spec;
    spec.format = vault.format();
    spec.masterPassword = vault.masterPassword();
    spec.strongKdf = vault.strongKdf();
    spec.slowWork = slowWork;
    // Only the file the vault was read from or written to has an identity to compare with;
    // another existing file was chosen in the file dialog, which asked about replacing it.
    if (check == ChangeCheck::IfUnchanged && isSameFile(path, vault.path()))
        spec.expected = vault.identity();
    FileIdentity written;
    const SaveStatus status =
        saveVaultTreeStatus(vault.tree().root(), path, spec, messages, &written);
    if (status != SaveStatus::Saved)
        return status;
    vault.setIdentity(written);
    vault.setPath(path);
    vault.setModified(false);
    return status;
}

bool saveVault(Vault& vault, const QString& path, MessageSink& messages,
               const SlowWorkRunner& slowWork)
{
    const SaveStatus status = saveVaultStatus(vault, path, messages, slowWork);
    if (status == SaveStatus::FileChanged)
        messages.showMessage(VaultMessages::kFileChangedNotSaved);
    return status == SaveStatus::Saved;
}
