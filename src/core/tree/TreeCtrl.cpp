#include "TreeCtrl.h"

#include "health/Expiry.h"

#include <algorithm>

TreeCtrl::TreeCtrl(QObject* parent)
    : QAbstractItemModel(parent), m_selection(new QItemSelectionModel(this, this))
{
}

TreeCtrl::~TreeCtrl() = default;

TreeNode* TreeCtrl::insertItem(TreeNode* parent, std::unique_ptr<VaultItem> record, InsertAt where)
{
    if (!parent) {
        Q_ASSERT(!m_root);
        beginInsertRows({}, 0, 0);
        m_root = std::make_unique<TreeNode>(std::move(record));
        m_count = 1;
        endInsertRows();
        return m_root.get();
    }
    auto& kids = childrenOf(parent);
    auto pos = kids.end();
    if (where == InsertAt::Sorted && !kids.empty()) {
        const QString& label = record->name;
        // Appending in order is the common case (loading, generated names): check it first.
        if (compareLabels(label, kids.back()->label()) < 0) {
            pos = std::upper_bound(kids.begin(), kids.end(), label,
                                   [](const QString& l, const std::unique_ptr<TreeNode>& n) {
                                       return compareLabels(l, n->label()) < 0;
                                   });
        }
    }
    const int row = int(pos - kids.begin());
    beginInsertRows(indexOf(parent), row, row);
    auto node = std::make_unique<TreeNode>(std::move(record), parent);
    TreeNode* raw = node.get();
    kids.insert(kids.begin() + row, std::move(node));
    renumberChildren(parent, row);
    ++m_count;
    endInsertRows();
    return raw;
}

void TreeCtrl::deleteItem(TreeNode* node)
{
    if (!node)
        return;
    if (node == m_root.get()) {
        deleteAll();
        return;
    }
    TreeNode* parent = node->parent();
    const int row = node->row();
    const int size = subtreeSize(node);
    beginRemoveRows(indexOf(parent), row, row);
    auto& kids = childrenOf(parent);
    std::unique_ptr<TreeNode> doomed = std::move(kids[size_t(row)]);
    kids.erase(kids.begin() + row);
    renumberChildren(parent, row);
    m_count -= size;
    endRemoveRows();
}

void TreeCtrl::deleteAll()
{
    resetTree(nullptr);
}

void TreeCtrl::resetTree(std::unique_ptr<TreeNode> root, int knownCount)
{
    Q_ASSERT(knownCount < 0 || knownCount == subtreeSize(root.get()));
    beginResetModel();
    std::unique_ptr<TreeNode> old = std::move(m_root);
    m_root = std::move(root);
    m_count = knownCount >= 0 ? knownCount : subtreeSize(m_root.get());
    endResetModel();
    old.reset();
    if (m_root)
        selectItem(m_root.get());
}

void TreeCtrl::resetToEmptyRoot()
{
    resetTree(std::make_unique<TreeNode>(makeRootRecord()));
}

TreeNode* TreeCtrl::caret() const
{
    return nodeAt(m_selection->currentIndex());
}

void TreeCtrl::selectItem(TreeNode* node)
{
    if (!node)
        return;
    // Selecting opens collapsed ancestors, as the tree control did.
    for (TreeNode* a = node->parent(); a; a = a->parent())
        emit expandRequested(indexOf(a));
    m_selection->setCurrentIndex(indexOf(node), QItemSelectionModel::ClearAndSelect);
}

void TreeCtrl::expand(TreeNode* node)
{
    if (node)
        emit expandRequested(indexOf(node));
}

void TreeCtrl::setLabel(TreeNode* node, const QString& text)
{
    if (!node)
        return;
    node->record()->name = node->isRoot() ? QString() : text;
    const QModelIndex idx = indexOf(node);
    emit dataChanged(idx, idx, {Qt::DisplayRole, Qt::EditRole});
}

