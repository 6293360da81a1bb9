/*
 * Copies, compares and joins vault records field by field. The merge uses the comparisons to
 * decide whether a side changed an item, and the folder join to keep both sides' comments.
 */
#include "RecordOps.h"

#include <algorithm>

std::unique_ptr<VaultItem> cloneRecord(const VaultItem& item)
{
    if (const PasswordItem* pw = asPassword(&item)) {
        auto copy = std::make_unique<PasswordItem>(pw->name, pw->modified);
        copy->comment = pw->comment;
        copy->login = pw->login;
        copy->password = pw->password;
        copy->url = pw->url;
        copy->custom = pw->custom;
        copy->periodDays = pw->periodDays;
        copy->lastChanged = pw->lastChanged;
        return copy;
    }
    // Anything that is not a PasswordItem is copied as a FolderItem carrying only name, modified
    // and comment.
    auto copy = std::make_unique<FolderItem>(item.name, item.modified);
    copy->comment = item.comment;
    return copy;
}

bool sameContentButName(const VaultItem& a, const VaultItem& b)
{
    if (a.kind != b.kind || a.modified != b.modified || a.comment != b.comment)
        return false;
    const PasswordItem* pa = asPassword(&a);
    const PasswordItem* pb = asPassword(&b);
    // An entry never equals a non-entry; two non-entries are equal here because their shared
    // fields already matched.
    if (!pa || !pb)
        return !pa && !pb;
    return pa->periodDays == pb->periodDays && pa->lastChanged == pb->lastChanged &&
           pa->login == pb->login && pa->password == pb->password && pa->url == pb->url &&
           pa->custom == pb->custom;
}

bool sameContent(const VaultItem& a, const VaultItem& b)
{
    return a.name == b.name && sameContentButName(a, b);
}

const QString kJoinedCommentSeparator = QStringLiteral("\r\n-------- (conflict) --------\r\n");

std::unique_ptr<VaultItem> joinFolderRecords(const VaultItem& kept, const VaultItem& other,
                                             bool* joined)
{
    auto record = cloneRecord(kept);
    record->modified = std::max(kept.modified, other.modified);
    // The contains test keeps a repeated merge from appending the same comment twice; an empty
    // other comment appends nothing and leaves *joined false.
    const bool append = !other.comment.isEmpty() && !kept.comment.contains(other.comment);
    if (append) {
        record->comment = kept.comment.isEmpty()
                              ? other.comment
                              : kept.comment + kJoinedCommentSeparator + other.comment;
    }
    if (joined)
        *joined = append;
    return record;
}
