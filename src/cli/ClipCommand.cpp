#include "CliVault.h"
#include "CliVerb.h"
#include "ClipboardTool.h"
#include "ItemPath.h"
#include "settings/TrovixSettings.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <csignal>

namespace {

constexpr int kDefaultTimeoutSeconds = 10;

volatile std::sig_atomic_t g_stopped = 0;

void onStop(int)
{
    g_stopped = 1;
}

// While it lives, stopping the command (Ctrl+C, a closed terminal, kill) only ends its wait:
// what was copied must not outlive the command that promised to clear it. It is in place
// before anything is copied, so no stop can come between the copy and the wait.
class StopSignals
{
public:
    StopSignals()
    {
        struct sigaction action = {};
        action.sa_handler = onStop;
        sigemptyset(&action.sa_mask);
        g_stopped = 0;
        for (size_t i = 0; i < std::size(kStopSignals); ++i)
            sigaction(kStopSignals[i], &action, &m_old[i]);
    }
    ~StopSignals()
    {
        for (size_t i = 0; i < std::size(kStopSignals); ++i)
            sigaction(kStopSignals[i], &m_old[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Waits the seconds given, or less when stopped. Returns whether it was stopped.
    static bool wait(int seconds)
    {
        const QDeadlineTimer deadline(qint64(seconds) * 1000);
        while (!g_stopped && !deadline.hasExpired())
            QThread::msleep(ulong(std::clamp<qint64>(deadline.remainingTime(), 1, 100)));
        return g_stopped != 0;
    }

private:
    static constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_old[std::size(kStopSignals)] = {};
};

// The fields clip copies; the password when none is named.
std::optional<QString> fieldText(const PasswordItem& entry, const QString& field)
{
    if (field == QLatin1String("password"))
        return entry.password;
    if (field == QLatin1String("login"))
        return entry.login;
    if (field == QLatin1String("url"))
        return entry.url;
    if (field == QLatin1String("custom"))
        return entry.custom;
    if (field == QLatin1String("comment"))
        return QString(entry.comment).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return std::nullopt;
}

int runClip(const QStringList& args, CliIo& io)
{
    QCommandLineParser parser;
    const QCommandLineOption timeoutOption(
        {QStringLiteral("t"), QStringLiteral("timeout")},
        QStringLiteral("Seconds until the clipboard is cleared."), QStringLiteral("S"));
    parser.addOption(timeoutOption);
    int exitCode = ExitOk;
    if (!parseVerbArgs(parser, kClipVerb, args, 2, 3, io, &exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();
    const QString field = positional.value(2, QStringLiteral("password"));
    int timeout = kDefaultTimeoutSeconds;
    if (parser.isSet(timeoutOption)) {
        bool ok = false;
        timeout = parser.value(timeoutOption).toInt(&ok);
        if (!ok || timeout < 0 || timeout > SecurityOptions::kMaxClipboardTimeoutSeconds)
            return verbUsageError(kClipVerb,
                                  QStringLiteral("--timeout: seconds from 0 (never clear) to %1")
                                      .arg(SecurityOptions::kMaxClipboardTimeoutSeconds),
                                  io);
    }
    if (!fieldText(PasswordItem(), field))
        return verbUsageError(
            kClipVerb,
            QStringLiteral("unknown field \"%1\" (password, login, url, custom, comment)")
                .arg(field),
            io);

    const std::optional<CliVault> vault = openCliVault(positional.at(0), io);
    if (!vault)
        return ExitFailed;
    const ItemPath::Found found = ItemPath::find(vault->root.get(), positional.at(1));
    if (!found.node) {
        printError(io.err, found.error);
        return ExitFailed;
    }
    const PasswordItem* entry = asPassword(found.node->record());
    const QString shown = found.node->isRoot() ? kRootLabel : ItemPath::pathOf(found.node);
    if (!entry) {
        printError(io.err, QStringLiteral("\"%1\" is a folder").arg(shown));
        return ExitFailed;
    }
    const QString text = *fieldText(*entry, field);
    if (text.isEmpty()) {
        printError(io.err, QStringLiteral("\"%1\" has no %2").arg(shown, field));
        return ExitFailed;
    }
    QString error;
    const std::unique_ptr<ClipboardTool> tool = desktopClipboardTool(&error);
    std::optional<StopSignals> stopSignals;
    if (timeout > 0)
        stopSignals.emplace();
    if (!tool || !tool->copy(text, &error)) {
        printError(io.err, error);
        return ExitFailed;
    }
    if (timeout == 0) {
        io.out << "Copied the " << field << " of \"" << shown << "\" to the clipboard." << Qt::endl;
        return ExitOk;
    }
    io.out << "Copied the " << field << " of \"" << shown
           << "\" to the clipboard; it is cleared in " << timeout << " s." << Qt::endl;
    if (StopSignals::wait(timeout))
        io.out << "Stopped early: the clipboard is cleared now." << Qt::endl;
    // Something copied since then is the user's, and stays.
    if (tool->paste() != text) {
        io.out << "The clipboard holds something else now; it is left as it is." << Qt::endl;
        return ExitOk;
    }
    if (!tool->clear(&error)) {
        printError(io.err, error);
        return ExitFailed;
    }
    io.out << "Clipboard cleared." << Qt::endl;
    return ExitOk;
}

} // namespace

const CliVerb kClipVerb = {
    "clip",
    "<vault> <path> [password|login|url|custom|comment] [--timeout S]",
    "Puts a field of the entry at path (its password unless another is named) on the\n"
    "clipboard through the desktop's tool: wl-copy under Wayland, xclip or xsel under X11.\n"
    "The text goes to the tool through a pipe, never on its command line. Then it waits,\n"
    "and clears the clipboard unless something else was copied in the meantime; stopped\n"
    "early (Ctrl+C), it clears it at once.",
    "  -t, --timeout S   seconds until the clipboard is cleared (10; 0: never)\n",
    runClip,
};
