#include "FieldCommands.h"

#include "TreeViewPort.h"
#include "app/CTrovixDoc.h"
#include "app/HelpPage.h"
#include "app/Prompt.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"

#include <QCoreApplication>

namespace {

const PasswordItem* selectedEntry(const TreeCtrl& tree)
{
    const TreeNode* node = tree.caret();
    return node ? asPassword(node->record()) : nullptr;
}

} // namespace

FieldCommands::FieldCommands(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view)
    : m_doc(doc), m_prompt(prompt), m_view(view)
{
}

void FieldCommands::copyField(QString PasswordItem::*field, const char* what)
{
    const PasswordItem* entry = selectedEntry(m_doc.vault().tree());
    if (!entry)
        return;
    // The password goes out in clear, whatever the editor's masking says: that is the point.
    CopyToClipboard(m_doc.desktop.clipboard(), m_prompt, entry->*field,
                    QCoreApplication::translate("FieldCommands", what));
    // Out of sight, so the value can be pasted into the program behind, whether or not the
    // copy went through.
    if (m_doc.settings().minimizeAfterCopy)
        m_view.minimizeWindow();
}

void FieldCommands::OnCopyLogin()
{
    copyField(&PasswordItem::login, QT_TRANSLATE_NOOP("FieldCommands", "Login"));
}

void FieldCommands::OnCopyPassword()
{
    copyField(&PasswordItem::password, QT_TRANSLATE_NOOP("FieldCommands", "Password"));
}

void FieldCommands::OnCopyUrl()
{
    copyField(&PasswordItem::url, QT_TRANSLATE_NOOP("FieldCommands", "URL"));
}

void FieldCommands::OnCopyCustom()
{
    copyField(&PasswordItem::custom, QT_TRANSLATE_NOOP("FieldCommands", "Custom"));
}

void FieldCommands::OnOpenUrl()
{
    const PasswordItem* entry = selectedEntry(m_doc.vault().tree());
    // An empty address has nothing to open; the opener would only fail.
    if (!entry || entry->url.isEmpty())
        return;
    // Handed over as it stands and as one argument; the desktop reports what it cannot open.
    m_doc.desktop.urlOpener().open(entry->url);
}

void FieldCommands::OnHelp()
{
    const QString page = findHelpPage(QCoreApplication::applicationDirPath());
    if (!page.isEmpty())
        m_doc.desktop.urlOpener().open(page);
}
