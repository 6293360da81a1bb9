#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// The clear header of a vault in the strong format (docs/strong-format.md has the byte
// layout), its key derivation settings, and telling the vault formats apart by content.
namespace StrongFormat {

// 0x89 keeps the file from passing for text; "\r\n" and 0x1A catch text-mode transfers.
inline constexpr char kMagic[] = "\x89TRVX\r\n\x1a";
inline constexpr int kMagicSize = 8;
static_assert(sizeof(kMagic) == kMagicSize + 1);
inline constexpr quint32 kFormatVersion = 1;
inline constexpr quint32 kKdfArgon2id13 = 2; // libsodium's crypto_pwhash_ALG_ARGON2ID13
inline constexpr int kSaltSize = 16;
inline constexpr int kStreamHeaderSize = 24;
inline constexpr int kHeaderSize = 68;
inline constexpr int kKeySize = 32;

// The stream: chunks of this much plaintext, each growing by the chunk overhead when sealed.
inline constexpr qint64 kChunkSize = 64 * 1024;
inline constexpr qint64 kChunkOverhead = 17;
// The first four plaintext bytes, before the vault serialization.
inline constexpr quint32 kInnerVersion = 1;

// Argon2id cost. Parallelism is always 1 (libsodium's only choice).
struct KdfParams
{
    quint32 memoryKiB = 0;
    quint32 passes = 0;

    // 256 MiB and 3 passes: libsodium's "moderate" settings.
    static KdfParams defaults();
    // The least the reader accepts, 8 MiB and 1 pass: for tests and the format's test vector.
    static KdfParams minimal();
    bool operator==(const KdfParams&) const = default;
};

// What a reader accepts before it allocates anything for the key derivation.
inline constexpr quint32 kMinMemoryKiB = 8 * 1024;
inline constexpr quint32 kMaxMemoryKiB = 4 * 1024 * 1024;
inline constexpr quint32 kMinPasses = 1;
inline constexpr quint32 kMaxPasses = 16;
bool inAcceptedRange(const KdfParams& params);

using Salt = std::array<unsigned char, kSaltSize>;
using StreamHeader = std::array<unsigned char, kStreamHeaderSize>;

struct Header
{
    KdfParams kdf;
    Salt salt{};
    StreamHeader stream{};

    // The kHeaderSize bytes as the file holds them; also the first chunk's additional data.
    QByteArray bytes() const;
};

enum class HeaderCheck { Ok, NotStrong, Truncated, UnsupportedVersion, BadParams };
// Judges the first kHeaderSize bytes (fewer: NotStrong or Truncated). Checks everything
// that must be known before the key derivation: magic, version, algorithm and cost.
HeaderCheck parseHeader(QByteArrayView bytes, Header* out);

// Which vault format a file is, from its first bytes (kMagicSize of them tell all).
enum class FileKind { Strong, Legacy, Neither };
FileKind detectFormat(QByteArrayView firstBytes);
inline bool isStrong(QByteArrayView firstBytes)
{
    return detectFormat(firstBytes) == FileKind::Strong;
}

} // namespace StrongFormat
