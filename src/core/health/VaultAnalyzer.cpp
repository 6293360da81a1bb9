/*
 * Runs the health check over a vault tree in three stages. A preorder walk collects expiry
 * findings and groups the entries by identical password text; each distinct password is then
 * judged once for strength and looked up in the breach list, however many entries hold it; the
 * findings are then built in the order of the HealthIssue enum. The progress callback may stop the
 * judging, and the report then keeps its counts but has no findings.
 */
#include "VaultAnalyzer.h"

#include "BreachList.h"
#include "Expiry.h"
#include "PasswordStrength.h"

#include <QHash>

#include <memory>
#include <vector>

namespace {

constexpr VaultTime kSecondsPerDay = Expiry::kSecondsPerDay;
// How many distinct passwords are judged between two calls of the progress callback.
constexpr int kProgressStep = 256;

// What is known about one distinct password; judged once however many entries hold it.
struct PasswordFacts
{
    QString password;
    QList<const TreeNode*> users; // in tree order
    // Stays at the top score until judgePasswords sets the estimate.
    int score = PasswordStrength::kMaxScore;
    qint64 breachCount = 0;
};

struct EntrySeen
{
    const TreeNode* node;
    // Index into the facts vector, so every entry holding a password shares its one judgment.
    int facts; // index into the distinct passwords
};

// A finding for one entry, its path taken from the tree at this moment.
HealthFinding finding(HealthIssue issue, const TreeNode* node)
{
    HealthFinding f;
    f.issue = issue;
    f.entries.append({entryPath(node), node});
    return f;
}

// Judges every distinct password, looking it up in the breach list when there is one.
// False when the progress callback asked to stop.
bool judgePasswords(std::vector<PasswordFacts>& facts, const AnalyzeOptions& options,
                    HealthReport& report)
{
    std::unique_ptr<BreachList> breaches;
    if (!options.breachListPath.isEmpty()) {
        // On failure open leaves its reason in breachError, and breachChecked stays false.
        breaches = BreachList::open(options.breachListPath, &report.breachError);
        report.breachChecked = breaches != nullptr;
    }
    const int total = int(facts.size());
    for (int i = 0; i < total; ++i) {
        // The callback is called for i = 0, 256, 512 and so on, and once more at the end with
        // (total, total); a false answer stops the judging.
        if (options.progress && i % kProgressStep == 0 && !options.progress(i, total))
            return false;
        PasswordFacts& f = facts[size_t(i)];
        f.score = PasswordStrength::estimate(f.password).score;
        if (breaches) {
            const std::optional<qint64> listed = breaches->countPassword(f.password);
            if (listed) {
                f.breachCount = *listed;
            } else {
                // A damaged list answers nothing reliably: no breach findings at all.
                report.breachError = breaches->error();
                report.breachChecked = false;
                breaches.reset();
            }
        }
    }
    if (!report.breachChecked) {
        for (PasswordFacts& f : facts)
            f.breachCount = 0;
    }
    return !options.progress || options.progress(total, total);
}

} // namespace

// The names from the root's child down to the node, the root left out; for root, "Mail", "Work"
// this gives ["Mail", "Work"], and a null node gives an empty list.
QStringList entryPath(const TreeNode* node)
{
    QStringList names;
    for (; node && !node->isRoot(); node = node->parent())
        names.prepend(node->label());
    return names;
}

HealthReport analyzeVault(const TreeNode* root, VaultTime now, const AnalyzeOptions& options)
{
    HealthReport report;
    report.now = now;
    // A negative window is held at 0 days.
    report.expiringWithinDays = qMax(0, options.expiringWithinDays);
    report.breachListPath = options.breachListPath;
    if (!root)
        return report;

    std::vector<PasswordFacts> facts;
    QHash<QString, int> factsOf;
    std::vector<EntrySeen> seen;
    QList<HealthFinding> expired;
    QList<HealthFinding> expiring;
    // With now = 1000 and a 2-day window: 1000 + 2 * 86400 = 173800.
    const VaultTime soonLimit = now + VaultTime(report.expiringWithinDays) * kSecondsPerDay;
    for (const TreeNode* node = root; node; node = NextInPreorder(node)) {
        const PasswordItem* entry = asPassword(node->record());
        if (!entry)
            continue;
        ++report.entries;
        if (const std::optional<VaultTime> at = Expiry::expiresAt(*entry)) {
            const VaultTime expires = *at;
            // Before now is Expired; otherwise at or before soonLimit is ExpiringSoon. With a
            // 0-day window, only an entry expiring exactly at now counts as expiring soon.
            if (expires < now || expires <= soonLimit) {
                HealthFinding f =
                    finding(expires < now ? HealthIssue::Expired : HealthIssue::ExpiringSoon, node);
                f.expires = expires;
                (expires < now ? expired : expiring).append(std::move(f));
            }
        }
        // An entry without a password still gets its expiry finding but skips strength, reuse and
        // breach.
        if (entry->password.isEmpty()) {
            ++report.emptyPasswords;
            continue;
        }
        auto it = factsOf.find(entry->password);
        if (it == factsOf.end()) {
            // The first entry with a given password creates its facts; later entries only join the
            // users list.
            it = factsOf.insert(entry->password, int(facts.size()));
            facts.push_back({entry->password, {}, PasswordStrength::kMaxScore, 0});
        }
        facts[size_t(*it)].users.append(node);
        seen.push_back({node, *it});
    }
    // The map from password text to index is needed only during the walk.
    factsOf.clear();
    report.distinctPasswords = int(facts.size());

    if (!judgePasswords(facts, options, report)) {
        report.cancelled = true;
        return report;
    }

    // Expired, expiring soon, reused, weak, breached: the enum order that HealthReport promises.
    report.findings = std::move(expired);
    report.findings += expiring;
    // Groups in the order of their first entry, which is the order the walk met them.
    for (const PasswordFacts& f : facts) {
        if (f.users.size() < 2)
            continue;
        HealthFinding group;
        group.issue = HealthIssue::Reused;
        for (const TreeNode* node : f.users)
            group.entries.append({entryPath(node), node});
        report.findings.append(std::move(group));
    }
    for (const EntrySeen& s : seen) {
        // The score belongs to the password, so every entry holding a weak password gets its own
        // finding, in walk order.
        if (facts[size_t(s.facts)].score <= options.weakAtMost) {
            HealthFinding f = finding(HealthIssue::Weak, s.node);
            f.score = facts[size_t(s.facts)].score;
            report.findings.append(std::move(f));
        }
    }
    for (const EntrySeen& s : seen) {
        if (facts[size_t(s.facts)].breachCount > 0) {
            HealthFinding f = finding(HealthIssue::Breached, s.node);
            f.breachCount = facts[size_t(s.facts)].breachCount;
            report.findings.append(std::move(f));
        }
    }
    return report;
}
