#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// What opening and saving a vault needs beyond Qt's file classes: only regular files are
// read, a replaced file keeps its owner, group and mode, and the folder entry of a replaced
// file reaches the disk.
namespace PosixFiles {

// Opens path for reading when it is a regular file (a symbolic link to one counts). A pipe,
// device or folder is refused without blocking: opening a pipe for reading would wait for a
// writer forever.
bool openRegularFile(QFile& file, const QString& path);

// What stat() says about path, following symbolic links; false when nothing is there.
bool statPath(const QString& path, struct stat* info);

// Gives the open file descriptor the owner, group and permission bits of `like`. A caller
// that may not give the file away (only the superuser may) still keeps the group where it
// can, and the mode; the group's rights only when the group could be kept. False when the
// mode could not be set.
bool copyOwnerAndMode(int fd, const struct stat& like);

// Flushes the folder that holds path, so a rename into it survives a crash.
bool syncFolderOf(const QString& path);

// The system's text for an error number, such as "No space left on device".
QString errorText(int errorNumber);

} // namespace PosixFiles
