#include "VaultSave.h"

#include "Vault.h"
#include "storage/SafeSave.h"
#include "storage/StrongFormat.h"
#include "storage/VaultFile.h"
#include "storage/VaultMessages.h"
#include "tree/TreeCtrl.h"

#include <QSaveFile>

#include <cerrno>
#include <new>

namespace {

bool saveStrong(const TreeNode* root, const QString& path, const SaveSpec& spec,
                MessageSink& messages)
{
    // Refused before anything is written: the strong format has no built-in password.
    if (spec.masterPassword.isEmpty()) {
        messages.showMessage(StrongFormat::message(StrongFormat::Status::NoPassword));
        return false;
    }
    return SafeSave::replaceFile(
        path, messages, [&](QSaveFile& file, SafeSave::WriteFailure* failure) {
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
        });
}

} // namespace

bool saveVaultTree(const TreeNode* root, const QString& path, const SaveSpec& spec,
                   MessageSink& messages, FileIdentity* written)
{
    bool saved = false;
    if (spec.format == VaultFormat::Strong) {
        try {
            saved = saveStrong(root, path, spec, messages);
        } catch (const std::bad_alloc&) {
            messages.showMessage(VaultMessages::kOutOfMemory);
            return false;
        }
    } else {
        saved = VaultFile::save(root, path, spec.masterPassword, messages);
    }
    if (saved && written)
        *written = FileIdentity::of(path);
    return saved;
}

bool saveVault(Vault& vault, const QString& path, MessageSink& messages,
               const SlowWorkRunner& slowWork)
{
    SaveSpec spec;
    spec.format = vault.format();
    spec.masterPassword = vault.masterPassword();
    spec.strongKdf = vault.strongKdf();
    spec.slowWork = slowWork;
    FileIdentity written;
    if (!saveVaultTree(vault.tree().root(), path, spec, messages, &written))
        return false;
    vault.setIdentity(written);
    vault.setPath(path);
    vault.setModified(false);
    return true;
}
