#include "DigestReader.h"

DigestReader::DigestReader(QIODevice& source) : m_source(source)
{
    // Unbuffered: the source buffers already, and every byte must reach the digest once.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (m_source.pos() > 0)
        seek(m_source.pos());
}

qint64 DigestReader::readData(char* data, qint64 maxSize)
{
    const qint64 n = m_source.read(data, maxSize);
    if (n > 0) {
        m_hash.addData(QByteArrayView(data, n));
        m_bytes += n;
    }
    return n;
}

bool DigestReader::readToEnd()
{
    char piece[64 * 1024];
    for (;;) {
        const qint64 n = read(piece, sizeof piece);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
    }
}
