#include "EntryDraft.h"

EntryDraft EntryDraft::from(const PasswordItem& entry)
{
    EntryDraft draft;
    draft.login = entry.login;
    draft.oldPassword = entry.password;
    draft.password = entry.password;
    draft.url = entry.url;
    draft.custom = entry.custom;
    draft.comment = entry.comment;
    draft.periodDays = entry.periodDays;
    draft.lastChanged = entry.lastChanged;
    return draft;
}

void EntryDraft::apply(PasswordItem& entry, bool keepOldPassword, VaultTime now) const
{
    entry.login = login;
    entry.password = password;
    QString newComment = comment;
    if (password != oldPassword) {
        entry.lastChanged = now;
        // The history stacks: each change adds its line on top of the earlier ones.
        if (keepOldPassword && !oldPassword.isEmpty())
            newComment = QStringLiteral("Old password: ") + oldPassword + QStringLiteral("\r\n") +
                         newComment;
    }
    entry.url = url;
    entry.custom = custom;
    entry.comment = newComment;
    entry.periodDays = periodDays;
    // The draft's lastChanged is only shown; it moves with a password change alone.
    entry.modified = now;
}

std::optional<VaultTime> ExpirationTime(VaultTime lastChanged, qint64 periodDays)
{
    constexpr qint64 kDay = 86400;
    qint64 offset = 0;
    VaultTime expires = 0;
    if (__builtin_mul_overflow(periodDays, kDay, &offset) ||
        __builtin_add_overflow(lastChanged, offset, &expires))
        return std::nullopt;
    return expires;
}
