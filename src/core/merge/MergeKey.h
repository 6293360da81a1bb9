#pragma once

#include "tree/TreeNode.h"

#include <QHash>
#include <QStringView>

#include <vector>

// How a merge matches the items of one folder across the versions of a vault. The vault format
// has no identifiers, so an item is known by its kind and its name; siblings of the same kind
// and name are matched in their order (the first "X" with the first "X", and so on). A folder
// and an entry of the same name are different items.
struct MergeKey
{
    qint32 kind;
    QStringView name; // points into a record that outlives the key

    bool operator==(const MergeKey& other) const
    {
        return kind == other.kind && name == other.name;
    }
};

inline size_t qHash(const MergeKey& key, size_t seed = 0)
{
    return qHash(key.name, seed) ^ size_t(key.kind);
}

MergeKey mergeKeyOf(const TreeNode* node);

// The children of one folder grouped by key: the first child of each group, and from each
// child the next one of its group. Walking a group costs one step per sibling, so a folder of
// 100,000 entries of one name is still walked once.
class SiblingIndex
{
public:
    explicit SiblingIndex(const TreeNode* folder = nullptr);

    const TreeNode* folder() const { return m_folder; }
    // Row of the first child with this key, -1 when there is none.
    int first(const MergeKey& key) const
    {
        const auto it = m_groups.constFind(key);
        return it == m_groups.cend() ? -1 : it->first;
    }
    // Row of the next child with the same key as the child at `row`, -1 after the last.
    int next(int row) const { return m_next[size_t(row)]; }
    bool contains(const MergeKey& key) const { return m_groups.contains(key); }
    // True when the child at `row` is the first of its group.
    bool startsGroup(int row) const { return m_startsGroup[size_t(row)]; }
    const TreeNode* child(int row) const { return row < 0 ? nullptr : m_folder->child(row); }

private:
    const TreeNode* m_folder;
    struct Group
    {
        int first;
        int last;
    };
    QHash<MergeKey, Group> m_groups;
    std::vector<int> m_next;
    std::vector<bool> m_startsGroup;
};

// Visits each key of the folder's versions once, in the order of its first appearance (ours,
// then theirs, then base), and within it the matched items ordinal by ordinal: visit(base,
// ours, theirs), any of which may be null.
template <typename Visit>
void forEachMatch(const SiblingIndex& base, const SiblingIndex& ours, const SiblingIndex& theirs,
                  Visit&& visit)
{
    const SiblingIndex* sides[] = {&ours, &theirs, &base};
    for (int s = 0; s < 3; ++s) {
        const SiblingIndex& side = *sides[s];
        if (!side.folder())
            continue;
        for (int row = 0; row < side.folder()->childCount(); ++row) {
            if (!side.startsGroup(row))
                continue;
            const MergeKey key = mergeKeyOf(side.folder()->child(row));
            // A key already met on an earlier side was visited there.
            if ((s >= 1 && ours.contains(key)) || (s == 2 && theirs.contains(key)))
                continue;
            int b = base.folder() ? base.first(key) : -1;
            int o = ours.folder() ? ours.first(key) : -1;
            int t = theirs.folder() ? theirs.first(key) : -1;
            while (b >= 0 || o >= 0 || t >= 0) {
                visit(base.child(b), ours.child(o), theirs.child(t));
                b = b >= 0 ? base.next(b) : -1;
                o = o >= 0 ? ours.next(o) : -1;
                t = t >= 0 ? theirs.next(t) : -1;
            }
        }
    }
}
