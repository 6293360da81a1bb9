#include "tree/TreeCtrl.h"
#include "tree/TreeHelpers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

std::unique_ptr<VaultItem> folder(const QString& name)
{
    return std::make_unique<FolderItem>(name);
}
std::unique_ptr<VaultItem> entry(const QString& name)
{
    return std::make_unique<PasswordItem>(name);
}

QStringList childLabels(const TreeNode* parent)
{
    QStringList labels;
    for (int i = 0; i < parent->childCount(); ++i)
        labels << parent->child(i)->label();
    return labels;
}

} // namespace

class TestTreeCtrl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rootIsLabelledButNamelessAndNotEditable();
    void sortedInsertIgnoresCaseAndKind();
    void deleteRemovesSubtreeAndCounts();
    void navigationEnds();
    void preorderAndDepth();
    void sortChildrenKeepsPersistentIndexes();
    void selectionAndExpansion();
    void uniqueName_data();
    void uniqueName();
    void compareItems_data();
    void compareItems();
    void labelOrderIsQtsCaseInsensitiveOrder_data();
    void labelOrderIsQtsCaseInsensitiveOrder();
    void deepChainIsDestroyedWithoutRecursion();

private:
    std::unique_ptr<TreeCtrl> m_tree;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestTreeCtrl::init()
{
    m_tree = std::make_unique<TreeCtrl>();
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_tree.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_tree->resetToEmptyRoot();
}

void TestTreeCtrl::cleanup()
{
    m_tester.reset();
    m_tree.reset();
}

void TestTreeCtrl::rootIsLabelledButNamelessAndNotEditable()
{
    TreeNode* root = m_tree->root();
    QCOMPARE(root->label(), QStringLiteral("My Passwords"));
    QVERIFY(root->record()->name.isEmpty());
    QVERIFY(root->record()->isFolder());
    const QModelIndex idx = m_tree->indexOf(root);
    QCOMPARE(idx.data().toString(), QStringLiteral("My Passwords"));
    QVERIFY(!(m_tree->flags(idx) & Qt::ItemIsEditable));
    QVERIFY(!m_tree->setData(idx, QStringLiteral("x")));
    QVERIFY(root->record()->name.isEmpty());
    QCOMPARE(m_tree->caret(), root);
}

void TestTreeCtrl::sortedInsertIgnoresCaseAndKind()
{
    TreeNode* root = m_tree->root();
    for (const char* n : {"delta", "Bravo", "alpha", "Charlie"})
        m_tree->insertItem(root, entry(QString::fromLatin1(n)));
    m_tree->insertItem(root, folder(QStringLiteral("beta")));
    // Equal labels (ignoring case) go after the ones already there.
    m_tree->insertItem(root, entry(QStringLiteral("ALPHA")));
    m_tree->insertItem(root, entry(QStringLiteral("zulu")), TreeCtrl::InsertAt::Last);
    m_tree->insertItem(root, entry(QStringLiteral("aardvark")), TreeCtrl::InsertAt::Last);
    QCOMPARE(childLabels(root), QStringList({"alpha", "ALPHA", "beta", "Bravo", "Charlie", "delta",
                                             "zulu", "aardvark"}));
    for (int i = 0; i < root->childCount(); ++i)
        QCOMPARE(root->child(i)->row(), i);
    QCOMPARE(m_tree->count(), 9);
    QCOMPARE(m_tree->index(2, 0, m_tree->indexOf(root)).data(TreeCtrl::ImageIndexRole).toInt(), 0);
    QCOMPARE(m_tree->index(3, 0, m_tree->indexOf(root)).data(TreeCtrl::ImageIndexRole).toInt(), 1);
}

