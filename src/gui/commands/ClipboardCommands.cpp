#include "ClipboardCommands.h"

#include "EditCommands.h"
#include "TreeViewPort.h"
#include "app/CTrovixDoc.h"
#include "app/Prompt.h"
#include "storage/ClipLine.h"
#include "tree/ShownDepth.h"
#include "tree/TreeCtrl.h"
#include "tree/TreeHelpers.h"
#include "vault/Vault.h"

#include <QCoreApplication>

namespace {

// Places the entry's line; the user has been told when that failed. Folders are never copied.
bool copyEntry(Clipboard& clipboard, Prompt& prompt, const TreeNode* node)
{
    const PasswordItem* entry = node ? asPassword(node->record()) : nullptr;
    return entry && CopyToClipboard(clipboard, prompt, encodeClipLine(*entry),
                                    QCoreApplication::translate("ClipboardCommands", "Entry"));
}

} // namespace

ClipboardCommands::ClipboardCommands(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view,
                                     EditCommands& edit)
    : m_doc(doc), m_prompt(prompt), m_view(view), m_edit(edit)
{
}

void ClipboardCommands::OnEditCopy()
{
    copyEntry(m_doc.desktop.clipboard(), m_prompt, m_doc.vault().tree().caret());
}

void ClipboardCommands::OnEditCut()
{
    // The entry goes only once its line is safely on the clipboard; otherwise it would be lost.
    if (copyEntry(m_doc.desktop.clipboard(), m_prompt, m_doc.vault().tree().caret()))
        m_edit.OnDelete(false);
}

void ClipboardCommands::OnEditPaste()
{
    TreeCtrl& tree = m_doc.vault().tree();
    // Like the other editing commands, Paste counts as a change as soon as it starts.
    m_doc.vault().setModified(true);
    TreeNode* selected = tree.caret();
    Clipboard& clipboard = m_doc.desktop.clipboard();
    if (!selected || !clipboard.open())
        return;
    const QString text = clipboard.hasText() ? clipboard.text() : QString();
    clipboard.close();
    if (text.isEmpty())
        return;

    // Any text makes an entry: a line made by Copy gives back its fields, other text fills
    // them by the same comma rule. The pasted entry is new, so both times are now.
    const ClipEntry fields = decodeClipLine(text);
    TreeNode* parent = selected->isFolder() ? selected : selected->parent();
    if (!ShownDepth::roomBelow(parent)) {
        m_prompt.message(ShownDepth::tooDeepToAdd());
        return;
    }
    auto entry = std::make_unique<PasswordItem>(GetUniqueName(fields.name, parent));
    entry->login = fields.login;
    entry->password = fields.password;
    entry->url = fields.url;
    entry->custom = fields.custom;
    entry->comment = fields.comment;
    entry->periodDays = fields.periodDays;
    TreeNode* node = tree.insertItem(parent, std::move(entry), TreeCtrl::InsertAt::Sorted);
    tree.selectItem(node);
    m_view.scrollToItem(tree.indexOf(node));
}
