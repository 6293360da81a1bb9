// The health check of a generated vault of 100,000 entries in 100 folders (every password
// different, so each is judged once): without a breach list, and with a breach list of
// 1,000,000 lines made in a temporary folder before any clock runs (1,000 of the vault's
// passwords among them). The run with the list is paired with a run without it just before,
// so the ratio is the breach lookups' share. Also shown: the 100,000 lookups alone.
#include "BenchMain.h"
#include "BenchPairs.h"
#include "GenVault.h"
#include "health/BreachList.h"
#include "health/VaultAnalyzer.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr int kFolders = 100;
constexpr int kListLines = 1000000;
constexpr int kListedFromVault = 1000; // every 100th entry's password is in the list
constexpr VaultTime kNow = 1700000000;

class Fixture
{
public:
    Fixture() : m_root(buildGeneratedVault(kEntries, kFolders))
    {
        std::vector<BreachList::Digest> digests;
        digests.reserve(kListLines);
        int seen = 0;
        for (const TreeNode* n = m_root.get(); n; n = NextInPreorder(n)) {
            if (const PasswordItem* e = asPassword(n->record())) {
                m_passwords.push_back(e->password);
                if (seen++ % (kEntries / kListedFromVault) == 0)
                    digests.push_back(BreachList::digestOf(e->password));
            }
        }
        for (int i = int(digests.size()); i < kListLines; ++i)
            digests.push_back(BreachList::digestOf(QStringLiteral("leaked-%1").arg(i)));
        std::sort(digests.begin(), digests.end());
        QFile out(listPath());
        m_ok = out.open(QIODevice::WriteOnly);
        QByteArray chunk;
        for (size_t i = 0; m_ok && i < digests.size(); ++i) {
            chunk +=
                QByteArray(reinterpret_cast<const char*>(digests[i].data()), 20).toHex().toUpper();
            chunk += ':' + QByteArray::number(qulonglong(i % 9973 + 1)) + "\r\n";
            if (chunk.size() > (1 << 20) || i + 1 == digests.size()) {
                m_ok = out.write(chunk) == chunk.size();
                chunk.clear();
            }
        }
        m_listBytes = out.size();
    }
    bool ok() const { return m_ok; }
    const TreeNode* root() const { return m_root.get(); }
    QString listPath() const { return m_dir.filePath(QStringLiteral("breaches.txt")); }
    qint64 listBytes() const { return m_listBytes; }
    const std::vector<QString>& passwords() const { return m_passwords; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TreeNode> m_root;
    std::vector<QString> m_passwords;
    qint64 m_listBytes = 0;
    bool m_ok = false;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

std::vector<double> g_plain, g_lookups;
Pairs g_withList;
HealthReport g_lastReport;

void analyzePlain(benchmark::State& state)
{
    for (auto _ : state) {
        HealthReport report;
        const double ms =
            millisecondsOf([&] { report = analyzeVault(fixture().root(), kNow, {}); });
        state.SetIterationTime(ms / 1000);
        g_plain.push_back(ms);
    }
    state.counters["entries"] = kEntries;
}

void analyzeWithList(benchmark::State& state)
{
    AnalyzeOptions withList;
    withList.breachListPath = fixture().listPath();
    for (auto _ : state) {
        HealthReport plain, listed;
        const double plainMs =
            millisecondsOf([&] { plain = analyzeVault(fixture().root(), kNow, {}); });
        const double listMs =
            millisecondsOf([&] { listed = analyzeVault(fixture().root(), kNow, withList); });
        if (!listed.ok() || listed.count(HealthIssue::Breached) != kListedFromVault) {
            state.SkipWithError("the breach check did not find the listed passwords");
            return;
        }
        keepPair(state, g_withList, plainMs, listMs);
        g_lastReport = std::move(listed);
    }
    setPairCounters(state, g_withList, "no_list");
}

void lookupsAlone(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 found = 0;
        bool ok = true;
        const double ms = millisecondsOf([&] {
            QString error;
            auto list = BreachList::open(fixture().listPath(), &error);
            ok = list != nullptr;
            for (size_t i = 0; ok && i < fixture().passwords().size(); ++i) {
                const std::optional<qint64> n = list->countPassword(fixture().passwords()[i]);
                ok = n.has_value();
                found += n.value_or(0) > 0;
            }
        });
        if (!ok || found != kListedFromVault) {
            state.SkipWithError("the lookups failed");
            return;
        }
        state.SetIterationTime(ms / 1000);
        g_lookups.push_back(ms);
    }
}

bool printSummary()
{
    const double plain = median(g_plain);
    const double lookups = median(g_lookups);
    std::printf("\nHealth check of %d entries (%d distinct passwords):\n", kEntries,
                int(fixture().passwords().size()));
    std::printf("  without a breach list         %9.1f ms  (%.1f us an entry)\n", plain,
                plain * 1000 / kEntries);
    std::printf("  with a %d-line list     %9.1f ms  (x%.2f the run without, paired)\n", kListLines,
                g_withList.medianOp(), g_withList.medianRatio());
    std::printf("  the %d lookups alone       %9.1f ms  (%.1f us a lookup; list %.1f MiB)\n",
                kEntries, lookups, lookups * 1000 / kEntries,
                double(fixture().listBytes()) / (1 << 20));
    std::printf("  findings of the last run: %d expired, %d expiring, %d weak, %d breached\n",
                g_lastReport.count(HealthIssue::Expired),
                g_lastReport.count(HealthIssue::ExpiringSoon),
                g_lastReport.count(HealthIssue::Weak), g_lastReport.count(HealthIssue::Breached));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("analyze/no-list", analyzePlain)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("analyze/1M-line-list", analyzeWithList)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("breach-lookups/100k", lookupsAlone)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    return runBenchmarks(argc, argv, printSummary, [] {
        if (!fixture().ok())
            std::fprintf(stderr, "bench_health: the breach list could not be written\n");
    });
}
