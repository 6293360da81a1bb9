#include "CliVault.h"
#include "CliVerb.h"
#include "VaultCsv.h"
#include "VaultJson.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

using TreeWriter = void (*)(const TreeNode*, QTextStream&);

bool sameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// The export holds every password in clear: the file is written whole or not at all, and
// only its owner may read it, also when it replaces a file that others could read.
bool writeExportFile(const TreeNode* root, TreeWriter write, const QString& path, CliIo& io)
{
    QSaveFile file(path);
    auto fail = [&] {
        printError(io.err, QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail();
    QTextStream stream(&file);
    write(root, stream);
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit())
        return fail();
    return true;
}

int runExport(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write to this file."), QStringLiteral("file"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("json (the default) or csv."),
                                    QStringLiteral("format"), QStringLiteral("json"));
    parser.addOption(output);
    parser.addOption(format);
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kExportVerb, args, 1, 1, io, &exitCode))
        return exitCode;
    const QString formatName = parser.value(format);
    TreeWriter write = nullptr;
    if (formatName == QLatin1String("json"))
        write = writeVaultJson;
    else if (formatName == QLatin1String("csv"))
        write = writeVaultCsv;
    if (!write) {
        printError(
            io.err,
            QStringLiteral("export: unknown format \"%1\"; use json or csv").arg(formatName));
        return ExitUsage;
    }
    const QString vaultPath = parser.positionalArguments().constFirst();
    const QString outputPath = parser.value(output);
    if (parser.isSet(output) && sameFile(outputPath, vaultPath)) {
        printError(io.err, QStringLiteral("export: refusing to write over the vault itself"));
        return ExitUsage;
    }

    const std::optional<CliVault> vault = openCliVault(vaultPath, io);
    if (!vault)
        return ExitFailed;
    if (!parser.isSet(output)) {
        write(vault->root.get(), io.out);
        io.out.flush();
        // A full disk behind a redirection must not pass for a complete export.
        if (io.out.status() != QTextStream::Ok) {
            printError(io.err, QStringLiteral("export: cannot write to standard output"));
            return ExitFailed;
        }
        return ExitOk;
    }
    return writeExportFile(vault->root.get(), write, outputPath, io) ? ExitOk : ExitFailed;
}

} // namespace

const CliVerb kExportVerb = {
    "export",
    "[--format json|csv] [-o <file>] <vault>",
    "Writes the whole vault, every password in clear, to standard output or a file.",
    "  --format json         The whole tree with every field (the default).\n"
    "  --format csv          One row per entry, its folder's path first; empty folders and\n"
    "                        folder comments are left out.\n"
    "  -o, --output <file>   Write to this file (replaced whole, readable by you only).\n",
    runExport,
};
