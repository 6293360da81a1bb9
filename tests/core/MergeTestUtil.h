#pragma once

// Small vault trees written as lines, for the merge tests, and the same lines read back:
//   "Work/"            a folder (made along the way for deeper items)
//   "Work/ #note"      a folder with a comment; "/ #note" is the root's comment
//   "Work/Mail=pw"     an entry with that password
//   "Work/Mail=pw @5"  the same, modified at time 5 (everything else is at time 1000)
// Read back, the lines come in the tree's pre-order, so they also show its order; a comment
// joined by a merge shows its separator as " | ".
#include "merge/MergeSummary.h"
#include "merge/RecordOps.h"
#include "tree/TreeNode.h"

#include <QStringList>

#include <memory>

constexpr VaultTime kFixtureTime = 1000;

inline TreeNode* fixtureFolder(TreeNode* root, const QStringList& names)
{
    TreeNode* at = root;
    for (const QString& name : names) {
        TreeNode* found = nullptr;
        for (int i = 0; i < at->childCount() && !found; ++i) {
            if (at->child(i)->isFolder() && at->child(i)->label() == name)
                found = at->child(i);
        }
        at = found ? found : at->appendChild(std::make_unique<FolderItem>(name, kFixtureTime));
    }
    return at;
}

inline std::unique_ptr<TreeNode> treeFromLines(const QStringList& lines)
{
    auto root = std::make_unique<TreeNode>(std::make_unique<FolderItem>(QString(), kFixtureTime));
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            const qsizetype hash = line.indexOf(QStringLiteral(" #"));
            QString path = hash < 0 ? line : line.left(hash);
            path.chop(1); // the closing "/"
            TreeNode* folder =
                fixtureFolder(root.get(), path.split(QLatin1Char('/'), Qt::SkipEmptyParts));
            if (hash >= 0)
                folder->record()->comment = line.mid(hash + 2);
            continue;
        }
        QStringList names = line.left(eq).split(QLatin1Char('/'));
        const QString name = names.takeLast();
        QString value = line.mid(eq + 1);
        VaultTime modified = kFixtureTime;
        if (const qsizetype at = value.indexOf(QStringLiteral(" @")); at >= 0) {
            modified = value.mid(at + 2).toLongLong();
            value.truncate(at);
        }
        auto entry = std::make_unique<PasswordItem>(name, modified);
        entry->password = value;
        entry->lastChanged = kFixtureTime;
        fixtureFolder(root.get(), names)->appendChild(std::move(entry));
    }
    return root;
}

inline QString fixturePathOf(const TreeNode* node)
{
    QStringList names;
    for (const TreeNode* n = node; n && !n->isRoot(); n = n->parent())
        names.prepend(n->label());
    return names.join(QLatin1Char('/'));
}

// Pre-order walk, without recursion.
inline QStringList linesOfTree(const TreeNode* root)
{
    QStringList lines;
    const auto commentText = [](QString comment) {
        return comment.replace(kJoinedCommentSeparator, QStringLiteral(" | "));
    };
    if (!root->record()->comment.isEmpty())
        lines << QStringLiteral("/ #") + commentText(root->record()->comment);
    for (const TreeNode* n = NextInPreorder(root); n; n = NextInPreorder(n)) {
        const VaultItem* record = n->record();
        QString line = fixturePathOf(n);
        if (const PasswordItem* pw = asPassword(record)) {
            line += QLatin1Char('=') + pw->password;
            if (pw->modified != kFixtureTime)
                line += QStringLiteral(" @") + QString::number(pw->modified);
        } else {
            line += QLatin1Char('/');
            if (!record->comment.isEmpty())
                line += QStringLiteral(" #") + commentText(record->comment);
        }
        lines << line;
    }
    return lines;
}

// "taken: Work/Mail", "deleted: Old", "conflict: X (conflict)", "kept: F", "joined: Work".
inline QStringList linesOfSummary(const MergeSummary& summary)
{
    QStringList lines;
    for (const MergeSummary::Item& item : summary.items()) {
        QString what;
        switch (item.change) {
        case MergeSummary::Change::TakenFromTheirs:
            what = QStringLiteral("taken");
            break;
        case MergeSummary::Change::Deleted:
            what = QStringLiteral("deleted");
            break;
        case MergeSummary::Change::ConflictCopy:
            what = QStringLiteral("conflict");
            break;
        case MergeSummary::Change::KeptDespiteDeletion:
            what = QStringLiteral("kept");
            break;
        case MergeSummary::Change::CommentsJoined:
            what = QStringLiteral("joined");
            break;
        }
        lines << what + QStringLiteral(": ") + summary.pathText(item);
    }
    lines.sort();
    return lines;
}
