#include "PosixFiles.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace PosixFiles {

bool openRegularFile(QFile& file, const QString& path)
{
    // O_NONBLOCK makes the open of a pipe return at once instead of waiting for a writer;
    // for a regular file it changes nothing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool statPath(const QString& path, struct stat* info)
{
    return ::stat(QFile::encodeName(path).constData(), info) == 0;
}

bool copyOwnerAndMode(int fd, const struct stat& like)
{
    if (::fchown(fd, like.st_uid, like.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), like.st_gid);
    mode_t mode = like.st_mode & 07777;
    // The old group's rights must not go to a group that never had them.
    struct stat now
    {
    };
    if (::fstat(fd, &now) != 0 || now.st_gid != like.st_gid)
        mode &= ~mode_t(S_IRWXG | S_ISGID);
    // Set after the change of owner, which clears the set-user-ID bit.
    return ::fchmod(fd, mode) == 0;
}

bool syncFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

QString errorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace PosixFiles
