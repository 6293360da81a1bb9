#pragma once

#include "HealthReport.h"

#include <functional>

struct AnalyzeOptions
{
    int expiringWithinDays = 14;
    int weakAtMost = 1; // scores at or below this are weak ("Weak" and "Very weak")
    // A local breach list (see BreachList); empty for no breach check.
    QString breachListPath;
    // Called now and then with the distinct passwords judged so far and their number;
    // returning false stops the check (HealthReport::cancelled).
    std::function<bool(int done, int total)> progress;
};

// Looks at every password entry below root:
// - expired: periodDays > 0 and lastChanged + periodDays * 86400 < now;
// - expiring soon: not expired, and the date comes within expiringWithinDays of now;
// - reused: the same password, exactly, in two or more entries;
// - weak: estimated strength at or below weakAtMost;
// - breached: the SHA-1 of the password's UTF-8 is in the breach list.
// An empty password is not judged: an entry may hold only a login, a URL or a note. Such
// entries are counted (HealthReport::emptyPasswords) and still checked for expiry.
// Each distinct password is judged and looked up once.
HealthReport analyzeVault(const TreeNode* root, VaultTime now, const AnalyzeOptions& options);

// The path of names from the root's child down to node (empty for the root).
QStringList entryPath(const TreeNode* node);
