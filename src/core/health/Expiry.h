#pragma once

#include "tree/VaultItem.h"

#include <optional>

// When an entry's password is due for a change: the day it was last changed plus its period.
// The one rule for the health check and for the mark on expired entries in the window.
namespace Expiry {

inline constexpr VaultTime kSecondsPerDay = 86400;

// The moment the entry expires; nothing when it has no period (0 days or less).
inline std::optional<VaultTime> expiresAt(const PasswordItem& entry)
{
    if (entry.periodDays <= 0)
        return std::nullopt;
    return entry.lastChanged + VaultTime(entry.periodDays) * kSecondsPerDay;
}

// Whether the expiry date lies in the past at now.
inline bool isExpired(const PasswordItem& entry, VaultTime now)
{
    const std::optional<VaultTime> at = expiresAt(entry);
    return at && *at < now;
}

} // namespace Expiry
