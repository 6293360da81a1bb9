#pragma once

#include "StrongKdf.h"

#include <QByteArray>

#include <vector>

class QIODevice;

// The sealed stream of a vault in the strong format: libsodium's secretstream
// (XChaCha20-Poly1305) in chunks of kChunkSize plaintext bytes, the last one tagged FINAL,
// the file header as additional data of the first chunk.
namespace StrongFormat {

// Plaintext bytes in `sealed` bytes of whole chunks, as the writer cuts them; what a file
// that length holds if it is intact.
qint64 plaintextSizeFor(qint64 sealed);

// Opens the chunks that follow the header, one at a time, each checked before any of its
// bytes is handed out.
class ChunkOpener
{
public:
    ChunkOpener(QIODevice& in, const Header& header, const Key& key);

    // Ok until something failed; then why, and every later call fails too.
    Status status() const { return m_status; }
    // Up to `max` plaintext bytes into dst: how many, 0 after the final chunk, -1 on failure.
    qint64 pull(char* dst, qint64 max);
    // Opens every chunk left up to the final one, then checks that no byte follows it.
    Status finish();

private:
    bool openNext();
    bool fail(Status status);

    QIODevice& m_in;
    QByteArray m_ad; // the header: additional data of the first chunk only
    SecretBuffer m_state;
    SecretBuffer m_plain;
    std::vector<unsigned char> m_sealed;
    qint64 m_pos = 0;
    qint64 m_end = 0;
    bool m_final = false;
    Status m_status = Status::Ok;
};

// Seals plaintext into chunks on the device. The caller writes nothing else in between.
class ChunkSealer
{
public:
    // Starts a stream under key with a fresh random stream header, or with `fixed` (tests).
    ChunkSealer(QIODevice& out, const Key& key, const StreamHeader* fixed = nullptr);

    Status status() const { return m_status; }
    const StreamHeader& streamHeader() const { return m_streamHeader; }
    // Writes the file header and keeps it as the first chunk's additional data.
    bool begin(const QByteArray& header);
    bool put(const char* data, qint64 length);
    // Seals what is left as the final chunk.
    bool finish();

private:
    bool seal(unsigned char tag);
    bool fail(Status status);

    QIODevice& m_out;
    QByteArray m_ad;
    StreamHeader m_streamHeader{};
    SecretBuffer m_state;
    SecretBuffer m_plain;
    std::vector<unsigned char> m_sealed;
    qint64 m_used = 0;
    Status m_status = Status::Ok;
};

} // namespace StrongFormat
