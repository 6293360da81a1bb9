// Random vaults, random edits on two sides, and what must hold of every merge of them.
#include "MergeTestUtil.h"
#include "merge/TreeCopy.h"
#include "merge/VaultMerge.h"
#include "tree/TreeHelpers.h"

#include <QHash>
#include <QTest>

#include <random>

namespace {

// One item of a tree as the checks see it. Every name the generator gives is new, so a path
// names one item of an input tree.
struct Info
{
    bool folder = false;
    QString name;
    QString parent; // path of the folder holding it; empty for the root's children
    QString sig;    // every field but the name
    QString comment;
    VaultTime modified = 0;
};

QString joinPath(const QString& parent, const QString& name)
{
    return parent.isEmpty() ? name : parent + QLatin1Char('/') + name;
}

QString signature(const VaultItem* r)
{
    QStringList f{r->comment, QString::number(r->modified)};
    if (const PasswordItem* pw = asPassword(r)) {
        f << pw->login << pw->password << pw->url << pw->custom << QString::number(pw->periodDays)
          << QString::number(pw->lastChanged);
    }
    return f.join(QChar(0x1f));
}

// Every item by path; the root is the folder at path "/".
QHash<QString, Info> itemsOf(const TreeNode* root)
{
    QHash<QString, Info> items;
    items.insert(QStringLiteral("/"),
                 {true, {}, {}, signature(root->record()), root->record()->comment, 0});
    for (const TreeNode* n = NextInPreorder(root); n; n = NextInPreorder(n)) {
        const VaultItem* r = n->record();
        const QString parent = fixturePathOf(n->parent());
        items.insert(joinPath(parent, r->name),
                     {r->isFolder(), r->name, parent, signature(r), r->comment, r->modified});
    }
    return items;
}

// The result may hold several items of one name (conflict copies beside their namesake).
QMultiHash<QString, Info> childrenByParent(const TreeNode* root)
{
    QMultiHash<QString, Info> items;
    for (const TreeNode* n = NextInPreorder(root); n; n = NextInPreorder(n)) {
        const VaultItem* r = n->record();
        const QString parent = fixturePathOf(n->parent());
        items.insert(parent,
                     {r->isFolder(), r->name, parent, signature(r), r->comment, r->modified});
    }
    return items;
}

bool isNameOrConflictOf(const QString& name, const QString& original)
{
    const QString copy = original + QStringLiteral(" (conflict)");
    return name == original || name == copy ||
           (name.startsWith(copy + QStringLiteral(" (")) && name.endsWith(QLatin1Char(')')));
}

// Entries of the result at `parent` with this signature, named `name` exactly or as its copy.
int countIn(const QMultiHash<QString, Info>& result, const QString& parent, const QString& name,
            const QString& sig, bool exactName)
{
    int n = 0;
    for (auto it = result.constFind(parent); it != result.cend() && it.key() == parent; ++it) {
        if (!it->folder && it->sig == sig &&
            (exactName ? it->name == name : isNameOrConflictOf(it->name, name)))
            ++n;
    }
    return n;
}

class Scripter
{
public:
    explicit Scripter(quint32 seed) : m_rng(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return pick(100) < percent; }
    QString fresh(const QString& prefix) { return prefix + QString::number(++m_fresh); }

    std::unique_ptr<TreeNode> randomBase(int items)
    {
        auto root = std::make_unique<TreeNode>(std::make_unique<FolderItem>(QString(), 1));
        for (int i = 0; i < items; ++i)
            addItem(root.get(), QStringLiteral("b"), chance(30));
        return root;
    }

    // One random edit: add, edit, rename, move or delete, anywhere in the tree.
    void edit(TreeNode* root, const QString& side)
    {
        switch (pick(8)) {
        case 0:
        case 1:
            addItem(root, side, chance(25));
            break;
        case 2:
        case 3:
            if (TreeNode* n = anyNode(root, false))
                changeField(n->record(), pick(8), freshValue());
            break;
        case 4:
            if (TreeNode* n = anyNode(root, true))
                n->record()->name = fresh(side);
            break;
        case 5:
            if (TreeNode* n = anyNode(root, true))
                move(n, root);
            break;
        default:
            if (TreeNode* n = anyNode(root, true))
                remove(n);
            break;
        }
    }

