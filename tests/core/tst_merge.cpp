/*
 * Table-driven and hand-built checks of mergeVaults and the helpers around it. Each case writes
 * the base, ours and theirs trees as lines, merges them, and compares the result tree, the sorted
 * summary lines and the item count. mergeAndCompare does this shared work both for three-way rows,
 * where a base is given, and for two-way rows, where the base is null; it also checks that the
 * merge leaves ours and theirs unchanged. Separate slots cover conflictCopyName's choice of
 * suffix, the order of children in the result, missing sides, a chain 100,000 folders deep, and
 * names picked to collide in the match's hash table.
 */
#include "MergeTestUtil.h"
#include "merge/MergeKey.h"
#include "merge/TreeCopy.h"
#include "merge/VaultMerge.h"

#include <QTest>

using Lines = QStringList;

class TestMerge : public QObject
{
    Q_OBJECT
private slots:
    void threeWay_data();
    void threeWay();
    void twoWay_data();
    void twoWay();
    void joinedCommentIsALineOfItsOwn();
    void conflictNames_data();
    void conflictNames();
    void resultIsLaidOutAsLoaded();
    void missingSidesCountAsEmpty();
    void deepChainMergesWithoutRecursion();
    void namesMadeToCollideAreStillMatched();
};

namespace {

// Runs one merge of line-written trees; checks that the inputs stay as they were and that the
// count is the tree's.
void mergeAndCompare(const Lines* base, const Lines& ours, const Lines& theirs,
                     const Lines& expected, const Lines& summary)
{
    // A null base list gives a null tree, and mergeVaults then runs its two-way merge.
    const auto baseTree = base ? treeFromLines(*base) : nullptr;
    const auto oursTree = treeFromLines(ours);
    const auto theirsTree = treeFromLines(theirs);
    // The line images are taken before the merge so that the last two checks can show that neither
    // input was modified.
    const Lines oursBefore = linesOfTree(oursTree.get());
    const Lines theirsBefore = linesOfTree(theirsTree.get());
    const MergeResult result = mergeVaults(baseTree.get(), oursTree.get(), theirsTree.get());
    QCOMPARE(linesOfTree(result.root.get()), expected);
    // Sorting the expected lines lets each row list its summary lines in any order.
    Lines sortedSummary = summary;
    sortedSummary.sort();
    QCOMPARE(linesOfSummary(result.summary), sortedSummary);
    // The reported count must equal the number of nodes in the result, root included.
    QCOMPARE(result.count, subtreeSize(result.root.get()));
    QCOMPARE(linesOfTree(oursTree.get()), oursBefore);
    QCOMPARE(linesOfTree(theirsTree.get()), theirsBefore);
}

} // namespace

