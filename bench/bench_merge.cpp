// Three-way merge of a vault of 100,000 entries in 100 folders with two copies of it that each
// carry a few hundred edits (changed entries, added and deleted ones, some changed on both
// sides), and the same two copies merged without their base. The floor is the least any merge
// must do: build a new tree as large as the result, here by copying one side. Each timed merge
// is paired with a floor run just before it and the ratios are taken pair by pair.
#include "BenchMain.h"
#include "BenchPairs.h"
#include "GenVault.h"
#include "merge/TreeCopy.h"
#include "merge/VaultMerge.h"
#include "storage/VaultReader.h"
#include "storage/VaultWriter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 100000;
constexpr int kFolders = 100;

std::vector<TreeNode*> entriesOf(TreeNode* root)
{
    std::vector<TreeNode*> entries;
    for (TreeNode* n = root; n; n = NextInPreorder(n)) {
        if (!n->isFolder())
            entries.push_back(n);
    }
    return entries;
}

void removeNode(TreeNode* node)
{
    TreeNode* parent = node->parent();
    const int row = node->row();
    auto& kids = childrenOf(parent);
    kids.erase(kids.begin() + row);
    renumberChildren(parent, row);
}

// A few hundred edits: `changed` entries get a new password, `added` new entries, `deleted`
// entries go; entries are picked with a stride from `offset`, so two sides edit different
// ones. Every `conflictStride`-th entry changes on this side too (the other side changes it
// as well).
void edit(TreeNode* root, const QString& side, int offset, int conflictStride)
{
    constexpr int kChanged = 250, kAdded = 25, kDeleted = 25;
    const std::vector<TreeNode*> entries = entriesOf(root);
    const int stride = int(entries.size()) / kChanged;
    for (int i = 0; i < kChanged; ++i) {
        auto* pw = asPassword(entries[size_t(i * stride + offset)]->record());
        pw->password = side + QStringLiteral(" password ") + QString::number(i);
        pw->modified += 1;
    }
    for (size_t i = 0; i < entries.size(); i += size_t(conflictStride))
        asPassword(entries[i]->record())->password = side + QStringLiteral(" conflicting");
    for (int i = 0; i < kDeleted; ++i)
        removeNode(entries[size_t(i * stride + offset + 7)]);
    for (int i = 0; i < kAdded; ++i) {
        auto entry = std::make_unique<PasswordItem>(
            QStringLiteral("Added by %1 %2").arg(side).arg(i), 1700000000);
        root->child(i % root->childCount())->appendChild(std::move(entry));
    }
    layoutLikeLoaded(root);
}

struct Vaults
{
    std::unique_ptr<TreeNode> base, ours, theirs;

    Vaults()
    {
        // Through the vault format, so the nodes lie in memory as an opened vault's do.
        const auto generated = buildGeneratedVault(kEntries, kFolders);
        const QByteArray plain = serializeVault(generated.get());
        base = parseVault(plain).root;
        ours = parseVault(plain).root;
        theirs = parseVault(plain).root;
        edit(ours.get(), QStringLiteral("ours"), 0, 4000);
        edit(theirs.get(), QStringLiteral("theirs"), 200, 4000);
    }
};

Vaults& vaults()
{
    static Vaults v;
    return v;
}

std::map<std::string, Pairs> g_pairs;
std::map<std::string, std::string> g_shape;

void merge(benchmark::State& state, const std::string& name, bool withBase)
{
    const Vaults& v = vaults();
    Pairs& pairs = g_pairs[name];
    for (auto _ : state) {
        std::unique_ptr<TreeNode> floorCopy;
        MergeResult result;
        const double floor = millisecondsOf([&] { floorCopy = copyTree(v.ours.get()); });
        const double took = millisecondsOf([&] {
            result = mergeVaults(withBase ? v.base.get() : nullptr, v.ours.get(), v.theirs.get());
        });
        if (!result.root || result.count < kEntries) {
            state.SkipWithError("the merge lost the vault");
            return;
        }
        const MergeSummary& s = result.summary;
        using C = MergeSummary::Change;
        g_shape[name] = std::to_string(result.count) + " nodes; " +
                        std::to_string(s.count(C::TakenFromTheirs)) + " taken, " +
                        std::to_string(s.count(C::Deleted)) + " deleted, " +
                        std::to_string(s.count(C::ConflictCopy)) + " conflict copies, " +
                        std::to_string(s.count(C::KeptDespiteDeletion)) + " kept";
        // Tearing the trees down is not part of the merge; finish the C library's deferred
        // work on the freed blocks here, not in the next timed run.
        floorCopy.reset();
        result.root.reset();
        malloc_trim(0);
        keepPair(state, pairs, floor, took);
    }
    setPairCounters(state, pairs, "floor");
}

bool printSummary()
{
    std::printf("\nMerge of %d entries in %d folders, a few hundred edits on each side.\n"
                "Medians over all timed runs; \"x floor\" is the median of each run's ratio to "
                "the floor run (copying one side) just before it.\n",
                kEntries, kFolders);
    std::printf("%-12s %9s %9s %9s   %s\n", "case", "floor ms", "merge ms", "x floor", "result");
    for (const auto& [name, pairs] : g_pairs) {
        std::printf("%-12s %9.1f %9.1f %9.2f   %s\n", name.c_str(), pairs.medianRef(),
                    pairs.medianOp(), pairs.medianRatio(), g_shape[name].c_str());
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const auto add = [](const char* name, bool withBase) {
        benchmark::RegisterBenchmark(name, merge, std::string(name), withBase)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    };
    add("three-way", true);
    add("two-way", false);
    // The vaults are built before any clock runs.
    return runBenchmarks(argc, argv, printSummary, [] { vaults(); });
}
