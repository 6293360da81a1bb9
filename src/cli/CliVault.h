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
    CliVault() = default;
    CliVault(CliVault&&) = default;
    CliVault& operator=(CliVault&&) = default;
    // Frees the tree, or keeps it for the rest of the process (see keepVaultTreesUntilExit).
    ~CliVault();

    std::unique_ptr<TreeNode> root;
    // Opened to write: saveSpec.expected is the file as read, so a save through it refuses a
    // file that another program changed meanwhile.
    SaveSpec saveSpec;
    // The file as it was read, so a command that writes it back can tell whether it changed.
    FileIdentity identity;
    const QString& masterPassword() const { return saveSpec.masterPassword; }
};

// From now on the trees of the vaults opened are not freed node by node when their command is
// done with them: the process ends right after and gives all its memory back at once, where
// freeing a vault of 100,000 entries node by node takes some 40 ms, nearly half as long as
// opening it. Only the program itself asks for this; tests free their trees.
void keepVaultTreesUntilExit();

// Opens the vault at path, in either format, asking the password source when the vault has a
// master password. Failures are reported on the error stream; the result is then empty.
// A vault only read needs no identity of its file; one that is written back does.
enum class CliOpen { ToRead, ToWrite };
std::optional<CliVault> openCliVault(const QString& path, CliIo& io,
                                     CliOpen purpose = CliOpen::ToRead);
