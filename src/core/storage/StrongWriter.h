#pragma once

#include "StrongKdf.h"
#include "tree/TreeNode.h"

class QIODevice;

// Writing a vault in the strong format: the whole file onto a device from its current
// position. Replacing the vault atomically (QSaveFile) is the caller's part; on a failure the
// device holds a partial file that must be discarded.
namespace StrongFormat {

// The whole save: a fresh salt, the key derivation at `kdf`, a fresh stream header, the
// sealed serialization. An empty password is refused (NoPassword), as is a cost outside the
// range every reader accepts (BadParams).
Status writeVault(const TreeNode* root, QIODevice& out, const QString& password,
                  const KdfParams& kdf = KdfParams::defaults());

// The save with a key derived before (deriveKeyForSave): its salt and cost go into the
// header, with a fresh stream header. A key can seal any number of saves safely, but each
// save should get a fresh key: a salt then never repeats from one save to the next.
Status writeWithKey(const TreeNode* root, QIODevice& out, const Key& key);

} // namespace StrongFormat
