#pragma once

#include "TextMatcher.h"
#include "tree/TreeCtrl.h"

// Which fields a search looks at. Folders match through their label only; passwords are
// never searched.
struct SearchFields
{
    bool name = true;
    bool login = true;
    bool url = true;
    bool custom = true;
    bool comment = true;
};

bool itemMatches(const TreeNode* node, const TextMatcher& text, const SearchFields& fields);

// The first matching item from start (itself included) onwards in pre-order, or null.
// The walk does not wrap around.
TreeNode* findMatch(const TreeNode* start, const TextMatcher& text, const SearchFields& fields);

// Selects the next item whose chosen fields contain text, from the root or from the item
// after the selection; leaves the selection alone when nothing matches.
void FindItem(TreeCtrl& tree, const QString& text, bool fromTop, const SearchFields& fields);
