#include "SearchCommands.h"

#include "app/CTrovixDoc.h"
#include "app/FinderSplitter.h"
#include "search/SearchIndex.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"

SearchCommands::SearchCommands(CTrovixDoc& doc, FinderSplitter& splitter)
    : m_doc(doc), m_splitter(splitter)
{
}

SearchCommands::~SearchCommands() = default;

void SearchCommands::OnFind()
{
    if (m_splitter.isFinderHidden()) {
        m_splitter.ShowFinderRow();
        // The search box takes the keys at once; showing the bar runs no search.
        m_splitter.finderPane()->setFocus(Qt::OtherFocusReason);
    } else {
        m_splitter.HideFinderRow();
    }
}

void SearchCommands::FindItem(const QString& text, bool fromTop)
{
    TreeCtrl& tree = m_doc.vault().tree();
    if (!m_index)
        m_index = std::make_unique<SearchIndex>(tree);
    // The tree normally always has a selection; should it have none, searching on from
    // "nowhere" means searching from the top rather than finding nothing at all.
    ::FindItem(tree, *m_index, text, fromTop || !tree.caret(), m_doc.settings().searchFields);
}
