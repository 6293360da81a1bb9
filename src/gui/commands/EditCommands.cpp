#include "EditCommands.h"

#include "TreeViewPort.h"
#include "app/CTrovixDoc.h"
#include "app/Prompt.h"
#include "tree/ShownDepth.h"
#include "tree/TreeCtrl.h"
#include "tree/TreeHelpers.h"
#include "vault/Vault.h"

EditCommands::EditCommands(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view)
    : m_doc(doc), m_prompt(prompt), m_view(view)
{
}

void EditCommands::OnAddPassword()
{
    addItem(false);
}

void EditCommands::OnAddFolder()
{
    addItem(true);
}

void EditCommands::addItem(bool folder)
{
    Vault& vault = m_doc.vault();
    TreeCtrl& tree = vault.tree();
    TreeNode* selected = tree.caret();
    if (!selected)
        return;
    vault.setModified(true);
    // New items go into the selected folder, or beside the selected entry: never under one.
    TreeNode* parent = selected->isFolder() ? selected : selected->parent();
    if (!ShownDepth::roomBelow(parent)) {
        m_prompt.message(ShownDepth::tooDeepToAdd());
        return;
    }
    const QString name = GetUniqueName(folder ? tr("New Folder") : tr("New Password"), parent);
    std::unique_ptr<VaultItem> record;
    if (folder)
        record = std::make_unique<FolderItem>(name);
    else
        record = std::make_unique<PasswordItem>(name);
    TreeNode* node = tree.insertItem(parent, std::move(record), TreeCtrl::InsertAt::Sorted);
    tree.expand(parent);
    tree.selectItem(node);
    const QModelIndex index = tree.indexOf(node);
    m_view.scrollToItem(index);
    // The name is only a proposal: the user types the real one at once. The item finds its
    // place among its siblings when the edit ends.
    m_view.startLabelEdit(index);
}

void EditCommands::OnRename()
{
    TreeCtrl& tree = m_doc.vault().tree();
    if (TreeNode* node = tree.caret())
        m_view.startLabelEdit(tree.indexOf(node));
}

void EditCommands::OnEndLabelEdit(const QPersistentModelIndex& edited,
                                  const std::optional<QString>& text)
{
    TreeCtrl& tree = m_doc.vault().tree();
    // Ending an edit counts as a change even when it was cancelled.
    m_doc.vault().setModified(true);
    // The edited item is the one renamed and re-sorted, even if the selection moved on while
    // the editor was open (a click elsewhere ends the edit after selecting elsewhere).
    TreeNode* node = tree.nodeAt(edited);
    if (node && text)
        tree.setLabel(node, *text);
    m_view.focusTree();
    if (node && node->parent()) {
        tree.sortChildren(node->parent(), CompareItems);
        m_view.scrollToItem(tree.indexOf(node));
    }
}

void EditCommands::OnDelete(bool confirm)
{
    TreeCtrl& tree = m_doc.vault().tree();
    TreeNode* node = tree.caret();
    // The root is never deleted: the tree always keeps it.
    if (!node || node->isRoot())
        return;
    m_doc.vault().setModified(true);
    TreeNode* parent = node->parent();
    if (confirm &&
        m_prompt.question(tr("Are you sure you want to delete the selected item?"),
                          Prompt::Buttons::YesNo, Prompt::Icon::Stop) != Prompt::Answer::Yes)
        return;
    if (node->isFolder() && node->hasChildren()) {
        if (m_prompt.question(tr("The folder is not empty. Delete it?"), Prompt::Buttons::YesNo,
                              Prompt::Icon::Stop) != Prompt::Answer::Yes)
            return;
        DeleteSubtree(tree, node);
    } else {
        tree.deleteItem(node);
    }
    tree.selectItem(parent);
}

void EditCommands::OnViewEdit()
{
    TreeCtrl& tree = m_doc.vault().tree();
    TreeNode* node = tree.caret();
    if (!node)
        return;
    VaultItem* record = node->record();
    bool accepted = false;
    if (PasswordItem* entry = asPassword(record)) {
        // The options are read once, as the editor opens: they cannot change while it is open.
        const Settings& settings = m_doc.settings();
        const EntryDialogContext context{settings.maskPassword, settings.minimizeAfterCopy,
                                         settings.saveOldPassword, m_doc.generatorChoices(),
                                         m_doc.desktop};
        accepted = m_prompt.runEntryDialog(context, *entry);
    } else {
        accepted = m_prompt.runFolderDialog(*record);
    }
    if (accepted) {
        m_doc.vault().setModified(true);
        tree.recordChanged(node);
    }
}

void EditCommands::OnMasterPassword()
{
    Vault& vault = m_doc.vault();
    if (const std::optional<QString> password =
            m_prompt.runMasterPasswordDialog(vault.masterPassword()))
        vault.changeMasterPassword(*password);
}

void EditCommands::OnOptions()
{
    // The options change no vault, so nothing is marked modified.
    m_prompt.runOptionsDialog(m_doc.settings());
}
