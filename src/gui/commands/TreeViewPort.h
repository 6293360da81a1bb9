#pragma once

class QModelIndex;

// What the command controllers ask of the tree view, and nothing else: they work without a
// view in tests, and the view holds no command.
class TreeViewPort
{
public:
    virtual ~TreeViewPort() = default;
    virtual void scrollToItem(const QModelIndex& index) = 0;
    // Opens the label editor on the item; from then on a click on the selected item's label
    // starts an edit too, for the rest of the run.
    virtual void startLabelEdit(const QModelIndex& index) = 0;
    virtual void focusTree() = 0;
    // Out of sight, so a copied value can be pasted into the program behind.
    virtual void minimizeWindow() = 0;
};
