/*
 * Computes each action's enabled state from the lock flag, the caret node and a cached clipboard
 * flag. It applies that state again whenever the current item changes, the model resets, rows are
 * removed or the clipboard changes.
 */
#include "CommandState.h"

#include "app/DesktopServices.h"
#include "tree/TreeCtrl.h"

CommandState::CommandState(TreeCtrl& tree, CommandSet& commands, DesktopServices& desktop,
                           QObject* parent)
    : QObject(parent), m_tree(tree), m_commands(commands), m_desktop(desktop)
{
    connect(m_tree.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CommandState::updateCommandUI);
    connect(&m_tree, &QAbstractItemModel::modelReset, this, &CommandState::updateCommandUI);
    connect(&m_tree, &QAbstractItemModel::rowsRemoved, this, &CommandState::updateCommandUI);
    connect(&m_desktop, &DesktopServices::clipboardChanged, this, &CommandState::refreshCommandUI);
    // Reads the clipboard once at construction so Paste starts with a real answer rather than the
    // default false.
    refreshCommandUI();
}

bool CommandState::isCommandEnabled(CommandId id) const
{
    // The lock short-circuits every rule below, so no caret or clipboard state can enable a
    // command while locked.
    if (m_locked)
        return id == ID_APP_EXIT || id == ID_HELP || id == ID_APP_ABOUT;
    const TreeNode* node = m_tree.caret();
    switch (id) {
    case ID_LOCK:
        // With no lock check installed, Lock stays disabled.
        return m_canLock && m_canLock();
    case ID_RENAME:
    case ID_DELETE:
        // No caret, or the root, disables Rename and Delete.
        return node && !node->isRoot();
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_COPY_LOGIN:
    case ID_COPY_PASSWORD:
    case ID_COPY_URL:
    case ID_COPY_CUSTOM:
    case ID_OPEN_URL:
        return node && node->record()->isPassword();
    case ID_EDIT_PASTE:
        // Only the cached flag is used; it is as fresh as the last refreshCommandUI.
        return m_pasteAvailable;
    default:
        return true;
    }
}

void CommandState::setLocked(bool locked)
{
    m_locked = locked;
    updateCommandUI();
}

void CommandState::updateCommandUI()
{
    for (CommandId id : m_commands.ids())
        m_commands.action(id)->setEnabled(isCommandEnabled(id));
}

void CommandState::refreshCommandUI()
{
    m_pasteAvailable = ClipboardHoldsText(m_desktop.clipboard());
    updateCommandUI();
}
