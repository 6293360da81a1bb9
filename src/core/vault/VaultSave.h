#pragma once

#include "FileIdentity.h"
#include "MessageSink.h"
#include "SlowWork.h"
#include "VaultFormat.h"
#include "storage/StrongHeader.h"
#include "tree/TreeNode.h"

#include <QString>

#include <functional>

class Vault;

// Saving a vault file in either format: the one save path of the window and the command
// line. Both formats go through the same safe replace (a temporary file beside the vault,
// owner, group and mode kept, the folder synced, only regular files); a failed save leaves
// the old file byte for byte and says why.
struct SaveSpec
{
    VaultFormat format = VaultFormat::Legacy;
    // Legacy: empty for the built-in default. Strong: required ("needs a master password").
    QString masterPassword;
    StrongFormat::KdfParams strongKdf = StrongFormat::KdfParams::defaults();
    // Runs the strong format's slow key derivation and write (see SlowWork.h).
    SlowWorkRunner slowWork;
};

// Writes root to path as spec says. On success *written (when given) is the identity of the
// new file.
bool saveVaultTree(const TreeNode* root, const QString& path, const SaveSpec& spec,
                   MessageSink& messages, FileIdentity* written = nullptr);

// Saves the vault's tree in the vault's format with its master password. On success the
// vault takes path as its file, its new identity, and is no longer modified; on failure the
// vault is left as it was (still modified).
bool saveVault(Vault& vault, const QString& path, MessageSink& messages,
               const SlowWorkRunner& slowWork = {});