void TestMerge::threeWay_data()
{
    QTest::addColumn<Lines>("base");
    QTest::addColumn<Lines>("ours");
    QTest::addColumn<Lines>("theirs");
    QTest::addColumn<Lines>("expected");
    QTest::addColumn<Lines>("summary");

    const Lines ab{"A=a", "B=b"};
    // In these rows, an edit made only in ours leaves the summary empty. Summary lines record what
    // the result takes from theirs or decides between the sides.
    QTest::newRow("nothing changed") << ab << ab << ab << ab << Lines{};
    QTest::newRow("changed in ours only")
        << ab << Lines{"A=a2", "B=b"} << ab << Lines{"A=a2", "B=b"} << Lines{};
    QTest::newRow("changed in theirs only")
        << ab << ab << Lines{"A=a", "B=b2"} << Lines{"A=a", "B=b2"} << Lines{"taken: B"};
    // The only difference is the "@7" suffix, so a change of time alone is enough for theirs'
    // version to be taken.
    QTest::newRow("a time alone is a change")
        << ab << ab << Lines{"A=a @7", "B=b"} << Lines{"A=a @7", "B=b"} << Lines{"taken: A"};
    QTest::newRow("deleted in theirs, untouched in ours")
        << ab << ab << Lines{"A=a"} << Lines{"A=a"} << Lines{"deleted: B"};
    QTest::newRow("deleted in ours, untouched in theirs")
        << ab << Lines{"B=b"} << ab << Lines{"B=b"} << Lines{};
    QTest::newRow("deleted on both sides")
        << ab << Lines{"A=a"} << Lines{"A=a"} << Lines{"A=a"} << Lines{};
    // When one side deletes and the other changes, the changed version survives under "kept",
    // whichever side did the delete.
    QTest::newRow("deleted in theirs, changed in ours")
        << ab << Lines{"A=a", "B=b2"} << Lines{"A=a"} << Lines{"A=a", "B=b2"} << Lines{"kept: B"};
    QTest::newRow("deleted in ours, changed in theirs")
        << ab << Lines{"A=a"} << Lines{"A=a", "B=b2"} << Lines{"A=a", "B=b2"} << Lines{"kept: B"};
    QTest::newRow("changed the same on both sides")
        << ab << Lines{"A=a2", "B=b"} << Lines{"A=a2", "B=b"} << Lines{"A=a2", "B=b"} << Lines{};
    // Ours keeps the name, and theirs' version is added beside it as a copy named with "
    // (conflict)".
    QTest::newRow("changed differently on both sides")
        << ab << Lines{"A=ours", "B=b"} << Lines{"A=theirs", "B=b"}
        << Lines{"A=ours", "A (conflict)=theirs", "B=b"} << Lines{"conflict: A (conflict)"};
    QTest::newRow("added on both sides, the same")
        << ab << Lines{"A=a", "B=b", "C=c"} << Lines{"A=a", "B=b", "C=c"}
        << Lines{"A=a", "B=b", "C=c"} << Lines{};
    QTest::newRow("added on both sides, differently")
        << ab << Lines{"A=a", "B=b", "C=ours"} << Lines{"A=a", "B=b", "C=theirs"}
        << Lines{"A=a", "B=b", "C=ours", "C (conflict)=theirs"} << Lines{"conflict: C (conflict)"};
    // Theirs' new folder F comes first in the expected result because the root lists folders
    // before entries.
    QTest::newRow("added in theirs") << ab << ab << Lines{"A=a", "B=b", "F/C=c"}
                                     << Lines{"F/", "F/C=c", "A=a", "B=b"} << Lines{"taken: F"};
    QTest::newRow("renamed in theirs") << ab << ab << Lines{"A=a", "Bee=b"} << Lines{"A=a", "Bee=b"}
                                       << Lines{"deleted: B", "taken: Bee"};
    QTest::newRow("renamed in theirs, changed in ours")
        << ab << Lines{"A=a", "B=b2"} << Lines{"A=a", "Bee=b"} << Lines{"A=a", "B=b2", "Bee=b"}
        << Lines{"kept: B", "taken: Bee"};
    // A move is matched as a deletion at the old path plus an addition at the new one.
    QTest::newRow("moved in theirs")
        << Lines{"F/", "G/", "F/X=x"} << Lines{"F/", "G/", "F/X=x"} << Lines{"F/", "G/", "G/X=x"}
        << Lines{"F/", "G/", "G/X=x"} << Lines{"deleted: F/X", "taken: G/X"};
    // Each side moved X somewhere else, so both moves stay. Only theirs' copy under H is reported.
    QTest::newRow("moved on both sides to different folders")
        << Lines{"F/", "G/", "H/", "F/X=x"} << Lines{"F/", "G/", "H/", "G/X=x"}
        << Lines{"F/", "G/", "H/", "H/X=x"} << Lines{"F/", "G/", "G/X=x", "H/", "H/X=x"}
        << Lines{"taken: H/X"};

    // Mail is written before Bank here, but every expected result has Bank first, because the
    // children of a folder are ordered by label.
    const Lines work{"Work/", "Work/Mail=m", "Work/Bank=b", "Home=h"};
    QTest::newRow("folder deleted in theirs, untouched in ours")
        << work << work << Lines{"Home=h"} << Lines{"Home=h"} << Lines{"deleted: Work"};
    // Removing a child is not a change that saves the folder, so theirs' deletion of Work still
    // wins.
    QTest::newRow("folder deleted in theirs, ours only removed from it")
        << work << Lines{"Work/", "Work/Mail=m", "Home=h"} << Lines{"Home=h"} << Lines{"Home=h"}
        << Lines{"deleted: Work"};
    // A single addition in ours keeps the whole folder, including the untouched Bank and Mail, and
    // only the top folder appears in the summary.
    QTest::newRow("folder deleted in theirs, child added in ours")
        << work << (Lines(work) << "Work/New=n") << Lines{"Home=h"}
        << Lines{"Work/", "Work/Bank=b", "Work/Mail=m", "Work/New=n", "Home=h"}
        << Lines{"kept: Work"};
    QTest::newRow("folder deleted in theirs, child changed in ours")
        << work << Lines{"Work/", "Work/Mail=m2", "Work/Bank=b", "Home=h"} << Lines{"Home=h"}
        << Lines{"Work/", "Work/Bank=b", "Work/Mail=m2", "Home=h"} << Lines{"kept: Work"};
    QTest::newRow("folder deleted in theirs, its comment changed in ours")
        << work << (Lines(work) << "Work/ #note") << Lines{"Home=h"}
        << Lines{"Work/ #note", "Work/Bank=b", "Work/Mail=m", "Home=h"} << Lines{"kept: Work"};
    // Theirs is empty, yet the change three levels down keeps the whole chain. The summary names
    // only the top folder, A.
    QTest::newRow("folder deleted in theirs, change deep inside in ours")
        << Lines{"A/", "A/B/", "A/B/C/", "A/B/C/X=x"} << Lines{"A/", "A/B/", "A/B/C/", "A/B/C/X=y"}
        << Lines{} << Lines{"A/", "A/B/", "A/B/C/", "A/B/C/X=y"} << Lines{"kept: A"};
    QTest::newRow("folder deleted in ours, child added in theirs")
        << work << Lines{"Home=h"} << (Lines(work) << "Work/New=n")
        << Lines{"Work/", "Work/Bank=b", "Work/Mail=m", "Work/New=n", "Home=h"}
        << Lines{"kept: Work"};
    QTest::newRow("folder comment changed in theirs")
        << work << work << (Lines(work) << "Work/ #new")
        << Lines{"Work/ #new", "Work/Bank=b", "Work/Mail=m", "Home=h"} << Lines{"taken: Work"};
    // When the folder comment differs on both sides, the two comments are joined rather than one
    // side winning. joinedCommentIsALineOfItsOwn checks the exact joined text.
    QTest::newRow("folder comment changed on both sides")
        << work << (Lines(work) << "Work/ #ours") << (Lines(work) << "Work/ #theirs")
        << Lines{"Work/ #ours | theirs", "Work/Bank=b", "Work/Mail=m", "Home=h"}
        << Lines{"joined: Work"};
    // The root record's name is empty (see missingSidesCountAsEmpty), and the summary reports it
    // under a display label.
    QTest::newRow("root comment changed on both sides")
        << ab << (Lines(ab) << "/ #ours") << (Lines(ab) << "/ #theirs")
        << Lines{"/ #ours | theirs", "A=a", "B=b"} << Lines{"joined: My Passwords"};
    // Clearing a comment loses to a change of it on the other side, and no summary line is
    // written.
    QTest::newRow("folder comment cleared in theirs, changed in ours")
        << Lines{"F/ #old"} << Lines{"F/ #ours"} << Lines{"F/"} << Lines{"F/ #ours"} << Lines{};

    // Items with the same name are paired by their position, so each X compares with the X in the
    // same place.
    const Lines twins{"X=first", "X=second"};
    QTest::newRow("same names matched in order: second changed in theirs")
        << twins << twins << Lines{"X=first", "X=second2"} << Lines{"X=first", "X=second2"}
        << Lines{"taken: X"};
    QTest::newRow("same names matched in order: one changed on each side")
        << twins << Lines{"X=first1", "X=second"} << Lines{"X=first", "X=second2"}
        << Lines{"X=first1", "X=second2"} << Lines{"taken: X"};
    QTest::newRow("same names matched in order: third added in theirs")
        << twins << twins << Lines{"X=first", "X=second", "X=third"}
        << Lines{"X=first", "X=second", "X=third"} << Lines{"taken: X"};
    // The match key includes the kind (see MergeKey below), so the folder X that ours added
    // survives while the untouched entry X is deleted.
    QTest::newRow("a folder and an entry of one name are two items")
        << Lines{"X=x"} << Lines{"X=x", "X/", "X/Y=y"} << Lines{} << Lines{"X/", "X/Y=y"}
        << Lines{"deleted: X"};

    // The plain copy name is already taken, so the lowest free numbered suffix is used.
    QTest::newRow("conflict name taken: (2)")
        << Lines{"X=a", "X (conflict)=old"} << Lines{"X=ours", "X (conflict)=old"}
        << Lines{"X=theirs", "X (conflict)=old"}
        << Lines{"X=ours", "X (conflict)=old", "X (conflict) (2)=theirs"}
        << Lines{"conflict: X (conflict) (2)"};
    // Ours already holds theirs' version as a copy, so that version is recognised and not added
    // again.
    QTest::newRow("a merge done again adds no second copy")
        << Lines{"X=a"} << Lines{"X=ours", "X (conflict)=theirs"} << Lines{"X=theirs"}
        << Lines{"X=ours", "X (conflict)=theirs"} << Lines{};
    // Summary lines give the full path below the root, and the missing folders A, B and C are
    // built from the paths.
    QTest::newRow("conflicts in a deep folder")
        << Lines{"A/B/C/X=a"} << Lines{"A/B/C/X=ours"} << Lines{"A/B/C/X=theirs"}
        << Lines{"A/", "A/B/", "A/B/C/", "A/B/C/X=ours", "A/B/C/X (conflict)=theirs"}
        << Lines{"conflict: A/B/C/X (conflict)"};
}

