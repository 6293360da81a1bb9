#pragma once

#include "CliIo.h"
#include "tree/TreeNode.h"

#include <memory>
#include <optional>

// A vault read for one command: its tree and the master password it was saved with
// (empty for a vault without one).
struct CliVault
{
    std::unique_ptr<TreeNode> root;
    QString masterPassword;
};

// Opens the vault at path, asking the password source when the vault has a master password.
// Failures are reported on the error stream; the result is then empty.
std::optional<CliVault> openCliVault(const QString& path, CliIo& io);
