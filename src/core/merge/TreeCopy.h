#pragma once

#include "tree/TreeNode.h"

#include <memory>

// Detached trees as the merge builds them. None of these recurse: a chain of 100,000 nested
// folders must not overflow the stack.

// Appends a copy of `source` with everything below it as the last child of `parent`; the
// source is left untouched. Returns the number of nodes copied.
int copySubtree(const TreeNode* source, TreeNode* parent);

// A copy of a whole tree, root included; *count receives the number of its nodes.
std::unique_ptr<TreeNode> copyTree(const TreeNode* root, int* count = nullptr);

// Gives every folder below `top` (and `top` itself) the order a loaded vault has: the root's
// children folders first, then by name (CompareItems); deeper levels in case-insensitive label
// order. Both sorts are stable, so siblings of the same name keep their order.
void layoutLikeLoaded(TreeNode* top);
