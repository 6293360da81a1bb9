#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct stat;

// What a vault file was when this program last read or wrote it: its size, its modification
// time and a digest of its bytes. A save compares it with the file as it is now, so a file
// another program changed in the meantime is noticed before it would be overwritten.
struct FileIdentity
{
    qint64 size = -1;
    QDateTime modified;
    QByteArray sha256;

    bool isNull() const { return size < 0; }
    bool operator==(const FileIdentity&) const = default;

    // The file at path as it is now, read once in pieces; null when it cannot be read or is
    // no regular file.
    static FileIdentity of(const QString& path);
    // A file whose bytes were just read or written whole, as `info` (of the open file) says,
    // with the digest taken of those bytes on their way: no second pass over the file.
    static FileIdentity fromBytesSeen(const struct stat& info, const QByteArray& sha256);

    // Whether the file at path is still this one. Size and time are asked first, so a changed
    // file costs no read; only a file that looks the same is read for its digest.
    bool matchesFileAt(const QString& path) const;
};
