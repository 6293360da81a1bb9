#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What a merge did, as the window and the command line show it: seen from "ours", the vault
// the other version ("theirs") is merged into. Each item has its path of names from the root.
// Paths are kept as links to their parent's path, so a summary of a chain of 100,000 nested
// folders stays as small as the chain.
class MergeSummary
{
public:
    enum class Change {
        // Added or changed in theirs alone (or, without a base, the newer of two versions):
        // the item is now as in theirs. A folder taken whole is named once, not its content.
        TakenFromTheirs,
        // Deleted in theirs and untouched in ours: removed, with everything inside.
        Deleted,
        // Changed differently on both sides: the other version was added beside the item
        // under this (conflict) name.
        ConflictCopy,
        // Deleted on one side but changed on the other (for a folder: something inside it
        // changed or was added): kept as changed, with everything inside.
        KeptDespiteDeletion,
        // A folder's own record changed differently on both sides: the kept record carries
        // the other side's comment below its own.
        CommentsJoined,
    };
    struct Item
    {
        Change change;
        bool folder;
        int link; // its path in this summary
    };

    MergeSummary();

    const std::vector<Item>& items() const { return m_items; }
    int count(Change change) const;
    bool isEmpty() const { return m_items.empty(); }

    // Names from the root down to the item; empty for the root itself.
    QStringList path(const Item& item) const;
    // The path's names joined by "/"; the root is "My Passwords".
    QString pathText(const Item& item) const;
    // Every item of one change, as path texts, in the order the merge met them.
    QStringList pathTexts(Change change) const;

    // Building, for the merge. The root's link is 0; a link names one item below its parent.
    static constexpr int kRootLink = 0;
    int link(int parent, const QString& name);
    void add(Change change, bool folder, int link);

private:
    struct Link
    {
        QString name;
        int parent;
    };
    std::vector<Link> m_links;
    std::vector<Item> m_items;
};
