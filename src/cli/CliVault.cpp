#include "CliVault.h"

#include "security/SecretMemory.h"
#include "vault/VaultOpen.h"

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
    SecretMemory::wipe(saveSpec.masterPassword);
    if (!g_keepTrees || !root)
        return;
    for (TreeNode*& kept : g_keptTrees) {
        if (!kept) {
            kept = root.release();
            return;
        }
    }
}

std::optional<CliVault> openCliVault(const QString& path, CliIo& io, CliOpen purpose)
{
    CliMessageSink messages(io.err, path);
    PasswordRead read = PasswordRead::NoneGiven;
    const auto prompt = [&](const QString&) -> std::optional<QString> {
        QString password;
        SecretMemory::WipeOnExit wipe(password); // what is not handed on
        read = io.passwords.readPassword(QStringLiteral("Password for %1: ").arg(path), &password);
        if (read != PasswordRead::Given)
            return std::nullopt;
        return password;
    };
    OpenOptions options;
    options.identity = purpose == CliOpen::ToWrite;
    OpenResult opened = openVault(path, prompt, messages, options);
    if (opened.status == OpenResult::Cancelled)
        messages.showMessage(read == PasswordRead::TooLong ? kPasswordTooLong
                                                           : QStringLiteral("no password given"));
    SecretMemory::WipeOnExit wipe(opened.masterPassword);
    if (!opened.ok())
        return std::nullopt;
    CliVault vault;
    vault.root = std::move(opened.root);
    vault.saveSpec.format = opened.format;
    vault.saveSpec.masterPassword = opened.masterPassword;
    vault.saveSpec.strongKdf = opened.strongKdf;
    vault.identity = opened.identity;
    // A save back through this spec leaves the file alone when another program changed it
    // since it was read here.
    vault.saveSpec.expected = opened.identity;
    return vault;
}
