#include "TreeSnapshot.h"

#include "merge/RecordOps.h"

TreeSnapshot::TreeSnapshot(const TreeNode* root)
{
    if (!root)
        return;
    m_root = std::make_unique<TreeNode>(cloneRecord(*root->record()));
    QHash<const TreeNode*, TreeNode*> copyOf;
    copyOf.insert(root, m_root.get());
    m_original.insert(m_root.get(), const_cast<TreeNode*>(root));
    // Pre-order: every parent is copied before its children.
    for (const TreeNode* node = NextInPreorder(root); node && node != root;
         node = NextInPreorder(node)) {
        TreeNode* parentCopy = copyOf.value(node->parent());
        if (!parentCopy)
            break; // left the subtree of root
        TreeNode* copy = parentCopy->appendChild(cloneRecord(*node->record()));
        if (node->hasChildren())
            copyOf.insert(node, copy);
        m_original.insert(copy, const_cast<TreeNode*>(node));
    }
}

TreeSnapshot::~TreeSnapshot() = default;
