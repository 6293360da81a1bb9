/*
 * Copies trees and sorts their folders into loaded order, each with an explicit stack of pending
 * work rather than recursion. copyTree copies the root and hands each child subtree to
 * copySubtree. layoutLikeLoaded sorts one folder at a time and queues only the children that have
 * children of their own.
 */
#include "TreeCopy.h"

#include "RecordOps.h"
#include "tree/TreeHelpers.h"

#include <utility>
#include <vector>

int copySubtree(const TreeNode* source, TreeNode* parent)
{
    if (!source || !parent)
        return 0;
    int copied = 0;
    // Each pending pair is a source node and the node its copy must be appended to; the count
    // includes the source itself.
    std::vector<std::pair<const TreeNode*, TreeNode*>> pending{{source, parent}};
    while (!pending.empty()) {
        const auto [from, into] = pending.back();
        pending.pop_back();
        // The copy is appended before its children are pushed, so each child finds its new parent
        // already in place.
        TreeNode* copy = into->appendChild(cloneRecord(*from->record()));
        ++copied;
        // Children go on the stack last first, so they are appended in their own order.
        for (int i = from->childCount() - 1; i >= 0; --i)
            pending.emplace_back(from->child(i), copy);
    }
    return copied;
}

std::unique_ptr<TreeNode> copyTree(const TreeNode* root, int* count)
{
    if (count)
        *count = 0;
    if (!root)
        return nullptr;
    auto copy = std::make_unique<TreeNode>(cloneRecord(*root->record()));
    int copied = 1;
    for (int i = 0; i < root->childCount(); ++i)
        copied += copySubtree(root->child(i), copy.get());
    if (count)
        *count = copied;
    return copy;
}

void layoutLikeLoaded(TreeNode* top)
{
    const auto byItems = [](const TreeNode& a, const TreeNode& b) {
        return CompareItems(*a.record(), *b.record()) < 0;
    };
    const auto byLabel = [](const TreeNode& a, const TreeNode& b) {
        return compareLabels(a.label(), b.label()) < 0;
    };
    std::vector<TreeNode*> pending{top};
    while (!pending.empty()) {
        TreeNode* folder = pending.back();
        pending.pop_back();
        // Null and childless folders are skipped; after top, only children that have children are
        // pushed, so leaves never reach the stack.
        if (!folder || !folder->hasChildren())
            continue;
        if (folder->isRoot())
            stableSortChildren(folder, byItems);
        else
            stableSortChildren(folder, byLabel);
        for (int i = 0; i < folder->childCount(); ++i) {
            if (folder->child(i)->hasChildren())
                pending.push_back(folder->child(i));
        }
    }
}
