/*
 * Runs the edit verb: it checks the field options and an optional new name, opens the vault, finds
 * the item at the path, changes it and saves. An entry takes every field through an EntryDraft, as
 * the entry editor does. A folder takes only a comment and the name. All option checks come before
 * the vault is opened.
 */
#include "CliEdit.h"
#include "CliVerb.h"
#include "EntryOptions.h"

namespace {

int runEdit(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    EntryOptions fields;
    fields.addTo(parser);
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("The new name."),
                                        QStringLiteral("NEW"));
    parser.addOption(nameOption);
    int exitCode = ExitOk;
    // The arguments are normalized first so --generate with or without a length parses. Exactly
    // two positional arguments are required: the vault and the item path.
    if (!parseVerbArgs(parser, kEditVerb, EntryOptions::normalized(args), 2, 2, io, &exitCode))
        return exitCode;
    QString error;
    if (!fields.read(parser, &error))
        return verbUsageError(kEditVerb, error, io);
    const bool rename = parser.isSet(nameOption);
    const QString newName = parser.value(nameOption);
    if (rename && newName.isEmpty())
        return verbUsageError(kEditVerb, QStringLiteral("--name: the name may not be empty"), io);
    // --name alone is enough. Without it, at least one field option must be given.
    if (!rename && !fields.anyGiven())
        return verbUsageError(kEditVerb, QStringLiteral("nothing to change"), io);
    const QString path = parser.positionalArguments().at(0);
    const QString itemPath = parser.positionalArguments().at(1);

    const std::unique_ptr<CliEditVault> vault = CliEditVault::open(path, io);
    if (!vault)
        return ExitFailed;
    TreeNode* node = vault->find(itemPath, io);
    if (!node)
        return ExitFailed;
    // The root can still take field changes; only renaming it is refused.
    if (node->isRoot() && rename) {
        printError(io.err, QStringLiteral("the root cannot be renamed"));
        return ExitFailed;
    }
    VaultItem& record = *node->record();
    if (PasswordItem* entry = asPassword(&record)) {
        // With only --name the record is left as it is, and the rename below is the only change.
        if (fields.anyGiven()) {
            // The password is generated or read only once the item is known to exist.
            if (!fields.takePassword(io))
                return ExitFailed;
            // As the entry editor's OK: the option to keep the old password is read as it opens.
            EntryDraft draft = EntryDraft::from(*entry);
            fields.applyTo(draft);
            draft.apply(*entry, keepOldPasswordSetting(), currentVaultTime());
        }
    } else if (fields.anyGiven()) {
        // A folder has a name and a comment; the folder dialog stamps it as it saves.
        if (!fields.onlyComment()) {
            printError(io.err, QStringLiteral("\"%1\" is a folder: only --comment and --name apply")
                                   .arg(shownPath(node)));
            return ExitFailed;
        }
        // The comment was already turned into CR LF lines when the options were read.
        record.comment = *fields.comment();
        record.modified = currentVaultTime();
    }
    // The rename comes after the field changes, so both go into the one save.
    if (rename)
        renameItem(vault->tree(), node, newName);
    if (!vault->save(io))
        return ExitFailed;
    // The report uses the name given with --name, otherwise the node's label.
    reportNamed(io, "Changed", node, rename ? newName : node->label());
    return ExitOk;
}

} // namespace

const CliVerb kEditVerb = {
    "edit",
    "<vault> <path> [--login L] [--url U] [--custom C] [--comment TEXT] [--period DAYS] "
    "[--generate [LENGTH] | --password-prompt] [--name NEW]",
    "Changes the fields of the entry at path, as the window's entry editor does: a new\n"
    "password sets the time it was last changed and, when the option to save the old\n"
    "password is on, adds an \"Old password:\" line above the comment. A folder takes only\n"
    "--comment and --name.",
    "  --login L          the login\n"
    "  --url U            the URL\n"
    "  --custom C         the custom field\n"
    "  --comment TEXT     the comment, replacing the one there\n"
    "  --period DAYS      days until the password expires (0: never)\n"
    "  --generate [N]     a new generated password of N characters (20)\n"
    "  --password-prompt  read the new password: typed without echo on a terminal,\n"
    "                     otherwise one line of standard input\n"
    "  --name NEW         a new name; one a sibling has gets a number, \"Name (2)\"\n",
    runEdit,
};