void TestTreeCtrl::deleteRemovesSubtreeAndCounts()
{
    TreeNode* root = m_tree->root();
    TreeNode* a = m_tree->insertItem(root, folder(QStringLiteral("a")));
    TreeNode* b = m_tree->insertItem(a, folder(QStringLiteral("b")));
    m_tree->insertItem(b, entry(QStringLiteral("c")));
    m_tree->insertItem(a, entry(QStringLiteral("d")));
    m_tree->insertItem(root, entry(QStringLiteral("e")));
    QCOMPARE(m_tree->count(), 6);
    QPersistentModelIndex eIndex = m_tree->indexOf(root->child(1));
    QVERIFY(DeleteSubtree(*m_tree, a));
    QCOMPARE(m_tree->count(), 2);
    QCOMPARE(childLabels(root), QStringList({"e"}));
    QCOMPARE(eIndex.row(), 0);
    m_tree->deleteAll();
    QCOMPARE(m_tree->count(), 0);
    QVERIFY(!m_tree->root());
    QCOMPARE(m_tree->rowCount(), 0);
}

void TestTreeCtrl::navigationEnds()
{
    TreeNode* root = m_tree->root();
    TreeNode* leaf = m_tree->insertItem(root, entry(QStringLiteral("x")));
    QVERIFY(!leaf->nextSibling());
    QVERIFY(!leaf->firstChild());
    QVERIFY(!root->parent());
    QVERIFY(!root->nextSibling());
    QVERIFY(!m_tree->parent(m_tree->indexOf(root)).isValid());
}

void TestTreeCtrl::preorderAndDepth()
{
    TreeNode* root = m_tree->root();
    TreeNode* a = m_tree->insertItem(root, folder(QStringLiteral("a")));
    TreeNode* b = m_tree->insertItem(a, folder(QStringLiteral("b")));
    TreeNode* c = m_tree->insertItem(b, entry(QStringLiteral("c")));
    TreeNode* d = m_tree->insertItem(root, entry(QStringLiteral("d")));
    const std::vector<TreeNode*> expected{root, a, b, c, d};
    std::vector<TreeNode*> walked;
    for (TreeNode* n = root; n; n = NextInPreorder(n))
        walked.push_back(n);
    QVERIFY(walked == expected);
    QCOMPARE(ItemDepth(root), 0);
    QCOMPARE(ItemDepth(c), 3);
    QCOMPARE(subtreeSize(a), 3);
}

void TestTreeCtrl::sortChildrenKeepsPersistentIndexes()
{
    TreeNode* root = m_tree->root();
    for (const char* n : {"alpha", "Beta", "Zeta"})
        m_tree->insertItem(root, entry(QString::fromLatin1(n)));
    m_tree->insertItem(root, folder(QStringLiteral("Zeta")));
    QPersistentModelIndex alpha = m_tree->indexOf(root->child(0));
    m_tree->sortChildren(root, CompareItems);
    QCOMPARE(childLabels(root), QStringList({"Zeta", "Beta", "Zeta", "alpha"}));
    QVERIFY(root->child(0)->isFolder());
    QCOMPARE(alpha.row(), 3);
    QCOMPARE(alpha.data().toString(), QStringLiteral("alpha"));
}

void TestTreeCtrl::selectionAndExpansion()
{
    TreeNode* root = m_tree->root();
    TreeNode* a = m_tree->insertItem(root, folder(QStringLiteral("a")));
    TreeNode* b = m_tree->insertItem(a, entry(QStringLiteral("b")));
    QSignalSpy expanded(m_tree.get(), &TreeCtrl::expandRequested);
    m_tree->selectItem(b);
    QCOMPARE(m_tree->caret(), b);
    QCOMPARE(expanded.count(), 2);
    m_tree->deleteItem(b);
    QVERIFY(m_tree->caret() != b);
}

void TestTreeCtrl::uniqueName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty folder") << QStringList() << "New Password";
    QTest::newRow("two taken") << QStringList({"New Password", "New Password (2)"})
                               << "New Password (3)";
    QTest::newRow("only (2)") << QStringList({"New Password (2)"}) << "New Password";
    QTest::newRow("case matters") << QStringList({"new password"}) << "New Password";
    QTest::newRow("gap") << QStringList({"New Password", "New Password (3)"}) << "New Password (2)";
}

