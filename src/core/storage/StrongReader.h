#pragma once

#include "StrongKdf.h"
#include "tree/TreeNode.h"

#include <memory>

class QIODevice;

// Reading a vault in the strong format from a device positioned at its first byte. The device
// must know its size (a file or a buffer); the plaintext never leaves memory, and every chunk
// is checked before the tree reader sees a byte of it.
namespace StrongFormat {

struct ReadResult
{
    Status status = Status::WrongOrDamaged;
    std::unique_ptr<TreeNode> root; // only when the whole file was read and found intact
    int count = 0;                  // nodes in the tree, the root included
    bool ok() const { return status == Status::Ok; }
};

// The kHeaderSize header bytes, judged before any key is derived: NotStrong, WrongOrDamaged
// (too short), UnsupportedVersion, BadParams, ReadError.
Status readHeader(QIODevice& in, Header* header);

// Everything after the header, under `key`, without deriving anything: the key's own salt
// and cost are not compared with the header's (a key that does not belong simply fails).
// Leaves no tree unless the whole stream up to its final chunk is intact.
ReadResult readWithKey(QIODevice& in, const Header& header, const Key& key);

// The whole open: header, key derivation, decryption and the tree. With keyOut, the derived
// key is kept there on success for later use (saving, locking, merging). An empty password
// fails as a wrong one, without a derivation.
ReadResult readVault(QIODevice& in, const QString& password, Key* keyOut = nullptr);

// The whole open with a key derived before. KeyDoesNotFit when the file has another salt or
// cost than the key (it was saved since): derive again from the password.
ReadResult readVault(QIODevice& in, const Key& key);

} // namespace StrongFormat
