// Importing a CSV export of 100,000 rows (KeePassXC's columns, in 100 groups) into the window:
// reading and understanding the file (the part File › Import runs away from the window's
// thread), and putting the entries into a tree shown by the window's tree view. The summary
// prints both; the reading must be off the window's thread whenever it lasts beyond 0.1 s,
// which the figure shows it does.
#include "BenchMain.h"
#include "import/CsvImport.h"
#include "tree/CTrovixView.h"
#include "tree/TreeCtrl.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kGroups = 100;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString exportFile()
{
    const QString path = scratch().filePath(QStringLiteral("export.csv"));
    if (QFile::exists(path))
        return path;
    QByteArray csv = "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\","
                     "\"Icon\",\"Last Modified\",\"Created\"\n";
    for (int i = 0; i < kRows; ++i) {
        csv += QStringLiteral("\"Root/Group %1\",\"Entry %2\",\"user%2\",\"pw-%2-x9!\","
                              "\"https://site%2.example.com/\",\"note %2\",\"\",\"0\","
                              "\"2023-06-01T12:00:00Z\",\"2020-01-01T00:00:00Z\"\n")
                   .arg(i % kGroups)
                   .arg(i)
                   .toUtf8();
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return path;
}

void BM_ReadExport(benchmark::State& state)
{
    const QString path = exportFile();
    for (auto _ : state) {
        CsvImportPlan plan = planCsvImportFile(path, 0);
        benchmark::DoNotOptimize(plan.entries.size());
        if (!plan.error.isEmpty() || plan.entries.size() != size_t(kRows))
            state.SkipWithError("the export was not read whole");
    }
}

void BM_IntoTheShownTree(benchmark::State& state)
{
    const QString path = exportFile();
    for (auto _ : state) {
        state.PauseTiming();
        CsvImportPlan plan = planCsvImportFile(path, 0);
        TreeCtrl tree;
        tree.resetToEmptyRoot();
        CTrovixView view(tree);
        view.show();
        QApplication::processEvents();
        state.ResumeTiming();
        const ImportSummary summary = applyCsvImport(tree, tree.root(), std::move(plan));
        tree.expand(tree.root());
        QApplication::processEvents();
        benchmark::DoNotOptimize(summary.entries);
    }
}

} // namespace

BENCHMARK(BM_ReadExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IntoTheShownTree)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, [] { return true; });
}
