#include "CliEdit.h"
#include "CliVerb.h"
#include "import/CsvImport.h"

namespace {

int runImport(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kImportVerb, args, 2, 2, io, &exitCode))
        return exitCode;
    const QString path = parser.positionalArguments().at(0);
    const QString csvPath = parser.positionalArguments().at(1);

    // The export is read and understood before the vault asks for its password, so a file
    // that is not understood costs no typing and changes nothing.
    CsvImportPlan plan = planCsvImportFile(csvPath, currentVaultTime());
    if (!plan.error.isEmpty()) {
        printError(io.err, csvPath + QStringLiteral(": ") + plan.error);
        return ExitFailed;
    }
    const std::unique_ptr<CliEditVault> vault = CliEditVault::open(path, io);
    if (!vault)
        return ExitFailed;
    TreeCtrl& tree = vault->tree();
    const ImportSummary summary = applyCsvImport(tree, tree.root(), std::move(plan));
    if (!summary.ok()) {
        printError(io.err, csvPath + QStringLiteral(": ") + summary.error);
        return ExitFailed;
    }
    if (summary.entries > 0 && !vault->save(io))
        return ExitFailed;
    io.out << summary.text() << Qt::endl;
    return ExitOk;
}

} // namespace

const CliVerb kImportVerb = {
    "import",
    "<vault> <file.csv>",
    "Adds the entries of a CSV export to the vault: Trovix's own CSV, and the exports of\n"
    "the common password managers and browsers, told apart by their header row. Groups\n"
    "become new folders; fields without a place of their own go into the comment. A file\n"
    "that is not understood changes nothing. A summary tells what was imported.",
    "",
    runImport,
};
