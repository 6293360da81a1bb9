// A keystroke in the real window's find bar on a vault of 100,000 entries: the text changes,
// the tree view searches, selects the match, opens its closed folder, scrolls to it and
// paints. Beside it, the core search of the same text on the same tree, nothing selected, so
// the ratio is what the window adds. Runs offscreen unless a platform is set.
#include "BenchMain.h"
#include "BenchPairs.h"
#include "GenVault.h"
#include "app/CMainFrame.h"
#include "app/CTrovixDoc.h"
#include "app/QtPrompt.h"
#include "commands/Controllers.h"
#include "search/CFinder.h"
#include "search/SearchIndex.h"
#include "storage/VaultReader.h"
#include "storage/VaultWriter.h"
#include "tree/CTrovixView.h"
#include "tree/TreeCtrl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kEntries = 100000;
constexpr double kTargetMs = 10;
const QString kText = QStringLiteral("example.net");
const char kOpensHugeFolder[] = "closed folder of 100,000";

struct Window
{
    QtPrompt prompt;
    CTrovixDoc doc{QString()};
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<SearchIndex> coreIndex;
    TreeNode* last = nullptr;

    explicit Window(int folders)
    {
        doc.settings().clearClipboard = false;
        frame = std::make_unique<CMainFrame>(doc, prompt);
        frame->resize(420, 560);
        frame->show();
        frame->activateWindow();
        TreeCtrl& tree = frame->view()->tree();
        // Through the vault format, so the nodes lie in memory as an opened vault's do.
        const auto generated = buildGeneratedVault(kEntries, folders);
        tree.resetTree(parseVault(serializeVault(generated.get())).root);
        tree.expand(tree.root());
        for (TreeNode* n = tree.root(); n; n = NextInPreorder(n))
            last = n;
        coreIndex = std::make_unique<SearchIndex>(tree);
        frame->controllers().search.OnFind();
        QApplication::processEvents();
    }
    void placeMatchAtEnd(bool atEnd)
    {
        last->record()->comment = atEnd ? QStringLiteral("Moved to EXAMPLE.NET.") : QString();
        frame->view()->tree().recordChanged(last);
    }
};

std::map<int, std::unique_ptr<Window>> g_windows;

Window& window(int folders)
{
    auto& w = g_windows[folders];
    if (!w)
        w = std::make_unique<Window>(folders);
    return *w;
}

std::map<std::string, Pairs> g_pairs;

void keystroke(benchmark::State& state, const std::string& name, int folders, bool matchAtEnd)
{
    Window& w = window(folders);
    w.placeMatchAtEnd(matchAtEnd);
    CTrovixView* view = w.frame->view();
    TreeCtrl& tree = view->tree();
    QLineEdit* box = w.frame->finder()->m_editFind;
    // The first search after a change builds the index; that is not this keystroke.
    box->setText(QStringLiteral("\u2603"));
    w.coreIndex->build();
    const SearchFields all;
    Pairs& pairs = g_pairs[name];
    for (auto _ : state) {
        // Back to the start: an empty box, the root selected, every folder closed again.
        box->clear();
        view->collapseAll();
        view->expand(tree.indexOf(tree.root()));
        tree.selectItem(tree.root());
        QApplication::processEvents();

        const TreeNode* found = nullptr;
        const double core =
            millisecondsOf([&] { found = w.coreIndex->findFrom(tree.root(), kText, all); });
        const double key = millisecondsOf([&] {
            box->insert(kText);
            QApplication::processEvents(); // the selection, the opened folder and the painting
        });
        const TreeNode* expected = matchAtEnd ? w.last : nullptr;
        if (found != expected || tree.caret() != (expected ? expected : tree.root()) ||
            !box->hasFocus()) {
            state.SkipWithError("the keystroke did not end as it should");
            return;
        }
        keepPair(state, pairs, core, key);
    }
    setPairCounters(state, pairs, "core");
}

bool printSummary()
{
    std::printf("\nOne keystroke in the window's find bar, text \"%s\", %d entries. Medians; "
                "\"x core\" is the median of each keystroke's ratio to the core search just "
                "before it.\n",
                qPrintable(kText), kEntries);
    std::printf("%-50s %8s %8s %8s\n", "case", "core ms", "key ms", "x core");
    bool allMet = true;
    for (const auto& [name, pairs] : g_pairs) {
        const double ms = pairs.medianOp();
        std::printf("%-50s %8.2f %8.2f %8.1f", name.c_str(), pairs.medianRef(), ms,
                    pairs.medianRatio());
        // Opening a folder of 100,000 makes the view lay out every row, whether a search or a
        // click opens it, and only the first time: shown, not held to a keystroke's target.
        if (name.find(kOpensHugeFolder) != std::string::npos) {
            std::printf("   (opens the folder, once)\n");
            continue;
        }
        const bool met = printTargetMs(ms, kTargetMs);
        allMet = allMet && met;
        std::printf("\n");
    }
    return allMet;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto add = [](const std::string& name, int folders, bool atEnd) {
        benchmark::RegisterBenchmark(name.c_str(), keystroke, name, folders, atEnd)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    };
    add("no match, 100 folders", 100, false);
    add("match at the end, in a closed folder of 1,000", 100, true);
    add(std::string("match at the end, in a ") + kOpensHugeFolder, 1, true);
    return runBenchmarks(argc, argv, printSummary, {}, [] { g_windows.clear(); });
}
