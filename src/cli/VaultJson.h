#pragma once

#include "tree/TreeNode.h"

#include <QTextStream>

// Writes the whole tree as JSON in display order, in the layout of the golden files' trees:
// {"tree": {"comment", "modified", "children": [...]}}, entries with every field, times in
// the vault's own text form. Written while walking, without recursion, so however deep the
// folders nest neither the stack nor a document copy grows with them.
void writeVaultJson(const TreeNode* root, QTextStream& out);

// A JSON string literal. Characters outside the printable range and lone surrogates are
// escaped, so every name survives exactly.
QString jsonQuote(QStringView text);
