#include "CliVault.h"
#include "CliVerb.h"
#include "VaultFormatText.h"
#include "security/SecretMemory.h"
#include "storage/StrongHeader.h"
#include "storage/StrongStatus.h"

#include <QFileInfo>

#include <limits>
#include <optional>

#include <sys/stat.h>

namespace {

// What the command line asks for, judged before any file is touched.
struct ConvertRequest
{
    QString in;
    QString out;
    VaultFormat format = VaultFormat::Strong;
    std::optional<quint32> memoryKiB;
    std::optional<quint32> passes;
    bool force = false;
};

int usageError(CliIo& io, const QString& text)
{
    printError(io.err, QStringLiteral("convert: ") + text);
    return ExitUsage;
}

// A cost option's value, checked against the range every reader accepts; the other half of
// the cost does not matter for that, so the default stands in for it.
std::optional<quint32> parseMemoryKiB(const QString& text)
{
    bool ok = false;
    const qulonglong mib = text.toULongLong(&ok);
    if (!ok || mib > std::numeric_limits<quint32>::max() / 1024)
        return std::nullopt;
    StrongFormat::KdfParams kdf = StrongFormat::KdfParams::defaults();
    kdf.memoryKiB = quint32(mib * 1024);
    return StrongFormat::inAcceptedRange(kdf) ? std::optional(kdf.memoryKiB) : std::nullopt;
}

std::optional<quint32> parsePasses(const QString& text)
{
    bool ok = false;
    const uint passes = text.toUInt(&ok);
    StrongFormat::KdfParams kdf = StrongFormat::KdfParams::defaults();
    kdf.passes = passes;
    return ok && StrongFormat::inAcceptedRange(kdf) ? std::optional(kdf.passes) : std::nullopt;
}

// Returns the exit status when the command line is not one to run.
std::optional<int> parseRequest(const QStringList& args, CliIo& io, ConvertRequest* request)
{
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("strong or legacy."),
                                    QStringLiteral("format"));
    const QCommandLineOption memory(QStringLiteral("kdf-memory"),
                                    QStringLiteral("Key derivation memory in MiB."),
                                    QStringLiteral("MiB"));
    const QCommandLineOption passes(QStringLiteral("kdf-passes"),
                                    QStringLiteral("Key derivation passes."), QStringLiteral("n"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace another existing file."));
    parser.addOptions({format, memory, passes, force});
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kConvertVerb, args, 2, 2, io, &exitCode))
        return exitCode;

    const QString formatName = parser.value(format);
    if (!parser.isSet(format))
        return usageError(io, QStringLiteral("--format is required: strong or legacy"));
    if (formatName == QLatin1String("strong"))
        request->format = VaultFormat::Strong;
    else if (formatName == QLatin1String("legacy"))
        request->format = VaultFormat::Legacy;
    else
        return usageError(
            io, QStringLiteral("unknown format \"%1\"; use strong or legacy").arg(formatName));

    if ((parser.isSet(memory) || parser.isSet(passes)) && request->format != VaultFormat::Strong)
        return usageError(io, QStringLiteral("--kdf-memory and --kdf-passes go with --format "
                                             "strong only"));
    if (parser.isSet(memory)) {
        request->memoryKiB = parseMemoryKiB(parser.value(memory));
        if (!request->memoryKiB)
            return usageError(io, QStringLiteral("--kdf-memory takes MiB from %1 to %2, not \"%3\"")
                                      .arg(StrongFormat::kMinMemoryKiB / 1024)
                                      .arg(StrongFormat::kMaxMemoryKiB / 1024)
                                      .arg(parser.value(memory)));
    }
    if (parser.isSet(passes)) {
        request->passes = parsePasses(parser.value(passes));
        if (!request->passes)
            return usageError(io, QStringLiteral("--kdf-passes takes a number from %1 to %2, "
                                                 "not \"%3\"")
                                      .arg(StrongFormat::kMinPasses)
                                      .arg(StrongFormat::kMaxPasses)
                                      .arg(parser.value(passes)));
    }
    request->force = parser.isSet(force);
    request->in = parser.positionalArguments().at(0);
    request->out = parser.positionalArguments().at(1);
    return std::nullopt;
}

bool sameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// The new vault goes to a new file, over the vault itself, or (with --force) over another
// regular file; a typo must not clobber another vault, and a device, pipe or folder is never
// replaced.
bool isConvertTarget(const ConvertRequest& request, CliIo& io)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(request.out).constData(), &info) != 0)
        return true;
    if (!S_ISREG(info.st_mode)) {
        printError(io.err, QStringLiteral("convert: cannot write \"%1\": not a regular file; "
                                          "nothing written")
                               .arg(request.out));
        return false;
    }
    if (request.force || sameFile(request.in, request.out))
        return true;
    printError(io.err, QStringLiteral("convert: \"%1\" exists; nothing written (--force "
                                      "replaces it)")
                           .arg(request.out));
    return false;
}

