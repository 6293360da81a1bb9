#pragma once

#include "StrongWriter.h"

// For tests only: a save whose randomness is fixed, so its bytes can be compared with a
// stored vector. The salt is fixed by deriving the key with deriveKey(password, kdf, salt).
namespace StrongFormat::Testing {

Status writeWithKey(const TreeNode* root, QIODevice& out, const Key& key,
                    const StreamHeader& streamHeader);

} // namespace StrongFormat::Testing
