#pragma once

// What the strong format's fuzz target and its seeds share: the fixed key that stands in for
// the key derivation, and the sealing of a plaintext into a file under it.
#include "storage/StrongStream.h"

#include <QBuffer>

inline StrongFormat::Key fuzzKey()
{
    return StrongFormat::Key::fromBytes(QByteArray(StrongFormat::kKeySize, '\x5f'));
}

inline StrongFormat::Header fuzzHeader()
{
    StrongFormat::Header header;
    header.kdf = StrongFormat::KdfParams::minimal();
    header.salt.fill(0x5a);
    header.stream.fill(0xa5);
    return header;
}

// The whole file for `plain` under the fuzz key, as the writer cuts it into chunks.
inline QByteArray sealForFuzz(QByteArrayView plain)
{
    using namespace StrongFormat;
    const Key key = fuzzKey();
    const Header header = fuzzHeader();
    QByteArray file;
    QBuffer out(&file);
    out.open(QIODevice::WriteOnly);
    ChunkSealer sealer(out, key, &header.stream);
    const bool sealed =
        sealer.begin(header.bytes()) && sealer.put(plain.data(), plain.size()) && sealer.finish();
    return sealed ? file : QByteArray();
}
