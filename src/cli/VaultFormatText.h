#pragma once

#include "storage/StrongHeader.h"
#include "vault/VaultFormat.h"

#include <QString>

// How trovix-cli names a vault format and its key derivation cost, the same in `info`,
// `show` and `convert`.
namespace VaultFormatText {

// "legacy" or "strong".
QString name(VaultFormat format);
// "Argon2id, 256 MiB, 3 passes" (memory in KiB when it is no whole number of MiB).
QString kdfCost(const StrongFormat::KdfParams& kdf);
// One line's worth: "legacy", or "strong (version 1; Argon2id, 256 MiB, 3 passes)".
QString summary(VaultFormat format, const StrongFormat::KdfParams& kdf);

} // namespace VaultFormatText
