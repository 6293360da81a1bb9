#include "CliEdit.h"

#include "ItemPath.h"
#include "merge/RecordOps.h"
#include "tree/ShownDepth.h"
#include "tree/TreeHelpers.h"

std::unique_ptr<CliEditVault> CliEditVault::open(const QString& path, CliIo& io)
{
    std::optional<CliVault> file = openCliVault(path, io, CliOpen::ToWrite);
    if (!file)
        return nullptr;
    if (ShownDepth::deepestItem(file->root.get()) > ShownDepth::kMaxDepth) {
        printError(io.err, ShownDepth::tooDeepToOpen(path));
        return nullptr;
    }
    std::unique_ptr<CliEditVault> vault(new CliEditVault);
    vault->m_path = path;
    vault->m_tree.resetTree(std::move(file->root));
    vault->m_file = std::move(*file);
    return vault;
}

bool CliEditVault::save(CliIo& io)
{
    CliMessageSink messages(io.err, m_path);
    FileIdentity written;
    if (!saveVaultTree(m_tree.root(), m_path, m_file.saveSpec, messages, &written))
        return false;
    m_file.identity = written;
    return true;
}

TreeNode* CliEditVault::find(const QString& path, CliIo& io)
{
    const ItemPath::Found found = ItemPath::find(m_tree.root(), path);
    if (!found.node) {
        printError(io.err, found.error);
        return nullptr;
    }
    // The tree is ours to change: find() only promises not to.
    return const_cast<TreeNode*>(found.node);
}

CliEditVault::Place CliEditVault::newPlace(const QString& path, CliIo& io)
{
    QString error;
    const std::optional<QStringList> names = ItemPath::split(path, &error);
    if (!names) {
        printError(io.err, error);
        return {};
    }
    // "Work/" names the folder Work, where a new item's name is missing.
    qsizetype backslashes = 0;
    while (path.endsWith(u'/') && backslashes + 1 < path.size() &&
           path[path.size() - 2 - backslashes] == u'\\')
        ++backslashes;
    const bool endsInFolder = path.endsWith(u'/') && backslashes % 2 == 0;
    if (names->isEmpty() || names->last().isEmpty() || endsInFolder) {
        printError(io.err,
                   QStringLiteral("\"%1\": the path must end in the new item's name").arg(path));
        return {};
    }
    // The folder is found name by name, as ItemPath::find would find it.
    TreeNode* parent = m_tree.root();
    QStringList walked;
    for (qsizetype i = 0; i + 1 < names->size(); ++i) {
        if (!parent->isFolder())
            break;
        walked.append(ItemPath::escapeName(names->at(i)));
        TreeNode* match = parent->firstChild();
        while (match && match->label() != names->at(i))
            match = match->nextSibling();
        if (!match) {
            printError(io.err, QStringLiteral("no folder \"%1\"").arg(walked.join(u'/')));
            return {};
        }
        parent = match;
    }
    const QString name = names->last();
    if (!parent->isFolder()) {
        printError(io.err, QStringLiteral("\"%1\" is not a folder").arg(shownPath(parent)));
        return {};
    }
    return {parent, name};
}

TreeNode* placeNewItem(TreeCtrl& tree, TreeNode* parent, std::unique_ptr<VaultItem> record,
                       CliIo& io)
{
    if (!ShownDepth::roomBelow(parent)) {
        printError(io.err, ShownDepth::tooDeepToAdd());
        return nullptr;
    }
    record->name = GetUniqueName(record->name, parent);
    TreeNode* node = tree.insertItem(parent, std::move(record), TreeCtrl::InsertAt::Sorted);
    tree.sortChildren(parent, CompareItems);
    return node;
}

void renameItem(TreeCtrl& tree, TreeNode* node, const QString& name)
{
    if (node->isRoot() || node->label() == name)
        return;
    tree.setLabel(node, GetUniqueName(name, node->parent()));
    tree.sortChildren(node->parent(), CompareItems);
}

void reportNamed(CliIo& io, const char* done, const TreeNode* node, const QString& asked)
{
    io.out << done << " \"" << shownPath(node) << '"';
    if (node->label() != asked)
        io.out << " (\"" << asked << "\" was taken)";
    io.out << '.' << Qt::endl;
}

TreeNode* moveItem(TreeCtrl& tree, TreeNode* node, TreeNode* newParent)
{
    TreeNode* top =
        tree.insertItem(newParent, cloneRecord(*node->record()), TreeCtrl::InsertAt::Sorted);
    // Children keep their order: each folder's copies are appended in turn.
    std::vector<std::pair<const TreeNode*, TreeNode*>> pending{{node, top}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (int i = 0; i < from->childCount(); ++i) {
            const TreeNode* child = from->child(i);
            TreeNode* copy =
                tree.insertItem(to, cloneRecord(*child->record()), TreeCtrl::InsertAt::Last);
            if (child->hasChildren())
                pending.emplace_back(child, copy);
        }
    }
    tree.deleteItem(node);
    return top;
}

QString shownPath(const TreeNode* node)
{
    return node->isRoot() ? kRootLabel : ItemPath::pathOf(node);
}
