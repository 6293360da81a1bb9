// Open and save of generated vaults beside the floor, the least any open must do: read the
// whole file and run the cipher over it in memory, nothing parsed. All three are measured in
// the same run on the same file, so the ratios hold even on a busy machine where the
// absolute figures do not.
#include "GenVault.h"
#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"
#include "storage/VaultHeader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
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

class Vaults
{
public:
    // Generated once per shape, before the clock runs.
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

void floorRead(benchmark::State& state, const Shape& shape)
{
    const QString path = vaults().path(shape);
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the vault");
            return;
        }
        QByteArray data = file.readAll();
        auto* cipherText = reinterpret_cast<std::uint8_t*>(data.data()) + VaultHeader::kSize;
        VaultCipher::Stream::forPassword(VaultCipher::kDefaultPassword)
            .apply(cipherText, size_t(data.size() - VaultHeader::kSize));
        benchmark::DoNotOptimize(data.data());
        bytes += data.size();
    }
    state.SetBytesProcessed(bytes);
}

void openVault(benchmark::State& state, const Shape& shape)
{
    const QString path = vaults().path(shape);
    SilentMessageSink quiet;
    for (auto _ : state) {
        VaultFile::LoadResult result = VaultFile::load(path, VaultCipher::kDefaultPassword, quiet);
        if (!result.ok()) {
            state.SkipWithError("the generated vault did not open");
            return;
        }
        // Tearing the old tree down is not part of opening one.
        state.PauseTiming();
        result.root.reset();
        state.ResumeTiming();
    }
}

void saveVault(benchmark::State& state, const Shape& shape)
{
    SilentMessageSink quiet;
    VaultFile::LoadResult loaded =
        VaultFile::load(vaults().path(shape), VaultCipher::kDefaultPassword, quiet);
    if (!loaded.ok()) {
        state.SkipWithError("the generated vault did not open");
        return;
    }
    const QString target = vaults().scratch();
    for (auto _ : state) {
        if (!VaultFile::save(loaded.root.get(), target, {}, quiet)) {
            state.SkipWithError("save failed");
            return;
        }
    }
}

// Keeps every single run's time per iteration so the summary can take medians.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }

    // Median milliseconds of a benchmark, or a negative number when it did not run.
    double median(const std::string& name) const
    {
        auto it = m_times.find(name);
        if (it == m_times.end() || it->second.empty())
            return -1;
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        const size_t n = t.size();
        return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};

// Prints the figures with their ratios and judges the targets at 100,000 entries; false when
// a target was missed.
bool printSummary(const SummaryReporter& r)
{
    std::printf("\n%-16s %10s %10s %7s %10s %7s\n", "entries/folders", "floor ms", "open ms",
                "x floor", "save ms", "x floor");
    for (const Shape& s : kShapes) {
        const double f = r.median("floor/" + s.tag());
        const double o = r.median("open/" + s.tag());
        const double w = r.median("save/" + s.tag());
        if (f <= 0)
            continue;
        std::printf("%-16s %10.1f %10.1f %7.2f %10.1f %7.2f\n", s.tag().c_str(), f, o,
                    o > 0 ? o / f : 0.0, w, w > 0 ? w / f : 0.0);
    }

    bool allMet = true;
    auto judge = [&](const char* what, double value, double limit) {
        if (value <= 0)
            return;
        const bool met = value <= limit;
        allMet = allMet && met;
        std::printf("  %-44s %5.2f (target <= %.2f) %s\n", what, value, limit,
                    met ? "met" : "MISSED");
    };
    const Shape spread{100000, 100};
    const Shape single{100000, 1};
    std::printf("\nTargets at 100,000 entries (medians; the machine is shared, so figures are "
                "noisy):\n");
    for (const Shape& s : {spread, single}) {
        const double f = r.median("floor/" + s.tag());
        if (f <= 0)
            continue;
        const std::string tag = " (" + s.tag() + ")";
        judge(("open / floor" + tag).c_str(), r.median("open/" + s.tag()) / f, 2.5);
        judge(("save / floor" + tag).c_str(), r.median("save/" + s.tag()) / f, 3.0);
    }
    for (const char* op : {"open", "save"}) {
        const double a = r.median(std::string(op) + "/" + spread.tag());
        const double b = r.median(std::string(op) + "/" + single.tag());
        if (a > 0 && b > 0)
            judge((std::string(op) + " one folder / spread").c_str(), b / a, 1.2);
    }
    return allMet;
}

} // namespace

int main(int argc, char** argv)
{
    for (const Shape& shape : kShapes) {
        for (auto [name, fn] : {std::pair{"floor/", &floorRead}, std::pair{"open/", &openVault},
                                std::pair{"save/", &saveVault}}) {
            benchmark::RegisterBenchmark((name + shape.tag()).c_str(), fn, shape)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return printSummary(reporter) ? 0 : 1;
}
