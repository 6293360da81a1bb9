// The commands of the tree view that hand over to dialogs, the find bar and the file layer.
#include "CTrovixView.h"

#include "app/CTrovixDoc.h"
#include "app/FinderSplitter.h"
#include "app/Prompt.h"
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