    // An edit of an item both sides hold, on both sides: the same new value of a field, or
    // different ones (a conflict), or the same entry added to a folder, or different entries
    // of one name.
    void editBothSides(TreeNode* ours, TreeNode* theirs)
    {
        TreeNode* o = anyNode(ours, false);
        TreeNode* t = o ? find(theirs, fixturePathOf(o)) : nullptr;
        if (!o || !t || o->isFolder() != t->isFolder())
            return;
        const bool same = chance(50);
        if (o->isFolder() && chance(50)) {
            const QString name = fresh(QStringLiteral("s"));
            for (TreeNode* folder : {o, t}) {
                auto entry = std::make_unique<PasswordItem>(name, 7);
                entry->password = same ? name : freshValue();
                folder->appendChild(std::move(entry));
            }
            return;
        }
        const int field = pick(8);
        const QString value = freshValue();
        changeField(o->record(), field, value);
        changeField(t->record(), same ? field : pick(8), same ? value : freshValue());
    }

private:
    QString freshValue() { return QString::number(1000000 + ++m_fresh); }

    void addItem(TreeNode* root, const QString& side, bool folder)
    {
        TreeNode* parent = anyFolder(root);
        if (folder) {
            auto f = std::make_unique<FolderItem>(fresh(side), pick(50));
            if (chance(30))
                f->comment = fresh(QStringLiteral("c"));
            parent->appendChild(std::move(f));
            return;
        }
        auto e = std::make_unique<PasswordItem>(fresh(side), pick(50));
        e->login = fresh(QStringLiteral("l"));
        e->password = fresh(QStringLiteral("p"));
        if (chance(50))
            e->url = fresh(QStringLiteral("u"));
        e->lastChanged = pick(50);
        parent->appendChild(std::move(e));
    }

    static void changeField(VaultItem* r, int field, const QString& value)
    {
        PasswordItem* pw = asPassword(r);
        if (!pw || field < 2) {
            if (field % 2)
                r->modified = value.toLongLong();
            else
                r->comment = value;
            return;
        }
        switch (field) {
        case 2:
            pw->login = value;
            break;
        case 3:
            pw->password = value;
            break;
        case 4:
            pw->url = value;
            break;
        case 5:
            pw->custom = value;
            break;
        case 6:
            pw->periodDays = value.toInt();
            break;
        default:
            pw->lastChanged = value.toLongLong();
            break;
        }
    }

    std::vector<TreeNode*> nodes(TreeNode* root, bool foldersOnly)
    {
        std::vector<TreeNode*> all;
        for (TreeNode* n = root; n; n = NextInPreorder(n)) {
            if (!foldersOnly || n->isFolder())
                all.push_back(n);
        }
        return all;
    }
    TreeNode* anyFolder(TreeNode* root)
    {
        const auto all = nodes(root, true);
        return all[size_t(pick(int(all.size())))];
    }
    // Any node; the root only when `belowRoot` is false.
    TreeNode* anyNode(TreeNode* root, bool belowRoot)
    {
        auto all = nodes(root, false);
        if (belowRoot)
            all.erase(all.begin());
        return all.empty() ? nullptr : all[size_t(pick(int(all.size())))];
    }
    static TreeNode* find(TreeNode* root, const QString& path)
    {
        for (TreeNode* n = root; n; n = NextInPreorder(n)) {
            if (fixturePathOf(n) == path)
                return n;
        }
        return nullptr;
    }
    static void remove(TreeNode* node)
    {
        TreeNode* parent = node->parent();
        const int row = node->row();
        auto& kids = childrenOf(parent);
        kids.erase(kids.begin() + row);
        renumberChildren(parent, row);
    }
    void move(TreeNode* node, TreeNode* root)
    {
        TreeNode* target = anyFolder(root);
        for (const TreeNode* up = target; up; up = up->parent()) {
            if (up == node || up == node->parent())
                return; // into itself, or where it already is
        }
        copySubtree(node, target);
        remove(node);
    }

