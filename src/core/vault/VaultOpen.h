#pragma once

#include "FileIdentity.h"
#include "MessageSink.h"
#include "SlowWork.h"
#include "VaultFormat.h"
#include "storage/StrongHeader.h"
#include "tree/TreeNode.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Opening a vault file of either format: the one open path of the window and the command
// line. Nothing of the caller's state is touched; the caller takes the result only when the
// open succeeded, so a failed open leaves everything as it was.

// Asks for the password of the vault at path; nothing when the user gave none (cancelled).
using PasswordPrompt = std::function<std::optional<QString>(const QString& path)>;

struct OpenOptions
{
    // After a wrong password (or, for the strong format, a file that does not decrypt) the
    // password is asked again, until the right one or a cancel. Off: the open fails at once.
    bool askAgain = false;
    // Runs the strong format's slow key derivation and read (see SlowWork.h); empty: right here.
    SlowWorkRunner slowWork;
    // Record the file's identity (size, time, digest) for a later save's change check. Off for
    // a read that will never be saved back: the digest costs a second pass over the file.
    bool identity = true;
};

struct OpenResult
{
    // CannotOpen: no regular file could be read at path.
    enum Status { Ok, Cancelled, CannotOpen, Failed };
    Status status = Failed;
    std::unique_ptr<TreeNode> root;
    int count = 0; // nodes in the tree, the root included
    VaultFormat format = VaultFormat::Legacy;
    // The vault's own password; empty for a legacy vault with the built-in default.
    QString masterPassword;
    FileIdentity identity;
    // The strong format's key derivation cost as the file has it, kept for its next save.
    StrongFormat::KdfParams strongKdf = StrongFormat::KdfParams::defaults();
    bool ok() const { return status == Ok; }
};

// Recognises the format by content and reads the vault at path. Only a regular file is read
// ("Cannot load file" otherwise); a legacy vault asks for a password only when it has one, a
// strong vault always. Failures are reported to messages in the program's usual words.
OpenResult openVault(const QString& path, const PasswordPrompt& prompt, MessageSink& messages,
                     const OpenOptions& options = {});
