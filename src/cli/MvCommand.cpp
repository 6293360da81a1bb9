#include "CliEdit.h"
#include "CliVerb.h"
#include "ItemPath.h"
#include "tree/ShownDepth.h"
#include "tree/TreeHelpers.h"

namespace {

bool isWithin(const TreeNode* node, const TreeNode* ancestor)
{
    for (; node; node = node->parent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

int runMv(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kMvVerb, args, 3, 3, io, &exitCode))
        return exitCode;
    const QString path = parser.positionalArguments().at(0);
    const QString fromPath = parser.positionalArguments().at(1);
    const QString toPath = parser.positionalArguments().at(2);

    const std::unique_ptr<CliEditVault> vault = CliEditVault::open(path, io);
    if (!vault)
        return ExitFailed;
    TreeNode* node = vault->find(fromPath, io);
    if (!node)
        return ExitFailed;
    if (node->isRoot()) {
        printError(io.err, QStringLiteral("\"%1\" cannot be moved").arg(kRootLabel));
        return ExitFailed;
    }
    // An existing folder takes the item under its own name; any other path names the folder
    // and the new name.
    CliEditVault::Place place;
    const ItemPath::Found target = ItemPath::find(vault->tree().root(), toPath);
    if (target.node && target.node->isFolder()) {
        place = {const_cast<TreeNode*>(target.node), node->label()};
    } else {
        place = vault->newPlace(toPath, io);
        if (!place.parent)
            return ExitFailed;
    }
    if (isWithin(place.parent, node)) {
        printError(io.err,
                   QStringLiteral("\"%1\" cannot be moved into itself").arg(shownPath(node)));
        return ExitFailed;
    }
    const QString before = shownPath(node);
    TreeCtrl& tree = vault->tree();
    if (place.parent != node->parent()) {
        // The deepest item below node must stay within the nesting the window shows.
        if (ItemDepth(place.parent) + 1 + ShownDepth::deepestItem(node) > ShownDepth::kMaxDepth) {
            printError(io.err, ShownDepth::tooDeepToAdd());
            return ExitFailed;
        }
        // A name taken in the new folder gets a number, as a pasted item's does.
        tree.setLabel(node, GetUniqueName(place.name, place.parent));
        node = moveItem(tree, node, place.parent);
        tree.sortChildren(place.parent, CompareItems);
    } else {
        renameItem(tree, node, place.name);
    }
    if (!vault->save(io))
        return ExitFailed;
    io.out << "Moved \"" << before << "\" to \"" << shownPath(node) << "\"." << Qt::endl;
    return ExitOk;
}

} // namespace

const CliVerb kMvVerb = {
    "mv",
    "<vault> <path> <folder>|<new-path>",
    "Moves the item at path into an existing folder, or to a new path: a new name in an\n"
    "existing folder. A name the folder already has gets a number, \"Name (2)\". A folder\n"
    "cannot move into itself or a folder below it.",
    "",
    runMv,
};
