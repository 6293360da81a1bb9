#include "CliVault.h"
#include "CliVerb.h"
#include "VaultCsv.h"
#include "VaultJson.h"

#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

using TreeWriter = void (*)(const TreeNode*, QTextStream&);

bool sameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// The export is written only to a new file or over a regular file. Replacing a device or a
// pipe (as the superuser, even /dev/null itself) would leave every password in clear where
// the system or another program expects something else; a folder cannot take it either.
bool isExportTarget(const QString& path, CliIo& io)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return true;
    printError(io.err, QStringLiteral("export: cannot write \"%1\": not a regular file; nothing "
                                      "written (use -o - for standard output)")
                           .arg(path));
    return false;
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
    if (stream.status() != QTextStream::Ok)
        return fail();
    // Looked at again just before the replace: the password prompt may have taken a while.
    if (!isExportTarget(path, io)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return fail();
    return true;
}

int writeToStandardOutput(const TreeNode* root, TreeWriter write, CliIo& io)
{
    write(root, io.out);
    io.out.flush();
    // A full disk behind a redirection must not pass for a complete export.
    if (io.out.status() != QTextStream::Ok) {
        printError(io.err, QStringLiteral("export: cannot write to standard output"));
        return ExitFailed;
    }
    return ExitOk;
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
    const bool toFile = parser.isSet(output) && outputPath != QLatin1String("-");
    if (toFile && sameFile(outputPath, vaultPath)) {
        printError(io.err, QStringLiteral("export: refusing to write over the vault itself"));
        return ExitUsage;
    }
    // Judged before the password is asked for: nothing is read or written for a bad target.
    if (toFile && !isExportTarget(outputPath, io))
        return ExitFailed;

    const std::optional<CliVault> vault = openCliVault(vaultPath, io);
    if (!vault)
        return ExitFailed;
    if (!toFile)
        return writeToStandardOutput(vault->root.get(), write, io);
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
    "  -o, --output <file>   Write to this file (replaced whole, readable by you only); only\n"
    "                        a new or a regular file is written. \"-o -\": standard output.\n",
    runExport,
};
