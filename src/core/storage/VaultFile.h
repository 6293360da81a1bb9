#pragma once

#include "MessageSink.h"
#include "SafeSave.h"
#include "tree/TreeNode.h"

#include <QString>

#include <memory>

// Opening and saving whole vault files. No plaintext ever touches the disk: open reads,
// decrypts and parses in small pieces; save serializes and encrypts in pieces into a
// temporary file beside the vault and then replaces the vault atomically.
namespace VaultFile {

struct LoadResult
{
    enum Status { Ok, CannotOpen, ReadError, WrongPassword, BadFormat, Cancelled, OutOfMemory };
    Status status = CannotOpen;
    std::unique_ptr<TreeNode> root;
    int count = 0; // nodes in the tree, the root included
    bool ok() const { return status == Ok; }
};

// Decrypts the vault at path with password (the built-in default for vaults without a
// master password) and rebuilds its tree. Failures are reported to messages; only a regular
// file is read ("Cannot load file" otherwise), and an allocation that fails is "Out of
// memory!" with status OutOfMemory, never an exception.
// With `identity`, the file's identity is taken as it is read (see FileIdentity).
LoadResult load(const QString& path, const QString& password, MessageSink& messages,
                FileIdentity* identity = nullptr);

// Writes the tree under masterPassword (empty: the built-in default, header flag 0). On any
// failure the previous file stays as it was, a message names the file and the reason, and
// false is returned. New files are readable by their owner only; a file that is replaced
// keeps its owner, group and mode, and its folder is synced after the replace. Only a
// regular file is replaced. `options` adds the change check and hands back the new file's
// identity (see SafeSave::ReplaceOptions).
bool save(const TreeNode* root, const QString& path, const QString& masterPassword,
          MessageSink& messages, const SafeSave::ReplaceOptions& options = {});

} // namespace VaultFile
