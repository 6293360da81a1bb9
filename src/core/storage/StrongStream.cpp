#include "StrongStream.h"

#include <QIODevice>

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace StrongFormat {

namespace {

using State = crypto_secretstream_xchacha20poly1305_state;
constexpr qint64 kSealedChunk = kChunkSize + kChunkOverhead;

State* stateIn(SecretBuffer& buffer)
{
    return reinterpret_cast<State*>(buffer.data());
}

const unsigned char* adData(const QByteArray& ad)
{
    return ad.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(ad.constData());
}

// Reads until `length` bytes are in or the device is at its end: how many, -1 on an error.
qint64 readFully(QIODevice& in, unsigned char* dst, qint64 length)
{
    qint64 got = 0;
    while (got < length) {
        const qint64 n = in.read(reinterpret_cast<char*>(dst) + got, length - got);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

} // namespace

// The opener's and the sealer's working memory: the key and the guarded buffers are there, and
// the sealed chunk's buffer could be had.
static bool buffersReady(const Key& key, const SecretBuffer& state, const SecretBuffer& plain,
                         std::vector<unsigned char>& sealed)
{
    if (key.isNull() || state.isNull() || plain.isNull())
        return false;
    try {
        sealed.resize(size_t(kSealedChunk));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

qint64 plaintextSizeFor(qint64 sealed)
{
    if (sealed <= 0)
        return 0;
    const qint64 chunks = (sealed + kSealedChunk - 1) / kSealedChunk;
    return std::max<qint64>(0, sealed - chunks * kChunkOverhead);
}

ChunkOpener::ChunkOpener(QIODevice& in, const Header& header, const Key& key)
    : m_in(in), m_ad(header.bytes()), m_state(sizeof(State)), m_plain(size_t(kChunkSize))
{
    if (!buffersReady(key, m_state, m_plain, m_sealed)) {
        fail(Status::OutOfMemory);
        return;
    }
    if (crypto_secretstream_xchacha20poly1305_init_pull(stateIn(m_state), header.stream.data(),
                                                        key.bytes()) != 0)
        fail(Status::WrongOrDamaged);
}

bool ChunkOpener::fail(Status status)
{
    if (m_status == Status::Ok)
        m_status = status;
    m_plain.wipe();
    m_pos = m_end = 0;
    return false;
}

bool ChunkOpener::openNext()
{
    if (m_status != Status::Ok)
        return false;
    const qint64 got = readFully(m_in, m_sealed.data(), kSealedChunk);
    if (got < 0)
        return fail(Status::ReadError);
    // Too short for a chunk: the stream was cut before its final chunk.
    if (got < kChunkOverhead)
        return fail(Status::WrongOrDamaged);
    unsigned long long length = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(stateIn(m_state), m_plain.data(), &length, &tag,
                                                   m_sealed.data(), quint64(got), adData(m_ad),
                                                   quint64(m_ad.size())) != 0)
        return fail(Status::WrongOrDamaged);
    m_ad.clear();
    // Only the last chunk may be short, and only the last carries FINAL. A short chunk
    // without it means the stream was cut; other tags are never written.
    if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL)
        m_final = true;
    else if (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE || got < kSealedChunk)
        return fail(Status::WrongOrDamaged);
    m_pos = 0;
    m_end = qint64(length);
    return true;
}

qint64 ChunkOpener::pull(char* dst, qint64 max)
{
    while (m_pos == m_end) {
        if (m_status != Status::Ok)
            return -1;
        if (m_final)
            return 0;
        if (!openNext())
            return -1;
    }
    const qint64 n = std::min(max, m_end - m_pos);
    std::memcpy(dst, m_plain.data() + m_pos, size_t(n));
    m_pos += n;
    return n;
}

Status ChunkOpener::finish()
{
    while (m_status == Status::Ok && !m_final)
        openNext();
    m_plain.wipe();
    m_pos = m_end = 0;
    if (m_status != Status::Ok)
        return m_status;
    // Bytes after the final chunk are no part of the vault: someone added them.
    unsigned char extra = 0;
    const qint64 more = readFully(m_in, &extra, 1);
    if (more < 0)
        fail(Status::ReadError);
    else if (more > 0)
        fail(Status::WrongOrDamaged);
    return m_status;
}

ChunkSealer::ChunkSealer(QIODevice& out, const Key& key, const StreamHeader* fixed)
    : m_out(out), m_state(sizeof(State)), m_plain(size_t(kChunkSize))
{
    if (!buffersReady(key, m_state, m_plain, m_sealed)) {
        fail(Status::OutOfMemory);
        return;
    }
    int rc = 0;
    if (fixed) {
        // A stream header given from outside: the state libsodium's own push would set up
        // for it is the one its pull sets up, so a fixed header goes that way.
        m_streamHeader = *fixed;
        rc = crypto_secretstream_xchacha20poly1305_init_pull(stateIn(m_state),
                                                             m_streamHeader.data(), key.bytes());
    } else {
        rc = crypto_secretstream_xchacha20poly1305_init_push(stateIn(m_state),
                                                             m_streamHeader.data(), key.bytes());
    }
    if (rc != 0)
        fail(Status::Unavailable);
}

bool ChunkSealer::fail(Status status)
{
    if (m_status == Status::Ok)
        m_status = status;
    m_plain.wipe();
    m_used = 0;
    return false;
}

bool ChunkSealer::begin(const QByteArray& header)
{
    if (m_status != Status::Ok)
        return false;
    if (m_out.write(header) != header.size())
        return fail(Status::WriteError);
    m_ad = header;
    return true;
}

bool ChunkSealer::put(const char* data, qint64 length)
{
    while (length > 0 && m_status == Status::Ok) {
        // A full chunk is sealed only once more data arrives, so the final chunk is never
        // empty unless the whole plaintext is.
        if (m_used == kChunkSize && !seal(crypto_secretstream_xchacha20poly1305_TAG_MESSAGE))
            return false;
        const qint64 n = std::min(length, kChunkSize - m_used);
        std::memcpy(m_plain.data() + m_used, data, size_t(n));
        m_used += n;
        data += n;
        length -= n;
    }
    return m_status == Status::Ok;
}

bool ChunkSealer::finish()
{
    if (m_status != Status::Ok)
        return false;
    const bool sealed = seal(crypto_secretstream_xchacha20poly1305_TAG_FINAL);
    m_plain.wipe();
    return sealed;
}

bool ChunkSealer::seal(unsigned char tag)
{
    unsigned long long length = 0;
    crypto_secretstream_xchacha20poly1305_push(stateIn(m_state), m_sealed.data(), &length,
                                               m_plain.data(), quint64(m_used), adData(m_ad),
                                               quint64(m_ad.size()), tag);
    m_ad.clear();
    m_used = 0;
    const auto* bytes = reinterpret_cast<const char*>(m_sealed.data());
    if (m_out.write(bytes, qint64(length)) != qint64(length))
        return fail(Status::WriteError);
    return true;
}

} // namespace StrongFormat
