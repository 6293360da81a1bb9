#include "VaultCipher.h"

#include <QtEndian>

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
    QByteArray key = md5(passwordBytes(password)).left(5);
    key.append(11, '\0');
    return key;
}

Stream::Stream(QByteArrayView key) : m_ctx(std::make_unique<arcfour_ctx>())
{
    arcfour_set_key(m_ctx.get(), size_t(key.size()), reinterpret_cast<const uint8_t*>(key.data()));
}

Stream::~Stream() = default;
Stream::Stream(Stream&&) noexcept = default;
Stream& Stream::operator=(Stream&&) noexcept = default;

void Stream::apply(std::uint8_t* data, std::size_t length)
{
    arcfour_crypt(m_ctx.get(), length, data, data);
}

void Stream::apply(const std::uint8_t* in, std::uint8_t* out, std::size_t length)
{
    arcfour_crypt(m_ctx.get(), length, out, in);
}

} // namespace VaultCipher
