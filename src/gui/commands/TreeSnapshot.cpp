#include "TreeSnapshot.h"

namespace {

std::unique_ptr<VaultItem> copyRecord(const VaultItem& record)
{
    if (const PasswordItem* entry = asPassword(&record))
        return std::make_unique<PasswordItem>(*entry);
    auto folder = std::make_unique<FolderItem>(record.name, record.modified);
    folder->comment = record.comment;
    return folder;
}

} // namespace

TreeSnapshot::TreeSnapshot(const TreeNode* root)
{
    if (!root)
        return;
    m_root = std::make_unique<TreeNode>(copyRecord(*root->record()));
    QHash<const TreeNode*, TreeNode*> copyOf;
    copyOf.insert(root, m_root.get());
    m_original.insert(m_root.get(), const_cast<TreeNode*>(root));
    // Pre-order: every parent is copied before its children.
    for (const TreeNode* node = NextInPreorder(root); node && node != root;
         node = NextInPreorder(node)) {
        TreeNode* parentCopy = copyOf.value(node->parent());
        if (!parentCopy)
            break; // left the subtree of root
        TreeNode* copy = parentCopy->appendChild(copyRecord(*node->record()));
        if (node->hasChildren())
            copyOf.insert(node, copy);
        m_original.insert(copy, const_cast<TreeNode*>(node));
    }
}

TreeSnapshot::~TreeSnapshot() = default;
