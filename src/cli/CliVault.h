#pragma once

#include "CliIo.h"
#include "tree/TreeNode.h"
#include "vault/VaultSave.h"

#include <memory>
#include <optional>

// A vault read for one command: its tree, and how it is saved again (its format, the master
// password it was saved with, empty for a legacy vault without one, and its key cost).
struct CliVault
{
    std::unique_ptr<TreeNode> root;
    SaveSpec saveSpec;
    // The file as it was read, so a command that writes it back can tell whether it changed.
    FileIdentity identity;
    const QString& masterPassword() const { return saveSpec.masterPassword; }
};

// Opens the vault at path, in either format, asking the password source when the vault has a
// master password. Failures are reported on the error stream; the result is then empty.
std::optional<CliVault> openCliVault(const QString& path, CliIo& io);
