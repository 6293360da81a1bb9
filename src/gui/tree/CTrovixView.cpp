#include "CTrovixView.h"

#include "ExpiredLook.h"
#include "LabelText.h"
#include "LongPress.h"
#include "app/AppIcons.h"
#include "tree/TreeCtrl.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaProperty>
#include <QStyledItemDelegate>

namespace {

// Remembers the editor it made last, so a label edit can be ended from a command.
class LabelDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        lastEditor = editor;
        return editor;
    }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = shownLabel(option->text);
    }
    mutable QPointer<QWidget> lastEditor;
};

} // namespace

CTrovixView::CTrovixView(TreeCtrl& tree, QWidget* parent)
    : QTreeView(parent), m_tree(tree), m_popup(new QMenu(this)),
      m_longPress(new LongPress(viewport()))
{
    setObjectName(QStringLiteral("treeView"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAnimated(false);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new LabelDelegate(this));
    header()->setStretchLastSection(true);

    m_tree.setImages(loadIcon(QStringLiteral("folder")), loadIcon(QStringLiteral("key")));
    ExpiredLook::apply(m_tree, palette());
    setModel(&m_tree);
    // The selection belongs to the tree, so the core and the tests see what the view shows.
    QItemSelectionModel* previous = selectionModel();
    setSelectionModel(m_tree.selectionModel());
    if (previous != m_tree.selectionModel())
        delete previous;
    connect(&m_tree, &TreeCtrl::expandRequested, this, &QTreeView::expand);
    // Double-clicking an entry opens it; on a folder it opens or closes the folder.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (TreeNode* node = m_tree.nodeAt(index); node && !node->isFolder())
            emit openItemRequested();
    });
    m_popup->setObjectName(QStringLiteral("popupMenu"));
    connect(m_longPress, &LongPress::longPressed, this, &CTrovixView::showPopup);
}

CTrovixView::~CTrovixView() = default;

bool CTrovixView::canEditLabel(const QModelIndex& index) const
{
    const TreeNode* node = m_tree.nodeAt(index);
    return node && !node->isRoot();
}

void CTrovixView::minimizeWindow()
{
    if (QWidget* frame = window())
        frame->showMinimized();
}

void CTrovixView::startLabelEdit(const QModelIndex& index)
{
    // Once on, a click on the label of the selected item also starts an edit, for the rest of
    // the run.
    m_editLabels = true;
    setEditTriggers(QAbstractItemView::SelectedClicked);
    edit(index, AllEditTriggers, nullptr);
}

bool CTrovixView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Most calls only offer the delegate an event; the hook runs when an editor would open.
    const bool opens =
        state() != EditingState && (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (opens && !canEditLabel(index))
        return false;
    if (!QTreeView::edit(index, trigger, event))
        return false;
    if (opens && state() == EditingState) {
        auto* delegate = static_cast<LabelDelegate*>(itemDelegate());
        m_labelEdit = LabelEdit{QPersistentModelIndex(index), delegate->lastEditor, {}};
    }
    return true;
}

void CTrovixView::commitData(QWidget* editor)
{
    // The text is taken here and applied by OnEndLabelEdit, which owns the label rules.
    if (!m_labelEdit || editor != m_labelEdit->editor)
        return;
    const QByteArray property = editor->metaObject()->userProperty().name();
    m_labelEdit->text = editor->property(property.constData()).toString();
}

void CTrovixView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab ends the edit instead of moving on to edit the next item.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::SubmitModelCache;
    std::optional<LabelEdit> ended;
    if (m_labelEdit && editor == m_labelEdit->editor)
        ended.swap(m_labelEdit);
    QTreeView::closeEditor(editor, hint);
    if (ended)
        emit labelEditEnded(ended->index, ended->text);
}

void CTrovixView::finishLabelEdit()
{
    if (!m_labelEdit || !m_labelEdit->editor) {
        m_labelEdit.reset();
        return;
    }
    QWidget* editor = m_labelEdit->editor;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}

void CTrovixView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        // Only on an item. The press has already made it the selected item, so the commands
        // act on what was clicked.
        const QModelIndex index = indexAt(event->pos());
        if (!index.isValid())
            return;
        if (index != currentIndex())
            m_tree.selectItem(m_tree.nodeAt(index));
        showPopup(event->globalPos());
        return;
    }
    // The menu key: at the selected item.
    const QRect rect = visualRect(currentIndex());
    if (rect.isValid())
        showPopup(viewport()->mapToGlobal(rect.center()));
}

bool CTrovixView::isCommandKey(const QKeyEvent* event) const
{
    // Compared as QKeyEvent::matches() does, so keypad keys count as the others.
    const QKeySequence pressed(QKeyCombination::fromCombined(
        event->keyCombination().toCombined() & ~int(Qt::KeypadModifier | Qt::GroupSwitchModifier)));
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut))
        return true;
    // The window's actions carry the commands' keys.
    for (const QAction* action : window()->actions())
        if (action->shortcuts().contains(pressed))
            return true;
    return false;
}

void CTrovixView::keyPressEvent(QKeyEvent* event)
{
    // A command's key reaches the tree only while the command is disabled. It then does
    // nothing: the tree's own copy key would put a folder's name on the clipboard and lose
    // what the user had there.
    if (isCommandKey(event)) {
        event->accept();
        return;
    }
    // Enter opens the selected item: an entry in the editor, a folder's comment.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        m_tree.caret()) {
        event->accept();
        emit openItemRequested();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CTrovixView::showPopup(const QPoint& globalPos)
{
    if (m_popup)
        m_popup->popup(globalPos);
}
