#pragma once

#include "FindItem.h"

#include <QObject>

#include <unordered_map>
#include <vector>

// The searched text of a whole tree, case-folded and laid out flat in tree order, one buffer
// per field. The find bar searches at every keystroke; walking 100,000 nodes spread over the
// heap costs far more than the comparisons themselves, while one straight scan over a flat
// buffer is cheap. The answers are the walk's own: same items, same order, same folding.
//
// The index follows the tree's model signals and is built again at the next search after any
// change, so every change to a record must be announced through TreeCtrl (recordChanged
// after editing fields), as the views need anyway.
class SearchIndex : public QObject
{
public:
    explicit SearchIndex(TreeCtrl& tree, QObject* parent = nullptr);

    // The first item from start (itself included) onwards in pre-order whose chosen fields
    // contain text, or null: what findMatch(start, TextMatcher(text), fields) finds.
    TreeNode* findFrom(const TreeNode* start, const QString& text, const SearchFields& fields);

    // Builds the buffers now rather than at the next search (idempotent while valid).
    void build();
    bool isBuilt() const { return m_valid; }

private:
    static constexpr int kFieldCount = 5;

    void invalidate();
    qsizetype positionOf(const TreeNode* node);

    TreeCtrl& m_tree;
    bool m_valid = false;
    std::vector<TreeNode*> m_nodes; // pre-order
    // Per field: the folded texts, each closed by a separator, and where each item's text
    // starts, with the buffer's end as a last entry.
    std::vector<char16_t> m_text[kFieldCount];
    std::vector<qsizetype> m_starts[kFieldCount];
    // Where the last match was: a find-next from it needs no lookup.
    qsizetype m_lastFound = -1;
    // Node to position, made only when a search starts at an item picked by hand.
    std::unordered_map<const TreeNode*, qsizetype> m_positions;
};

// FindItem through the index: the same rules, the same selection.
void FindItem(TreeCtrl& tree, SearchIndex& index, const QString& text, bool fromTop,
              const SearchFields& fields);
