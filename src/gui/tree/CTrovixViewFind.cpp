// The find bar's search over the tree.
#include "CTrovixView.h"

#include "app/CTrovixDoc.h"
#include "search/SearchIndex.h"
#include "tree/TreeCtrl.h"

void CTrovixView::FindItem(const QString& text, bool fromTop)
{
    // The options keep the flags as numbers; anything but 0 means on.
    const SearchFields fields{m_doc.ffName != 0, m_doc.ffLogin != 0, m_doc.ffURL != 0,
                              m_doc.ffCustom != 0, m_doc.ffComment != 0};
    if (!m_searchIndex)
        m_searchIndex = new SearchIndex(*m_tree, this);
    // The tree normally always has a selection; should it have none, searching on from
    // "nowhere" means searching from the top rather than finding nothing at all.
    ::FindItem(*m_tree, *m_searchIndex, text, fromTop || !m_tree->caret(), fields);
}
