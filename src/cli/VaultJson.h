#pragma once

#include "tree/TreeNode.h"

#include <QTextStream>

// Writes the whole tree as JSON in display order, shaped as the golden files' trees: the
// root {"comment", "modified", "children": [...]}, folders and entries with every field in
// the vault's own order, times in the vault's own text form. Written while walking, without
// recursion, so however deep the folders nest neither the stack nor a document copy grows with
// them.
void writeVaultJson(const TreeNode* root, QTextStream& out);

// A JSON string literal. Characters outside the printable range and lone surrogates are
// escaped, so every name survives exactly.
QString jsonQuote(QStringView text);
