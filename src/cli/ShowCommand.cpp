#include "CliVault.h"
#include "CliVerb.h"
#include "ItemPath.h"
#include "VaultFormatText.h"
#include "storage/VaultTimeText.h"

#include <string_view>

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// The fields `show` knows, in the order it prints them. Folders have only those marked.
struct ShowField
{
    const char* key;   // for --field
    const char* label; // in the full listing
    bool folderToo;
};
constexpr ShowField kFields[] = {
    {"name", "Name", true},
    {"login", "Login", false},
    {"password", "Password", false},
    {"url", "URL", false},
    {"custom", "Custom", false},
    {"period", "Period (days)", false},
    {"lastchanged", "Last changed", false},
    {"expires", "Expires", false},
    {"modified", "Modified", true},
    {"comment", "Comment", true},
};
constexpr int kLabelWidth = 15;

QString fieldValue(const TreeNode* node, QLatin1String key)
{
    const VaultItem& item = *node->record();
    if (key == QLatin1String("name"))
        return node->label();
    if (key == QLatin1String("modified"))
        return formatVaultTimeText(item.modified);
    // Comments keep the vault's CR LF line ends; a terminal wants plain line feeds.
    if (key == QLatin1String("comment"))
        return QString(item.comment).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const PasswordItem& entry = *asPassword(&item);
    if (key == QLatin1String("login"))
        return entry.login;
    if (key == QLatin1String("password"))
        return entry.password;
    if (key == QLatin1String("url"))
        return entry.url;
    if (key == QLatin1String("custom"))
        return entry.custom;
    if (key == QLatin1String("period"))
        return QString::number(entry.periodDays);
    if (key == QLatin1String("lastchanged"))
        return formatVaultTimeText(entry.lastChanged);
    // "expires": the entry only expires when it has a period, negative ones included.
    if (entry.periodDays == 0)
        return {};
    return formatVaultTimeText(entry.lastChanged + entry.periodDays * kSecondsPerDay);
}

void printAll(const TreeNode* node, bool reveal, QTextStream& out)
{
    for (const ShowField& field : kFields) {
        if (!node->record()->isPassword() && !field.folderToo)
            continue;
        const QLatin1String key(field.key);
        QString value = fieldValue(node, key);
        if (key == QLatin1String("expires") && value.isEmpty())
            continue;
        if (key == QLatin1String("password") && !reveal && !value.isEmpty())
            value = QStringLiteral("******** (--show-password shows it)");
        const QString label = QLatin1String(field.label) + u':';
        if (key == QLatin1String("comment")) {
            // Multi-line, so it goes below its label, indented.
            out << label << '\n';
            if (!value.isEmpty())
                out << "  " << value.replace(u'\n', QLatin1String("\n  ")) << '\n';
            continue;
        }
        out << (value.isEmpty() ? label : label.leftJustified(kLabelWidth) + value) << '\n';
    }
    if (node->isFolder()) {
        int folders = 0;
        for (const TreeNode* child = node->firstChild(); child; child = child->nextSibling())
            folders += child->isFolder();
        out << QStringLiteral("Contents:").leftJustified(kLabelWidth) << folders << " folders, "
            << node->childCount() - folders << " entries\n";
    }
}

const ShowField* fieldByKey(const QString& key)
{
    for (const ShowField& field : kFields)
        if (key == QLatin1String(field.key))
            return &field;
    return nullptr;
}

int runShow(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption reveal(QStringLiteral("show-password"),
                                    QStringLiteral("Show the password in clear."));
    const QCommandLineOption fieldOption({QStringLiteral("f"), QStringLiteral("field")},
                                         QStringLiteral("Print one field only."),
                                         QStringLiteral("name"));
    parser.addOption(reveal);
    parser.addOption(fieldOption);
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kShowVerb, args, 2, 2, io, &exitCode))
        return exitCode;
    const ShowField* field = nullptr;
    if (parser.isSet(fieldOption)) {
        field = fieldByKey(parser.value(fieldOption));
        if (!field) {
            printError(io.err,
                       QStringLiteral("show: unknown field \"%1\"").arg(parser.value(fieldOption)));
            return ExitUsage;
        }
        // The password leaves the vault only when asked for in so many words.
        if (field->key == std::string_view("password") && !parser.isSet(reveal)) {
            printError(io.err, QStringLiteral("show: the password field needs --show-password"));
            return ExitUsage;
        }
    }
    const QStringList positional = parser.positionalArguments();

    const std::optional<CliVault> vault = openCliVault(positional[0], io);
    if (!vault)
        return ExitFailed;
    const ItemPath::Found found = ItemPath::find(vault->root.get(), positional[1]);
    if (!found.node) {
        printError(io.err, found.error);
        return ExitFailed;
    }
    if (!field) {
        printAll(found.node, parser.isSet(reveal), io.out);
        // The root stands for the vault as a whole, which also has a format.
        if (found.node == vault->root.get())
            io.out << QStringLiteral("Format:").leftJustified(kLabelWidth)
                   << VaultFormatText::summary(vault->saveSpec.format, vault->saveSpec.strongKdf)
                   << '\n';
    } else if (found.node->isFolder() && !field->folderToo) {
        printError(io.err, QStringLiteral("\"%1\" is a folder and has no %2")
                               .arg(positional[1], QLatin1String(field->key)));
        return ExitFailed;
    } else {
        // One field alone is for scripts: the value as it is.
        io.out << fieldValue(found.node, QLatin1String(field->key)) << '\n';
    }
    io.out.flush();
    return ExitOk;
}

} // namespace

const CliVerb kShowVerb = {
    "show",
    "[--show-password] [--field <name>] <vault> <item>",
    "Shows the fields of an entry or a folder. The password stays hidden unless asked for.\n"
    "The root (\"/\") also shows the vault's format and its key derivation cost.",
    "  --show-password      Show the password in clear.\n"
    "  -f, --field <name>   Print only this field's value, as it is: name, login,\n"
    "                       password (with --show-password), url, custom, period,\n"
    "                       lastchanged, expires, modified or comment (folders: name,\n"
    "                       modified, comment).\n",
    runShow,
};
