/*
 * Records each merge item as a kind of change plus a link into a parent-pointer list of names, and
 * rebuilds an item's path by walking those links up to the root.
 */
#include "MergeSummary.h"

#include "tree/TreeNode.h"

#include <algorithm>

// Slot 0 is the root's own link, so kRootLink names it and every path walk stops there.
MergeSummary::MergeSummary() : m_links{{QString(), -1}} {}

int MergeSummary::count(Change change) const
{
    return int(std::count_if(m_items.begin(), m_items.end(),
                             [change](const Item& item) { return item.change == change; }));
}

QStringList MergeSummary::path(const Item& item) const
{
    QStringList names;
    // Names come leaf first, hence the reverse: links root, A(1), B(2) give "B", "A", then "A",
    // "B".
    for (int at = item.link; at > kRootLink; at = m_links[size_t(at)].parent)
        names.append(m_links[size_t(at)].name);
    std::reverse(names.begin(), names.end());
    return names;
}

QString MergeSummary::pathText(const Item& item) const
{
    return item.link == kRootLink ? kRootLabel : path(item).join(QLatin1Char('/'));
}

QStringList MergeSummary::pathTexts(Change change) const
{
    QStringList texts;
    for (const Item& item : m_items) {
        if (item.change == change)
            texts.append(pathText(item));
    }
    return texts;
}

int MergeSummary::link(int parent, const QString& name)
{
    m_links.push_back({name, parent});
    return int(m_links.size() - 1);
}

void MergeSummary::add(Change change, bool folder, int link)
{
    m_items.push_back({change, folder, link});
}
