// What trovix-cli exports as CSV, the import reads back into the same entries in the same
// folders: names with slashes and backslashes, a folder named like the root, an empty folder
// name, and fields with quotes, commas, line breaks and characters beyond ASCII.
#include "VaultCsv.h"
#include "import/CsvImport.h"

#include <QTest>

namespace {

// Local times away from any daylight-saving change, so the text form reads back the same.
constexpr VaultTime kModified = 1686000000; // 2023-06-05
constexpr VaultTime kChanged = 1680000000;  // 2023-03-28

// Every field is derived from n, so the five entries differ; for n = 2, the period is 60 days and
// modified is kModified + 2. The values hold commas, quotes, CRLF and characters beyond ASCII to
// exercise CSV quoting.
void addEntry(TreeNode* parent, const QString& name, int n)
{
    auto e = std::make_unique<PasswordItem>(name, kModified + n);
    e->login = QStringLiteral("login %1, \"quoted\"").arg(n);
    e->password = QStringLiteral("p\u00e4ss,%1\r\n\U0001F511").arg(n);
    e->url = QStringLiteral("https://example.com/?a=%1&b=\"x\"").arg(n);
    e->comment = QStringLiteral("Line one\r\nLine \"two\", %1\r\n").arg(n);
    e->custom = QStringLiteral("PIN %1").arg(1000 + n);
    e->periodDays = n * 30;
    e->lastChanged = kChanged + n;
    parent->appendChild(std::move(e));
}

QStringList describe(const TreeNode* root)
{
    QStringList out;
    for (const TreeNode* n = root; n; n = NextInPreorder(n)) {
        const PasswordItem* e = asPassword(n->record());
        if (!e)
            continue;
        QStringList path;
        for (const TreeNode* a = n; a != root; a = a->parent())
            path.prepend(a->label());
        // The path stops short of root. Labels are joined with 0x1F and fields with 0x1E,
        // characters none of the test names or fields contain, so a slash or comma in a name
        // cannot blur the line.
        out += QStringList{path.join(u'\x1f'),
                           e->login,
                           e->password,
                           e->url,
                           e->comment,
                           e->custom,
                           QString::number(e->periodDays),
                           QString::number(e->modified),
                           QString::number(e->lastChanged)}
                   .join(u'\x1e');
    }
    // Sorted so that sibling order does not matter, since the imported tree may order children
    // differently from the appended source.
    out.sort();
    return out;
}

} // namespace

class TestCsvRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void exportReadsBack();
};

void TestCsvRoundTrip::exportReadsBack()
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    addEntry(root.get(), QStringLiteral("At the top"), 1);
    TreeNode* a = root->appendChild(std::make_unique<FolderItem>(QStringLiteral("a/b\\c")));
    addEntry(a, QStringLiteral("In a/b\\c"), 2);
    TreeNode* deeper = a->appendChild(std::make_unique<FolderItem>(QStringLiteral("Deeper")));
    addEntry(deeper, QStringLiteral("Deep"), 3);
    // A folder labelled kRootLabel must come back as an ordinary folder under the root.
    TreeNode* rootLike = root->appendChild(std::make_unique<FolderItem>(kRootLabel));
    addEntry(rootLike, QStringLiteral("Under a folder named like the root"), 4);
    TreeNode* unnamed = root->appendChild(std::make_unique<FolderItem>(QString()));
    addEntry(unnamed, QString(), 5);

    QByteArray csv;
    {
        QTextStream out(&csv);
        writeVaultCsv(root.get(), out);
    }
    TreeCtrl tree;
    tree.resetToEmptyRoot();
    // Zero as "now" means any time the export failed to carry would read back as 0 and differ from
    // the source values.
    const ImportSummary summary = applyCsvImport(tree, tree.root(), planCsvImport(csv, 0));
    QVERIFY2(summary.ok(), qPrintable(summary.error));
    QCOMPARE(summary.source, QStringLiteral("Trovix"));
    QCOMPARE(summary.entries, 5);
    // Four folders: "a/b\c", "Deeper", the one named like the root, and the unnamed one.
    QCOMPARE(summary.folders, 4);
    QCOMPARE(describe(tree.root()), describe(root.get()));
}

QTEST_GUILESS_MAIN(TestCsvRoundTrip)
#include "tst_csvroundtrip.moc"
