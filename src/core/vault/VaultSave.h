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
    // The file at the path as it was last read or written. A file there that is no longer
    // this one was changed by another program and is not overwritten. Null: no check (a new
    // file, or the user chose to overwrite the other program's change).
    FileIdentity expected;
};

enum class SaveStatus {
    Saved,
    Failed,      // told to the messages; the old file stays as it was
    FileChanged, // another program changed the file: nothing written, nothing told
};

// Writes root to path as spec says. On success *written (when given) is the identity of the
// new file, its digest taken as the bytes were written.
SaveStatus saveVaultTreeStatus(const TreeNode* root, const QString& path, const SaveSpec& spec,
                               MessageSink& messages, FileIdentity* written = nullptr);
// The same for callers that have nothing to offer for a changed file (the command line): it
// is told to messages as a failure.
bool saveVaultTree(const TreeNode* root, const QString& path, const SaveSpec& spec,
                   MessageSink& messages, FileIdentity* written = nullptr);

// Saves the vault's tree in the vault's format with its master password. Over the vault's own
// file the save checks that nobody changed it since it was last read or written, unless told
// to overwrite. On success the vault takes path as its file, its new identity, and is no
// longer modified; otherwise the vault is left as it was (still modified).
enum class ChangeCheck { IfUnchanged, Overwrite };
SaveStatus saveVaultStatus(Vault& vault, const QString& path, MessageSink& messages,
                           const SlowWorkRunner& slowWork = {},
                           ChangeCheck check = ChangeCheck::IfUnchanged);
bool saveVault(Vault& vault, const QString& path, MessageSink& messages,
               const SlowWorkRunner& slowWork = {});

// Whether two paths name one file (links followed); false when either does not exist.
bool isSameFile(const QString& a, const QString& b);
