// `trovix-cli analyze` as a whole verb on a generated vault of 100,000 entries in 100 folders:
// opening the file (the master password from a scripted source), the health check and the
// report, text and JSON, in the process as the command runs them. Each run is paired with the
// open alone just before it, so the ratio shows what the check and the report add to opening.
#include "BenchMain.h"
#include "BenchPairs.h"
#include "CliApp.h"
#include "CliVault.h"
#include "GenVault.h"
#include "storage/VaultFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr int kFolders = 100;
const QString kPassword = QStringLiteral("pw");

class FixedPassword : public PasswordSource
{
public:
    PasswordRead readPassword(const QString&, QString* password) override
    {
        *password = kPassword;
        return PasswordRead::Given;
    }
};

class Files
{
public:
    Files()
    {
        auto root = buildGeneratedVault(kEntries, kFolders);
        SilentMessageSink quiet;
        m_ok = VaultFile::save(root.get(), path(), kPassword, quiet);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("gen-100000.trv")); }
    bool ok() const { return m_ok; }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

Files& files()
{
    static Files f;
    return f;
}

Pairs g_text, g_json;
qsizetype g_reportChars = 0;

double openAlone()
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    FixedPassword passwords;
    CliIo io{outStream, errStream, passwords};
    return millisecondsOf([&] { openCliVault(files().path(), io); });
}

void analyzeVerb(benchmark::State& state, bool json, Pairs& pairs)
{
    for (auto _ : state) {
        const double openMs = openAlone();
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        FixedPassword passwords;
        CliIo io{outStream, errStream, passwords};
        QStringList args{QStringLiteral("analyze"), files().path()};
        if (json)
            args.append(QStringLiteral("--json"));
        int status = -1;
        const double ms = millisecondsOf([&] { status = runTrovixCli(args, io); });
        if (status != 0) {
            state.SkipWithError("analyze failed");
            return;
        }
        g_reportChars = out.size();
        keepPair(state, pairs, openMs, ms);
    }
    setPairCounters(state, pairs, "open");
}

bool printSummary()
{
    std::printf("\ntrovix-cli analyze on %d entries in %d folders (in the process):\n", kEntries,
                kFolders);
    std::printf("  open alone                  %9.1f ms\n", g_text.medianRef());
    std::printf("  analyze, text report        %9.1f ms  (x%.2f the open, paired)\n",
                g_text.medianOp(), g_text.medianRatio());
    std::printf("  analyze --json              %9.1f ms  (x%.2f the open, paired; %lld chars)\n",
                g_json.medianOp(), g_json.medianRatio(), static_cast<long long>(g_reportChars));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("cli-analyze/text",
                                 [](benchmark::State& s) { analyzeVerb(s, false, g_text); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("cli-analyze/json",
                                 [](benchmark::State& s) { analyzeVerb(s, true, g_json); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    return runBenchmarks(argc, argv, printSummary, [] {
        if (!files().ok())
            std::fprintf(stderr, "bench_cli_analyze: the vault could not be written\n");
    });
}
