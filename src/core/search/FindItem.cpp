#include "FindItem.h"

bool itemMatches(const TreeNode* node, const TextMatcher& text, const SearchFields& fields)
{
    if (fields.name && text.matches(node->label()))
        return true;
    const PasswordItem* pw = asPassword(node->record());
    if (!pw)
        return false;
    return (fields.login && text.matches(pw->login)) || (fields.url && text.matches(pw->url)) ||
           (fields.custom && text.matches(pw->custom)) ||
           (fields.comment && text.matches(pw->comment));
}

TreeNode* findMatch(const TreeNode* start, const TextMatcher& text, const SearchFields& fields)
{
    if (text.isEmpty())
        return nullptr;
    for (const TreeNode* n = start; n; n = NextInPreorder(n)) {
        if (itemMatches(n, text, fields))
            return const_cast<TreeNode*>(n);
    }
    return nullptr;
}

void FindItem(TreeCtrl& tree, const QString& text, bool fromTop, const SearchFields& fields)
{
    if (text.isEmpty() || tree.count() < 2)
        return;
    const TreeNode* start = fromTop ? tree.root() : NextInPreorder(tree.caret());
    if (!start)
        return;
    if (TreeNode* found = findMatch(start, TextMatcher(text), fields))
        tree.selectItem(found);
}
