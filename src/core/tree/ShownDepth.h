#pragma once

#include <QString>

class TreeNode;

// How deep the window lets folders nest. Its tree view lays out open folders recursively,
// one level of the machine stack per level of the tree, and overflows the usual 8 MiB stack
// somewhere between 25,000 and 27,500 levels. The window therefore opens no vault that nests
// deeper than the limit below, and neither the window nor trovix-cli adds anything beyond it,
// which leaves a wide margin for smaller stacks. No real vault comes near it.
namespace ShownDepth {

// The deepest level an item may sit at; the root is level 0.
constexpr int kMaxDepth = 1000;

// The level of the deepest item below root (0 for the root alone). Walks without recursion.
int deepestItem(const TreeNode* root);

// Whether a new child of parent would still be within the limit.
bool roomBelow(const TreeNode* parent);

// The message when a vault nests too deep to be opened, naming it and the limit.
QString tooDeepToOpen(const QString& path);
// The message when an add or a paste would go beyond the limit.
QString tooDeepToAdd();

} // namespace ShownDepth
