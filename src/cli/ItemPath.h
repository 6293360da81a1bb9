#pragma once

#include "tree/TreeNode.h"

#include <QString>
#include <QStringList>

#include <optional>

// Items are named on the command line by their path from the root: names joined by "/",
// with "\/" and "\\" standing for a slash or a backslash inside a name. "", "/" and
// "My Passwords" name the root; a leading "/" or "My Passwords/" and one trailing "/" are
// allowed, so "Work/" as `ls` prints it works.
// Names may be empty: "a//b" passes through one, and "a//" ends in one.
namespace ItemPath {

// The names along the path, or nothing (with *error set) for a malformed escape.
std::optional<QStringList> split(const QString& path, QString* error);
QString escapeName(const QString& name);
// The escaped path of node, which find() takes back to node; empty for the root.
QString pathOf(const TreeNode* node);

struct Found
{
    const TreeNode* node = nullptr;
    QString error; // set when node is null
};
// Exact, case-sensitive names; of siblings that share a name, the first in display order.
Found find(const TreeNode* root, const QString& path);

} // namespace ItemPath
