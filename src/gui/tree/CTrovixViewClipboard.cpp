// Cut, Copy and Paste of whole password entries, as one line of text on the clipboard.
#include "CTrovixView.h"

#include "app/CTrovixDoc.h"
#include "app/Prompt.h"
#include "storage/ClipLine.h"
#include "tree/ShownDepth.h"
#include "tree/TreeCtrl.h"
#include "tree/TreeHelpers.h"

namespace {

// Places the entry's line; the user has been told when that failed. Folders are never copied.
bool copyEntry(Clipboard& clipboard, Prompt& prompt, const TreeNode* node)
{
    const PasswordItem* entry = node ? asPassword(node->record()) : nullptr;
    return entry && CopyToClipboard(clipboard, prompt, encodeClipLine(*entry));
}

} // namespace

void CTrovixView::OnEditCopy()
{
    copyEntry(m_doc.desktop.clipboard(), m_prompt, selectedNode());
}

void CTrovixView::OnEditCut()
{
    // The entry goes only once its line is safely on the clipboard; otherwise it would be lost.
    if (copyEntry(m_doc.desktop.clipboard(), m_prompt, selectedNode()))
        OnDelete(false);
}

void CTrovixView::OnEditPaste()
{
    // Like the other editing commands, Paste counts as a change as soon as it starts.
    m_doc.setModified(true);
    TreeNode* selected = selectedNode();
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
    TreeNode* node = m_tree->insertItem(parent, std::move(entry), TreeCtrl::InsertAt::Sorted);
    m_tree->selectItem(node);
    scrollTo(m_tree->indexOf(node));
}
