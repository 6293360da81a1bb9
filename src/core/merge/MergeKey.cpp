#include "MergeKey.h"

#include <QHashSeed>

MergeKey mergeKeyOf(const TreeNode* node)
{
    const VaultItem* record = node->record();
    // Anything that is not a folder is read as an entry; keep both spellings one kind.
    return {record->isFolder() ? qint32(VaultItem::Folder) : qint32(VaultItem::Password),
            QStringView(record->name)};
}

// Longest probe of the fast hash before it is given up. With the table at most half full a
// probe this long does not happen by chance; names made to collide under the fixed seed cannot
// collide under the process's random one.
constexpr int kMaxProbe = 100;

SiblingMatch::SiblingMatch(const TreeNode* base, const TreeNode* ours, const TreeNode* theirs)
    : m_folders{base, ours, theirs}
{
    // The fixed seed takes the fast path of Qt's string hash; a seeded hash costs twice as much.
    if (!build(0)) {
        m_reseeded = true;
        build(QHashSeed::globalSeed());
    }
}

bool SiblingMatch::build(size_t seed)
{
    size_t total = 0;
    for (const TreeNode* folder : m_folders)
        total += folder ? size_t(folder->childCount()) : 0;
    // At most half full, so probes stay short.
    size_t capacity = 16;
    while (capacity < 2 * total)
        capacity *= 2;
    m_buckets.assign(capacity, {0, -1});
    m_mask = capacity - 1;
    m_groups.clear();
    m_groups.reserve(total);
    // Ours first, so the groups come in ours' order; then theirs, then base.
    for (const size_t side : {size_t(1), size_t(2), size_t(0)}) {
        const TreeNode* folder = m_folders[side];
        if (!folder)
            continue;
        const int n = folder->childCount();
        m_next[side].assign(size_t(n), -1);
        for (int row = 0; row < n; ++row) {
            Group* group = groupOf(folder->child(row), seed);
            if (!group)
                return false;
            if (group->first[side] < 0)
                group->first[side] = row;
            else
                m_next[side][size_t(group->last[side])] = row;
            group->last[side] = row;
        }
    }
    return true;
}

SiblingMatch::Group* SiblingMatch::groupOf(const TreeNode* child, size_t seed)
{
    const MergeKey key = mergeKeyOf(child);
    const size_t hash = qHash(key, seed);
    const bool bounded = !m_reseeded;
    int probes = 0;
    for (size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
        Bucket& bucket = m_buckets[at];
        if (bucket.group < 0) {
            bucket = {hash, int(m_groups.size())};
            m_groups.push_back({child, {-1, -1, -1}, {-1, -1, -1}});
            return &m_groups.back();
        }
        Group& group = m_groups[size_t(bucket.group)];
        if (bucket.hash == hash && mergeKeyOf(group.sample) == key)
            return &group;
        if (bounded && ++probes > kMaxProbe)
            return nullptr;
    }
}
