#include "CipherPieces.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

#include <unistd.h>

namespace {

// Pieces large enough that handing one over costs little beside deciphering it; a ring large
// enough that either side can be held up for a few milliseconds without stopping the other.
constexpr qint64 kPieceSize = 128 * 1024;
constexpr size_t kSlots = 8;

} // namespace

CipherPieces::CipherPieces(int fd, qint64 offset, qint64 size, VaultCipher::Stream cipher,
                           Digest* digest)
    : m_fd(fd), m_offset(offset), m_left(std::max<qint64>(0, size)), m_cipher(std::move(cipher)),
      m_digest(digest)
{
    const bool onePiece = m_left <= kPieceSize;
    const qint64 pieces = (m_left + kPieceSize - 1) / kPieceSize;
    m_slots.resize(onePiece ? 1 : size_t(std::min<qint64>(pieces, kSlots)));
    const size_t pieceSize = size_t(std::max<qint64>(1, std::min(m_left, kPieceSize)));
    for (Slot& slot : m_slots) {
        slot.bytes = SecretBuffer(pieceSize);
        if (slot.bytes.isNull())
            throw std::bad_alloc();
    }
    if (onePiece)
        return;
    try {
        m_worker = std::thread(&CipherPieces::work, this);
    } catch (const std::system_error&) {
        // No thread to be had: the reader's thread makes the pieces as it goes.
    } catch (const std::bad_alloc&) {
    }
}

CipherPieces::~CipherPieces()
{
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_slotsFree.notify_one();
    m_worker.join();
}

PlainPiece CipherPieces::next()
{
    if (!m_worker.joinable()) {
        Slot& slot = m_slots.front();
        slot.size = fill(slot);
        return {slot.bytes.chars(), slot.size};
    }
    const size_t batch = batchSize();
    std::unique_lock lock(m_mutex);
    if (m_holding) {
        ++m_released;
        m_holding = false;
        if (m_workerWaits && m_slots.size() - ready() >= batch)
            m_slotsFree.notify_one();
    }
    if (ready() == 0 && !m_workerDone) {
        m_readerWaits = true;
        m_piecesReady.wait(lock, [&] { return ready() >= batch || m_workerDone; });
        m_readerWaits = false;
    }
    if (ready() == 0)
        return {}; // the worker stopped short of what the reader wants: the file ended
    m_holding = true;
    const Slot& slot = m_slots[m_released % m_slots.size()];
    return {slot.bytes.chars(), slot.size};
}

void CipherPieces::work()
{
    const size_t batch = batchSize();
    for (;;) {
        size_t piece = 0;
        {
            std::unique_lock lock(m_mutex);
            if (ready() == m_slots.size() && !m_stop) {
                m_workerWaits = true;
                m_slotsFree.wait(lock, [&] { return m_stop || m_slots.size() - ready() >= batch; });
                m_workerWaits = false;
            }
            if (m_stop)
                return;
            piece = m_made;
        }
        // The slot is the worker's alone until the count below hands it over.
        Slot& slot = m_slots[piece % m_slots.size()];
        slot.size = fill(slot);
        const bool last = slot.size <= 0 || m_left == 0;
        bool wake = false;
        {
            std::lock_guard lock(m_mutex);
            ++m_made;
            m_workerDone = last;
            wake = m_readerWaits && (ready() >= batch || last);
        }
        if (wake)
            m_piecesReady.notify_one();
        if (last)
            return;
    }
}

qint64 CipherPieces::fill(Slot& slot)
{
    if (m_readFailed)
        return -1;
    const qint64 want = std::min<qint64>(m_left, qint64(slot.bytes.size()));
    qint64 got = 0;
    while (got < want) {
        const ssize_t n =
            ::pread(m_fd, slot.bytes.chars() + got, size_t(want - got), m_offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // An error, or a file that shrank: what was read still counts, nothing after it.
            m_readFailed = true;
            break;
        }
        got += n;
    }
    if (got == 0)
        return -1;
    m_offset += got;
    m_left -= got;
    if (m_digest) {
        m_digest->hash.addData(QByteArrayView(slot.bytes.data(), got));
        m_digest->bytes += got;
    }
    m_cipher.apply(slot.bytes.data(), size_t(got));
    return got;
}