void TreeCtrl::sortChildren(TreeNode* parent, const Compare& compare)
{
    if (!parent || parent->childCount() < 2)
        return;
    const QModelIndex parentIdx = indexOf(parent);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIdx)},
                                QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList before;
    std::vector<TreeNode*> nodes;
    for (const QModelIndex& idx : persistent) {
        TreeNode* n = nodeAt(idx);
        if (n && n->parent() == parent) {
            before.append(idx);
            nodes.push_back(n);
        }
    }
    stableSortChildren(parent, [&](const TreeNode& a, const TreeNode& b) {
        return compare(*a.record(), *b.record()) < 0;
    });
    QModelIndexList after;
    for (size_t i = 0; i < nodes.size(); ++i)
        after.append(createIndex(nodes[i]->row(), before[int(i)].column(), nodes[i]));
    changePersistentIndexList(before, after);
    emit layoutChanged({QPersistentModelIndex(parentIdx)}, QAbstractItemModel::VerticalSortHint);
}

void TreeCtrl::recordChanged(TreeNode* node)
{
    const QModelIndex idx = indexOf(node);
    if (idx.isValid())
        emit dataChanged(idx, idx);
}

QModelIndex TreeCtrl::indexOf(const TreeNode* node) const
{
    if (!node)
        return {};
    return createIndex(node->row(), 0, const_cast<TreeNode*>(node));
}

TreeNode* TreeCtrl::nodeAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TreeNode*>(index.internalPointer());
}

void TreeCtrl::setImages(const QVariant& folder, const QVariant& key)
{
    m_images[0] = folder;
    m_images[1] = key;
    if (m_root)
        emit dataChanged(indexOf(m_root.get()), indexOf(m_root.get()), {Qt::DecorationRole});
}

QModelIndex TreeCtrl::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return (row == 0 && m_root) ? createIndex(0, 0, m_root.get()) : QModelIndex();
    TreeNode* p = nodeAt(parent);
    if (!p || row >= p->childCount())
        return {};
    return createIndex(row, 0, p->child(row));
}

QModelIndex TreeCtrl::parent(const QModelIndex& index) const
{
    TreeNode* n = nodeAt(index);
    return n ? indexOf(n->parent()) : QModelIndex();
}

int TreeCtrl::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_root ? 1 : 0;
    if (parent.column() != 0)
        return 0;
    TreeNode* p = nodeAt(parent);
    return p ? p->childCount() : 0;
}

int TreeCtrl::columnCount(const QModelIndex&) const
{
    return 1;
}

bool TreeCtrl::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

void TreeCtrl::setExpiredLook(const QVariant& key, const QVariant& foreground)
{
    m_expiredImage = key;
    m_expiredForeground = foreground;
    // Items already shown repaint from data() as they come into view again; the view sets
    // the look once, before it shows anything.
}

namespace {

// Asked for every item painted, so it reads the clock and two fields, nothing more.
bool isExpiredEntry(const TreeNode* node)
{
    const PasswordItem* entry = asPassword(node->record());
    return entry && entry->periodDays > 0 && Expiry::isExpired(*entry, currentVaultTime());
}

} // namespace

QVariant TreeCtrl::data(const QModelIndex& index, int role) const
{
    TreeNode* n = nodeAt(index);
    if (!n)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return n->shownLabel();
    case Qt::EditRole:
        return n->label();
    case ImageIndexRole:
        return n->record()->isPassword() ? 1 : 0;
    case Qt::DecorationRole:
        if (!m_expiredImage.isNull() && isExpiredEntry(n))
            return m_expiredImage;
        return m_images[n->record()->isPassword() ? 1 : 0];
    case Qt::ForegroundRole:
        if (!m_expiredForeground.isNull() && isExpiredEntry(n))
            return m_expiredForeground;
        return {};
    case ExpiredRole:
        return isExpiredEntry(n);
    default:
        return {};
    }
}

bool TreeCtrl::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TreeNode* n = nodeAt(index);
    if (!n || role != Qt::EditRole || n->isRoot())
        return false;
    setLabel(n, value.toString());
    return true;
}

Qt::ItemFlags TreeCtrl::flags(const QModelIndex& index) const
{
    TreeNode* n = nodeAt(index);
    if (!n)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!n->isRoot())
        f |= Qt::ItemIsEditable;
    if (n->record()->isPassword())
        f |= Qt::ItemNeverHasChildren;
    return f;
}
