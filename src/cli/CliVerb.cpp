#include "CliVerb.h"

std::span<const CliVerb* const> cliVerbs()
{
    static const CliVerb* const verbs[] = {
        &kLsVerb,       &kShowVerb, &kExportVerb, &kPasswdVerb,  &kSearchVerb, &kConvertVerb,
        &kInfoVerb,     &kAddVerb,  &kEditVerb,   &kRmVerb,      &kMvVerb,     &kMkdirVerb,
        &kGenerateVerb, &kClipVerb, &kImportVerb, &kAnalyzeVerb, &kMergeVerb};
    return verbs;
}

void printVerbHelp(const CliVerb& verb, QTextStream& out)
{
    out << "Usage: trovix-cli " << verb.name << ' ' << verb.synopsis << "\n\n"
        << verb.summary << '\n';
    if (*verb.details)
        out << '\n' << verb.details;
    out.flush();
}

bool parseVerbArgs(QCommandLineParser& parser, const CliVerb& verb, const QStringList& args,
                   int minPositional, int maxPositional, CliIo& io, int* exitCode)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    auto usageError = [&](const QString& text) {
        *exitCode = verbUsageError(verb, text, io);
        return false;
    };
    // The parser wants a program name in front.
    if (!parser.parse(QStringList{QStringLiteral("trovix-cli")} + args))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printVerbHelp(verb, io.out);
        *exitCode = ExitOk;
        return false;
    }
    const qsizetype count = parser.positionalArguments().size();
    if (count < minPositional)
        return usageError(QStringLiteral("%1: missing arguments").arg(QLatin1String(verb.name)));
    if (count > maxPositional)
        return usageError(QStringLiteral("%1: too many arguments").arg(QLatin1String(verb.name)));
    return true;
}

int verbUsageError(const CliVerb& verb, const QString& text, CliIo& io)
{
    printError(io.err, text);
    io.err << "Usage: trovix-cli " << verb.name << ' ' << verb.synopsis << Qt::endl;
    return ExitUsage;
}
