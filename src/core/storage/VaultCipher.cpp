#include "VaultCipher.h"

#include <QtEndian>

#include <cstring>
#include <new>

#include <nettle/arcfour.h>
#include <nettle/md5.h>

namespace VaultCipher {

QByteArray md5(QByteArrayView data)
{
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, size_t(data.size()), reinterpret_cast<const uint8_t*>(data.data()));
    QByteArray digest(MD5_DIGEST_SIZE, Qt::Uninitialized);
    md5_digest(&ctx, MD5_DIGEST_SIZE, reinterpret_cast<uint8_t*>(digest.data()));
    // The last block of the password stays in the context otherwise.
    SecretMemory::wipe(&ctx, sizeof ctx);
    return digest;
}

QByteArray passwordBytes(const QString& password)
{
    QByteArray bytes(password.size() * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (qsizetype i = 0; i < password.size(); ++i)
        qToLittleEndian<quint16>(password[i].unicode(), out + 2 * i);
    return bytes;
}

QByteArray deriveKey(const QString& password)
{
    QByteArray bytes = passwordBytes(password);
    QByteArray digest = md5(bytes);
    QByteArray key(16, '\0');
    std::memcpy(key.data(), digest.constData(), 5);
    SecretMemory::wipe(bytes);
    SecretMemory::wipe(digest);
    return key;
}

Stream::Stream(QByteArrayView key) : m_state(sizeof(arcfour_ctx))
{
    if (m_state.isNull())
        throw std::bad_alloc();
    arcfour_set_key(ctx(), size_t(key.size()), reinterpret_cast<const uint8_t*>(key.data()));
}

Stream Stream::forPassword(const QString& password)
{
    QByteArray key = deriveKey(password);
    Stream stream(key);
    SecretMemory::wipe(key);
    return stream;
}

arcfour_ctx* Stream::ctx() const
{
    return reinterpret_cast<arcfour_ctx*>(const_cast<unsigned char*>(m_state.data()));
}

Stream::~Stream() = default;
Stream::Stream(Stream&&) noexcept = default;
Stream& Stream::operator=(Stream&&) noexcept = default;

void Stream::apply(std::uint8_t* data, std::size_t length)
{
    arcfour_crypt(ctx(), length, data, data);
}

void Stream::apply(const std::uint8_t* in, std::uint8_t* out, std::size_t length)
{
    arcfour_crypt(ctx(), length, out, in);
}

} // namespace VaultCipher
