#include "CliVault.h"
#include "CliVerb.h"
#include "merge/MergeSummaryText.h"
#include "merge/VaultMerge.h"

#include <QFileInfo>

namespace {

int runMerge(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("The version both started from."),
                                  QStringLiteral("base"));
    parser.addOption(base);
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kMergeVerb, args, 2, 2, io, &exitCode))
        return exitCode;
    const QString path = parser.positionalArguments().at(0);
    const QString otherPath = parser.positionalArguments().at(1);
    const QString basePath = parser.value(base);
    if (isSameFile(path, otherPath)) {
        printError(
            io.err,
            QStringLiteral("merge: \"%1\" is the vault itself; nothing to merge").arg(otherPath));
        return ExitFailed;
    }

    // Each file asks for its own password: the other copy may have had it changed.
    std::optional<CliVault> vault = openCliVault(path, io, CliOpen::ToWrite);
    if (!vault)
        return ExitFailed;
    std::optional<CliVault> other = openCliVault(otherPath, io);
    if (!other)
        return ExitFailed;
    std::optional<CliVault> baseVault;
    if (parser.isSet(base)) {
        baseVault = openCliVault(basePath, io);
        if (!baseVault)
            return ExitFailed;
    }

    const MergeResult merged = mergeVaults(baseVault ? baseVault->root.get() : nullptr,
                                           vault->root.get(), other->root.get());
    const QString how = baseVault ? QStringLiteral("three-way, base %1").arg(basePath)
                                  : QStringLiteral("two-way, no base");
    if (merged.summary.isEmpty()) {
        io.out << "Nothing to merge (" << how << "): " << path << " already holds everything in "
               << otherPath << ". The vault is unchanged." << Qt::endl;
        return ExitOk;
    }
    // Saved over the vault in its own format and password, and only when nobody changed it
    // while the passwords were typed and the merge ran.
    CliMessageSink messages(io.err, path);
    if (!saveVaultTree(merged.root.get(), path, vault->saveSpec, messages))
        return ExitFailed;
    io.out << "Merged " << otherPath << " into " << path << " (" << how << ")." << Qt::endl;
    for (const QString& line : MergeSummaryText::details(merged.summary))
        io.out << line << '\n';
    io.out.flush();
    return ExitOk;
}

} // namespace

const CliVerb kMergeVerb = {
    "merge",
    "[--base <base>] <vault> <other>",
    "Merges the other copy of a vault (a conflict copy a sync engine left, or a copy from\n"
    "another machine) into the vault, and saves the vault in its own format and password.\n"
    "With --base, the version both copies started from, the merge is three-way: a change on\n"
    "one side is taken, an item deleted on one side and unchanged on the other is deleted.\n"
    "Without it the merge is two-way, the union of both: items deleted on one side come\n"
    "back. An item changed differently on both sides keeps the vault's version (two-way: the\n"
    "newer one) and gets the other beside it as \"NAME (conflict)\". Nothing either side\n"
    "added or changed is lost. Each file asks for its own password.",
    "  --base <base>   The version both copies started from: a three-way merge.\n"
    "The vault is not written when another program changed it while the merge ran.\n",
    runMerge,
};
