#include "HelpPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString findHelpPage(const QString& programDir)
{
    const QString english = QStringLiteral("help.html");
    // The page in the language the window speaks, where there is one, and else the English.
    //: The file name of the help page in this language, beside help.html
    const QString translated = QCoreApplication::translate("HelpPage", "help.html");
    QStringList names = {english};
    if (translated != english && !translated.contains(QLatin1Char('/')))
        names.prepend(translated);
    const QDir dir(programDir);
    for (const QString& name : names) {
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
    }
    return {};
}
