#pragma once

#include "VaultCipher.h"
#include "VaultReader.h"
#include "security/SecretMemory.h"

#include "Sha256.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// The plaintext of a legacy vault, read from its file and deciphered piece by piece for the
// reader. Deciphering costs as much as parsing, so a second thread reads and deciphers ahead
// into a small ring of buffers while the reader parses the pieces before: the two run side by
// side. The ring is all the plaintext ever held, whatever the size of the file. Where no
// thread can be started (or the file is one piece), the reader's own thread makes each piece
// when it is asked for.
class CipherPieces : public PlainPieceSource
{
public:
    // The digest of the ciphertext as it was read, for the file's identity: the bytes pass
    // through here anyway, so they need no second read. Complete when `bytes` is the size
    // asked for; look at it only once the pieces are destroyed (a thread adds to it).
    struct Digest
    {
        Sha256 hash;
        qint64 bytes = 0;
    };

    // The ciphertext is `size` bytes of the open file `fd` from `offset` on; the file is read
    // at explicit offsets, so its position does not matter. Throws std::bad_alloc when the
    // ring cannot be had. With `digest`, every byte read is added to it in order.
    CipherPieces(int fd, qint64 offset, qint64 size, VaultCipher::Stream cipher,
                 Digest* digest = nullptr);
    // Stops the worker, wherever it is, and waits for it.
    ~CipherPieces() override;
    CipherPieces(const CipherPieces&) = delete;
    CipherPieces& operator=(const CipherPieces&) = delete;

    // The next piece; the previous one goes back to the worker. Size 0 or less: the file could
    // not be read, or ended early.
    PlainPiece next() override;

private:
    // A piece of plaintext: in memory that is locked and wiped when the ring goes.
    struct Slot
    {
        SecretBuffer bytes;
        qint64 size = 0;
    };

    void work();
    qint64 fill(Slot& slot);
    size_t ready() const { return m_made - m_released; } // pieces made and not given back
    // Half the ring: what a side that ran out waits for before it goes on.
    size_t batchSize() const { return std::max<size_t>(1, m_slots.size() / 2); }

    const int m_fd;
    qint64 m_offset;
    qint64 m_left;
    bool m_readFailed = false;
    VaultCipher::Stream m_cipher;
    Digest* m_digest;
    std::vector<Slot> m_slots;

    // Shared with the worker, under m_mutex: pieces made, pieces the reader is done with, who
    // sleeps, whether the worker made its last piece and whether it is to stop. A side that
    // runs out sleeps until half the ring is there for it: waking a thread costs more than a
    // piece takes to decipher where the processors are shared (as in a virtual machine), so
    // the two take turns in batches instead of piece by piece.
    std::mutex m_mutex;
    std::condition_variable m_piecesReady;
    std::condition_variable m_slotsFree;
    size_t m_made = 0;
    size_t m_released = 0;
    bool m_readerWaits = false;
    bool m_workerWaits = false;
    bool m_workerDone = false;
    bool m_stop = false;

    bool m_holding = false; // the reader holds piece m_released
    std::thread m_worker;
};
