#include "CliVault.h"

#include "storage/VaultFile.h"

namespace {

bool g_keepTrees = false;
// The trees kept stay reachable from here, so a leak checker does not count them. A command
// opens a vault or two; should more come, the rest are freed as usual.
TreeNode* g_keptTrees[8] = {};

} // namespace

void keepVaultTreesUntilExit()
{
    g_keepTrees = true;
}

CliVault::~CliVault()
{
    if (!g_keepTrees || !root)
        return;
    for (TreeNode*& kept : g_keptTrees) {
        if (!kept) {
            kept = root.release();
            return;
        }
    }
}

std::optional<CliVault> openCliVault(const QString& path, CliIo& io)
{
    CliMessageSink messages(io.err, path);
    PasswordRead read = PasswordRead::NoneGiven;
    const auto prompt = [&](QString* password) {
        read = io.passwords.readPassword(QStringLiteral("Password for %1: ").arg(path), password);
        return read == PasswordRead::Given;
    };
    CliVault vault;
    VaultFile::LoadResult loaded = VaultFile::open(path, prompt, messages, &vault.masterPassword);
    if (loaded.status == VaultFile::LoadResult::Cancelled)
        messages.showMessage(read == PasswordRead::TooLong ? kPasswordTooLong
                                                           : QStringLiteral("no password given"));
    if (!loaded.ok())
        return std::nullopt;
    vault.root = std::move(loaded.root);
    return vault;
}
