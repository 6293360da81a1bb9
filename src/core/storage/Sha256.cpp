/*
 * Hashes bytes with SHA-256 through a nettle context held behind a pointer, so the header names no
 * nettle type; views and devices feed the same context in any number of calls.
 */
#include "Sha256.h"

#include <QIODevice>

#include <nettle/sha2.h>

struct Sha256::State
{
    sha256_ctx context;
};

Sha256::Sha256() : m_state(std::make_unique<State>())
{
    sha256_init(&m_state->context);
}

Sha256::~Sha256() = default;

void Sha256::addData(QByteArrayView bytes)
{
    sha256_update(&m_state->context, size_t(bytes.size()),
                  reinterpret_cast<const uint8_t*>(bytes.data()));
}

bool Sha256::addData(QIODevice& device)
{
    // The 64 KiB buffer lives on the stack; on a read error, bytes already hashed stay in the
    // context.
    char piece[64 * 1024];
    for (;;) {
        const qint64 n = device.read(piece, sizeof piece);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        addData(QByteArrayView(piece, n));
    }
}

QByteArray Sha256::result() const
{
    // The digest ends the context: take it from a copy, so adding may go on.
    sha256_ctx copy = m_state->context;
    QByteArray digest(SHA256_DIGEST_SIZE, Qt::Uninitialized);
    sha256_digest(&copy, SHA256_DIGEST_SIZE, reinterpret_cast<uint8_t*>(digest.data()));
    return digest;
}

QByteArray Sha256::hash(QByteArrayView bytes)
{
    Sha256 sha;
    sha.addData(bytes);
    return sha.result();
}
