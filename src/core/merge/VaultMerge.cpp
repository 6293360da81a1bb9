#include "VaultMerge.h"

#include "MergeKey.h"
#include "RecordOps.h"
#include "TreeCopy.h"

#include <QMultiHash>

#include <vector>

namespace {

using Change = MergeSummary::Change;

// One folder of the result while its children are merged.
struct OutFolder
{
    TreeNode* node;
    int link; // its path in the summary
    // Versions to add beside their kept namesake once every other child is in place, so
    // that their names can avoid all the others.
    std::vector<const TreeNode*> conflicts;
};

class Merger
{
public:
    explicit Merger(bool threeWay) : m_threeWay(threeWay) {}
    MergeResult run(const TreeNode* base, const TreeNode* ours, const TreeNode* theirs);

private:
    // A folder present in the result whose children still wait to be merged. Kept on an
    // explicit stack: the trees may be far deeper than the call stack.
    struct Job
    {
        const TreeNode* base;
        const TreeNode* ours;
        const TreeNode* theirs;
        TreeNode* out;
        int link;
    };

    void mergeChildren(const Job& job);
    void mergeEntry(OutFolder& into, const TreeNode* b, const TreeNode* o, const TreeNode* t);
    void mergeFolder(OutFolder& into, const TreeNode* b, const TreeNode* o, const TreeNode* t);
    void openFolder(OutFolder& into, const TreeNode* b, const TreeNode* o, const TreeNode* t);
    std::unique_ptr<VaultItem> folderRecord(const VaultItem* b, const VaultItem& o,
                                            const VaultItem& t, int link);
    void addConflictCopies(OutFolder& into);

    void take(OutFolder& into, const TreeNode* item);
    void takeSubtree(OutFolder& into, const TreeNode* item);
    void note(Change change, const OutFolder& parent, const TreeNode* item);

