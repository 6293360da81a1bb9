#include "ShownDepth.h"

#include "tree/TreeHelpers.h"
#include "tree/TreeNode.h"

#include <QCoreApplication>

#include <algorithm>

namespace ShownDepth {

int deepestItem(const TreeNode* root)
{
    int depth = 0;
    int deepest = 0;
    const TreeNode* n = root;
    while (n) {
        if (n->hasChildren()) {
            n = n->firstChild();
            deepest = std::max(deepest, ++depth);
            continue;
        }
        while (n != root && !n->nextSibling()) {
            n = n->parent();
            --depth;
        }
        n = n == root ? nullptr : n->nextSibling();
    }
    return deepest;
}

bool roomBelow(const TreeNode* parent)
{
    return parent && ItemDepth(parent) < kMaxDepth;
}

QString tooDeepToOpen(const QString& path)
{
    return QCoreApplication::translate("ShownDepth",
                                       "Cannot open \"%1\": its folders are nested more than %2 "
                                       "levels deep, deeper than Trovix can show.")
        .arg(path)
        .arg(kMaxDepth);
}

QString tooDeepToAdd()
{
    return QCoreApplication::translate(
               "ShownDepth", "Folders and entries cannot be nested more than %1 levels deep.")
        .arg(kMaxDepth);
}

} // namespace ShownDepth
