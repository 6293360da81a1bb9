// One keystroke in the find bar over a generated vault of 100,000 entries in 100 folders,
// every field searched: once finding nothing, once finding the very last item. The floor is
// the least any search must do: read every searched character once, here from a flat copy
// of the same strings with one vectorised scan. Each timed search is paired with a floor run
// just before it and the ratios are taken pair by pair, as the machine's load swings.
// Also shown: the first keystroke after a change (the index is built again), and the plain
// walk over the tree without the index, which is what the index saves.
#include "BenchMain.h"
#include "BenchPairs.h"
#include "GenVault.h"
#include "search/SearchIndex.h"
#include "storage/VaultReader.h"
#include "storage/VaultWriter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kEntries = 100000;
constexpr int kFolders = 100;
constexpr double kTargetMs = 10;

// Shares "example." with every login and URL of the generated vault, so the search has to
// look closely at a great many places before it may say no.
const QString kText = QStringLiteral("example.net");
// In no field of the generated vault: the floor's scan for it reads everything.
constexpr char16_t kAbsent = u'\u2603';

struct Vault
{
    TreeCtrl tree;
    SearchIndex index{tree};
    TreeNode* last = nullptr; // the last item in tree order
    QString lastComment;
    QString flat; // every searched string, one after the other

    Vault()
    {
        // Through the vault format, so the nodes lie in memory as an opened vault's do.
        const auto generated = buildGeneratedVault(kEntries, kFolders);
        tree.resetTree(parseVault(serializeVault(generated.get())).root);
        for (TreeNode* n = tree.root(); n; n = NextInPreorder(n)) {
            last = n;
            flat += n->label();
            if (const PasswordItem* pw = asPassword(n->record()))
                flat += pw->login + pw->url + pw->custom + pw->comment;
        }
        lastComment = last->record()->comment;
    }
    // The text in the last item's comment, the last field of the walk, or nowhere.
    void placeMatchAtEnd(bool atEnd)
    {
        last->record()->comment =
            atEnd ? QStringLiteral("Moved to EXAMPLE.NET last year.") : lastComment;
        tree.recordChanged(last);
    }
    bool floorScan() const { return QStringView(flat).indexOf(QChar(kAbsent)) >= 0; }
};

Vault& vault()
{
    static Vault v;
    return v;
}

std::map<std::string, Pairs> g_pairs;

enum class Search {
    Indexed,     // a keystroke while the index is up to date
    AfterChange, // the first keystroke after the tree changed: the index is built first
    WalkTheTree, // the plain walk, no index
};

void keystroke(benchmark::State& state, const std::string& name, bool matchAtEnd, Search how)
{
    Vault& v = vault();
    v.placeMatchAtEnd(matchAtEnd);
    const SearchFields all;
    Pairs& pairs = g_pairs[name];
    for (auto _ : state) {
        v.tree.selectItem(v.tree.root());
        if (how == Search::AfterChange)
            v.tree.recordChanged(v.tree.root());
        else
            v.index.build();
        bool floorFound = true;
        const double floor = millisecondsOf([&] { floorFound = v.floorScan(); });
        const double took = millisecondsOf([&] {
            if (how == Search::WalkTheTree)
                FindItem(v.tree, kText, true, all);
            else
                FindItem(v.tree, v.index, kText, true, all);
        });
        const TreeNode* expected = matchAtEnd ? v.last : v.tree.root();
        if (floorFound || v.tree.caret() != expected) {
            state.SkipWithError("the search found the wrong thing");
            return;
        }
        keepPair(state, pairs, floor, took);
    }
    setPairCounters(state, pairs, "floor");
}

bool printSummary()
{
    std::printf("\nOne keystroke, text \"%s\", %d entries in %d folders, every field searched.\n"
                "Medians over all timed runs; \"x floor\" is the median of each run's ratio to "
                "the floor run just before it.\n",
                qPrintable(kText), kEntries, kFolders);
    std::printf("%-36s %9s %9s %9s\n", "case", "floor ms", "search ms", "x floor");
    bool allMet = true;
    for (const auto& [name, pairs] : g_pairs) {
        const double ms = pairs.medianOp();
        std::printf("%-36s %9.2f %9.2f %9.2f", name.c_str(), pairs.medianRef(), ms,
                    pairs.medianRatio());
        if (name.rfind("keystroke/", 0) == 0 && ms > 0) {
            const bool met = printTargetMs(ms, kTargetMs);
            allMet = allMet && met;
        }
        std::printf("\n");
    }
    return allMet;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto add = [](const char* name, bool atEnd, Search how) {
        benchmark::RegisterBenchmark(name, keystroke, std::string(name), atEnd, how)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    };
    add("keystroke/no match", false, Search::Indexed);
    add("keystroke/match at the end", true, Search::Indexed);
    add("after a change/no match", false, Search::AfterChange);
    add("no index, tree walk/no match", false, Search::WalkTheTree);
    // The vault is built before any clock runs.
    return runBenchmarks(argc, argv, printSummary, [] { vault(); });
}
