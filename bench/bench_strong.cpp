// Open and save of 100,000 entries in the strong format beside the legacy format, same tree.
// The strong format's cost is two parts: the key derivation (Argon2id at the default cost,
// the same whatever the vault holds) and the rest (reading and checking the chunks, parsing;
// or serializing and sealing) with a key derived before. The rest is timed in pairs with the
// legacy open or save of the same tree just before it, and must not take longer.
#include "BenchMain.h"
#include "BenchPairs.h"
#include "GenVault.h"
#include "storage/StrongFormat.h"
#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>

namespace {

using namespace StrongFormat;

const QString kPassword = QStringLiteral("bench master password");

// The generated vault in both formats, made once before any clock runs.
class Files
{
public:
    Files() : m_root(buildGeneratedVault(100000, 100))
    {
        SilentMessageSink quiet;
        m_ok = VaultFile::save(m_root.get(), legacy(), {}, quiet) &&
               deriveKeyForSave(kPassword, KdfParams::defaults(), &m_key) == Status::Ok;
        QFile out(strong());
        m_ok = m_ok && out.open(QIODevice::WriteOnly) &&
               writeWithKey(m_root.get(), out, m_key) == Status::Ok;
    }
    bool ok() const { return m_ok; }
    const TreeNode* root() const { return m_root.get(); }
    const Key& key() const { return m_key; }
    QString legacy() const { return m_dir.filePath(QStringLiteral("legacy.trv")); }
    QString strong() const { return m_dir.filePath(QStringLiteral("strong.trv")); }
    QString scratch() const { return m_dir.filePath(QStringLiteral("save-target.trv")); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TreeNode> m_root;
    Key m_key;
    bool m_ok = false;
};

Files& files()
{
    static Files f;
    return f;
}

std::vector<double> g_kdf;
Pairs g_open, g_save;

bool openStrongRest(const QString& path, const Key& key, std::unique_ptr<TreeNode>* root)
{
    QFile in(path);
    Header header;
    if (!in.open(QIODevice::ReadOnly) || readHeader(in, &header) != Status::Ok)
        return false;
    ReadResult read = readWithKey(in, header, key);
    *root = std::move(read.root);
    return read.ok();
}

bool saveStrongRest(const TreeNode* root, const QString& path, const Key& key)
{
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && writeWithKey(root, out, key) == Status::Ok &&
           out.commit();
}

// Tearing a tree down is not part of opening it; the C library defers part of that work to
// the next large allocation, so it is finished here, outside the clocks.
void dropTree(std::unique_ptr<TreeNode>& root)
{
    root.reset();
    malloc_trim(0);
}

void keyDerivation(benchmark::State& state)
{
    Files& f = files();
    for (auto _ : state) {
        Key key;
        Status status = Status::Ok;
        const double ms = millisecondsOf(
            [&] { status = deriveKey(kPassword, KdfParams::defaults(), f.key().salt(), &key); });
        if (status != Status::Ok) {
            state.SkipWithError("the key derivation failed");
            return;
        }
        state.SetIterationTime(ms / 1000);
        g_kdf.push_back(ms);
    }
    state.counters["MiB"] = KdfParams::defaults().memoryKiB / 1024.0;
    state.counters["passes"] = KdfParams::defaults().passes;
}

void openRest(benchmark::State& state)
{
    Files& f = files();
    SilentMessageSink quiet;
    for (auto _ : state) {
        VaultFile::LoadResult legacy;
        const double legacyMs = millisecondsOf(
            [&] { legacy = VaultFile::load(f.legacy(), VaultCipher::kDefaultPassword, quiet); });
        dropTree(legacy.root);
        std::unique_ptr<TreeNode> strong;
        bool ok = false;
        const double strongMs =
            millisecondsOf([&] { ok = openStrongRest(f.strong(), f.key(), &strong); });
        dropTree(strong);
        if (!legacy.ok() || !ok) {
            state.SkipWithError("a generated vault did not open");
            return;
        }
        keepPair(state, g_open, legacyMs, strongMs);
    }
    setPairCounters(state, g_open, "legacy");
}

void saveRest(benchmark::State& state)
{
    Files& f = files();
    SilentMessageSink quiet;
    for (auto _ : state) {
        bool legacyOk = false, strongOk = false;
        const double legacyMs =
            millisecondsOf([&] { legacyOk = VaultFile::save(f.root(), f.scratch(), {}, quiet); });
        const double strongMs =
            millisecondsOf([&] { strongOk = saveStrongRest(f.root(), f.scratch(), f.key()); });
        if (!legacyOk || !strongOk) {
            state.SkipWithError("a vault could not be saved");
            return;
        }
        keepPair(state, g_save, legacyMs, strongMs);
    }
    setPairCounters(state, g_save, "legacy");
}

bool printSummary()
{
    const double kdf = median(g_kdf);
    std::printf("\nStrong format at 100,000 entries / 100 folders, medians in wall-clock ms.\n");
    std::printf("Key derivation (Argon2id, %u MiB, %u passes): %.1f ms\n",
                KdfParams::defaults().memoryKiB / 1024, KdfParams::defaults().passes, kdf);
    std::printf("%-6s %10s %12s %14s %10s\n", "", "legacy", "strong rest", "rest / legacy",
                "strong all");
    bool allMet = true;
    for (const auto& [name, pairs] : {std::pair{"open", &g_open}, std::pair{"save", &g_save}}) {
        if (pairs->ratios.empty())
            continue;
        const double ratio = pairs->medianRatio();
        const bool met = ratio <= 1.0;
        allMet = allMet && met;
        std::printf("%-6s %10.1f %12.1f %14.2f %10.1f   target rest / legacy <= 1.00: %s\n", name,
                    pairs->medianRef(), pairs->medianOp(), ratio,
                    kdf > 0 ? kdf + pairs->medianOp() : -1, met ? "met" : "MISSED");
    }
    return allMet;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("strong/key-derivation", keyDerivation)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("strong/open-rest", openRest)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("strong/save-rest", saveRest)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    return runBenchmarks(argc, argv, printSummary, [] {
        if (!files().ok())
            std::fprintf(stderr, "the generated vaults could not be written\n");
    });
}
