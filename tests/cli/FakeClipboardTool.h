#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

// A stand-in for the desktop's clipboard tools named (xclip, xsel, wl-copy, wl-paste), put in
// dir: it logs its arguments in "log", keeps what it is given on standard input in "clip",
// prints that when asked to paste ("other" instead, when present: what another program copied
// meanwhile), and empties it when asked to clear. A failing one only fails.
inline bool installFakeClipboardTool(const QString& dir, const QStringList& names,
                                     bool failing = false)
{
    const QByteArray script = failing ? QByteArray("#!/bin/sh\nexit 1\n")
                                      : QByteArray("#!/bin/sh\n"
                                                   "d=${0%/*}\n"
                                                   "echo \"${0##*/} $*\" >> \"$d/log\"\n"
                                                   "case \"$*\" in\n"
                                                   "  *-out*|*--output*|*--no-newline*)\n"
                                                   "    if [ -f \"$d/other\" ]; then\n"
                                                   "      /bin/cat \"$d/other\"\n"
                                                   "    else /bin/cat \"$d/clip\"; fi ;;\n"
                                                   "  *--clear*) : > \"$d/clip\" ;;\n"
                                                   "  *) /bin/cat > \"$d/clip\" ;;\n"
                                                   "esac\n");
    for (const QString& name : names) {
        QFile tool(QDir(dir).filePath(name));
        if (!tool.open(QIODevice::WriteOnly) || tool.write(script) != script.size())
            return false;
        tool.close();
        if (!tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ExeOwner))
            return false;
    }
    return true;
}

// What the stand-in keeps in dir under name ("clip", "log").
inline QString fakeClipboardFile(const QString& dir, const QString& name)
{
    QFile file(QDir(dir).filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
