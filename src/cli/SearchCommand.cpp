#include "CliVault.h"
#include "CliVerb.h"
#include "ItemPath.h"
#include "search/FindItem.h"

namespace {

struct FieldName
{
    const char* name;
    bool SearchFields::*flag;
};
constexpr FieldName kFieldNames[] = {
    {"name", &SearchFields::name},       {"login", &SearchFields::login},
    {"url", &SearchFields::url},         {"custom", &SearchFields::custom},
    {"comment", &SearchFields::comment},
};

// "name,url" and the like; nothing (with *error set) for a name that is not a searched field.
std::optional<SearchFields> parseFields(const QString& list, QString* error)
{
    SearchFields fields{false, false, false, false, false};
    bool any = false;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed().toLower();
        const FieldName* known = nullptr;
        for (const FieldName& f : kFieldNames)
            if (name == QLatin1String(f.name))
                known = &f;
        if (!known) {
            *error = name == QLatin1String("password")
                         ? QStringLiteral("search: passwords are never searched")
                         : QStringLiteral("search: unknown field \"%1\"").arg(part.trimmed());
            return std::nullopt;
        }
        fields.*(known->flag) = true;
        any = true;
    }
    if (!any) {
        *error = QStringLiteral("search: --fields needs at least one of "
                                "name, login, url, custom, comment");
        return std::nullopt;
    }
    return fields;
}

// The item's path as `ls` would write it, so that every line can be handed back to the other
// commands: folders end with "/", and the root, whose label matches like any other, is "/".
QString printedPath(const TreeNode* node)
{
    QString path = ItemPath::pathOf(node);
    // A path whose last name is empty already ends with the slash that closes it.
    if (node->isFolder() && (node->isRoot() || !node->label().isEmpty()))
        path += u'/';
    return path;
}

int runSearch(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption fieldsOption(
        {QStringLiteral("f"), QStringLiteral("fields")},
        QStringLiteral("The fields to search, separated by commas."), QStringLiteral("list"));
    parser.addOption(fieldsOption);
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kSearchVerb, args, 2, 2, io, &exitCode))
        return exitCode;
    SearchFields fields;
    if (parser.isSet(fieldsOption)) {
        QString error;
        const std::optional<SearchFields> chosen = parseFields(parser.value(fieldsOption), &error);
        if (!chosen) {
            printError(io.err, error);
            return ExitUsage;
        }
        fields = *chosen;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional[1].isEmpty()) {
        printError(io.err, QStringLiteral("search: the text to find is empty"));
        return ExitUsage;
    }

    const std::optional<CliVault> vault = openCliVault(positional[0], io);
    if (!vault)
        return ExitFailed;
    // The find bar's walk, carried on past each match instead of stopping at the first.
    const TextMatcher text(positional[1]);
    const TreeNode* from = vault->root.get();
    while (const TreeNode* match = findMatch(from, text, fields)) {
        io.out << printedPath(match) << '\n';
        from = NextInPreorder(match);
    }
    io.out.flush();
    return ExitOk;
}

} // namespace

const CliVerb kSearchVerb = {
    "search",
    "[--fields <list>] <vault> <text>",
    "Lists the path of every item whose fields contain the text, in the order Trovix shows\n"
    "them; letter case does not count. Folders match by their name only, and passwords are\n"
    "never searched. Folders end with \"/\"; \"/\" is the root. Nothing is printed when no\n"
    "item matches.",
    "  -f, --fields <list>   Search only these fields, separated by commas: name, login,\n"
    "                        url, custom and comment (all of them when not given).\n",
    runSearch,
};
