#pragma once

#include "security/SecretMemory.h"

// The little the strong format needs from libsodium beyond its cipher calls: starting the
// library once, and buffers for keys and plaintext in its guarded memory (see SecretMemory).
namespace StrongFormat {

// Starts libsodium once per process; false when it cannot start (no random source).
inline bool initSodium()
{
    return SecretMemory::init();
}

using SecretBuffer = ::SecretBuffer;

} // namespace StrongFormat
