#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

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
};
