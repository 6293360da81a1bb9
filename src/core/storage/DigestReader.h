#pragma once

#include "Sha256.h"

#include <QIODevice>

// A read-only view of another device that takes the SHA-256 digest of every byte read
// through it, so a file's digest costs no second read. It starts where the source stands and
// reads it forward only; size and position are the source's.
class DigestReader : public QIODevice
{
public:
    explicit DigestReader(QIODevice& source);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_source.size(); }
    // Reads whatever the consumer left unread, so the digest covers the source to its end.
    bool readToEnd();
    // The digest of the bytes read so far, and how many they were.
    QByteArray digest() const { return m_hash.result(); }
    qint64 bytesRead() const { return m_bytes; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& m_source;
    Sha256 m_hash;
    qint64 m_bytes = 0;
};
