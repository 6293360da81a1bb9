#include "CliEdit.h"
#include "CliVerb.h"
#include "tree/TreeHelpers.h"

namespace {

int runRm(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption recursive({QStringLiteral("r"), QStringLiteral("recursive")},
                                       QStringLiteral("Remove a folder with everything in it."));
    parser.addOption(recursive);
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kRmVerb, args, 2, 2, io, &exitCode))
        return exitCode;
    const QString path = parser.positionalArguments().at(0);
    const QString itemPath = parser.positionalArguments().at(1);

    const std::unique_ptr<CliEditVault> vault = CliEditVault::open(path, io);
    if (!vault)
        return ExitFailed;
    TreeNode* node = vault->find(itemPath, io);
    if (!node)
        return ExitFailed;
    // The tree always keeps its root, as in the window.
    if (node->isRoot()) {
        printError(io.err, QStringLiteral("\"%1\" cannot be removed").arg(kRootLabel));
        return ExitFailed;
    }
    if (node->isFolder() && !parser.isSet(recursive)) {
        printError(io.err,
                   QStringLiteral("\"%1\" is a folder: use -r to remove it with everything in it")
                       .arg(shownPath(node)));
        return ExitFailed;
    }
    const QString shown = shownPath(node);
    const int items = subtreeSize(node);
    if (node->isFolder())
        DeleteSubtree(vault->tree(), node);
    else
        vault->tree().deleteItem(node);
    if (!vault->save(io))
        return ExitFailed;
    io.out << "Removed \"" << shown << '"';
    if (items > 1)
        io.out << " and the " << items - 1 << (items == 2 ? " item" : " items") << " in it";
    io.out << '.' << Qt::endl;
    return ExitOk;
}

} // namespace

const CliVerb kRmVerb = {
    "rm",
    "[-r] <vault> <path>",
    "Removes the entry at path, or with -r the folder at path with everything in it.",
    "  -r, --recursive  remove a folder, with everything in it\n",
    runRm,
};
