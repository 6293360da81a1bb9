#pragma once

#include "security/SecretMemory.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

struct arcfour_ctx;

// The vault's cipher, a narrow facade over the crypto library: MD5 of the password's
// UTF-16LE code units, a 40-bit RC4 key (the first five digest bytes followed by eleven
// zero bytes, used as a 16-byte key) and one RC4 stream over the whole plaintext.
namespace VaultCipher {

// The password every vault without a master password is encrypted with.
inline const QString kDefaultPassword = QStringLiteral("846");

QByteArray md5(QByteArrayView data);
QByteArray passwordBytes(const QString& password);
QByteArray deriveKey(const QString& password);

// One RC4 keystream; encryption and decryption are the same operation.
class Stream
{
public:
    explicit Stream(QByteArrayView key);
    // The key and the digest it comes from are wiped once the stream holds its state.
    static Stream forPassword(const QString& password);
    ~Stream();
    Stream(Stream&&) noexcept;
    Stream& operator=(Stream&&) noexcept;

    void apply(std::uint8_t* data, std::size_t length);
    void apply(const std::uint8_t* in, std::uint8_t* out, std::size_t length);

private:
    arcfour_ctx* ctx() const;
    // The RC4 state, as good as the key: in locked memory, wiped when the stream goes.
    SecretBuffer m_state;
};

} // namespace VaultCipher
