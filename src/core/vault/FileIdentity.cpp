#include "FileIdentity.h"

#include "storage/PosixFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

FileIdentity FileIdentity::of(const QString& path)
{
    QFile file;
    if (!PosixFiles::openRegularFile(file, path))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    FileIdentity identity;
    identity.size = file.size();
    identity.modified = QFileInfo(path).lastModified().toUTC();
    identity.sha256 = hash.result();
    return identity;
}
