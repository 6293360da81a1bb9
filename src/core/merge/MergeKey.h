#pragma once

#include "tree/TreeNode.h"

#include <QHash>
#include <QStringView>

#include <array>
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

// The children of one folder in up to three versions (base, ours, theirs; any may be null),
// grouped by key: each child is hashed once, and a group is walked one sibling at a time, so a
// folder of 100,000 entries of one name is still walked once.
class SiblingMatch
{
public:
    SiblingMatch(const TreeNode* base, const TreeNode* ours, const TreeNode* theirs);

    // Visits each key once, in the order of its first appearance (ours, then theirs, then
    // base), and within it the matched children ordinal by ordinal: visit(base, ours, theirs),
    // any of which may be null.
    template <typename Visit> void forEach(Visit&& visit) const
    {
        for (const Group& group : m_groups) {
            std::array<int, 3> row = group.first;
            while (row[0] >= 0 || row[1] >= 0 || row[2] >= 0) {
                visit(childAt(0, row[0]), childAt(1, row[1]), childAt(2, row[2]));
                for (size_t s = 0; s < 3; ++s)
                    row[s] = row[s] >= 0 ? m_next[s][size_t(row[s])] : -1;
            }
        }
    }

    // True when the fast fixed-seed hash met names that collide and the process's random seed
    // was used instead.
    bool reseeded() const { return m_reseeded; }

private:
    // Sides in the order of the arguments: 0 base, 1 ours, 2 theirs.
    struct Group
    {
        const TreeNode* sample; // the first child met with this key
        std::array<int, 3> first{-1, -1, -1};
        std::array<int, 3> last{-1, -1, -1};
    };

    // Groups every child; false when a probe ran too long (names made to collide).
    bool build(size_t seed);
    // The group of a child's key, made when it is new; null after too long a probe.
    Group* groupOf(const TreeNode* child, size_t seed);

    const TreeNode* childAt(size_t side, int row) const
    {
        return row < 0 ? nullptr : m_folders[side]->child(row);
    }

    std::array<const TreeNode*, 3> m_folders;
    std::vector<Group> m_groups;            // in the order of first appearance
    std::array<std::vector<int>, 3> m_next; // per side: next row of the same key, or -1
    // Open addressing over the groups: a flat table is several times faster here than a
    // node-based hash, and the merge of a large vault spends most of its time on this.
    struct Bucket
    {
        size_t hash;
        int group; // -1: empty
    };
    std::vector<Bucket> m_buckets;
    size_t m_mask = 0;
    bool m_reseeded = false;
};