void TestMerge::threeWay()
{
    QFETCH(Lines, base);
    QFETCH(Lines, ours);
    QFETCH(Lines, theirs);
    QFETCH(Lines, expected);
    QFETCH(Lines, summary);
    // Passing an address means that even an empty base list becomes a real, empty base tree rather
    // than the two-way case.
    mergeAndCompare(&base, ours, theirs, expected, summary);
}

void TestMerge::twoWay_data()
{
    QTest::addColumn<Lines>("ours");
    QTest::addColumn<Lines>("theirs");
    QTest::addColumn<Lines>("expected");
    QTest::addColumn<Lines>("summary");

    // With no base, nothing counts as deleted. The result is the union of both sides, with root
    // folders listed first.
    QTest::newRow("union") << Lines{"A=a", "F/X=x"} << Lines{"B=b", "F/Y=y", "G/"}
                           << Lines{"F/", "F/X=x", "F/Y=y", "G/", "A=a", "B=b"}
                           << Lines{"taken: B", "taken: F/Y", "taken: G"};
    QTest::newRow("the same on both sides, once")
        << Lines{"A=a", "F/X=x"} << Lines{"A=a", "F/X=x"} << Lines{"F/", "F/X=x", "A=a"} << Lines{};
    // With no base, the later time keeps the name, and the older version becomes the copy.
    QTest::newRow("theirs newer keeps the name") << Lines{"A=ours @5"} << Lines{"A=theirs @9"}
                                                 << Lines{"A=theirs @9", "A (conflict)=ours @5"}
                                                 << Lines{"taken: A", "conflict: A (conflict)"};
    QTest::newRow("ours newer keeps the name")
        << Lines{"A=ours @9"} << Lines{"A=theirs @5"}
        << Lines{"A=ours @9", "A (conflict)=theirs @5"} << Lines{"conflict: A (conflict)"};
    QTest::newRow("same time: ours keeps the name")
        << Lines{"A=ours"} << Lines{"A=theirs"} << Lines{"A=ours", "A (conflict)=theirs"}
        << Lines{"conflict: A (conflict)"};
    QTest::newRow("folder comments joined") << Lines{"F/ #ours"} << Lines{"F/ #theirs"}
                                            << Lines{"F/ #ours | theirs"} << Lines{"joined: F"};
    // B is missing from ours, but with no base this cannot be told apart from an addition in
    // theirs, so B comes back.
    QTest::newRow("deleted items come back")
        << Lines{"A=a"} << Lines{"A=a", "B=b"} << Lines{"A=a", "B=b"} << Lines{"taken: B"};
}

