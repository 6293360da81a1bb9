#include "StrongKdf.h"

#include <QStringEncoder>

#include <sodium.h>

#include <cstring>

namespace StrongFormat {

bool Key::fits(const Header& header) const
{
    return !isNull() && header.kdf == m_kdf && header.salt == m_salt;
}

Key Key::fromBytes(QByteArrayView key, const KdfParams& kdf, const Salt& salt)
{
    Key k;
    if (key.size() != kKeySize)
        return k;
    k.m_key = SecretBuffer(kKeySize);
    if (!k.m_key.isNull())
        std::memcpy(k.m_key.data(), key.data(), kKeySize);
    k.m_kdf = kdf;
    k.m_salt = salt;
    return k;
}

Status deriveKey(const QString& password, const KdfParams& kdf, const Salt& salt, Key* out)
{
    if (!inAcceptedRange(kdf))
        return Status::BadParams;
    if (!initSodium())
        return Status::Unavailable;
    if (quint64(kdf.memoryKiB) * 1024 > quint64(crypto_pwhash_MEMLIMIT_MAX))
        return Status::OutOfMemory; // more than this machine can address

    // The password's UTF-8 goes straight into guarded memory, never through a plain buffer.
    // Stateless, so a lone surrogate at the end becomes U+FFFD like any other instead of
    // waiting for a next piece that never comes.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    SecretBuffer text(size_t(utf8.requiredSpace(password.size())) + 1);
    SecretBuffer key(kKeySize);
    if (text.isNull() || key.isNull())
        return Status::OutOfMemory;
    char* begin = reinterpret_cast<char*>(text.data());
    const char* end = utf8.appendToBuffer(begin, password);

    const int rc =
        crypto_pwhash(key.data(), kKeySize, begin, quint64(end - begin), salt.data(), kdf.passes,
                      size_t(kdf.memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13);
    // The settings were checked above, so a failure can only be the memory Argon2id asked for.
    if (rc != 0)
        return Status::OutOfMemory;
    out->m_key = std::move(key);
    out->m_kdf = kdf;
    out->m_salt = salt;
    return Status::Ok;
}

Status deriveKeyForSave(const QString& password, const KdfParams& kdf, Key* out)
{
    if (password.isEmpty())
        return Status::NoPassword;
    if (!initSodium())
        return Status::Unavailable;
    Salt salt;
    randombytes_buf(salt.data(), salt.size());
    return deriveKey(password, kdf, salt, out);
}

} // namespace StrongFormat