    std::mt19937 m_rng;
    int m_fresh = 0;
};

// Folders in the order a loaded vault has them.
void checkLayout(const TreeNode* root)
{
    for (const TreeNode* n = root; n; n = NextInPreorder(n)) {
        for (int i = 1; i < n->childCount(); ++i) {
            const TreeNode* a = n->child(i - 1);
            const TreeNode* b = n->child(i);
            const bool ordered = n->isRoot() ? CompareItems(*a->record(), *b->record()) <= 0
                                             : compareLabels(a->label(), b->label()) <= 0;
            QVERIFY2(ordered, qPrintable(fixturePathOf(b)));
        }
    }
}

// Every entry of the result is a version one side holds, under its name or a copy's.
void checkNothingInvented(const TreeNode* result, const QHash<QString, Info>& ours,
                          const QHash<QString, Info>& theirs)
{
    for (const TreeNode* n = NextInPreorder(result); n; n = NextInPreorder(n)) {
        if (n->isFolder())
            continue;
        const QString parent = fixturePathOf(n->parent());
        const QString sig = signature(n->record());
        bool found = false;
        for (const QHash<QString, Info>* side : {&ours, &theirs}) {
            for (const Info& i : *side) {
                found = found || (!i.folder && i.parent == parent && i.sig == sig &&
                                  isNameOrConflictOf(n->record()->name, i.name));
            }
        }
        QVERIFY2(found, qPrintable(fixturePathOf(n)));
    }
}

// A folder that a side changed or added is in the result with that side's comment in it.
void checkFoldersKept(const QHash<QString, Info>& result, const QHash<QString, Info>& side,
                      const QHash<QString, Info>* base)
{
    for (auto it = side.cbegin(); it != side.cend(); ++it) {
        if (!it->folder)
            continue;
        const auto was = base ? base->constFind(it.key()) : QHash<QString, Info>::const_iterator();
        if (base && was != base->cend() && was->sig == it->sig)
            continue;
        const auto now = result.constFind(it.key());
        QVERIFY2(now != result.cend() && now->folder, qPrintable(it.key()));
        QVERIFY2(now->comment.contains(it->comment), qPrintable(it.key()));
    }
}

// True when an ancestor folder of `path` that `deleter` dropped holds, in `keeper`, anything
// added or changed since base: the folder then stays with everything in it.
bool keptWithAncestor(const QString& path, const QHash<QString, Info>& base,
                      const QHash<QString, Info>& deleter, const QHash<QString, Info>& keeper)
{
    for (qsizetype slash = path.lastIndexOf(QLatin1Char('/')); slash > 0;
         slash = path.lastIndexOf(QLatin1Char('/'), slash - 1)) {
        const QString folder = path.left(slash);
        if (deleter.contains(folder) || !keeper.contains(folder))
            continue;
        for (auto it = keeper.cbegin(); it != keeper.cend(); ++it) {
            if (it.key() != folder && !it.key().startsWith(folder + QLatin1Char('/')))
                continue;
            const auto was = base.constFind(it.key());
            if (was == base.cend() || was->sig != it->sig || was->folder != it->folder)
                return true;
        }
    }
    return false;
}

void checkThreeWay(const TreeNode* baseTree, const TreeNode* oursTree, const TreeNode* theirsTree,
                   const MergeResult& merged)
{
    const auto base = itemsOf(baseTree);
    const auto ours = itemsOf(oursTree);
    const auto theirs = itemsOf(theirsTree);
    const auto result = childrenByParent(merged.root.get());
    const auto resultPaths = itemsOf(merged.root.get());

    // Every change of either side is in the result, under its name or beside it as a copy.
    for (const QHash<QString, Info>* side : {&ours, &theirs}) {
        for (auto it = side->cbegin(); it != side->cend(); ++it) {
            if (it->folder)
                continue;
            const auto was = base.constFind(it.key());
            if (was != base.cend() && was->sig == it->sig)
                continue;
            QVERIFY2(countIn(result, it->parent, it->name, it->sig, false) == 1,
                     qPrintable(QStringLiteral("change lost: ") + it.key()));
        }
        checkFoldersKept(resultPaths, *side, &base);
        if (QTest::currentTestFailed())
            return;
    }
    for (auto it = base.cbegin(); it != base.cend(); ++it) {
        if (it->folder)
            continue;
        const auto o = ours.constFind(it.key());
        const auto t = theirs.constFind(it.key());
        const bool oSame = o != ours.cend() && o->sig == it->sig;
        const bool tSame = t != theirs.cend() && t->sig == it->sig;
        const int stale = countIn(result, it->parent, it->name, it->sig, false);
        if (oSame && tSame) {
            // Unchanged: once, under its own name.
            QVERIFY2(stale == 1 && countIn(result, it->parent, it->name, it->sig, true) == 1,
                     qPrintable(QStringLiteral("unchanged item not once: ") + it.key()));
        } else if (oSame || tSame) {
            // Changed or deleted on one side only: the old version is gone, unless a folder
            // above it was deleted on that side while the other side changed something in it.
            const QHash<QString, Info>& deleter = oSame ? theirs : ours;
            const QHash<QString, Info>& keeper = oSame ? ours : theirs;
            const bool deleted = !deleter.contains(it.key());
            if (deleted && keptWithAncestor(it.key(), base, deleter, keeper))
                continue;
            QVERIFY2(stale == 0,
                     qPrintable(QStringLiteral("one-sided change or deletion lost: ") + it.key()));
        }
    }
    // Changed on both sides differently: ours keeps the name, theirs is the copy.
    for (auto o = ours.cbegin(); o != ours.cend(); ++o) {
        const auto t = theirs.constFind(o.key());
        const auto b = base.constFind(o.key());
        if (o->folder || t == theirs.cend() || b == base.cend() || o->sig == b->sig ||
            t->sig == b->sig || o->sig == t->sig)
            continue;
        QVERIFY2(countIn(result, o->parent, o->name, o->sig, true) == 1, qPrintable(o.key()));
        QVERIFY2(countIn(result, o->parent, o->name, t->sig, true) == 0, qPrintable(o.key()));
    }
    checkNothingInvented(merged.root.get(), ours, theirs);
}

void checkTwoWay(const TreeNode* oursTree, const TreeNode* theirsTree, const MergeResult& merged)
{
    const auto ours = itemsOf(oursTree);
    const auto theirs = itemsOf(theirsTree);
    const auto result = childrenByParent(merged.root.get());
    const auto resultPaths = itemsOf(merged.root.get());
    for (const QHash<QString, Info>* side : {&ours, &theirs}) {
        const QHash<QString, Info>& other = side == &ours ? theirs : ours;
        for (auto it = side->cbegin(); it != side->cend(); ++it) {
            if (it->folder)
                continue;
            // The union: every version once; the same version on both sides once.
            QVERIFY2(countIn(result, it->parent, it->name, it->sig, false) == 1,
                     qPrintable(QStringLiteral("lost: ") + it.key()));
            // Under its own name when alone or the same on both sides, or when it is the later
            // version (ours on a tie).
            const auto same = other.constFind(it.key());
            const bool named =
                same == other.cend() || same->folder || same->sig == it->sig ||
                (side == &ours ? it->modified >= same->modified : it->modified > same->modified);
            QVERIFY2(countIn(result, it->parent, it->name, it->sig, true) == (named ? 1 : 0),
                     qPrintable(it.key()));
        }
        checkFoldersKept(resultPaths, *side, nullptr);
        if (QTest::currentTestFailed())
            return;
    }
    checkNothingInvented(merged.root.get(), ours, theirs);
}

void checkCommon(const TreeNode* base, const TreeNode* ours, const TreeNode* theirs,
                 const MergeResult& merged)
{
    QCOMPARE(merged.count, subtreeSize(merged.root.get()));
    QVERIFY(merged.root->record()->name.isEmpty());
    checkLayout(merged.root.get());
    if (QTest::currentTestFailed())
        return;
    if (base)
        checkThreeWay(base, ours, theirs, merged);
    else
        checkTwoWay(ours, theirs, merged);
}

std::unique_ptr<TreeNode> laidOut(const TreeNode* tree)
{
    auto copy = copyTree(tree);
    layoutLikeLoaded(copy.get());
    return copy;
}

constexpr quint32 kSeed = 20240611;
constexpr int kRounds = 300;

} // namespace

