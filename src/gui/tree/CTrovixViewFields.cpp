// The commands that take one value out of the selected entry: the four field copies, Open URL,
// and Help.
#include "CTrovixView.h"

#include "app/CTrovixDoc.h"
#include "app/HelpPage.h"
#include "app/Prompt.h"
#include "tree/TreeCtrl.h"

#include <QCoreApplication>

namespace {

const PasswordItem* selectedEntry(const TreeCtrl& tree)
{
    const TreeNode* node = tree.caret();
    return node ? asPassword(node->record()) : nullptr;
}

} // namespace

void CTrovixView::copyField(QString PasswordItem::*field)
{
    const PasswordItem* entry = selectedEntry(*m_tree);
    if (!entry)
        return;
    // The password goes out in clear, whatever the editor's masking says: that is the point.
    CopyToClipboard(m_doc.desktop.clipboard(), m_prompt, entry->*field);
    // Out of sight, so the value can be pasted into the program behind, whether or not the
    // copy went through.
    if (m_doc.MinimazeAfterCopy)
        window()->showMinimized();
}

void CTrovixView::OnCopyLogin()
{
    copyField(&PasswordItem::login);
}

void CTrovixView::OnCopyPassword()
{
    copyField(&PasswordItem::password);
}

void CTrovixView::OnCopyUrl()
{
    copyField(&PasswordItem::url);
}

void CTrovixView::OnCopyCustom()
{
    copyField(&PasswordItem::custom);
}

void CTrovixView::OnOpenUrl()
{
    const PasswordItem* entry = selectedEntry(*m_tree);
    // An empty address has nothing to open; the opener would only fail.
    if (!entry || entry->url.isEmpty())
        return;
    // Handed over as it stands and as one argument; the desktop reports what it cannot open.
    m_doc.desktop.urlOpener().open(entry->url);
}

void CTrovixView::OnHelp()
{
    const QString page = findHelpPage(QCoreApplication::applicationDirPath());
    if (!page.isEmpty())
        m_doc.desktop.urlOpener().open(page);
}