void TestMerge::twoWay()
{
    QFETCH(Lines, ours);
    QFETCH(Lines, theirs);
    QFETCH(Lines, expected);
    QFETCH(Lines, summary);
    mergeAndCompare(nullptr, ours, theirs, expected, summary);
}

void TestMerge::joinedCommentIsALineOfItsOwn()
{
    // Without a base the later record comes first; times are the later of both.
    auto ours = treeFromLines({"F/ #ours"});
    auto theirs = treeFromLines({"F/ #theirs"});
    ours->child(0)->record()->modified = 5;
    theirs->child(0)->record()->modified = 9;
    const MergeResult result = mergeVaults(nullptr, ours.get(), theirs.get());
    const VaultItem* folder = result.root->child(0)->record();
    // The joined text puts each side's comment on its own lines, separated by a marker line and
    // joined with CRLF.
    QCOMPARE(folder->comment, QStringLiteral("theirs\r\n-------- (conflict) --------\r\nours"));
    QCOMPARE(folder->modified, VaultTime(9));
}

void TestMerge::conflictNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");
    // When the copy name is free, it is used as it is. The name itself being taken only shows that
    // a copy is needed.
    QTest::newRow("free") << "X" << QStringList{"X"} << "X (conflict)";
    QTest::newRow("taken once") << "X" << QStringList{"X", "X (conflict)"} << "X (conflict) (2)";
    QTest::newRow("taken twice") << "X" << QStringList{"X (conflict)", "X (conflict) (2)"}
                                 << "X (conflict) (3)";
    // The suffix search starts again at 2 and takes the first free number, not one past the
    // highest.
    QTest::newRow("a gap is used")
        << "X" << QStringList{"X (conflict)", "X (conflict) (3)"} << "X (conflict) (2)";
    // Names compare case-sensitively, so a lower-case "x (conflict)" does not block "X
    // (conflict)".
    QTest::newRow("case counts") << "X" << QStringList{"x (conflict)"} << "X (conflict)";
    QTest::newRow("empty name") << "" << QStringList{""} << " (conflict)";
}

