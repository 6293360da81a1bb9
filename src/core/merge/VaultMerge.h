#pragma once

#include "merge/MergeSummary.h"
#include "tree/TreeNode.h"

#include <QSet>

#include <memory>

// Merging two versions of one vault, as two copies edited on different machines become one.
//
// Items are matched by their path of names from the root and by kind (see MergeKey.h).
// With a base (the version both sides started from) the merge is three-way:
//  - an item changed on one side only takes that change;
//  - deleted on one side and untouched on the other: deleted;
//  - deleted on one side and changed on the other: kept as changed. A folder counts as changed
//    when its own record or anything inside it was changed or added, and is then kept with
//    everything the changing side holds inside it;
//  - changed on both sides the same way: once; differently: ours is kept and theirs is added
//    beside it as "NAME (conflict)" (made unique among its siblings as "NAME (conflict) (2)",
//    ...), unless an identical copy is already there;
//  - added on both sides: once when the same, else ours plus theirs as a conflict copy;
//  - a folder's own record changed differently on both sides keeps ours, with theirs' comment
//    joined below it (joinFolderRecords) and the later time.
// Moves and renames are a delete plus an add and follow from these rules.
// Without a base (a conflict copy a sync engine left) the merge is the union: where both hold
// the same path with different content, the version with the later `modified` keeps the name
// (ours on a tie) and the other is added as a conflict copy; folders join as above, the later
// record first. Whatever was deleted on one side comes back.
// Nothing either side added or changed is lost. The result is laid out as a loaded vault is.
struct MergeResult
{
    std::unique_ptr<TreeNode> root; // a new tree; the inputs are never changed
    int count = 0;                  // nodes in that tree, the root included
    MergeSummary summary;
};

// `base` may be null (two-way). A null `ours` or `theirs` counts as a vault with nothing but an
// empty root. Never recurses, whatever the depth of the trees.
MergeResult mergeVaults(const TreeNode* base, const TreeNode* ours, const TreeNode* theirs);

// The name under which the other version of `name` is added: "NAME (conflict)", then
// "NAME (conflict) (2)", ... the first that no label in `taken` equals.
QString conflictCopyName(const QString& name, const QSet<QString>& taken);
