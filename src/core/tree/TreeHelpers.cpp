#include "TreeHelpers.h"

#include <QSet>

QString GetUniqueName(const QString& base, const TreeNode* parent)
{
    if (!parent || !parent->hasChildren())
        return base;
    // One pass over the labels instead of a rescan per clash: folders can hold 100,000
    // entries. The result is the same first free candidate.
    QSet<QString> labels;
    labels.reserve(parent->childCount());
    for (int i = 0; i < parent->childCount(); ++i)
        labels.insert(parent->child(i)->label());
    QString candidate = base;
    for (int counter = 2; labels.contains(candidate); ++counter)
        candidate = QStringLiteral("%1 (%2)").arg(base, QString::number(counter));
    return candidate;
}

int CompareItems(const VaultItem& first, const VaultItem& second)
{
    if (first.kind == second.kind)
        return QString::compare(first.name, second.name, Qt::CaseSensitive);
    return first.isFolder() ? -1 : 1;
}

bool DeleteSubtree(TreeCtrl& tree, TreeNode* folder)
{
    if (!folder)
        return false;
    tree.deleteItem(folder);
    return true;
}