void TestTreeCtrl::uniqueName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    TreeNode* root = m_tree->root();
    for (const QString& n : existing)
        m_tree->insertItem(root, entry(n));
    QCOMPARE(GetUniqueName(QStringLiteral("New Password"), root), expected);
}

void TestTreeCtrl::compareItems_data()
{
    QTest::addColumn<int>("firstKind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("secondKind");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("sign");
    QTest::newRow("folder Zeta before entry Alpha") << 0 << "Zeta" << 1 << "Alpha" << -1;
    QTest::newRow("entry before folder") << 1 << "a" << 0 << "b" << 1;
    QTest::newRow("Beta before alpha") << 1 << "Beta" << 1 << "alpha" << -1;
    QTest::newRow("Zeta before alpha") << 1 << "Zeta" << 1 << "alpha" << -1;
    QTest::newRow("equal") << 0 << "x" << 0 << "x" << 0;
}

void TestTreeCtrl::compareItems()
{
    QFETCH(int, firstKind);
    QFETCH(QString, first);
    QFETCH(int, secondKind);
    QFETCH(QString, second);
    QFETCH(int, sign);
    auto make = [](int kind, const QString& name) -> std::unique_ptr<VaultItem> {
        return kind == 0 ? folder(name) : entry(name);
    };
    const int result = CompareItems(*make(firstKind, first), *make(secondKind, second));
    QCOMPARE((result > 0) - (result < 0), sign);
}

void TestTreeCtrl::labelOrderIsQtsCaseInsensitiveOrder_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("sign");
    QTest::newRow("case ignored") << "Apple"
                                  << "aPPLE" << 0;
    // Letters compare as lower case: "_" (0x5F) and "[" (0x5B) lie between the two cases.
    QTest::newRow("underscore before A") << "_x"
                                         << "Ax" << -1;
    QTest::newRow("bracket before Z") << "["
                                      << "Z" << -1;
    QTest::newRow("at sign before a") << "@"
                                      << "a" << -1;
    QTest::newRow("shorter prefix first") << "abc"
                                          << "ABCD" << -1;
    QTest::newRow("empty first") << ""
                                 << "a" << -1;
    QTest::newRow("ASCII before Latin-1") << "z" << QString::fromUtf8("é") << -1;
    QTest::newRow("Latin-1 case ignored")
        << QString::fromUtf8("Äpfel") << QString::fromUtf8("äPFEL") << 0;
    QTest::newRow("ASCII, then folded Latin-1")
        << QString::fromUtf8("Mail Ö") << QString::fromUtf8("mail p") << 1;
    QTest::newRow("Kelvin sign is k") << QString::fromUtf8("\u212A1") << "k1" << 0;
    QTest::newRow("surrogate pair folded")
        << QString::fromUtf8("x\U00010400") << QString::fromUtf8("X\U00010428") << 0;
}

// The tree's label order takes a short cut for ASCII; it must agree with Qt's case-insensitive
// comparison everywhere, or sorted insertion and the reader's order would drift apart.
void TestTreeCtrl::labelOrderIsQtsCaseInsensitiveOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, sign);
    const auto signOf = [](int v) { return (v > 0) - (v < 0); };
    QCOMPARE(signOf(QString::compare(first, second, Qt::CaseInsensitive)), sign);
    QCOMPARE(signOf(compareLabels(first, second)), sign);
    QCOMPARE(signOf(compareLabels(second, first)), -sign);
}

void TestTreeCtrl::deepChainIsDestroyedWithoutRecursion()
{
    m_tester.reset(); // the tester walks the model recursively itself
    TreeNode* n = m_tree->root();
    for (int i = 0; i < 100000; ++i)
        n = n->appendChild(folder(QStringLiteral("f")));
    QCOMPARE(ItemDepth(n), 100000);
    QCOMPARE(subtreeSize(m_tree->root()), 100001);
    m_tree->resetToEmptyRoot();
    QCOMPARE(m_tree->count(), 1);
}

QTEST_GUILESS_MAIN(TestTreeCtrl)
#include "tst_treectrl.moc"
