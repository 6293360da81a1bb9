#pragma once

#include "tree/TreeNode.h"

#include <QTextStream>

// Writes the vault's password entries as CSV (RFC 4180: CR LF line ends, a field quoted
// when it holds a comma, a quote or a line break, quotes doubled), one row per entry in
// display order after a header row. The first column is the path of the entry's folder as
// trovix-cli names it (empty at the top level); folders themselves have no rows.
void writeVaultCsv(const TreeNode* root, QTextStream& out);

QString csvField(const QString& text);
