#include "CliVault.h"

#include "storage/VaultFile.h"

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
