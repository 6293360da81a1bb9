#include "TreeNode.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {
// The root's name: written into vault files and printed by the command line as it is, shown
// in the window in the window's language.
constexpr char kRootSource[] = QT_TRANSLATE_NOOP("TreeNode", "My Passwords");
} // namespace

const QString kRootLabel = QString::fromLatin1(kRootSource);

TreeNode::TreeNode(std::unique_ptr<VaultItem> record, TreeNode* parent)
    : m_record(std::move(record)), m_parent(parent)
{
}

TreeNode::~TreeNode()
{
    // Tear the subtree down without recursion: a chain of 100,000 nested folders must not
    // overflow the stack. Every node is destroyed only after its children were moved out.
    std::vector<std::unique_ptr<TreeNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<TreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& c : node->m_children)
            pending.push_back(std::move(c));
        node->m_children.clear();
    }
}

TreeNode* TreeNode::nextSibling() const
{
    if (!m_parent || m_row + 1 >= m_parent->childCount())
        return nullptr;
    return m_parent->child(m_row + 1);
}

QString TreeNode::shownLabel() const
{
    return isRoot() ? QCoreApplication::translate("TreeNode", kRootSource) : m_record->name;
}

TreeNode* TreeNode::appendChild(std::unique_ptr<VaultItem> record)
{
    auto node = std::make_unique<TreeNode>(std::move(record), this);
    node->m_row = childCount();
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

int compareLabels(QStringView a, QStringView b)
{
    // Qt's case-insensitive comparison folds every code unit through the Unicode tables.
    // Labels are mostly ASCII, where folding is A-Z to a-z: compare that far here, and hand
    // the rest from the first other character on to Qt. The result is the same: Qt's fold of
    // a character depends only on the one before it when that is a high surrogate.
    const QChar* p = a.data();
    const QChar* q = b.data();
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    // Equal ASCII runs, such as a shared "Entry 00", four characters at a time.
    constexpr quint64 kNotAscii = 0xFF80FF80FF80FF80ull;
    for (; i + 4 <= n; i += 4) {
        quint64 x;
        quint64 y;
        std::memcpy(&x, p + i, sizeof x);
        std::memcpy(&y, q + i, sizeof y);
        if (x != y || (x & kNotAscii))
            break;
    }
    for (; i < n; ++i) {
        const char16_t x = p[i].unicode();
        const char16_t y = q[i].unicode();
        if ((x | y) >= 0x80)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        if (x != y) {
            const int fx = x + (unsigned(x - u'A') < 26u ? 32 : 0);
            const int fy = y + (unsigned(y - u'A') < 26u ? 32 : 0);
            if (fx != fy)
                return fx - fy;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int compareLabels(const QString& a, const QString& b)
{
    return compareLabels(QStringView(a), QStringView(b));
}

TreeNode* NextInPreorder(const TreeNode* item)
{
    if (!item)
        return nullptr;
    if (item->hasChildren())
        return item->firstChild();
    for (const TreeNode* n = item; n; n = n->parent()) {
        if (TreeNode* next = n->nextSibling())
            return next;
    }
    return nullptr;
}

int ItemDepth(const TreeNode* item)
{
    int depth = 0;
    for (const TreeNode* n = item ? item->parent() : nullptr; n; n = n->parent())
        ++depth;
    return depth;
}

int subtreeSize(const TreeNode* item)
{
    if (!item)
        return 0;
    int count = 1;
    // Walk the subtree in pre-order, stopping when the walk leaves it.
    const TreeNode* n = item;
    while (true) {
        if (n->hasChildren()) {
            n = n->firstChild();
            ++count;
            continue;
        }
        while (n != item && !n->nextSibling())
            n = n->parent();
        if (n == item)
            return count;
        n = n->nextSibling();
        ++count;
    }
}

void renumberChildren(TreeNode* parent, int from)
{
    for (int i = from; i < parent->childCount(); ++i)
        parent->m_children[size_t(i)]->m_row = i;
}

std::vector<std::unique_ptr<TreeNode>>& childrenOf(TreeNode* parent)
{
    return parent->m_children;
}
