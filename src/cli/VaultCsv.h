#pragma once

#include "tree/TreeNode.h"

#include <QTextStream>

// Writes the vault's password entries as CSV (RFC 4180: CR LF line ends, every field quoted,
// quotes doubled), one row per entry in display order after the header row
// Group,Title,Username,Password,URL,Notes,Custom,Period,Modified,Last changed. Group is the
// entry's folder path from "My Passwords", its names written as trovix-cli paths write them;
// folders themselves have no rows.
void writeVaultCsv(const TreeNode* root, QTextStream& out);