class TestMergeProperties : public QObject
{
    Q_OBJECT
private slots:
    void randomEditsOnBothSides();
    void oneSideUnchangedGivesTheOther();
};

void TestMergeProperties::randomEditsOnBothSides()
{
    Scripter script(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const auto base = script.randomBase(5 + script.pick(50));
        auto ours = copyTree(base.get());
        auto theirs = copyTree(base.get());
        for (int i = script.pick(10); i > 0; --i)
            script.edit(ours.get(), QStringLiteral("o"));
        for (int i = script.pick(10); i > 0; --i)
            script.edit(theirs.get(), QStringLiteral("t"));
        for (int i = script.pick(4); i > 0; --i)
            script.editBothSides(ours.get(), theirs.get());
        const QStringList before[] = {linesOfTree(base.get()), linesOfTree(ours.get()),
                                      linesOfTree(theirs.get())};

        for (const TreeNode* b : std::initializer_list<const TreeNode*>{base.get(), nullptr}) {
            const MergeResult merged = mergeVaults(b, ours.get(), theirs.get());
            checkCommon(b, ours.get(), theirs.get(), merged);
            if (QTest::currentTestFailed()) {
                qWarning("round %d, %s; base, ours, theirs:\n%s\n--\n%s\n--\n%s", round,
                         b ? "three-way" : "two-way", qPrintable(before[0].join('\n')),
                         qPrintable(before[1].join('\n')), qPrintable(before[2].join('\n')));
                return;
            }
        }
        QCOMPARE(linesOfTree(base.get()), before[0]);
        QCOMPARE(linesOfTree(ours.get()), before[1]);
        QCOMPARE(linesOfTree(theirs.get()), before[2]);
    }
}

void TestMergeProperties::oneSideUnchangedGivesTheOther()
{
    // With a base, a side that changed nothing gives exactly the other side; merging a vault
    // with itself, with or without a base, gives it back.
    Scripter script(kSeed + 1);
    for (int round = 0; round < kRounds; ++round) {
        const auto base = script.randomBase(5 + script.pick(40));
        auto changed = copyTree(base.get());
        for (int i = 1 + script.pick(8); i > 0; --i)
            script.edit(changed.get(), QStringLiteral("x"));
        const QStringList expected = linesOfTree(laidOut(changed.get()).get());
        QCOMPARE(linesOfTree(mergeVaults(base.get(), changed.get(), base.get()).root.get()),
                 expected);
        QCOMPARE(linesOfTree(mergeVaults(base.get(), base.get(), changed.get()).root.get()),
                 expected);
        QCOMPARE(linesOfTree(mergeVaults(nullptr, changed.get(), changed.get()).root.get()),
                 expected);
        const MergeResult same = mergeVaults(changed.get(), changed.get(), changed.get());
        QCOMPARE(linesOfTree(same.root.get()), expected);
        QVERIFY(same.summary.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestMergeProperties)
#include "tst_mergeproperties.moc"
