/*
 * Reaches the desktop clipboard by running an external command-line tool once for each operation.
 * desktopClipboardTool picks the tool from the session and PATH and puts its programs and
 * arguments in a ToolCommands. ProcessClipboardTool runs those commands. Copy and clear go through
 * run, which writes the tool's standard input and waits for it to exit. Paste reads the paste
 * program's standard output up to a size cap, and each call starts a fresh QProcess.
 */
#include "ClipboardTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// A clipboard tool that does not answer within this long is taken to have failed.
constexpr int kToolTimeoutMs = 5000;
// What a paste reads at most: the clipboard may hold anything another program put there.
constexpr qint64 kMaxPasteBytes = 16 * 1024 * 1024;

// The program and arguments for each operation. Clearing reuses copyProgram, either with clearArgs
// or by copying the empty text.
struct ToolCommands
{
    QString copyProgram;
    QStringList copyArgs;
    QString pasteProgram;
    QStringList pasteArgs;
    QStringList clearArgs; // run with copyProgram; empty: copy the empty text instead
};

class ProcessClipboardTool : public ClipboardTool
{
public:
    explicit ProcessClipboardTool(ToolCommands commands) : m_commands(std::move(commands)) {}

    bool copy(const QString& text, QString* error) override
    {
        return run(m_commands.copyProgram, m_commands.copyArgs, text.toUtf8(), error);
    }

    std::optional<QString> paste() override
    {
        QProcess process;
        // Standard input is the null device, so the tool never waits on this program for input.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(m_commands.pasteProgram, m_commands.pasteArgs);
        if (!process.waitForStarted(kToolTimeoutMs))
            return std::nullopt;
        QByteArray output;
        bool tooMuch = false;
        for (;;) {
            // Asks for at most one byte beyond the cap, so going over it is seen. With 16777216
            // bytes already read the request is for 1 byte, and getting it makes 16777217, which
            // is over the cap.
            output += process.read(kMaxPasteBytes + 1 - output.size());
            if (output.size() > kMaxPasteBytes) {
                tooMuch = true;
                break;
            }
            // Once the tool has exited, whatever it left buffered is still drained round by round.
            // The loop ends only when nothing remains.
            if (process.state() == QProcess::NotRunning) {
                if (process.bytesAvailable() == 0)
                    break;
                continue;
            }
            // False on a timeout, and also when the tool ends: the next round tells which.
            if (!process.waitForReadyRead(kToolTimeoutMs) &&
                process.state() != QProcess::NotRunning)
                break;
        }
        // If the output went over the cap, or the tool is still running after a timeout, the tool
        // is killed and reaped. Nothing is returned rather than part of the clipboard.
        if (tooMuch || process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kToolTimeoutMs);
            return std::nullopt;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(output);
    }

    bool clear(QString* error) override
    {
        // Empty clearArgs, as for xclip, means clearing is done by copying the empty text.
        if (m_commands.clearArgs.isEmpty())
            return copy(QString(), error);
        return run(m_commands.copyProgram, m_commands.clearArgs, {}, error);
    }

private:
    // Runs program with input on its standard input. Its output is not read: a tool that stays
    // behind to serve the clipboard keeps it open.
    static bool run(const QString& program, const QStringList& args, const QByteArray& input,
                    QString* error)
    {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, args);
        if (!process.waitForStarted(kToolTimeoutMs)) {
            *error = QStringLiteral("%1 could not be started").arg(program);
            return false;
        }
        // The write channel is closed after the input, so the tool sees end of input. A tool that
        // reads to the end would otherwise wait until the timeout.
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(kToolTimeoutMs)) {
            // The process is killed and then waited for, so it is reaped before the QProcess goes
            // out of scope.
            process.kill();
            process.waitForFinished(kToolTimeoutMs);
            *error = QStringLiteral("%1 did not finish").arg(program);
            return false;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            *error = QStringLiteral("%1 failed").arg(program);
            return false;
        }
        return true;
    }

    ToolCommands m_commands;
};

} // namespace

std::unique_ptr<ClipboardTool> desktopClipboardTool(QString* error)
{
    const auto find = [](const char* name) {
        return QStandardPaths::findExecutable(QString::fromLatin1(name));
    };
    // With WAYLAND_DISPLAY set, only the wl-clipboard pair is tried and both programs must be
    // found. The X tools are no fallback here.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        const QString copy = find("wl-copy");
        const QString paste = find("wl-paste");
        if (!copy.isEmpty() && !paste.isEmpty())
            return std::make_unique<ProcessClipboardTool>(ToolCommands{
                copy, {}, paste, {QStringLiteral("--no-newline")}, {QStringLiteral("--clear")}});
        *error = QStringLiteral("no clipboard tool: install wl-clipboard (wl-copy and wl-paste)");
        return nullptr;
    }
    const QString selection = QStringLiteral("-selection");
    const QString clipboard = QStringLiteral("clipboard");
    // xclip is taken over xsel when both are on PATH.
    if (const QString xclip = find("xclip"); !xclip.isEmpty())
        return std::make_unique<ProcessClipboardTool>(
            ToolCommands{xclip,
                         {selection, clipboard, QStringLiteral("-in")},
                         xclip,
                         {selection, clipboard, QStringLiteral("-out")},
                         {}});
    if (const QString xsel = find("xsel"); !xsel.isEmpty())
        return std::make_unique<ProcessClipboardTool>(
            ToolCommands{xsel,
                         {QStringLiteral("--clipboard"), QStringLiteral("--input")},
                         xsel,
                         {QStringLiteral("--clipboard"), QStringLiteral("--output")},
                         {QStringLiteral("--clipboard"), QStringLiteral("--clear")}});
    *error = QStringLiteral("no clipboard tool: install xclip or xsel (or wl-clipboard under "
                            "Wayland)");
    return nullptr;
}
