#include "CliEdit.h"
#include "CliVerb.h"
#include "EntryOptions.h"

namespace {

int runAdd(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    EntryOptions fields;
    fields.addTo(parser);
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kAddVerb, EntryOptions::normalized(args), 2, 2, io, &exitCode))
        return exitCode;
    QString error;
    if (!fields.read(parser, &error))
        return verbUsageError(kAddVerb, error, io);
    const QString path = parser.positionalArguments().at(0);
    const QString itemPath = parser.positionalArguments().at(1);

    const std::unique_ptr<CliEditVault> vault = CliEditVault::open(path, io);
    if (!vault)
        return ExitFailed;
    const CliEditVault::Place place = vault->newPlace(itemPath, io);
    if (!place.parent || !fields.takePassword(io))
        return ExitFailed;
    // A new entry starts from the empty entry the window adds; its fields are then set as the
    // entry editor sets them, so the new password counts as set now.
    auto entry = std::make_unique<PasswordItem>(place.name);
    EntryDraft draft = EntryDraft::from(*entry);
    fields.applyTo(draft);
    draft.apply(*entry, false, entry->modified);
    TreeNode* node = placeNewItem(vault->tree(), place.parent, std::move(entry), io);
    if (!node || !vault->save(io))
        return ExitFailed;
    reportNamed(io, "Added", node, place.name);
    return ExitOk;
}

} // namespace

const CliVerb kAddVerb = {
    "add",
    "<vault> <path> [--login L] [--url U] [--custom C] [--comment TEXT] [--period DAYS] "
    "[--generate [LENGTH] | --password-prompt]",
    "Adds a password entry at path, whose folder must exist. A name the folder already has\n"
    "gets a number, \"Name (2)\", as in the window. The password is never given on the\n"
    "command line: it is generated or read.",
    "  --login L          the login\n"
    "  --url U            the URL\n"
    "  --custom C         the custom field\n"
    "  --comment TEXT     the comment\n"
    "  --period DAYS      days until the password expires (0: never)\n"
    "  --generate [N]     a generated password of N characters (20) of capitals, lower\n"
    "                     case and digits\n"
    "  --password-prompt  read the password: typed without echo on a terminal, otherwise\n"
    "                     one line of standard input (after the master password's line)\n",
    runAdd,
};
