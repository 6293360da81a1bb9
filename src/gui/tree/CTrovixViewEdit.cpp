// The editing commands of the tree: add, rename and label editing, delete, view/edit.
#include "CTrovixView.h"

#include "app/CTrovixDoc.h"
#include "app/Prompt.h"
#include "tree/ShownDepth.h"
#include "tree/TreeCtrl.h"
#include "tree/TreeHelpers.h"

namespace {

const QString kNewPassword = QStringLiteral("New Password");
const QString kNewFolder = QStringLiteral("New Folder");
const QString kConfirmDelete = QStringLiteral("Are you sure you want to delete the selected item?");
const QString kFolderNotEmpty = QStringLiteral("The folder is not empty. Delete it?");

} // namespace

void CTrovixView::OnAddPassword()
{
    addItem(false);
}

void CTrovixView::OnAddFolder()
{
    addItem(true);
}

void CTrovixView::addItem(bool folder)
{
    TreeNode* selected = selectedNode();
    if (!selected)
        return;
    m_doc.setModified(true);
    enableLabelEditing();
    // New items go into the selected folder, or beside the selected entry: never under one.
    TreeNode* parent = selected->isFolder() ? selected : selected->parent();
    if (!ShownDepth::roomBelow(parent)) {
        m_prompt.message(ShownDepth::tooDeepToAdd());
        return;
    }
    const QString name = GetUniqueName(folder ? kNewFolder : kNewPassword, parent);
    std::unique_ptr<VaultItem> record;
    if (folder)
        record = std::make_unique<FolderItem>(name);
    else
        record = std::make_unique<PasswordItem>(name);
    TreeNode* node = m_tree->insertItem(parent, std::move(record), TreeCtrl::InsertAt::Sorted);
    m_tree->expand(parent);
    m_tree->selectItem(node);
    const QModelIndex index = m_tree->indexOf(node);
    scrollTo(index);
    // The name is only a proposal: the user types the real one at once. The item finds its
    // place among its siblings when the edit ends.
    edit(index, AllEditTriggers, nullptr);
}

void CTrovixView::OnRename()
{
    TreeNode* node = selectedNode();
    if (!node)
        return;
    enableLabelEditing();
    edit(m_tree->indexOf(node), AllEditTriggers, nullptr);
}

bool CTrovixView::OnBeginLabelEdit(const QModelIndex& index) const
{
    const TreeNode* node = m_tree->nodeAt(index);
    return node && !node->isRoot();
}

void CTrovixView::OnEndLabelEdit(const QPersistentModelIndex& edited,
                                 const std::optional<QString>& text)
{
    // Ending an edit counts as a change even when it was cancelled.
    m_doc.setModified(true);
    // The edited item is the one renamed and re-sorted, even if the selection moved on while
    // the editor was open (a click elsewhere ends the edit after selecting elsewhere).
    TreeNode* node = m_tree->nodeAt(edited);
    if (node && text)
        m_tree->setLabel(node, *text);
    setFocus(Qt::OtherFocusReason);
    if (node && node->parent()) {
        m_tree->sortChildren(node->parent(), CompareItems);
        scrollTo(m_tree->indexOf(node));
    }
}

void CTrovixView::OnDelete(bool confirm)
{
    TreeNode* node = selectedNode();
    // The root is never deleted: the tree always keeps it.
    if (!node || node->isRoot())
        return;
    m_doc.setModified(true);
    TreeNode* parent = node->parent();
    if (confirm && m_prompt.question(kConfirmDelete, Prompt::Buttons::YesNo, Prompt::Icon::Stop) !=
                       Prompt::Answer::Yes)
        return;
    if (node->isFolder() && node->hasChildren()) {
        if (m_prompt.question(kFolderNotEmpty, Prompt::Buttons::YesNo, Prompt::Icon::Stop) !=
            Prompt::Answer::Yes)
            return;
        DeleteSubtree(*m_tree, node);
    } else {
        m_tree->deleteItem(node);
    }
    m_tree->selectItem(parent);
}

void CTrovixView::OnViewEdit()
{
    TreeNode* node = selectedNode();
    if (!node)
        return;
    VaultItem* record = node->record();
    bool accepted = false;
    if (PasswordItem* entry = asPassword(record))
        accepted = m_prompt.runEntryDialog(m_doc, *entry);
    else
        accepted = m_prompt.runFolderDialog(*record);
    if (accepted) {
        m_doc.setModified(true);
        m_tree->recordChanged(node);
    }
}
