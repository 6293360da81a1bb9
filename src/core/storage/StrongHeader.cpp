/*
 * Builds and parses the strong format's 68-byte clear header: magic, five little-endian 32-bit
 * fields (version, algorithm, memory, passes, parallelism), then salt and stream header.
 * parseHeader checks magic, then length, version, algorithm, parallelism and cost range in that
 * order, and fills out only when all pass. detectFormat tells this magic apart from a legacy
 * vault's, and the static_asserts bind the sizes to libsodium's.
 */
#include "StrongHeader.h"

#include "VaultHeader.h"

#include <QtEndian>

#include <sodium.h>

#include <cstring>

namespace StrongFormat {

namespace {

// Field offsets; docs/strong-format.md has the same table.
constexpr int kVersionAt = 8;
constexpr int kAlgorithmAt = 12;
constexpr int kMemoryAt = 16;
constexpr int kPassesAt = 20;
constexpr int kParallelismAt = 24;
constexpr int kSaltAt = 28;
constexpr int kStreamAt = 44;
// Offsets 8, 12, 16, 20 and 24 take four bytes each and the salt takes 16, so the stream header
// starts at 44, and 44 + 24 = 68 fills the header exactly.
static_assert(kStreamAt + kStreamHeaderSize == kHeaderSize);
static_assert(kStreamHeaderSize == crypto_secretstream_xchacha20poly1305_HEADERBYTES);
static_assert(kKeySize == crypto_secretstream_xchacha20poly1305_KEYBYTES);
static_assert(kChunkOverhead == crypto_secretstream_xchacha20poly1305_ABYTES);
static_assert(kSaltSize == crypto_pwhash_SALTBYTES);
static_assert(kKdfArgon2id13 == crypto_pwhash_ALG_ARGON2ID13);

quint32 u32At(QByteArrayView bytes, int at)
{
    // No bounds check: the caller must have at least at + 4 bytes, which parseHeader ensures by
    // checking kHeaderSize before any read.
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

} // namespace

KdfParams KdfParams::defaults()
{
    // libsodium's memory limit is in bytes, the header's in KiB.
    return {quint32(crypto_pwhash_MEMLIMIT_MODERATE / 1024),
            quint32(crypto_pwhash_OPSLIMIT_MODERATE)};
}

KdfParams KdfParams::minimal()
{
    return {kMinMemoryKiB, kMinPasses};
}

bool inAcceptedRange(const KdfParams& params)
{
    return params.memoryKiB >= kMinMemoryKiB && params.memoryKiB <= kMaxMemoryKiB &&
           params.passes >= kMinPasses && params.passes <= kMaxPasses;
}

QByteArray Header::bytes() const
{
    QByteArray out(kHeaderSize, '\0');
    char* p = out.data();
    std::memcpy(p, kMagic, kMagicSize);
    qToLittleEndian<quint32>(kFormatVersion, p + kVersionAt);
    qToLittleEndian<quint32>(kKdfArgon2id13, p + kAlgorithmAt);
    qToLittleEndian<quint32>(kdf.memoryKiB, p + kMemoryAt);
    qToLittleEndian<quint32>(kdf.passes, p + kPassesAt);
    qToLittleEndian<quint32>(1, p + kParallelismAt);
    std::memcpy(p + kSaltAt, salt.data(), salt.size());
    std::memcpy(p + kStreamAt, stream.data(), stream.size());
    return out;
}

HeaderCheck parseHeader(QByteArrayView bytes, Header* out)
{
    if (!isStrong(bytes))
        return HeaderCheck::NotStrong;
    if (bytes.size() < kHeaderSize)
        return HeaderCheck::Truncated;
    if (u32At(bytes, kVersionAt) != kFormatVersion)
        return HeaderCheck::UnsupportedVersion;
    Header h;
    h.kdf = {u32At(bytes, kMemoryAt), u32At(bytes, kPassesAt)};
    if (u32At(bytes, kAlgorithmAt) != kKdfArgon2id13 || u32At(bytes, kParallelismAt) != 1 ||
        !inAcceptedRange(h.kdf))
        return HeaderCheck::BadParams;
    std::memcpy(h.salt.data(), bytes.data() + kSaltAt, h.salt.size());
    std::memcpy(h.stream.data(), bytes.data() + kStreamAt, h.stream.size());
    *out = h;
    return HeaderCheck::Ok;
}

FileKind detectFormat(QByteArrayView firstBytes)
{
    if (firstBytes.size() >= kMagicSize && std::memcmp(firstBytes.data(), kMagic, kMagicSize) == 0)
        return FileKind::Strong;
    if (VaultHeader::classify(firstBytes) != VaultHeader::NotAVault)
        return FileKind::Legacy;
    return FileKind::Neither;
}

} // namespace StrongFormat
