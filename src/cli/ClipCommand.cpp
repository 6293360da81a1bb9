#include "CliVault.h"
#include "CliVerb.h"
#include "ClipboardTool.h"
#include "ItemPath.h"
#include "settings/TrovixSettings.h"

#include <QThread>

namespace {

constexpr int kDefaultTimeoutSeconds = 10;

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
    QThread::sleep(ulong(timeout));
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
    "and clears the clipboard unless something else was copied in the meantime.",
    "  -t, --timeout S   seconds until the clipboard is cleared (10; 0: never)\n",
    runClip,
};
