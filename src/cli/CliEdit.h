#pragma once

#include "CliVault.h"
#include "tree/TreeCtrl.h"

#include <memory>

// A vault opened to be changed by one command. Its tree sits in the same tree model the window
// edits, so items are named, placed and removed by the window's own rules; it goes back to the
// file through the core's one save path, in the format it was read in.
class CliEditVault
{
public:
    // Opens path for writing (a master password is asked for as usual). Null, with the failure
    // printed, when it cannot be opened.
    static std::unique_ptr<CliEditVault> open(const QString& path, CliIo& io);

    TreeCtrl& tree() { return m_tree; }
    // Saves the tree over the file. On failure the file stays as it was; the reason is printed.
    bool save(CliIo& io);

    // The item at path, or null with the reason printed.
    TreeNode* find(const QString& path, CliIo& io);

    // Where a new item named by path goes: its folder, which must exist, and its name (the last
    // name of the path, which may not be empty). Null parent, with the reason printed, when the
    // path names no such place.
    struct Place
    {
        TreeNode* parent = nullptr;
        QString name;
    };
    Place newPlace(const QString& path, CliIo& io);

private:
    CliEditVault() = default;

    QString m_path;
    CliVault m_file; // the format, password and identity; its tree moved into m_tree
    TreeCtrl m_tree;
};

// Puts record under parent as the window puts a new item it has named: a name that no sibling
// has ("Name", "Name (2)", ...), the sorted place, then the folder sorted as the window sorts it
// after a name is typed. Null, with the reason printed, when parent is nested as deep as the
// window allows.
TreeNode* placeNewItem(TreeCtrl& tree, TreeNode* parent, std::unique_ptr<VaultItem> record,
                       CliIo& io);

// Renames node as the window does when a label is edited, except that a name a sibling already
// has gets a number as a new item's would; then the folder is sorted again.
void renameItem(TreeCtrl& tree, TreeNode* node, const QString& name);

// Moves node with everything below it under newParent, at the sorted place, and returns it
// there. The tree model has no move of its own: the items are copied over and the originals
// removed, without recursion. newParent may not be node or below it.
TreeNode* moveItem(TreeCtrl& tree, TreeNode* node, TreeNode* newParent);

// The last line of a verb that named an item: `Added "Work/Mail (2)" ("Mail" was taken).`;
// the part in brackets only when the item did not get the name asked for.
void reportNamed(CliIo& io, const char* done, const TreeNode* node, const QString& asked);

// "Work/Mail": the item's path as the command line names it.
QString shownPath(const TreeNode* node);
