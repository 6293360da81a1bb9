#pragma once

#include "VaultItem.h"

#include <memory>
#include <vector>

extern const QString kRootLabel;

// One node of the vault tree. It owns its record and its children; the parent pointer is
// a plain back link. Nodes are built detached (by the reader) or through TreeCtrl, which
// keeps the item model informed.
class TreeNode
{
public:
    explicit TreeNode(std::unique_ptr<VaultItem> record, TreeNode* parent = nullptr);
    ~TreeNode();
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    VaultItem* record() const { return m_record.get(); }
    TreeNode* parent() const { return m_parent; }
    bool isRoot() const { return m_parent == nullptr; }
    bool isFolder() const { return m_record->isFolder(); }
    int row() const { return m_row; }
    int childCount() const { return int(m_children.size()); }
    bool hasChildren() const { return !m_children.empty(); }
    TreeNode* child(int row) const { return m_children[size_t(row)].get(); }
    TreeNode* firstChild() const { return m_children.empty() ? nullptr : m_children.front().get(); }
    TreeNode* nextSibling() const;

    // The record's name, "My Passwords" for the root: what files, searches and the command
    // line see.
    const QString& label() const { return m_parent ? m_record->name : kRootLabel; }
    // The text the tree shows: the label, the root's in the language of the installed
    // translator.
    QString shownLabel() const;

    // Detached building only (no model attached): append as the last child.
    TreeNode* appendChild(std::unique_ptr<VaultItem> record);

private:
    friend class TreeCtrl;
    friend void renumberChildren(TreeNode* parent, int from);
    friend std::vector<std::unique_ptr<TreeNode>>& childrenOf(TreeNode* parent);

    std::unique_ptr<VaultItem> m_record;
    TreeNode* m_parent;
    int m_row = 0;
    std::vector<std::unique_ptr<TreeNode>> m_children;
};

// Case-insensitive label order of the tree's sorted insertion.
int compareLabels(const QString& a, const QString& b);
int compareLabels(QStringView a, QStringView b);

// Pre-order step: first child, else next sibling, else the next sibling of the nearest
// ancestor that has one; null after the last node.
TreeNode* NextInPreorder(const TreeNode* item);
// Number of ancestors (the root has depth 0).
int ItemDepth(const TreeNode* item);
// Number of nodes in the subtree, the node itself included.
int subtreeSize(const TreeNode* item);

// Stable sort of a node's direct children; comparison on the two records (negative: first
// before second). Detached trees only; TreeCtrl::sortChildren wraps it for the model.
template <typename Less> void stableSortChildren(TreeNode* parent, Less less);
void renumberChildren(TreeNode* parent, int from = 0);
std::vector<std::unique_ptr<TreeNode>>& childrenOf(TreeNode* parent);

#include <algorithm>

template <typename Less> void stableSortChildren(TreeNode* parent, Less less)
{
    auto& kids = childrenOf(parent);
    auto cmp = [&](const std::unique_ptr<TreeNode>& a, const std::unique_ptr<TreeNode>& b) {
        return less(*a, *b);
    };
    if (!std::is_sorted(kids.begin(), kids.end(), cmp)) {
        std::stable_sort(kids.begin(), kids.end(), cmp);
        renumberChildren(parent);
    }
}
