// Open and save of generated vaults beside the floor, the least any open must do: read the
// whole file and run the cipher over it in memory, nothing parsed. Every timed open or save
// is paired with a floor run on the same file just before it, and the ratios are taken pair
// by pair: they still move on a busy machine, but far less than the absolute figures do.
#include "BenchMain.h"
#include "BenchPairs.h"
#include "GenVault.h"
#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"
#include "storage/VaultHeader.h"
#include "vault/VaultOpen.h"
#include "vault/VaultSave.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Shape
{
    int entries;
    int folders;
    std::string tag() const { return std::to_string(entries) + "/" + std::to_string(folders); }
};

// Spread over 100 folders, and all in one folder, at both sizes.
const std::vector<Shape> kShapes = {{10000, 100}, {10000, 1}, {100000, 100}, {100000, 1}};
const Shape kSpread{100000, 100};
const Shape kSingle{100000, 1};

class Vaults
{
public:
    // Generated once per shape, before any clock runs.
    QString path(const Shape& shape)
    {
        const QString file =
            m_dir.filePath(QStringLiteral("gen-%1-%2.trv").arg(shape.entries).arg(shape.folders));
        if (!QFile::exists(file)) {
            SilentMessageSink quiet;
            const auto root = buildGeneratedVault(shape.entries, shape.folders);
            if (!VaultFile::save(root.get(), file, {}, quiet))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        }
        return file;
    }
    QString scratch() const { return m_dir.filePath(QStringLiteral("save-target.trv")); }

private:
    QTemporaryDir m_dir;
};

Vaults& vaults()
{
    static Vaults v;
    return v;
}

// One stretch of work on two clocks: the wall clock, and the CPU time the process spent (an
// open deciphers on a second thread while the first parses, so one thread's time says little).
struct Cost
{
    double wall = 0; // milliseconds
    double cpu = 0;  // milliseconds
};

// One floor run and the open or save timed right after it on the same file.
struct Pair
{
    Cost floor;
    Cost op;
};
std::map<std::string, std::vector<Pair>> g_pairs;

double processCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <typename F> Cost costOf(F&& work)
{
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = processCpuMilliseconds();
    work();
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
        processCpuMilliseconds() - cpu};
}

bool readAndDecipher(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (data.size() < VaultHeader::kSize)
        return false;
    auto* cipherText = reinterpret_cast<std::uint8_t*>(data.data()) + VaultHeader::kSize;
    VaultCipher::Stream::forPassword(VaultCipher::kDefaultPassword)
        .apply(cipherText, size_t(data.size() - VaultHeader::kSize));
    benchmark::DoNotOptimize(data.data());
    return true;
}

// Runs the floor and then `op` once per iteration, and `after` outside the clocks; the
// benchmark's own time is op's wall-clock time.
template <typename Op, typename After>
void runPaired(benchmark::State& state, const std::string& name, const QString& path, Op&& op,
               After&& after)
{
    std::vector<Pair>& pairs = g_pairs[name];
    Pairs walls;
    for (auto _ : state) {
        bool ok = true;
        const Cost floor = costOf([&] { ok = readAndDecipher(path); });
        const Cost took = ok ? costOf([&] { ok = op(); }) : Cost{};
        if (!ok) {
            state.SkipWithError("the generated vault could not be read, opened or saved");
            return;
        }
        after();
        keepPair(state, walls, floor.wall, took.wall);
        pairs.push_back({floor, took});
    }
    setPairCounters(state, walls, "floor");
}

void openFile(benchmark::State& state, const Shape& shape)
{
    const QString path = vaults().path(shape);
    SilentMessageSink quiet;
    VaultFile::LoadResult result;
    runPaired(
        state, "open/" + shape.tag(), path,
        [&] {
            result = VaultFile::load(path, VaultCipher::kDefaultPassword, quiet);
            return result.ok();
        },
        // Tearing the tree down again is not part of opening it. The C library defers part of
        // that work (merging the freed blocks) to the next large allocation, which would land
        // in the next timed open; finish it here.
        [&] {
            result.root.reset();
            malloc_trim(0);
        });
}

void saveFile(benchmark::State& state, const Shape& shape)
{
    const QString path = vaults().path(shape);
    SilentMessageSink quiet;
    const VaultFile::LoadResult loaded =
        VaultFile::load(path, VaultCipher::kDefaultPassword, quiet);
    if (!loaded.ok()) {
        state.SkipWithError("the generated vault did not open");
        return;
    }
    const QString target = vaults().scratch();
    runPaired(
        state, "save/" + shape.tag(), path,
        [&] { return VaultFile::save(loaded.root.get(), target, {}, quiet); }, [] {});
}

// The one open and save path of the window and the command line, which also take the
// file's identity (size, time, digest) for the change check of the next save.
void openVaultWithIdentity(benchmark::State& state, const Shape& shape)
{
    const QString path = vaults().path(shape);
    SilentMessageSink quiet;
    OpenResult result;
    runPaired(
        state, "open+id/" + shape.tag(), path,
        [&] {
            result = ::openVault(path, {}, quiet);
            return result.ok() && !result.identity.isNull();
        },
        [&] {
            result.root.reset();
            malloc_trim(0);
        });
}

