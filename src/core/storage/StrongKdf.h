#pragma once

#include "StrongHeader.h"
#include "StrongSodium.h"
#include "StrongStatus.h"

#include <QString>

// The key of a vault in the strong format: Argon2id over the password's UTF-8 bytes with the
// file's salt and cost. Deriving is the slow, memory-hungry step on purpose; it is kept apart
// so a caller can derive once and reuse the key (and a benchmark can time it alone).
namespace StrongFormat {

// A derived key in guarded memory, with the salt and cost it was derived for.
class Key
{
public:
    Key() = default;
    bool isNull() const { return m_key.isNull(); }
    const unsigned char* bytes() const { return m_key.data(); }
    const KdfParams& kdf() const { return m_kdf; }
    const Salt& salt() const { return m_salt; }
    // Whether the key was derived for this header's salt and cost.
    bool fits(const Header& header) const;

    // A key given as kKeySize bytes, no derivation: for tests and the fuzz target.
    static Key fromBytes(QByteArrayView key, const KdfParams& kdf = KdfParams::minimal(),
                         const Salt& salt = {});

private:
    friend Status deriveKey(const QString&, const KdfParams&, const Salt&, Key*);
    SecretBuffer m_key;
    KdfParams m_kdf;
    Salt m_salt{};
};

// Derives the key for a file's salt and cost. Settings outside the accepted range are refused
// before anything is allocated (BadParams); OutOfMemory when Argon2id cannot get its memory.
Status deriveKey(const QString& password, const KdfParams& kdf, const Salt& salt, Key* out);

// A key for a new save: a fresh random salt, then deriveKey. An empty password is refused
// (NoPassword): the strong format has no built-in default password.
Status deriveKeyForSave(const QString& password, const KdfParams& kdf, Key* out);

} // namespace StrongFormat
