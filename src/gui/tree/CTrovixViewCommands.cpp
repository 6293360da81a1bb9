// The commands of the tree view that hand over to dialogs, the find bar and the file layer.
#include "CTrovixView.h"

#include "app/CTrovixDoc.h"
#include "app/FinderSplitter.h"
#include "app/Prompt.h"
#include "storage/VaultFile.h"
#include "storage/VaultMessages.h"
#include "tree/TreeCtrl.h"
#include "tree/TreeHelpers.h"

void CTrovixView::OnMasterPassword()
{
    m_prompt.runMasterPasswordDialog(m_doc);
}

void CTrovixView::OnOptions()
{
    m_prompt.runOptionsDialog(m_doc);
}

void CTrovixView::OnFind()
{
    if (!m_splitter)
        return;
    if (m_splitter->m_bFinderHidden) {
        m_splitter->ShowFinderRow();
        // The search box takes the keys at once; showing the bar runs no search.
        m_splitter->finderPane()->setFocus(Qt::OtherFocusReason);
    } else {
        m_splitter->HideFinderRow();
    }
}

void CTrovixView::OnStartupOpen()
{
    if (m_startupVault.isEmpty())
        return;
    const QString path = m_startupVault;
    m_startupVault.clear();
    openVault(path);
}

bool CTrovixView::openVault(const QString& path)
{
    QString master;
    // Vaults with a master password need the open-password dialog, which is not built yet.
    VaultFile::LoadResult result =
        VaultFile::open(path, VaultFile::PasswordPrompt(), m_prompt, &master);
    if (result.status == VaultFile::LoadResult::Cancelled)
        m_prompt.message(VaultMessages::kCannotLoad);
    if (!result.ok())
        return false;
    // Only a whole, valid vault replaces the tree.
    m_tree->resetTree(std::move(result.root));
    m_tree->sortChildren(m_tree->root(), CompareItems);
    m_tree->expand(m_tree->root());
    m_doc.masterPassword = master;
    m_doc.setVaultPath(path);
    m_doc.setModified(false);
    return true;
}

// The file commands arrive with the vault file change. New already gives an empty tree, but
// only when nothing unsaved would be lost, since there is no save yet to offer.
void CTrovixView::OnFileNew()
{
    if (m_doc.isModified())
        return;
    m_tree->resetToEmptyRoot();
    m_doc.setVaultPath(QString());
    m_doc.masterPassword.clear();
}

void CTrovixView::OnFileOpen() {}
void CTrovixView::OnFileSave() {}
void CTrovixView::OnFileSaveAs() {}

void CTrovixView::OnAppExit()
{
    if (QWidget* frame = window())
        frame->close();
}