void TestMerge::conflictNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    // The taken names are passed as a set, so their order and any duplicates do not matter.
    QCOMPARE(conflictCopyName(name, QSet<QString>(taken.begin(), taken.end())), expected);
}

void TestMerge::resultIsLaidOutAsLoaded()
{
    // The root: folders first, then by name, case-sensitive (Zeta before alpha). Deeper: by
    // label ignoring case, folders and entries mixed; equal labels keep their order.
    const Lines ours{"alpha=1", "Zeta=2", "b/", "B/x=1", "B/a/", "B/Y=2"};
    const Lines theirs{"Beta=3", "a/", "B/Z=3", "B/c=4", "B/y=5"};
    // Worked through: the root holds folders B, a, b in case-sensitive order, then Beta, Zeta,
    // alpha. Under B, ignoring case, the order is a, c, x, then Y and y (ours before theirs, since
    // their labels are equal), then Z.
    mergeAndCompare(nullptr, ours, theirs,
                    Lines{"B/", "B/a/", "B/c=4", "B/x=1", "B/Y=2", "B/y=5", "B/Z=3", "a/", "b/",
                          "Beta=3", "Zeta=2", "alpha=1"},
                    Lines{"taken: B/Z", "taken: B/c", "taken: B/y", "taken: Beta", "taken: a"});
}

void TestMerge::missingSidesCountAsEmpty()
{
    const auto tree = treeFromLines({"A=a"});
    // A null side counts as an empty tree, so the result equals the side that is present,
    // whichever position it is in.
    MergeResult result = mergeVaults(nullptr, tree.get(), nullptr);
    QCOMPARE(linesOfTree(result.root.get()), Lines{"A=a"});
    result = mergeVaults(nullptr, nullptr, tree.get());
    QCOMPARE(linesOfTree(result.root.get()), Lines{"A=a"});
    QVERIFY(result.root->record()->name.isEmpty());
}