void saveVaultWithIdentity(benchmark::State& state, const Shape& shape)
{
    const QString path = vaults().path(shape);
    SilentMessageSink quiet;
    const VaultFile::LoadResult loaded =
        VaultFile::load(path, VaultCipher::kDefaultPassword, quiet);
    if (!loaded.ok()) {
        state.SkipWithError("the generated vault did not open");
        return;
    }
    const QString target = vaults().scratch();
    runPaired(
        state, "save+id/" + shape.tag(), path,
        [&] {
            FileIdentity written;
            return saveVaultTree(loaded.root.get(), target, SaveSpec{}, quiet, &written) &&
                   !written.isNull();
        },
        [] {});
}

struct Figures
{
    double floor = -1; // wall-clock milliseconds
    double op = -1;
    double wallRatio = -1; // medians of the pairwise ratios
    double cpuRatio = -1;
};

Figures figures(const std::string& name)
{
    auto it = g_pairs.find(name);
    if (it == g_pairs.end() || it->second.empty())
        return {};
    std::vector<double> floors, ops, wallRatios, cpuRatios;
    for (const Pair& p : it->second) {
        floors.push_back(p.floor.wall);
        ops.push_back(p.op.wall);
        wallRatios.push_back(p.op.wall / p.floor.wall);
        cpuRatios.push_back(p.op.cpu / p.floor.cpu);
    }
    return {median(floors), median(ops), median(wallRatios), median(cpuRatios)};
}

// Prints the figures with their ratios and judges the targets at 100,000 entries on the wall
// clock, which is what a user waits for; false when a target was missed. The CPU-time ratios
// are shown beside them: a save also waits for the disk, which only the wall clock sees.
bool printSummary()
{
    std::printf("\nMedians over all timed runs. Ratios are medians of each run against the floor "
                "run just before it,\non the wall clock and on the process's CPU time.\n");
    std::printf("%-16s %8s | %8s %6s %6s | %8s %6s %6s\n", "", "floor", "open", "x wall", "x cpu",
                "save", "x wall", "x cpu");
    std::printf("%-16s %8s | %8s %6s %6s | %8s %6s %6s\n", "entries/folders", "ms", "ms", "", "",
                "ms", "", "");
    for (const Shape& s : kShapes) {
        const Figures o = figures("open/" + s.tag());
        const Figures w = figures("save/" + s.tag());
        if (o.floor < 0 || w.floor < 0)
            continue;
        std::printf("%-16s %8.1f | %8.1f %6.2f %6.2f | %8.1f %6.2f %6.2f\n", s.tag().c_str(),
                    median({o.floor, w.floor}), o.op, o.wallRatio, o.cpuRatio, w.op, w.wallRatio,
                    w.cpuRatio);
    }

    for (const Shape& s : kShapes) {
        const Figures o = figures("open+id/" + s.tag());
        const Figures w = figures("save+id/" + s.tag());
        if (o.floor < 0 || w.floor < 0)
            continue;
        std::printf("%-16s %8.1f | %8.1f %6.2f %6.2f | %8.1f %6.2f %6.2f   (with identity)\n",
                    s.tag().c_str(), median({o.floor, w.floor}), o.op, o.wallRatio, o.cpuRatio,
                    w.op, w.wallRatio, w.cpuRatio);
    }

    bool allMet = true;
    auto judge = [&](const std::string& what, double value, double limit) {
        if (value <= 0)
            return;
        const bool met = value <= limit;
        allMet = allMet && met;
        std::printf("  %-46s %5.2f  (target <= %.2f)  %s\n", what.c_str(), value, limit,
                    met ? "met" : "MISSED");
    };
    std::printf("\nTargets at 100,000 entries (the machine is shared: figures are noisy):\n");
    for (const Shape& s : {kSpread, kSingle}) {
        judge("open / floor, " + s.tag(), figures("open/" + s.tag()).wallRatio, 2.5);
        judge("save / floor, " + s.tag(), figures("save/" + s.tag()).wallRatio, 3.0);
    }
    // Both files are the same size to a few kilobytes, so the ratio of the two ratios compares
    // the shapes without the load swings between their runs.
    for (const std::string op : {"open", "save"}) {
        const double spread = figures(op + "/" + kSpread.tag()).wallRatio;
        const double single = figures(op + "/" + kSingle.tag()).wallRatio;
        if (spread > 0 && single > 0)
            judge(op + ", one folder / spread", single / spread, 1.2);
    }
    return allMet;
}

} // namespace

int main(int argc, char** argv)
{
    for (const Shape& shape : kShapes) {
        benchmark::RegisterBenchmark(("open/" + shape.tag()).c_str(), openFile, shape)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("save/" + shape.tag()).c_str(), saveFile, shape)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    for (const Shape& shape : {kSpread}) {
        benchmark::RegisterBenchmark(("open+id/" + shape.tag()).c_str(), openVaultWithIdentity,
                                     shape)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("save+id/" + shape.tag()).c_str(), saveVaultWithIdentity,
                                     shape)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    return runBenchmarks(argc, argv, printSummary);
}
