#pragma once

#include "TreeCtrl.h"

// A name for a new child of parent that no existing child label equals exactly:
// base, then "base (2)", "base (3)", ...
QString GetUniqueName(const QString& base, const TreeNode* parent);

// Sibling order: folders before entries, then names by exact 16-bit character order.
int CompareItems(const VaultItem& first, const VaultItem& second);

// Removes a folder with everything below it and frees all their records. Never recurses.
bool DeleteSubtree(TreeCtrl& tree, TreeNode* folder);