void TestMerge::deepChainMergesWithoutRecursion()
{
    // The chain holds 100,000 folders, one per level, ending in a single entry X, so a walk that
    // recursed once per level would go just as deep.
    constexpr int kDepth = 100000;
    const auto chain = [](const QString& bottom) {
        auto root = std::make_unique<TreeNode>(makeRootRecord());
        TreeNode* at = root.get();
        for (int i = 0; i < kDepth; ++i)
            at = at->appendChild(std::make_unique<FolderItem>(QStringLiteral("f"), 1));
        auto entry = std::make_unique<PasswordItem>(QStringLiteral("X"), 1);
        entry->password = bottom;
        at->appendChild(std::move(entry));
        return root;
    };
    const auto base = chain(QStringLiteral("base"));
    const auto ours = chain(QStringLiteral("ours"));
    const auto theirs = chain(QStringLiteral("theirs"));
    // Every level's comment changed on both sides: the summary names every level.
    for (TreeNode* n = theirs.get(); n; n = n->firstChild())
        n->record()->comment = QStringLiteral("t");
    for (TreeNode* n = ours.get(); n; n = n->firstChild())
        n->record()->comment = QStringLiteral("o");

    MergeResult result = mergeVaults(base.get(), ours.get(), theirs.get());
    // Worked through: 1 root + 100,000 folders + X + X (conflict) gives kDepth + 3.
    QCOMPARE(result.count, kDepth + 3);
    // The root and each folder have their comments joined. The entry X instead gets a conflict
    // copy, because its comments differ.
    QCOMPARE(result.summary.count(MergeSummary::Change::CommentsJoined), kDepth + 1);
    QCOMPARE(result.summary.count(MergeSummary::Change::ConflictCopy), 1);
    const MergeSummary::Item& copy = result.summary.items().back();
    // The path holds the 100,000 folder names plus the copy's own name. The root is not part of
    // it.
    QCOMPARE(result.summary.path(copy).size(), kDepth + 1);
    QCOMPARE(result.summary.path(copy).last(), QStringLiteral("X (conflict)"));

    // A side that deleted the whole chain, the other unchanged: deleted at the top.
    const auto empty = std::make_unique<TreeNode>(makeRootRecord());
    // Theirs deleted everything and ours is the base, so the whole chain goes and only the root is
    // left.
    result = mergeVaults(base.get(), base.get(), empty.get());
    QCOMPARE(result.count, 1);
    // ... and changed at the bottom: kept whole.
    result = mergeVaults(base.get(), ours.get(), empty.get());
    QCOMPARE(result.count, kDepth + 2);
    // Without a base.
    result = mergeVaults(nullptr, ours.get(), theirs.get());
    QCOMPARE(result.count, kDepth + 3);
}

void TestMerge::namesMadeToCollideAreStillMatched()
{
    // Names whose hash under the fixed seed falls into one bucket of the table that three
    // folders of 150 children get (1,024 buckets): a file could be made so to slow the merge
    // down. The match notices the long probe and hashes with the process's random seed.
    constexpr int kNames = 150;
    Lines base, ours, theirs, expected;
    // Names k0, k1 and so on are tried until 150 of them have the low ten bits of their seed-0
    // hash equal to zero. Roughly one name in 1,024 passes.
    for (int i = 0; base.size() < kNames; ++i) {
        const QString name = QStringLiteral("k%1").arg(i);
        if ((qHash(MergeKey{VaultItem::Password, name}, 0) & 1023) == 0)
            base << name + QStringLiteral("=p");
    }
    ours = base;
    theirs = base;
    // Ours changes the fourth entry, theirs changes the eighth and deletes the tenth. Every other
    // entry stays as in base.
    ours[3] += QStringLiteral("o");
    theirs[7] += QStringLiteral("t");
    theirs.removeAt(9);
    for (int i = 0; i < kNames; ++i) {
        if (i != 9)
            expected << (i == 3 ? ours[i] : i == 7 ? theirs[i] : base[i]);
    }
    // The expected root order compares only the part before '=', as plain strings, so "k10" sorts
    // before "k9".
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char('='), 0, 0) < b.section(QLatin1Char('='), 0, 0);
    });
    const auto b = treeFromLines(base);
    const auto o = treeFromLines(ours);
    const auto t = treeFromLines(theirs);
    // A SiblingMatch over the three roots must report that it changed its seed, which shows the
    // probe limit was actually reached.
    QVERIFY(SiblingMatch(b.get(), o.get(), t.get()).reseeded());
    const MergeResult result = mergeVaults(b.get(), o.get(), t.get());
    QCOMPARE(linesOfTree(result.root.get()), expected);
    // Only theirs' deletion and theirs' change are reported. Ours' edit adds no summary line.
    QCOMPARE(result.summary.count(MergeSummary::Change::Deleted), 1);
    QCOMPARE(result.summary.count(MergeSummary::Change::TakenFromTheirs), 1);
}

QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
