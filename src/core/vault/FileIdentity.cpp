#include "FileIdentity.h"

#include "storage/PosixFiles.h"
#include "storage/Sha256.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// The modification time as QFileInfo gives it, to the millisecond, in UTC.
QDateTime modifiedTime(const struct stat& info)
{
    return QDateTime::fromMSecsSinceEpoch(
        qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

} // namespace

FileIdentity FileIdentity::of(const QString& path)
{
    QFile file;
    if (!PosixFiles::openRegularFile(file, path))
        return {};
    struct stat info
    {
    };
    if (::fstat(file.handle(), &info) != 0)
        return {};
    Sha256 hash;
    if (!hash.addData(file) || file.pos() != info.st_size)
        return {};
    return fromBytesSeen(info, hash.result());
}

FileIdentity FileIdentity::fromBytesSeen(const struct stat& info, const QByteArray& sha256)
{
    FileIdentity identity;
    identity.size = info.st_size;
    identity.modified = modifiedTime(info);
    identity.sha256 = sha256;
    return identity;
}

bool FileIdentity::matchesFileAt(const QString& path) const
{
    struct stat info
    {
    };
    if (isNull() || !PosixFiles::statPath(path, &info))
        return false;
    if (info.st_size != size || modifiedTime(info) != modified)
        return false;
    return of(path) == *this;
}