// The converted vault's master password. An empty answer keeps the vault's current one, so
// a stray Enter cannot take a password away; a vault without one (a legacy vault on the
// built-in default) stays so in the legacy format and cannot become strong that way.
std::optional<QString> askNewPassword(const CliVault& vault, VaultFormat format, CliIo& io)
{
    const QString& current = vault.masterPassword();
    const QString prompt =
        !current.isEmpty() ? QStringLiteral("New master password (empty keeps the current one): ")
        : format == VaultFormat::Strong ? QStringLiteral("New master password: ")
                                        : QStringLiteral("New master password (empty for none): ");
    QString password;
    QString confirm;
    // Both lines are wiped when done; a password handed on belongs to its new owner.
    SecretMemory::WipeOnExit wipePassword(password);
    SecretMemory::WipeOnExit wipeConfirm(confirm);
    PasswordRead read = io.passwords.readPassword(prompt, &password);
    if (read == PasswordRead::Given && !password.isEmpty())
        read = io.passwords.readPassword(QStringLiteral("Confirm: "), &confirm);
    if (read != PasswordRead::Given) {
        printError(io.err, read == PasswordRead::TooLong
                               ? kPasswordTooLong + QStringLiteral(" Nothing written.")
                               : QStringLiteral("no new password given; nothing written"));
        return std::nullopt;
    }
    if (password.isEmpty()) {
        if (current.isEmpty() && format == VaultFormat::Strong) {
            printError(io.err, StrongFormat::message(StrongFormat::Status::NoPassword));
            return std::nullopt;
        }
        return current;
    }
    if (password != confirm) {
        printError(io.err, QStringLiteral("Wrong password confirmation!"));
        return std::nullopt;
    }
    return password;
}

int runConvert(const QStringList& args, CliIo& io)
{
    ConvertRequest request;
    if (const std::optional<int> exitCode = parseRequest(args, io, &request))
        return *exitCode;
    // Judged before any password is asked for: nothing is read for a target that is refused.
    if (!isConvertTarget(request, io))
        return ExitFailed;
    FileIdentity targetBefore = FileIdentity::of(request.out);

    std::optional<CliVault> vault = openCliVault(request.in, io, CliOpen::ToWrite);
    if (!vault)
        return ExitFailed;
    if (sameFile(request.in, request.out))
        targetBefore = vault->identity;
    std::optional<QString> password = askNewPassword(*vault, request.format, io);
    if (!password)
        return ExitFailed;

    SaveSpec spec;
    spec.format = request.format;
    spec.masterPassword = std::move(*password);
    SecretMemory::WipeOnExit wipe(spec.masterPassword);
    // A strong vault keeps its own cost unless told otherwise; a legacy one gets the default.
    spec.strongKdf = vault->saveSpec.format == VaultFormat::Strong
                         ? vault->saveSpec.strongKdf
                         : StrongFormat::KdfParams::defaults();
    spec.strongKdf.memoryKiB = request.memoryKiB.value_or(spec.strongKdf.memoryKiB);
    spec.strongKdf.passes = request.passes.value_or(spec.strongKdf.passes);

    // The prompts may have taken a while: a target that another program wrote (or created)
    // meanwhile is left alone rather than overwritten unseen.
    if (FileIdentity::of(request.out) != targetBefore) {
        printError(io.err, QStringLiteral("convert: \"%1\" changed while converting; nothing "
                                          "written")
                               .arg(request.out));
        return ExitFailed;
    }
    // The same check once more as the new file replaces the old, so nothing that came in
    // while it was written is lost either.
    spec.expected = targetBefore;
    CliMessageSink messages(io.err, {});
    if (!saveVaultTree(vault->root.get(), request.out, spec, messages))
        return ExitFailed;
    io.out << "Converted to the " << VaultFormatText::name(spec.format) << " format";
    if (spec.format == VaultFormat::Strong)
        io.out << " (" << VaultFormatText::kdfCost(spec.strongKdf) << ')';
    io.out << ": " << request.out << Qt::endl;
    return ExitOk;
}

} // namespace

const CliVerb kConvertVerb = {
    "convert",
    "--format strong|legacy [--kdf-memory <MiB>] [--kdf-passes <n>] [--force] <vault> "
    "<new vault>",
    "Writes the vault's tree anew in the strong or the legacy format. The vault's password\n"
    "is asked as usual, then the new master password and its confirmation; an empty answer\n"
    "keeps the current master password. A vault without one stays without one in the legacy\n"
    "format; the strong format always needs one.",
    "  --format strong|legacy   The format to write (required).\n"
    "  --kdf-memory <MiB>       Strong only: memory of the key derivation, 8 to 4096 MiB.\n"
    "  --kdf-passes <n>         Strong only: its passes, 1 to 16. What is not given stays as\n"
    "                           the vault has it, or is 256 MiB and 3 passes for a vault\n"
    "                           in the legacy format.\n"
    "  --force                  Replace <new vault> when it is another existing file.\n"
    "<new vault> may be <vault> itself: it is replaced only once the new file is complete.\n"
    "Another existing file is replaced only with --force, and never a device, pipe or\n"
    "folder; a new file is readable by you only.\n",
    runConvert,
};
