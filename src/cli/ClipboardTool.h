#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The desktop's clipboard, reached through the command-line tool the session offers. The text
// always goes through the tool's standard input and comes back through its standard output,
// never through its arguments, where other users' `ps` would see it.
class ClipboardTool
{
public:
    virtual ~ClipboardTool() = default;
    // False, with *error set, when the tool failed.
    virtual bool copy(const QString& text, QString* error) = 0;
    // What the clipboard holds; nothing when it cannot be read.
    virtual std::optional<QString> paste() = 0;
    virtual bool clear(QString* error) = 0;
};

// The tool for this session: wl-copy and wl-paste when WAYLAND_DISPLAY is set, otherwise xclip
// or, failing that, xsel, as found on PATH. Null, with *error set, when there is none.
std::unique_ptr<ClipboardTool> desktopClipboardTool(QString* error);
