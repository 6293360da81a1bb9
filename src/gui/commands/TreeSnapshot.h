#pragma once

#include "tree/TreeNode.h"

#include <QHash>

#include <memory>

// A detached copy of a tree for work on another thread (the health check), so the window's
// tree may change while the work runs; each copied node leads back to the node it copies.
class TreeSnapshot
{
public:
    explicit TreeSnapshot(const TreeNode* root);
    ~TreeSnapshot();

    const TreeNode* root() const { return m_root.get(); }
    // The window's node that copy was made from.
    TreeNode* original(const TreeNode* copy) const { return m_original.value(copy); }

private:
    std::unique_ptr<TreeNode> m_root;
    QHash<const TreeNode*, TreeNode*> m_original;
};
