// The command-line client end to end, as a user runs it: `trovix-cli ls -R` on a generated
// vault of 100,000 entries, as a whole process (the password on standard input, the listing to
// /dev/null), paired with a run of the floor program just before it on the same file. The floor
// (trovix-cli-floor, built beside this) reads the whole file, hashes the password and
// deciphers it in memory: the least any program opening the vault must do. The target is the
// median of the pairwise ratios, and trovix-cli's peak resident memory.
//
// Options besides Google Benchmark's: --cli=PATH measures another trovix-cli (such as the one
// `make` builds) instead of the one built beside this program.
#include "BenchMain.h"
#include "BenchPairs.h"
#include "GenVault.h"
#include "storage/VaultFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kTargetRatio = 1.5;
constexpr double kTargetPeakMiB = 74;
const QString kPassword = QStringLiteral("pw");

std::string g_cli = TROVIX_CLI_PATH;

struct Shape
{
    int entries;
    int folders;
    bool shuffled; // siblings saved out of label order, so opening must sort them
    std::string tag() const
    {
        return std::to_string(entries) + "/" + std::to_string(folders) +
               (shuffled ? " shuffled" : "");
    }
};

const std::vector<Shape> kShapes = {{100000, 100, false}, {100000, 100, true}, {100000, 1, false}};

// The vaults, written once before any clock runs, and the password line for standard input.
class Files
{
public:
    Files()
    {
        QFile line(passwordLine());
        m_ok = line.open(QIODevice::WriteOnly) && line.write(kPassword.toUtf8() + '\n') > 0;
    }

    QString vault(const Shape& shape)
    {
        const QString path = m_dir.filePath(QString::fromStdString(
            "gen-" + std::to_string(shape.entries) + "-" + std::to_string(shape.folders) +
            (shape.shuffled ? "-shuffled" : "") + ".trv"));
        if (QFile::exists(path))
            return path;
        auto root = buildGeneratedVault(shape.entries, shape.folders);
        if (shape.shuffled)
            shuffleSiblings(root.get());
        SilentMessageSink quiet;
        if (!VaultFile::save(root.get(), path, kPassword, quiet))
            return {};
        return path;
    }
    QString passwordLine() const { return m_dir.filePath(QStringLiteral("password")); }
    bool ok() const { return m_ok; }

private:
    // A fixed order unrelated to the labels: what a file written by another program may hold.
    static void shuffleSiblings(TreeNode* root)
    {
        for (TreeNode* n = root; n; n = NextInPreorder(n)) {
            if (n->hasChildren())
                stableSortChildren(n, [](const TreeNode& a, const TreeNode& b) {
                    return qHash(a.label(), 0) < qHash(b.label(), 0);
                });
        }
    }

    QTemporaryDir m_dir;
    bool m_ok = false;
};

Files& files()
{
    static Files f;
    return f;
}

struct Run
{
    bool ok = false;
    double ms = 0;
    double peakMiB = 0;
};

// Runs a program to its end with standard input from a file and the output thrown away.
Run runProcess(const std::vector<std::string>& args, const QString& input)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const QByteArray inputPath = QFile::encodeName(input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    run.ms = millisecondsOf([&] {
        run.ok = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                 wait4(pid, &status, 0, &usage) == pid;
    });
    posix_spawn_file_actions_destroy(&actions);
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMiB = double(usage.ru_maxrss) / 1024;
    return run;
}

struct Figures
{
    Pairs pairs;
    std::vector<double> peaks;
};
std::vector<Figures> g_figures(kShapes.size());

void listVault(benchmark::State& state, size_t shapeIndex)
{
    Files& f = files();
    const QString vault = f.vault(kShapes[shapeIndex]);
    if (!f.ok() || vault.isEmpty()) {
        state.SkipWithError("the generated vault could not be written");
        return;
    }
    const std::string path = QFile::encodeName(vault).toStdString();
    const std::vector<std::string> floor = {TROVIX_CLI_FLOOR_PATH, path, kPassword.toStdString()};
    const std::vector<std::string> cli = {g_cli, "ls", "-R", path};
    // Both once first, so the file and the programs are in the page cache.
    if (!runProcess(floor, f.passwordLine()).ok || !runProcess(cli, f.passwordLine()).ok) {
        state.SkipWithError("the floor or trovix-cli failed on the generated vault");
        return;
    }
    Figures& figures = g_figures[shapeIndex];
    for (auto _ : state) {
        const Run ref = runProcess(floor, f.passwordLine());
        const Run op = runProcess(cli, f.passwordLine());
        if (!ref.ok || !op.ok) {
            state.SkipWithError("the floor or trovix-cli failed on the generated vault");
            return;
        }
        keepPair(state, figures.pairs, ref.ms, op.ms);
        figures.peaks.push_back(op.peakMiB);
    }
    setPairCounters(state, figures.pairs, "floor");
    state.counters["peak_MiB"] = median(figures.peaks);
}

bool printSummary()
{
    std::printf("\ntrovix-cli ls -R as a whole process against the floor program, in pairs: "
                "medians of\nwall-clock ms, of the pairwise ratios, and of the peak resident "
                "memory.\n%s\n",
                g_cli.c_str());
    std::printf("%-24s %8s %8s %7s %9s\n", "entries/folders", "floor", "cli", "ratio", "peak MiB");
    bool allMet = true;
    for (size_t i = 0; i < kShapes.size(); ++i) {
        const Figures& f = g_figures[i];
        if (f.pairs.ratios.empty())
            continue;
        const double ratio = f.pairs.medianRatio();
        const double peak = median(f.peaks);
        const bool met = ratio <= kTargetRatio && peak <= kTargetPeakMiB;
        allMet = allMet && met;
        std::printf("%-24s %8.1f %8.1f %7.2f %9.1f   target ratio <= %.2f, peak <= %.0f MiB: %s\n",
                    kShapes[i].tag().c_str(), f.pairs.medianRef(), f.pairs.medianOp(), ratio, peak,
                    kTargetRatio, kTargetPeakMiB, met ? "met" : "MISSED");
    }
    return allMet;
}

// Takes --cli=PATH out of the arguments before Google Benchmark sees them.
void takeOwnOptions(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cli=", 6) == 0)
            g_cli = argv[i] + 6;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

int main(int argc, char** argv)
{
    takeOwnOptions(argc, argv);
    for (size_t i = 0; i < kShapes.size(); ++i)
        benchmark::RegisterBenchmark(("cli/ls-R/" + kShapes[i].tag()).c_str(), listVault, i)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    return runBenchmarks(argc, argv, printSummary);
}
