// The file commands of the tree view. The rules live in the vault session; the view only
// hands the commands over.
#include "CTrovixView.h"

#include "app/VaultSession.h"

void CTrovixView::OnFileNew()
{
    m_session->OnFileNew();
}

void CTrovixView::OnFileOpen()
{
    m_session->OnFileOpen();
}

void CTrovixView::OnFileSave()
{
    m_session->OnFileSave();
}

void CTrovixView::OnFileSaveAs()
{
    m_session->OnFileSaveAs();
}

void CTrovixView::OnAppExit()
{
    // Closing the window asks about unsaved changes, as closing it any other way does.
    if (QWidget* frame = window())
        frame->close();
}

void CTrovixView::OnStartupOpen()
{
    if (m_startupVault.isEmpty()) {
        m_session->OpenLastVault();
    } else {
        const QString path = m_startupVault;
        m_startupVault.clear();
        m_session->openStartupVault(path);
    }
    m_startupOpenDone = true;
}
