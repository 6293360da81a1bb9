#include "HelpPage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString findHelpPage(const QString& programDir)
{
    const QString name = QStringLiteral("help.html");
    const QDir dir(programDir);
    const QStringList candidates = {
        dir.filePath(name),
        dir.filePath(QStringLiteral("../share/trovix/") + name),
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("trovix/") + name),
    };
    for (const QString& path : candidates) {
        const QFileInfo info(path);
        if (!path.isEmpty() && info.isFile() && info.isReadable())
            return info.canonicalFilePath();
    }
    return {};
}
