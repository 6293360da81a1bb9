// Opening a vault of 100,000 entries into the real window (header check, decrypt, parse, the
// tree model filled, the root opened, the view laid out and painted, the file held) beside
// the core open of the same file (decrypt, parse, build the tree). Every window open is
// paired with a core open just before it and the ratios are taken pair by pair, so they hold
// on a busy machine. Runs offscreen unless a platform is set.
#include "BenchMain.h"
#include "BenchPairs.h"
#include "GenVault.h"
#include "app/CMainFrame.h"
#include "app/CTrovixDoc.h"
#include "app/QtPrompt.h"
#include "app/VaultSession.h"
#include "commands/Controllers.h"
#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"
#include "tree/CTrovixView.h"
#include "tree/TreeCtrl.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kEntries = 100000;
constexpr double kTargetRatio = 1.5;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// A generated vault under the built-in password, written once per shape before any clock.
QString vaultFile(int folders)
{
    const QString file = scratch().filePath(QStringLiteral("gen-%1.trv").arg(folders));
    if (!QFile::exists(file)) {
        SilentMessageSink quiet;
        const auto root = buildGeneratedVault(kEntries, folders);
        if (!VaultFile::save(root.get(), file, {}, quiet))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    }
    return file;
}

struct Window
{
    // Nothing here asks the user anything; a message box would show a failure.
    QtPrompt prompt;
    CTrovixDoc doc{QString()};
    std::unique_ptr<CMainFrame> frame;

    Window()
    {
        doc.settings().clearClipboard = false;
        frame = std::make_unique<CMainFrame>(doc, prompt);
        frame->resize(420, 560);
        frame->show();
        QApplication::processEvents();
    }
};

std::map<std::string, Pairs> g_pairs;

void openIntoTheWindow(benchmark::State& state, const std::string& name, int folders)
{
    const QString path = vaultFile(folders);
    Window w;
    TreeCtrl& tree = w.frame->view()->tree();
    VaultSession& session = w.frame->controllers().files;
    SilentMessageSink quiet;
    Pairs& pairs = g_pairs[name];
    for (auto _ : state) {
        // Outside the clocks: the previous vault goes, so neither open pays for a teardown.
        session.OnFileNew();
        QApplication::processEvents();
        // The C library defers part of freeing a tree (merging the freed blocks) to the next
        // large allocation, which would land in the next timed open; finish it here.
        malloc_trim(0);

        VaultFile::LoadResult loaded;
        const double core = millisecondsOf(
            [&] { loaded = VaultFile::load(path, VaultCipher::kDefaultPassword, quiet); });
        const bool coreOk = loaded.ok();
        loaded.root.reset();
        malloc_trim(0);

        const double window = millisecondsOf([&] {
            session.openStartupVault(path);
            QApplication::processEvents(); // layout and painting of the opened root
        });
        if (!coreOk || w.doc.vault().path() != path || tree.count() <= kEntries) {
            state.SkipWithError("the generated vault did not open");
            return;
        }
        keepPair(state, pairs, core, window);
    }
    setPairCounters(state, pairs, "core");
}

bool printSummary()
{
    std::printf("\nOpening %d entries into the window beside the core open (medians; the "
                "ratio is the median of each run's ratio):\n",
                kEntries);
    std::printf("  %-36s %9s %9s %8s\n", "shape", "core ms", "window ms", "x core");
    bool allMet = true;
    for (const auto& [name, pairs] : g_pairs) {
        const double ratio = pairs.medianRatio();
        const bool met = ratio > 0 && ratio <= kTargetRatio;
        allMet = allMet && met;
        std::printf("  %-36s %9.1f %9.1f %8.2f  (target <= %.1f)  %s\n", name.c_str(),
                    pairs.medianRef(), pairs.medianOp(), ratio, kTargetRatio,
                    met ? "met" : "MISSED");
    }
    std::printf("  The machine is shared: figures are noisy.\n");
    return allMet;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto add = [](const char* name, int folders) {
        benchmark::RegisterBenchmark(name, openIntoTheWindow, std::string(name), folders)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    };
    add("spread over 100 folders", 100);
    add("all in one folder", 1);
    add("all directly under the root", 0);
    return runBenchmarks(argc, argv, printSummary);
}
