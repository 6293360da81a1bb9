#include "CliVault.h"
#include "CliVerb.h"
#include "security/SecretMemory.h"

namespace {

int runPasswd(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kPasswdVerb, args, 1, 1, io, &exitCode))
        return exitCode;
    const QString path = parser.positionalArguments().constFirst();

    std::optional<CliVault> vault = openCliVault(path, io, CliOpen::ToWrite);
    if (!vault)
        return ExitFailed;
    QString password;
    QString confirm;
    // Both lines are wiped when done; a password handed on belongs to its new owner.
    SecretMemory::WipeOnExit wipePassword(password);
    SecretMemory::WipeOnExit wipeConfirm(confirm);
    PasswordRead read = io.passwords.readPassword(
        QStringLiteral("New master password (empty for none): "), &password);
    if (read == PasswordRead::Given)
        read = io.passwords.readPassword(QStringLiteral("Confirm: "), &confirm);
    if (read != PasswordRead::Given) {
        printError(io.err, read == PasswordRead::TooLong
                               ? kPasswordTooLong + QStringLiteral(" The vault is unchanged.")
                               : QStringLiteral("no new password given; the vault is unchanged"));
        return ExitFailed;
    }
    if (password != confirm) {
        printError(io.err, QStringLiteral("Wrong password confirmation!"));
        return ExitFailed;
    }
    if (password == vault->masterPassword()) {
        io.out << "The master password is unchanged." << Qt::endl;
        return ExitOk;
    }
    // Saved in the format it was read in; a strong vault refuses an empty password. The spec
    // carries the file as read: a vault another program saved meanwhile is left alone.
    CliMessageSink messages(io.err, {});
    SaveSpec spec = vault->saveSpec;
    spec.masterPassword = password;
    if (!saveVaultTree(vault->root.get(), path, spec, messages))
        return ExitFailed;
    io.out << (password.isEmpty() ? "Master password removed: the vault now opens without one."
                                  : "Master password changed.")
           << Qt::endl;
    return ExitOk;
}

} // namespace

const CliVerb kPasswdVerb = {
    "passwd",
    "<vault>",
    "Changes the vault's master password, or removes it when the new one is empty. The\n"
    "vault is rewritten whole; on any failure the old file stays as it was.",
    "",
    runPasswd,
};
