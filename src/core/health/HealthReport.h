#pragma once

#include "tree/TreeNode.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the health check of a vault found. Entries are named by their path: the names from
// the root's child down to the entry, for display. The node pointers serve the window to
// select an entry and are valid only while the tree is unchanged.

enum class HealthIssue {
    Expired,      // the expiration date has passed
    ExpiringSoon, // it comes within AnalyzeOptions::expiringWithinDays
    Reused,       // the same password in more than one entry (one finding per group)
    Weak,         // the estimated strength is at or below AnalyzeOptions::weakAtMost
    Breached,     // the password is in the breach list
};

struct HealthEntry
{
    QStringList path;
    const TreeNode* node = nullptr;
};

struct HealthFinding
{
    HealthIssue issue = HealthIssue::Expired;
    // One entry; for Reused the whole group in tree order.
    QList<HealthEntry> entries;
    VaultTime expires = 0;  // Expired, ExpiringSoon: lastChanged + periodDays days
    int score = -1;         // Weak: 0..4
    qint64 breachCount = 0; // Breached: how often the list has it
};

struct HealthReport
{
    VaultTime now = 0;
    int expiringWithinDays = 0; // as asked for in the options
    int entries = 0;            // password entries looked at
    int emptyPasswords = 0;     // entries without a password: not weak, reused or breached
    int distinctPasswords = 0;  // different non-empty passwords
    bool breachChecked = false;
    QString breachListPath;
    // Why the breach check could not be done; the other findings are complete all the same.
    QString breachError;
    bool cancelled = false; // the progress callback stopped the check: no findings
    // By issue in the order of the enum, within one issue in tree order.
    QList<HealthFinding> findings;

    int count(HealthIssue issue) const;
    bool ok() const { return breachError.isEmpty() && !cancelled; }
};

// Stable names of the issues, as the JSON form uses them: "expired", "expiringSoon",
// "reused", "weak", "breached".
QString healthIssueKey(HealthIssue issue);
