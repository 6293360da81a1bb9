#pragma once

#include <QString>

#include <memory>

class CTrovixDoc;
class FinderSplitter;
class SearchIndex;

// The find bar's commands: showing and hiding it, and the search over the tree.
class SearchCommands
{
public:
    SearchCommands(CTrovixDoc& doc, FinderSplitter& splitter);
    ~SearchCommands();

    // Shows the find bar with the focus in it, or hides it.
    void OnFind();
    // Selects the next item whose fields chosen in the options contain text: from the root,
    // or from the item after the selection; without a match the selection stays.
    void FindItem(const QString& text, bool fromTop);

private:
    CTrovixDoc& m_doc;
    FinderSplitter& m_splitter;
    // The flat copy of the tree's text, made at the first search.
    std::unique_ptr<SearchIndex> m_index;
};
