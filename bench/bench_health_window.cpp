// Actions › Health report on a vault of 100,000 entries, in its three parts: the copy of the
// tree the check runs on (on the window's thread), the check itself (on a worker thread) and
// the dialog filled with the findings (on the window's thread again). The summary prints how
// many findings the dialog held.
#include "BenchMain.h"
#include "GenVault.h"
#include "commands/TreeSnapshot.h"
#include "dialogs/CHealthDlg.h"
#include "health/VaultAnalyzer.h"
#include "tree/TreeCtrl.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr VaultTime kNow = 1'700'000'000; // November 2023: the generated times lie around it

TreeCtrl& tree()
{
    static TreeCtrl* t = [] {
        auto* made = new TreeCtrl;
        made->resetTree(buildGeneratedVault(kEntries, 100));
        return made;
    }();
    return *t;
}

int g_rows = 0;

void BM_Snapshot(benchmark::State& state)
{
    for (auto _ : state) {
        TreeSnapshot snapshot(tree().root());
        benchmark::DoNotOptimize(snapshot.root());
    }
}

void BM_Check(benchmark::State& state)
{
    const TreeSnapshot snapshot(tree().root());
    for (auto _ : state) {
        HealthReport report = analyzeVault(snapshot.root(), kNow, {});
        benchmark::DoNotOptimize(report.findings.size());
    }
}

void BM_DialogFilled(benchmark::State& state)
{
    const HealthReport report = analyzeVault(tree().root(), kNow, {});
    for (auto _ : state) {
        CHealthDlg dialog(report, tree(), {});
        int rows = 0;
        for (int g = 0; g < dialog.findings()->topLevelItemCount(); ++g)
            rows += dialog.findings()->topLevelItem(g)->childCount();
        g_rows = rows;
    }
}

} // namespace

BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DialogFilled)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, [] {
        std::printf("health report dialog rows: %d\n", g_rows);
        return true;
    });
}
