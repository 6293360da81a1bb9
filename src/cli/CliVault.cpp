#include "CliVault.h"

#include "vault/VaultOpen.h"

std::optional<CliVault> openCliVault(const QString& path, CliIo& io)
{
    CliMessageSink messages(io.err, path);
    PasswordRead read = PasswordRead::NoneGiven;
    const auto prompt = [&](const QString&) -> std::optional<QString> {
        QString password;
        read = io.passwords.readPassword(QStringLiteral("Password for %1: ").arg(path), &password);
        if (read != PasswordRead::Given)
            return std::nullopt;
        return password;
    };
    OpenResult opened = openVault(path, prompt, messages);
    if (opened.status == OpenResult::Cancelled)
        messages.showMessage(read == PasswordRead::TooLong ? kPasswordTooLong
                                                           : QStringLiteral("no password given"));
    if (!opened.ok())
        return std::nullopt;
    CliVault vault;
    vault.root = std::move(opened.root);
    vault.saveSpec.format = opened.format;
    vault.saveSpec.masterPassword = opened.masterPassword;
    vault.saveSpec.strongKdf = opened.strongKdf;
    vault.identity = opened.identity;
    return vault;
}