    bool m_threeWay;
    std::vector<Job> m_pending;
    int m_count = 0;
    MergeSummary m_summary;
};

const QString kConflictMarker = QStringLiteral(" (conflict)");

// Walks "NAME (conflict)", "NAME (conflict) (2)", ... in the way GetUniqueName walks its
// names, handing each one already taken to `stop`; returns the first free one, or the taken
// one at which `stop` said yes.
template <typename Stop>
QString walkConflictNames(const QString& name, const QSet<QString>& taken, Stop&& stop)
{
    const QString base = name + kConflictMarker;
    QString candidate = base;
    for (int counter = 2; taken.contains(candidate) && !stop(candidate); ++counter)
        candidate = QStringLiteral("%1 (%2)").arg(base, QString::number(counter));
    return candidate;
}

// True when `side` holds anything that `base` does not hold the same: its own record changed,
// or an item below it changed or added. Removals alone do not count.
bool changedSince(const TreeNode* base, const TreeNode* side)
{
    std::vector<std::pair<const TreeNode*, const TreeNode*>> pending{{base, side}};
    while (!pending.empty()) {
        const auto [b, s] = pending.back();
        pending.pop_back();
        if (!sameContent(*b->record(), *s->record()))
            return true;
        bool changed = false;
        SiblingMatch(b, s, nullptr)
            .forEach([&](const TreeNode* bb, const TreeNode* ss, const TreeNode*) {
                if (changed || !ss)
                    return;
                if (!bb)
                    changed = true;
                else if (ss->isFolder())
                    pending.emplace_back(bb, ss);
                else
                    changed = !sameContent(*bb->record(), *ss->record());
            });
        if (changed)
            return true;
    }
    return false;
}

MergeResult Merger::run(const TreeNode* base, const TreeNode* ours, const TreeNode* theirs)
{
    MergeResult result;
    auto record = folderRecord(base ? base->record() : nullptr, *ours->record(), *theirs->record(),
                               MergeSummary::kRootLink);
    record->name.clear();
    result.root = std::make_unique<TreeNode>(std::move(record));
    m_count = 1;
    m_pending.push_back({base, ours, theirs, result.root.get(), MergeSummary::kRootLink});
    while (!m_pending.empty()) {
        const Job job = m_pending.back();
        m_pending.pop_back();
        mergeChildren(job);
    }
    layoutLikeLoaded(result.root.get());
    result.count = m_count;
    result.summary = std::move(m_summary);
    return result;
}

void Merger::mergeChildren(const Job& job)
{
    OutFolder into{job.out, job.link, {}};
    SiblingMatch(job.base, job.ours, job.theirs)
        .forEach([&](const TreeNode* b, const TreeNode* o, const TreeNode* t) {
            const TreeNode* any = o ? o : t ? t : b;
            if (any->isFolder())
                mergeFolder(into, b, o, t);
            else
                mergeEntry(into, b, o, t);
        });
    addConflictCopies(into);
}

void Merger::mergeEntry(OutFolder& into, const TreeNode* b, const TreeNode* o, const TreeNode* t)
{
    if (!o || !t) {
        const TreeNode* only = o ? o : t;
        if (!only)
            return; // deleted on both sides
        if (m_threeWay && b) {
            // Deleted on the other side: gone if untouched here, kept if changed.
            if (sameContent(*only->record(), *b->record())) {
                if (only == o)
                    note(Change::Deleted, into, o);
                return;
            }
            take(into, only);
            note(Change::KeptDespiteDeletion, into, only);
            return;
        }
        take(into, only);
        if (only == t)
            note(Change::TakenFromTheirs, into, t);
        return;
    }
    if (sameContent(*o->record(), *t->record())) {
        take(into, o);
        return;
    }
    if (m_threeWay && b) {
        if (sameContent(*t->record(), *b->record())) {
            take(into, o);
            return;
        }
        if (sameContent(*o->record(), *b->record())) {
            take(into, t);
            note(Change::TakenFromTheirs, into, t);
            return;
        }
    }
    // Both differ. Without a base the later version keeps the name; otherwise ours does.
    const bool theirsKept = !m_threeWay && t->record()->modified > o->record()->modified;
    take(into, theirsKept ? t : o);
    if (theirsKept)
        note(Change::TakenFromTheirs, into, t);
    into.conflicts.push_back(theirsKept ? o : t);
}

void Merger::mergeFolder(OutFolder& into, const TreeNode* b, const TreeNode* o, const TreeNode* t)
{
    if (o && t) {
        openFolder(into, m_threeWay ? b : nullptr, o, t);
        return;
    }
    const TreeNode* only = o ? o : t;
    if (!only)
        return;
    if (m_threeWay && b) {
        // Deleted on the other side: gone unless this side changed or added something in it;
        // then the folder stays with everything this side holds inside it.
        if (!changedSince(b, only)) {
            if (only == o)
                note(Change::Deleted, into, o);
            return;
        }
        takeSubtree(into, only);
        note(Change::KeptDespiteDeletion, into, only);
        return;
    }
    takeSubtree(into, only);
    if (only == t)
        note(Change::TakenFromTheirs, into, t);
}

// A folder both sides hold: its record is merged now, its children later.
void Merger::openFolder(OutFolder& into, const TreeNode* b, const TreeNode* o, const TreeNode* t)
{
    const int link = m_summary.link(into.link, o->record()->name);
    TreeNode* out = into.node->appendChild(
        folderRecord(b ? b->record() : nullptr, *o->record(), *t->record(), link));
    ++m_count;
    m_pending.push_back({b, o, t, out, link});
}

std::unique_ptr<VaultItem> Merger::folderRecord(const VaultItem* b, const VaultItem& o,
                                                const VaultItem& t, int link)
{
    if (sameContent(o, t))
        return cloneRecord(o);
    if (m_threeWay && b) {
        if (sameContent(t, *b))
            return cloneRecord(o);
        if (sameContent(o, *b)) {
            m_summary.add(Change::TakenFromTheirs, true, link);
            return cloneRecord(t);
        }
    }
    const bool theirsFirst = !m_threeWay && t.modified > o.modified;
    bool joined = false;
    auto record = theirsFirst ? joinFolderRecords(t, o, &joined) : joinFolderRecords(o, t, &joined);
    if (joined)
        m_summary.add(Change::CommentsJoined, true, link);
    else if (theirsFirst)
        m_summary.add(Change::TakenFromTheirs, true, link);
    return record;
}

void Merger::addConflictCopies(OutFolder& into)
{
    if (into.conflicts.empty())
        return;
    // Every name a copy can get holds the marker, so only labels that hold it can clash; a
    // folder of many entries is scanned, not hashed.
    QSet<QString> taken;
    QMultiHash<QString, const TreeNode*> byLabel;
    for (int i = 0; i < into.node->childCount(); ++i) {
        const TreeNode* child = into.node->child(i);
        if (child->label().contains(kConflictMarker)) {
            taken.insert(child->label());
            byLabel.insert(child->label(), child);
        }
    }
    for (const TreeNode* version : into.conflicts) {
        const VaultItem& record = *version->record();
        // A merge done again finds the copy it added before and adds no second one.
        bool present = false;
        const QString name = walkConflictNames(record.name, taken, [&](const QString& takenName) {
            for (auto it = byLabel.constFind(takenName);
                 it != byLabel.cend() && it.key() == takenName; ++it) {
                present = present || sameContentButName(*it.value()->record(), record);
            }
            return present;
        });
        if (present)
            continue;
        auto copy = cloneRecord(record);
        copy->name = name;
        const TreeNode* added = into.node->appendChild(std::move(copy));
        ++m_count;
        taken.insert(name);
        byLabel.insert(name, added);
        m_summary.add(Change::ConflictCopy, false, m_summary.link(into.link, name));
    }
}

void Merger::take(OutFolder& into, const TreeNode* item)
{
    into.node->appendChild(cloneRecord(*item->record()));
    ++m_count;
}

void Merger::takeSubtree(OutFolder& into, const TreeNode* item)
{
    m_count += copySubtree(item, into.node);
}

void Merger::note(Change change, const OutFolder& parent, const TreeNode* item)
{
    m_summary.add(change, item->isFolder(), m_summary.link(parent.link, item->record()->name));
}

} // namespace

QString conflictCopyName(const QString& name, const QSet<QString>& taken)
{
    return walkConflictNames(name, taken, [](const QString&) { return false; });
}

MergeResult mergeVaults(const TreeNode* base, const TreeNode* ours, const TreeNode* theirs)
{
    const TreeNode empty(makeRootRecord());
    return Merger(base != nullptr).run(base, ours ? ours : &empty, theirs ? theirs : &empty);
}
