#include "StrongWriter.h"

#include "StrongStream.h"
#include "StrongTesting.h"
#include "VaultWriter.h"

#include <QIODevice>
#include <QtEndian>

#include <new>

namespace StrongFormat {

namespace {

Status seal(const TreeNode* root, QIODevice& out, const Key& key, const StreamHeader* fixed)
{
    if (key.isNull())
        return Status::OutOfMemory;
    // Never write a file that a reader would refuse.
    if (!inAcceptedRange(key.kdf()))
        return Status::BadParams;
    ChunkSealer sealer(out, key, fixed);
    if (sealer.status() != Status::Ok)
        return sealer.status();
    const Header header{key.kdf(), key.salt(), sealer.streamHeader()};
    char version[4];
    qToLittleEndian<quint32>(kInnerVersion, version);
    try {
        if (!sealer.begin(header.bytes()) || !sealer.put(version, 4))
            return sealer.status();
        const bool written = writeVaultPlaintext(
            root, [&](const char* data, qsizetype length) { return sealer.put(data, length); });
        if (!written || !sealer.finish())
            return sealer.status();
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    return Status::Ok;
}

} // namespace

Status writeVault(const TreeNode* root, QIODevice& out, const QString& password,
                  const KdfParams& kdf)
{
    if (password.isEmpty())
        return Status::NoPassword;
    Key key;
    const Status derived = deriveKeyForSave(password, kdf, &key);
    if (derived != Status::Ok)
        return derived;
    return seal(root, out, key, nullptr);
}

Status writeWithKey(const TreeNode* root, QIODevice& out, const Key& key)
{
    return seal(root, out, key, nullptr);
}

Status Testing::writeWithKey(const TreeNode* root, QIODevice& out, const Key& key,
                             const StreamHeader& streamHeader)
{
    return seal(root, out, key, &streamHeader);
}

} // namespace StrongFormat
