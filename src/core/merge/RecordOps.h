#pragma once

#include "tree/VaultItem.h"

#include <memory>

// What a merge needs to know about single records: copies that own nothing of the source,
// and equality over every field the vault file stores.

// A copy of the record as a FolderItem or a PasswordItem, chosen by `kind` as the reader does.
std::unique_ptr<VaultItem> cloneRecord(const VaultItem& item);

// Every stored field equal: kind, name, comment, modified and, for entries, login, password,
// url, custom, periodDays and lastChanged.
bool sameContent(const VaultItem& a, const VaultItem& b);

// The same, except for the name (a conflict copy carries another name).
bool sameContentButName(const VaultItem& a, const VaultItem& b);

// Put between a folder's own comment and the one joined below it.
extern const QString kJoinedCommentSeparator;

// A folder record that keeps `kept` and loses nothing of `other`, for a folder changed
// differently on two sides: other's comment goes below kept's, after a separator line, unless
// kept's comment already holds it (a merge done twice adds it once); the later of both times.
// *joined tells whether a comment was appended.
std::unique_ptr<VaultItem> joinFolderRecords(const VaultItem& kept, const VaultItem& other,
                                             bool* joined);
