#include "TreeCtrl.h"

#include <algorithm>

bool TreeCtrl::moveItem(TreeNode* node, TreeNode* newParent)
{
    if (!node || node->isRoot() || !newParent || !newParent->isFolder())
        return false;
    for (const TreeNode* n = newParent; n; n = n->parent()) {
        if (n == node)
            return false;
    }
    TreeNode* oldParent = node->parent();
    if (oldParent == newParent)
        return true;
    auto& to = childrenOf(newParent);
    const QString& label = node->label();
    const auto pos = std::upper_bound(to.begin(), to.end(), label,
                                      [](const QString& l, const std::unique_ptr<TreeNode>& n) {
                                          return compareLabels(l, n->label()) < 0;
                                      });
    const int fromRow = node->row();
    const int toRow = int(pos - to.begin());
    beginMoveRows(indexOf(oldParent), fromRow, fromRow, indexOf(newParent), toRow);
    auto& from = childrenOf(oldParent);
    std::unique_ptr<TreeNode> moved = std::move(from[size_t(fromRow)]);
    from.erase(from.begin() + fromRow);
    renumberChildren(oldParent, fromRow);
    moved->m_parent = newParent;
    to.insert(to.begin() + toRow, std::move(moved));
    renumberChildren(newParent, toRow);
    endMoveRows();
    return true;
}
