// The find bar's index must answer exactly as the walk does, and must never answer from a
// tree that has changed since it was built.
#include "search/SearchIndex.h"

#include <QTest>

#include <random>

namespace {

SearchFields fieldsOf(int mask)
{
    return {bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8), bool(mask & 16)};
}

// Pieces that fold into one another (Kelvin sign and k, final and capital sigma, the capital
// sharp s), a letter beyond 16 bits, a NUL that the index uses between fields, and spaces.
const QStringList kPieces = {
    "a", "A", "b", "B", "k",  "K",  QString(QChar(0x212A)), "σ", "Σ", "ς", "ß", "ẞ", "é", "É",
    " ", "😀", "𐐀", "𐐨", "ab", "Ab", QString(QChar(0)),
};

class RandomText
{
public:
    explicit RandomText(unsigned seed) : m_rng(seed) {}
    int below(int n) { return int(m_rng() % unsigned(n)); }
    QString text(int maxPieces)
    {
        QString out;
        for (int i = below(maxPieces + 1); i > 0; --i)
            out += kPieces[below(int(kPieces.size()))];
        return out;
    }

private:
    std::mt19937 m_rng;
};

// A tree of a few hundred items at several depths, the fields made of the pieces above.
std::unique_ptr<TreeNode> randomTree(RandomText& r, QStringList* texts)
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    std::vector<TreeNode*> folders{root.get()};
    for (int i = 0; i < 300; ++i) {
        TreeNode* parent = folders[size_t(r.below(int(folders.size())))];
        if (r.below(4) == 0) {
            auto folder = std::make_unique<FolderItem>(r.text(4));
            folder->comment = r.text(6);
            folders.push_back(parent->appendChild(std::move(folder)));
            continue;
        }
        auto entry = std::make_unique<PasswordItem>(r.text(4));
        entry->login = r.text(4);
        entry->password = r.text(4);
        entry->url = r.text(6);
        entry->custom = r.text(2);
        entry->comment = r.text(8);
        *texts << entry->name << entry->login << entry->password << entry->url << entry->comment;
        parent->appendChild(std::move(entry));
    }
    return root;
}

} // namespace

class TestSearchIndex : public QObject
{
    Q_OBJECT
private slots:
    void agreesWithTheWalk_data();
    void agreesWithTheWalk();
    void followsEveryChangeOfTheTree();
};

void TestSearchIndex::agreesWithTheWalk_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("tree 1") << 1u;
    QTest::newRow("tree 2") << 2u;
}

void TestSearchIndex::agreesWithTheWalk()
{
    QFETCH(unsigned, seed);
    RandomText r(seed);
    QStringList fieldTexts;
    TreeCtrl tree;
    tree.resetTree(randomTree(r, &fieldTexts));
    SearchIndex index(tree);

    // Parts of real fields (so most of them match somewhere, often only in some fields, or
    // only in passwords), some made-up texts, and the texts the index leaves to the walk.
    QStringList texts{"😀", "a😀", QString(QChar(0)), "b" + QString(QChar(0)), "ss"};
    for (int i = 0; i < 60; ++i) {
        const QString& field = fieldTexts[r.below(int(fieldTexts.size()))];
        const int from = r.below(int(field.size()) + 1);
        texts << field.mid(from, 1 + r.below(6));
    }
    for (int i = 0; i < 20; ++i)
        texts << r.text(3);
    texts.removeAll(QString());

    for (const QString& text : std::as_const(texts)) {
        const TextMatcher matcher(text);
        for (int mask = 0; mask < 32; ++mask) {
            const SearchFields fields = fieldsOf(mask);
            // Every match in turn, as find-next goes on from each one.
            const TreeNode* walked = findMatch(tree.root(), matcher, fields);
            const TreeNode* indexed = index.findFrom(tree.root(), text, fields);
            while (walked || indexed) {
                QVERIFY2(walked == indexed,
                         qPrintable(QStringLiteral("text \"%1\", fields %2").arg(text).arg(mask)));
                walked = findMatch(NextInPreorder(walked), matcher, fields);
                indexed = index.findFrom(NextInPreorder(indexed), text, fields);
            }
            // And from an item picked by hand.
            TreeNode* picked = tree.root();
            for (int steps = r.below(tree.count()); steps > 0; --steps)
                picked = NextInPreorder(picked);
            QCOMPARE(index.findFrom(picked, text, fields), findMatch(picked, matcher, fields));
        }
    }
}

void TestSearchIndex::followsEveryChangeOfTheTree()
{
    TreeCtrl tree;
    tree.resetToEmptyRoot();
    SearchIndex index(tree);
    const SearchFields all;
    // The label of the first match, when the index and the walk agree on it.
    const auto found = [&](const QString& text) {
        const TreeNode* walked = findMatch(tree.root(), TextMatcher(text), all);
        if (index.findFrom(tree.root(), text, all) != walked)
            return QStringLiteral("(the index disagrees with the walk)");
        return walked ? walked->label() : QStringLiteral("-");
    };
    TreeNode* work = tree.insertItem(tree.root(), std::make_unique<FolderItem>("Work"));
    TreeNode* mail = tree.insertItem(work, std::make_unique<PasswordItem>("Mail"));
    QCOMPARE(found("mail"), QStringLiteral("Mail"));
    QVERIFY(index.isBuilt());

    auto bank = std::make_unique<PasswordItem>("Bank");
    bank->login = QStringLiteral("mailbox");
    TreeNode* bankNode = tree.insertItem(tree.root(), std::move(bank), TreeCtrl::InsertAt::Last);
    QCOMPARE(found("mailbox"), QStringLiteral("Bank"));

    tree.setLabel(mail, QStringLiteral("Post"));
    QCOMPARE(found("post"), QStringLiteral("Post"));
    QCOMPARE(found("mail"), QStringLiteral("Bank"));

    asPassword(bankNode->record())->login = QStringLiteral("teller");
    tree.recordChanged(bankNode);
    QCOMPARE(found("mail"), QStringLiteral("-"));
    QCOMPARE(found("TELLER"), QStringLiteral("Bank"));

    // Sorting puts Bank before Work: the first "t" is then Bank's login, no longer "Post".
    QCOMPARE(found("t"), QStringLiteral("Post"));
    tree.sortChildren(tree.root(), [](const VaultItem& a, const VaultItem& b) {
        return QString::compare(a.name, b.name);
    });
    QCOMPARE(found("t"), QStringLiteral("Bank"));

    tree.deleteItem(bankNode);
    QCOMPARE(found("teller"), QStringLiteral("-"));
    QCOMPARE(found("t"), QStringLiteral("Post"));

    tree.resetToEmptyRoot();
    QCOMPARE(found("post"), QStringLiteral("-"));
    QCOMPARE(found("my"), QStringLiteral("My Passwords"));
}

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
