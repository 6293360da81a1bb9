#include "CliEdit.h"
#include "CliVerb.h"

namespace {

int runMkdir(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kMkdirVerb, args, 2, 2, io, &exitCode))
        return exitCode;
    const QString path = parser.positionalArguments().at(0);
    const QString itemPath = parser.positionalArguments().at(1);

    const std::unique_ptr<CliEditVault> vault = CliEditVault::open(path, io);
    if (!vault)
        return ExitFailed;
    const CliEditVault::Place place = vault->newPlace(itemPath, io);
    if (!place.parent)
        return ExitFailed;
    TreeNode* node =
        placeNewItem(vault->tree(), place.parent, std::make_unique<FolderItem>(place.name), io);
    if (!node || !vault->save(io))
        return ExitFailed;
    reportNamed(io, "Made the folder", node, place.name);
    return ExitOk;
}

} // namespace

const CliVerb kMkdirVerb = {
    "mkdir",
    "<vault> <path>",
    "Makes a folder at path, whose parent folder must exist. A name the folder already has\n"
    "gets a number, \"Name (2)\", as in the window.",
    "",
    runMkdir,
};
