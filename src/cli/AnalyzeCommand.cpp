#include "CliVault.h"
#include "CliVerb.h"
#include "ItemPath.h"
#include "health/HealthReportFormat.h"
#include "health/VaultAnalyzer.h"

namespace {

int runAnalyze(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON."));
    const QCommandLineOption breached(QStringLiteral("breached"),
                                      QStringLiteral("A local list of leaked password hashes."),
                                      QStringLiteral("FILE"));
    parser.addOptions({json, breached});
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kAnalyzeVerb, args, 1, 1, io, &exitCode))
        return exitCode;
    if (parser.isSet(breached) && parser.value(breached).isEmpty())
        return verbUsageError(kAnalyzeVerb, QStringLiteral("--breached: no file given"), io);
    const QString path = parser.positionalArguments().constFirst();

    const std::optional<CliVault> vault = openCliVault(path, io);
    if (!vault)
        return ExitFailed;
    AnalyzeOptions options;
    options.breachListPath = parser.value(breached);
    const HealthReport report = analyzeVault(vault->root.get(), currentVaultTime(), options);
    if (parser.isSet(json)) {
        io.out << healthReportJson(report).toJson(QJsonDocument::Indented);
    } else {
        // Entries are named as the other commands take them.
        io.out << healthReportText(
            report, [](const HealthEntry& entry) { return ItemPath::pathOf(entry.node); });
    }
    io.out.flush();
    if (!report.breachError.isEmpty()) {
        printError(io.err, report.breachError);
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace

const CliVerb kAnalyzeVerb = {
    "analyze",
    "<vault> [--json] [--breached FILE]",
    "Reports what needs attention: expired entries, entries expiring within 14 days,\n"
    "passwords used by more than one entry, weak passwords and, with --breached, passwords\n"
    "found in a local list of leaked passwords. Passwords are never shown. The status is 1\n"
    "when the breach list could not be used; the other findings are printed all the same.",
    "  --json             the report as JSON\n"
    "  --breached FILE    a local list of SHA-1 hashes of leaked passwords, one a line in\n"
    "                     the sorted text form breach services publish (HASH or HASH:COUNT);\n"
    "                     it is searched, not read whole, and nothing goes to the network\n",
    runAnalyze,
};
