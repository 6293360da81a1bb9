#pragma once

#include "TreeNode.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

#include <functional>

// The vault tree: the only in-memory form of a vault, and at the same time the item model
// that the GUI's tree view shows. Every structural change goes through the model's
// begin/end notifications, so views, the selection and persistent indexes stay valid.
class TreeCtrl : public QAbstractItemModel
{
    Q_OBJECT
public:
    // ExpiredRole: true for an entry whose password has expired (see Expiry).
    enum Role { ImageIndexRole = Qt::UserRole + 1, ExpiredRole };
    enum class InsertAt { Sorted, Last };
    using Compare = std::function<int(const VaultItem&, const VaultItem&)>;

    explicit TreeCtrl(QObject* parent = nullptr);
    ~TreeCtrl() override;

    // Tree control operations.
    TreeNode* root() const { return m_root.get(); }
    // Inserts under parent (sorted: case-insensitive label order, after equal labels). A null
    // parent makes the record the top-level root; the tree must then be empty.
    TreeNode* insertItem(TreeNode* parent, std::unique_ptr<VaultItem> record,
                         InsertAt where = InsertAt::Sorted);
    // Removes the node with its whole subtree; their records go with them.
    void deleteItem(TreeNode* node);
    void deleteAll();
    // Replaces the whole tree by one built elsewhere (a loaded vault), selecting its root.
    // A caller that knows the number of nodes (the reader does) saves a walk over them.
    void resetTree(std::unique_ptr<TreeNode> root, int knownCount = -1);
    // A tree with nothing but a fresh root, selected.
    void resetToEmptyRoot();
    int count() const { return m_count; }

    TreeNode* caret() const;
    void selectItem(TreeNode* node);
    void expand(TreeNode* node);
    // Replaces the label (the record's name); the root's label stays "My Passwords".
    void setLabel(TreeNode* node, const QString& text);
    void sortChildren(TreeNode* parent, const Compare& compare);
    // Tell views that a record's fields changed.
    void recordChanged(TreeNode* node);

    QModelIndex indexOf(const TreeNode* node) const;
    TreeNode* nodeAt(const QModelIndex& index) const;
    QItemSelectionModel* selectionModel() const { return m_selection; }
    // Decorations for folders (image 0) and entries (image 1); the GUI passes its icons.
    void setImages(const QVariant& folder, const QVariant& key);
    // How expired entries look: their decoration and their text colour (a brush, which the
    // view uses for items that are not selected). Null values: they look like any entry.
    void setExpiredLook(const QVariant& key, const QVariant& foreground);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The node's children should show (the view owns expansion state).
    void expandRequested(const QModelIndex& index);

private:
    std::unique_ptr<TreeNode> m_root;
    int m_count = 0;
    QItemSelectionModel* m_selection;
    QVariant m_images[2];
    QVariant m_expiredImage;
    QVariant m_expiredForeground;
};
