#include "CliTestSupport.h"
#include "ItemPath.h"

class TestItemPath : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void escapedNamesSplitBack_data();
    void escapedNamesSplitBack();
    void find_data();
    void find();
    void pathOfNamesEveryNodeBack();
};

void TestItemPath::split_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty is the root") << "" << QStringList() << true;
    QTest::newRow("slash is the root") << "/" << QStringList() << true;
    QTest::newRow("one name") << "Work" << QStringList{"Work"} << true;
    QTest::newRow("nested") << "Work/Mail/imap" << QStringList{"Work", "Mail", "imap"} << true;
    QTest::newRow("leading slash") << "/Work/Mail" << QStringList{"Work", "Mail"} << true;
    QTest::newRow("trailing slash as ls prints") << "Work/" << QStringList{"Work"} << true;
    QTest::newRow("spaces kept") << " a b / c " << QStringList{" a b ", " c "} << true;
    QTest::newRow("escaped slash") << "a\\/b/c" << QStringList{"a/b", "c"} << true;
    QTest::newRow("escaped backslash") << "a\\\\/b" << QStringList{"a\\", "b"} << true;
    QTest::newRow("empty name between") << "a//b" << QStringList{"a", "", "b"} << true;
    QTest::newRow("empty name at the root") << "//" << QStringList{""} << true;
    QTest::newRow("the root by its label") << "My Passwords" << QStringList() << true;
    QTest::newRow("the root's label in front")
        << "My Passwords/Work/" << QStringList{"Work"} << true;
    QTest::newRow("only the root's label with a slash") << "My Passwords/" << QStringList() << true;
    QTest::newRow("a top-level item named like the root")
        << "/My Passwords" << QStringList{"My Passwords"} << true;
    QTest::newRow("a longer name") << "My Passwords 2" << QStringList{"My Passwords 2"} << true;
    QTest::newRow("lone backslash at end") << "a\\" << QStringList() << false;
    QTest::newRow("unknown escape") << "a\\n" << QStringList() << false;
}

void TestItemPath::split()
{
    QFETCH(QString, path);
    QFETCH(QStringList, names);
    QFETCH(bool, valid);
    QString error;
    const std::optional<QStringList> result = ItemPath::split(path, &error);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, names);
    else
        QVERIFY(error.contains(path));
}

void TestItemPath::escapedNamesSplitBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "My Bank";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("backslash") << "C:\\dir";
    QTest::newRow("both at the ends") << "/\\x\\/";
    QTest::newRow("empty") << "";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Δ 日本 😀");
}

void TestItemPath::escapedNamesSplitBack()
{
    QFETCH(QString, name);
    QString error;
    const QString path = ItemPath::escapeName(QStringLiteral("parent")) + u'/' +
                         ItemPath::escapeName(name) + QStringLiteral("/child");
    QCOMPARE(ItemPath::split(path, &error), std::optional(QStringList{"parent", name, "child"}));
}

namespace {

// Root: Work/ (Mail/ (imap), a/b, "" (empty name)), Dup/ (inside), Dup, entry, My Passwords
std::unique_ptr<TreeNode> sampleTree()
{
    auto root = makeRoot();
    TreeNode* work = addFolder(root.get(), QStringLiteral("Work"));
    addEntry(addFolder(work, QStringLiteral("Mail")), QStringLiteral("imap"));
    addEntry(work, QStringLiteral("a/b"));
    addEntry(work, QString());
    addEntry(addFolder(root.get(), QStringLiteral("Dup")), QStringLiteral("inside"));
    addEntry(root.get(), QStringLiteral("Dup"));
    addEntry(root.get(), QStringLiteral("entry"));
    addEntry(root.get(), kRootLabel);
    return root;
}

} // namespace

void TestItemPath::find_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("error");
    QTest::newRow("root") << "/"
                          << "My Passwords"
                          << "";
    QTest::newRow("folder") << "Work"
                            << "Work"
                            << "";
    QTest::newRow("deep entry") << "Work/Mail/imap"
                                << "imap"
                                << "";
    QTest::newRow("slash in a name") << "Work/a\\/b"
                                     << "a/b"
                                     << "";
    QTest::newRow("empty name last") << "Work//"
                                     << ""
                                     << "";
    QTest::newRow("names are case-sensitive") << "work"
                                              << ""
                                              << "no item \"work\"";
    QTest::newRow("missing deeper") << "Work/Mail/pop"
                                    << ""
                                    << "no item \"Work/Mail/pop\"";
    QTest::newRow("below an entry") << "entry/x"
                                    << ""
                                    << "\"entry\" is not a folder";
    QTest::newRow("shared name: the first") << "Dup/inside"
                                            << "inside"
                                            << "";
    QTest::newRow("named like the root") << "/My Passwords"
                                         << "My Passwords"
                                         << "";
    QTest::newRow("bad escape") << "Work\\x"
                                << ""
                                << "\"Work\\x\": a backslash must be followed by / or \\";
}

void TestItemPath::find()
{
    QFETCH(QString, path);
    QFETCH(QString, label);
    QFETCH(QString, error);
    const auto root = sampleTree();
    const ItemPath::Found found = ItemPath::find(root.get(), path);
    QCOMPARE(found.error, error);
    QCOMPARE(found.node != nullptr, error.isEmpty());
    if (found.node)
        QCOMPARE(found.node->label(), label);
}

void TestItemPath::pathOfNamesEveryNodeBack()
{
    const auto root = sampleTree();
    for (const TreeNode* node = root.get(); node; node = NextInPreorder(node)) {
        // The second of two siblings with one name is out of reach by path.
        if (node->label() == QLatin1String("Dup") && !node->isFolder())
            continue;
        QCOMPARE(ItemPath::find(root.get(), ItemPath::pathOf(node)).node, node);
    }
    QCOMPARE(ItemPath::pathOf(root.get()), QString());
    QCOMPARE(ItemPath::pathOf(root->child(0)->child(2)), QStringLiteral("Work//"));
}

QTEST_GUILESS_MAIN(TestItemPath)
#include "tst_itempath.moc"
