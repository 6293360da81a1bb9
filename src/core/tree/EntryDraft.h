#pragma once

#include "tree/VaultItem.h"

#include <QString>

#include <optional>

// The entry editor's working copy of one password entry. The pages edit it (and trovix-cli's
// edit its options); the entry itself is written only when the user confirms, through apply().
struct EntryDraft
{
    QString login;
    QString oldPassword; // the password as the editor found it; never edited
    QString password;
    QString url;
    QString custom;
    QString comment;
    qint32 periodDays = 0;
    VaultTime lastChanged = 0;

    static EntryDraft from(const PasswordItem& entry);

    // Writes the draft into entry and stamps it modified at now. A changed password (exact,
    // case-sensitive comparison) moves lastChanged to now and, when keepOldPassword is set and
    // there was one, puts "Old password: <old>" as a first line above the comment.
    void apply(PasswordItem& entry, bool keepOldPassword, VaultTime now) const;
};

// When an entry changed lastChanged expires: periodDays whole days later, counted in 64 bits
// so any period an entry can hold gives a time. None only for sums beyond 64 bits.
std::optional<VaultTime> ExpirationTime(VaultTime lastChanged, qint64 periodDays);
