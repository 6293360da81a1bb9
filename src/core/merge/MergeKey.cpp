#include "MergeKey.h"

MergeKey mergeKeyOf(const TreeNode* node)
{
    const VaultItem* record = node->record();
    // Anything that is not a folder is read as an entry; keep both spellings one kind.
    return {record->isFolder() ? qint32(VaultItem::Folder) : qint32(VaultItem::Password),
            QStringView(record->name)};
}

SiblingIndex::SiblingIndex(const TreeNode* folder) : m_folder(folder)
{
    if (!folder)
        return;
    const int n = folder->childCount();
    m_groups.reserve(n);
    m_next.assign(size_t(n), -1);
    m_startsGroup.assign(size_t(n), false);
    for (int row = 0; row < n; ++row) {
        const MergeKey key = mergeKeyOf(folder->child(row));
        auto it = m_groups.find(key);
        if (it == m_groups.end()) {
            m_groups.insert(key, {row, row});
            m_startsGroup[size_t(row)] = true;
        } else {
            m_next[size_t(it->last)] = row;
            it->last = row;
        }
    }
}
