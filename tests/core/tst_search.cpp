#include "VaultTestUtil.h"

#include "search/FindItem.h"
#include "storage/VaultFile.h"

// The find walk over the sample vault (display order):
// My Passwords / Banking / My Bank, Work / Alpha, bravo / Deep / Deeper / leaf, inner,
// charlie, delta, empty folder, Beta, alpha, zeta entry.
class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void findFromTop_data();
    void findFromTop();
    void findNextContinuesFromSelectionWithoutWrapping();
    void matcherFoldsCase_data();
    void matcherFoldsCase();

private:
    TreeCtrl m_tree;
};

void TestSearch::init()
{
    SilentMessageSink sink;
    auto loaded = VaultFile::load(fixturePath(QStringLiteral("sample.trv")),
                                  QStringLiteral("Tr0vix-sample"), sink);
    QVERIFY(loaded.ok());
    // A folder comment and an entry comment that share a word, and a password-only word.
    loaded.root->child(1)->record()->comment = QStringLiteral("folderword");
    m_tree.resetTree(std::move(loaded.root));
}

void TestSearch::findFromTop_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fieldMask");    // name, login, url, custom, comment
    QTest::addColumn<QString>("expected"); // label of the selection afterwards
    QTest::newRow("m selects the root") << "m" << 0x1f << "My Passwords";
    QTest::newRow("all flags off") << "bank" << 0 << "My Passwords";
    QTest::newRow("name in a collapsed folder") << "LEAF" << 0x01 << "leaf";
    QTest::newRow("login") << "IN NER" << 0x02 << "inner";
    QTest::newRow("login flag off") << "in ner" << 0x01 << "My Passwords";
    QTest::newRow("url") << "EXAMPLE.ORG/LOGIN" << 0x04 << "zeta entry";
    QTest::newRow("custom") << "pin 12" << 0x08 << "zeta entry";
    QTest::newRow("entry comment") << "LINE\r\ncomment" << 0x10 << "charlie";
    QTest::newRow("folder comment not searched") << "folderword" << 0x1f << "My Passwords";
    QTest::newRow("password never") << "leafpw" << 0x1f << "My Passwords";
    QTest::newRow("non-ASCII case") << "δ-PASS" << 0x1f << "My Passwords";
    QTest::newRow("non-ASCII name") << "DELTA" << 0x01 << "delta";
    QTest::newRow("empty text") << "" << 0x1f << "My Passwords";
}

void TestSearch::findFromTop()
{
    QFETCH(QString, text);
    QFETCH(int, fieldMask);
    QFETCH(QString, expected);
    const SearchFields fields{bool(fieldMask & 1), bool(fieldMask & 2), bool(fieldMask & 4),
                              bool(fieldMask & 8), bool(fieldMask & 16)};
    FindItem(m_tree, text, true, fields);
    QCOMPARE(m_tree.caret()->label(), expected);
}

void TestSearch::findNextContinuesFromSelectionWithoutWrapping()
{
    const SearchFields all;
    FindItem(m_tree, QStringLiteral("alpha"), true, all);
    QCOMPARE(m_tree.caret()->label(), QStringLiteral("Alpha"));
    QCOMPARE(ItemDepth(m_tree.caret()), 2);
    FindItem(m_tree, QStringLiteral("alpha"), false, all);
    QCOMPARE(m_tree.caret()->label(), QStringLiteral("alpha"));
    // The last match stays selected.
    FindItem(m_tree, QStringLiteral("alpha"), false, all);
    QCOMPARE(m_tree.caret()->label(), QStringLiteral("alpha"));
    // A hand-picked selection is where the next search continues.
    m_tree.selectItem(m_tree.root()->child(0));
    FindItem(m_tree, QStringLiteral("a"), false, all);
    QCOMPARE(m_tree.caret()->label(), QStringLiteral("My Bank"));
}

void TestSearch::matcherFoldsCase_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<bool>("match");
    QTest::newRow("ascii") << "aBc"
                           << "xxABCxx" << true;
    QTest::newRow("at end") << "end"
                            << "the END" << true;
    QTest::newRow("longer than hay") << "abcd"
                                     << "abc" << false;
    QTest::newRow("greek") << "ΣΟΦΙΑ"
                           << "η σοφια" << true;
    QTest::newRow("kelvin sign") << "k" << QString(QChar(0x212A)) << true;
    QTest::newRow("cyrillic") << "привет"
                              << "ПРИВЕТ мир" << true;
    QTest::newRow("emoji needle") << "😀 E"
                                  << "x😀 emoji" << true;
    QTest::newRow("partial overlap") << "aab"
                                     << "aaab" << true;
    QTest::newRow("no match") << "zz"
                              << "abc" << false;
}

void TestSearch::matcherFoldsCase()
{
    QFETCH(QString, needle);
    QFETCH(QString, haystack);
    QFETCH(bool, match);
    QCOMPARE(TextMatcher(needle).matches(haystack), match);
    QCOMPARE(haystack.contains(needle, Qt::CaseInsensitive), match);
}

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
