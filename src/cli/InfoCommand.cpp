#include "CliVerb.h"
#include "VaultFormatText.h"
#include "storage/PosixFiles.h"
#include "storage/StrongHeader.h"
#include "storage/StrongStatus.h"
#include "storage/VaultHeader.h"
#include "storage/VaultMessages.h"

namespace {

constexpr int kLabelWidth = 17;

void printLine(QTextStream& out, const char* label, const QString& value)
{
    out << QString::fromLatin1(label).leftJustified(kLabelWidth) << value << '\n';
}

// The clear header tells everything `info` shows: nothing is decrypted, no password asked.
int runInfo(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kInfoVerb, args, 1, 1, io, &exitCode))
        return exitCode;
    const QString path = parser.positionalArguments().constFirst();
    CliMessageSink messages(io.err, path);

    QFile file;
    if (!PosixFiles::openRegularFile(file, path)) {
        messages.showMessage(VaultMessages::kCannotLoad);
        return ExitFailed;
    }
    const QByteArray first = file.read(StrongFormat::kHeaderSize);
    switch (StrongFormat::detectFormat(first)) {
    case StrongFormat::FileKind::Neither:
        messages.showMessage(VaultMessages::kBadFormat);
        return ExitFailed;
    case StrongFormat::FileKind::Legacy:
        printLine(io.out, "Format:", VaultFormatText::name(VaultFormat::Legacy));
        printLine(io.out, "Master password:",
                  VaultHeader::classify(first) == VaultHeader::MasterPassword
                      ? QStringLiteral("yes")
                      : QStringLiteral("no (opens with the built-in default)"));
        break;
    case StrongFormat::FileKind::Strong: {
        StrongFormat::Header header;
        switch (StrongFormat::parseHeader(first, &header)) {
        case StrongFormat::HeaderCheck::Ok:
            break;
        case StrongFormat::HeaderCheck::UnsupportedVersion:
            messages.showMessage(StrongFormat::message(StrongFormat::Status::UnsupportedVersion));
            return ExitFailed;
        case StrongFormat::HeaderCheck::BadParams:
            messages.showMessage(StrongFormat::message(StrongFormat::Status::BadParams));
            return ExitFailed;
        case StrongFormat::HeaderCheck::NotStrong:
        case StrongFormat::HeaderCheck::Truncated:
            messages.showMessage(VaultMessages::kBadFormat);
            return ExitFailed;
        }
        printLine(io.out, "Format:", VaultFormatText::name(VaultFormat::Strong));
        printLine(io.out, "Format version:", QString::number(StrongFormat::kFormatVersion));
        printLine(io.out, "Key derivation:", VaultFormatText::kdfCost(header.kdf));
        printLine(io.out, "Master password:", QStringLiteral("yes"));
        break;
    }
    }
    io.out.flush();
    return ExitOk;
}

} // namespace

const CliVerb kInfoVerb = {
    "info",
    "<vault>",
    "Tells the vault's format from its clear header, without asking for a password or\n"
    "decrypting anything: legacy (and whether it has a master password) or strong (its\n"
    "format version and the cost of its key derivation).",
    "",
    runInfo,
};
