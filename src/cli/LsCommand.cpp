#include "CliVault.h"
#include "CliVerb.h"
#include "ItemPath.h"

namespace {

// An item as `ls` shows it: its escaped name, a folder with a slash after it, so every line
// can be pasted back as a path.
QString listedName(const TreeNode* node)
{
    return ItemPath::escapeName(node->label()) + (node->isFolder() ? QStringLiteral("/") : "");
}

// The subtree below top, each item indented by two spaces per level below top. A listing can
// have hundreds of thousands of lines: they are put together in one buffer and handed to the
// stream in large pieces.
void listRecursive(const TreeNode* top, QTextStream& out)
{
    constexpr qsizetype kPiece = 32 * 1024;
    QString lines;
    lines.reserve(kPiece + 1024);
    QString spaces;
    const TreeNode* node = top->firstChild();
    int depth = 0;
    while (node) {
        if (spaces.size() < 2 * qsizetype(depth))
            spaces.fill(u' ', 2 * qsizetype(depth) + 64);
        lines += QStringView(spaces).first(2 * qsizetype(depth));
        lines += ItemPath::escapeName(node->label());
        if (node->isFolder())
            lines += u'/';
        lines += u'\n';
        if (lines.size() >= kPiece) {
            out << lines;
            lines.resize(0);
        }
        if (node->hasChildren()) {
            node = node->firstChild();
            ++depth;
            continue;
        }
        while (node != top && !node->nextSibling()) {
            node = node->parent();
            --depth;
        }
        node = node == top ? nullptr : node->nextSibling();
    }
    out << lines;
}

int runLs(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption recursive({QStringLiteral("R"), QStringLiteral("recursive")},
                                       QStringLiteral("List the whole subtree."));
    parser.addOption(recursive);
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kLsVerb, args, 1, 2, io, &exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();

    const std::optional<CliVault> vault = openCliVault(positional[0], io);
    if (!vault)
        return ExitFailed;
    const ItemPath::Found found = ItemPath::find(vault->root.get(), positional.value(1));
    if (!found.node) {
        printError(io.err, found.error);
        return ExitFailed;
    }
    if (!found.node->isFolder())
        io.out << listedName(found.node) << '\n';
    else if (parser.isSet(recursive))
        listRecursive(found.node, io.out);
    else
        for (const TreeNode* child = found.node->firstChild(); child; child = child->nextSibling())
            io.out << listedName(child) << '\n';
    io.out.flush();
    return ExitOk;
}

} // namespace

const CliVerb kLsVerb = {
    "ls",
    "[-R] <vault> [<folder>]",
    "Lists the items of a folder (the root when none is named) in the order Trovix shows\n"
    "them. Folders end with \"/\".",
    "  -R, --recursive   List everything below the folder, indented by level.\n",
    runLs,
};
