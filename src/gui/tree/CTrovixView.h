#pragma once

#include "commands/TreeViewPort.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include <optional>

class LongPress;
class QMenu;
class TreeCtrl;

// The tree of folders and password entries. It shows the core's TreeCtrl (the labels and the
// order live only there), edits labels, and opens its pop-up menu; the commands themselves
// live in the controllers, which reach the view through TreeViewPort.
class CTrovixView : public QTreeView, public TreeViewPort
{
    Q_OBJECT
public:
    explicit CTrovixView(TreeCtrl& tree, QWidget* parent = nullptr);
    ~CTrovixView() override;

    TreeCtrl& tree() const { return m_tree; }

    bool labelEditingEnabled() const { return m_editLabels; }
    bool isEditingLabel() const { return state() == EditingState; }
    // The pop-up menu; the window puts its actions in.
    QMenu* popupMenu() const { return m_popup; }
    // Ends a label edit in progress as if the user had pressed Enter.
    void finishLabelEdit();
    // The long press that opens the pop-up menu.
    LongPress* longPress() const { return m_longPress; }

    // TreeViewPort
    void scrollToItem(const QModelIndex& index) override { scrollTo(index); }
    void startLabelEdit(const QModelIndex& index) override;
    void focusTree() override { setFocus(Qt::OtherFocusReason); }
    void minimizeWindow() override;

    using QTreeView::edit;

signals:
    // Enter or a double click on an entry: open the selected item.
    void openItemRequested();
    // A label edit ended: text is the typed label, nothing when it was cancelled.
    void labelEditEnded(const QPersistentModelIndex& index, const std::optional<QString>& text);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Only items below the root take a new label.
    bool canEditLabel(const QModelIndex& index) const;
    // A key that belongs to one of the window's commands.
    bool isCommandKey(const QKeyEvent* event) const;
    void showPopup(const QPoint& globalPos);

    TreeCtrl& m_tree;
    QMenu* m_popup;
    LongPress* m_longPress;
    bool m_editLabels = false;

    // The label edit in progress: the edited item, its editor, and the committed text.
    struct LabelEdit
    {
        QPersistentModelIndex index;
        QPointer<QWidget> editor;
        std::optional<QString> text;
    };
    std::optional<LabelEdit> m_labelEdit;
};
