#include "VaultMessages.h"

#include <QCoreApplication>

namespace VaultMessages {

QString cannotSave(const QString& path, const QString& reason)
{
    //: %1 the file's path, %2 why it could not be written
    return QCoreApplication::translate("VaultMessages", "Cannot save file \"%1\": %2")
        .arg(path, reason);
}

QString notRegularFile()
{
    return QCoreApplication::translate("VaultMessages", "Not a regular file");
}

QString translated(const QString& text)
{
    const QByteArray source = text.toUtf8();
    // The contexts the core marks its messages under.
    for (const char* context : {"VaultMessages", "StrongFormat"}) {
        const QString shown = QCoreApplication::translate(context, source.constData());
        if (shown != text)
            return shown;
    }
    return text;
}

} // namespace VaultMessages
