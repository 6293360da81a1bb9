/*
 * Tests the CSV import by planning and applying sample exports into a TreeCtrl, then flattening
 * the tree into text rows to compare. planCsvImport turns bytes into a plan or an error, and
 * applyCsvImport puts a plan under a chosen node and returns an ImportSummary. importCsvFile does
 * both steps from a path. The helpers walk the tree in preorder to build " > "-joined paths and to
 * check that every folder's children stay sorted. kNow is passed in as the current time, so
 * entries whose export carries no readable time can be checked against a known value.
 */
#include "import/CsvImport.h"
#include "storage/VaultTimeText.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixed "now" handed to every import; rows in timesCarried expect exactly this value wherever an
// export carries no usable time.
constexpr VaultTime kNow = 1700000000;

QString sample(const char* name)
{
    // Joins the sample directory and a file name, so "trovix.csv" becomes TROVIX_IMPORT_DATA
    // followed by "/trovix.csv".
    return QStringLiteral(TROVIX_IMPORT_DATA "/") + QLatin1String(name);
}

QByteArray readSample(const char* name)
{
    QFile f(sample(name));
    // A sample that cannot be opened yields an empty array, not a test failure at this point.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString pathBelow(const TreeNode* top, const TreeNode* node)
{
    QStringList names;
    // Walks up from node, prepending labels until it reaches top or null, and leaves top itself
    // out. So pathBelow(top, top) is "", and an entry two levels down reads "Work > Mail". If top
    // is not an ancestor, the walk runs to the tree's root.
    for (; node && node != top; node = node->parent())
        names.prepend(node->label());
    return names.join(QStringLiteral(" > "));
}

// Every entry below top in tree order: "path | login | password | url | custom | period |
// comment".
QStringList describeEntries(const TreeNode* top)
{
    QStringList out;
    // Preorder from top's first child, stopping at top's next sibling, which is where a preorder
    // walk leaves top's subtree. For the root there is no next sibling, so the walk runs until
    // NextInPreorder returns null. Folders are visited, but only password records produce a line.
    for (const TreeNode* n = top->firstChild(); n && n != top->nextSibling();
         n = NextInPreorder(n)) {
        if (const PasswordItem* e = asPassword(n->record()))
            out += QStringList{pathBelow(top, n), e->login,
                               e->password,       e->url,
                               e->custom,         QString::number(e->periodDays),
                               e->comment}
                       .join(QStringLiteral(" | "));
    }
    return out;
}

const TreeNode* findEntry(const TreeNode* root, const QString& path)
{
    // Linear preorder scan that compares every node's path. The first match wins, so with
    // duplicate paths the earlier node in tree order is returned; root itself matches "".
    for (const TreeNode* n = root; n; n = NextInPreorder(n)) {
        if (pathBelow(root, n) == path)
            return n;
    }
    return nullptr;
}

// Sorted insertion keeps every folder's children in the tree's label order.
bool childrenSorted(const TreeNode* root)
{
    for (const TreeNode* n = root; n; n = NextInPreorder(n)) {
        for (int i = 1; i < n->childCount(); ++i) {
            // Each adjacent pair of children is checked; a result above zero means the pair is out
            // of order, while equal labels pass.
            if (compareLabels(n->child(i - 1)->label(), n->child(i)->label()) > 0)
                return false;
        }
    }
    return true;
}

} // namespace

// Each slot builds its own TreeCtrl, so no test depends on the state another leaves behind.
class TestCsvImport : public QObject
{
    Q_OBJECT
private slots:
    void samples_data();
    void samples();
    void timesCarried_data();
    void timesCarried();
    void namesMadeUniqueAmongSiblings();
    void refusedFilesImportNothing_data();
    void refusedFilesImportNothing();
    void longHeaderIsCut();
    void oversizeFileRefusedUnread();
    void headerOnly();
    void notIntoAnEntry();
};

void TestCsvImport::samples_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("entries");

    // Each expected row follows the describeEntries layout, so an empty field shows as two spaces
    // between bars and line breaks inside notes stay CRLF. The second and third rows show two
    // same-named entries in one folder becoming "Mail" and "Mail (2)". "Sub/team" shows that a
    // slash stays inside a single folder label.
    QTest::newRow("Trovix")
        << "trovix.csv"
        << "Imported 4 entries and 2 folders from a Trovix export."
        << QStringList{
               "Mail | anna@example.org | m41l!Pass | https://mail.example.org | PIN 1234 | 90 | "
               "Line one\r\nLine two",
               "Work > Mail | work.anna | first |  |  | 30 | ",
               "Work > Mail (2) | work.anna2 | second |  |  | 0 | ",
               "Work > Sub/team > Wiki | anna | w1k1 \"quoted\" | https://wiki.example.com |  | 0 "
               "| ",
           };
    QTest::newRow("KeePassXC")
        << "keepassxc.csv"
        << "Imported 3 entries and 2 folders from a KeePassXC export."
        << QStringList{
               "Bank | anna | b4nk#Pass | https://bank.example.com |  | 0 | Card ends 1234\r\n"
               "TOTP: otpauth://totp/Bank:anna?secret=JBFHX9CSUMMI2IFV&issuer=Bank",
               "Internet > Forums > Forum, the big one | anna_f | p\"q,r | "
               "https://forum.example.net |  | 0 | Multi\r\nline note",
               "Internet > shop.example.com |  | nameless | https://shop.example.com/cart |  | 0 "
               "| ",
           };
    // Rows whose item type is not a login are skipped rather than refused. The summary names each
    // skipped row with its line number, and those rows count toward neither entries nor folders.
    QTest::newRow("Bitwarden")
        << "bitwarden.csv"
        << "Imported 3 entries and 1 folder from a Bitwarden export.\n"
           "Skipped 1 row (line 4): \"note\" items are not logins.\n"
           "Skipped 1 row (line 5): \"card\" items are not logins.\n"
           "Skipped 1 row (line 8): \"identity\" items are not logins."
        << QStringList{
               "nameless.example.org | bob | nm3l3ss | https://nameless.example.org/login |  | 0 "
               "| ",
               "Social > Chat | anna | ch4t!Pw | https://chat.example.com |  | 0 | Notes here\r\n"
               "Security question: blue\r\nPIN: 9876\r\n"
               "Other URLs: androidapp://com.example.chat\r\nTOTP: JBFHX9CSUMMI2IFV",
               "Social > Video | carla | v1d30 | https://video.example.com/?a=1 |  | 0 | ",
           };
    QTest::newRow("Chrome") << "chrome.csv"
                            << "Imported 2 entries and 0 folders from a Chrome export."
                            << QStringList{
                                   "accounts.example.org | anna2 | pa,ss | "
                                   "https://accounts.example.org/ |  | 0 | ",
                                   "example.com | anna | ex4mple! | https://example.com/login |  "
                                   "| 0 | shared account",
                               };
    QTest::newRow("Chrome without notes")
        << "chrome-old.csv"
        << "Imported 1 entry and 0 folders from a Chrome export."
        << QStringList{"site.example | u | p | https://site.example/ |  | 0 | "};
    QTest::newRow("Firefox")
        << "firefox.csv"
        << "Imported 3 entries and 0 folders from a Firefox export."
        << QStringList{
               "intranet.example.com | bob | realmPw | https://intranet.example.com |  | 0 | "
               "HTTP realm: Intranet Login",
               "login.example.com | carla | p4ss | https://login.example.com |  | 0 | "
               "Form action: https://auth.example.com",
               "www.example.com | anna | f1r3fox! | https://www.example.com |  | 0 | ",
           };
}

void TestCsvImport::samples()
{
    QFETCH(QString, file);
    QFETCH(QString, summary);
    QFETCH(QStringList, entries);
    TreeCtrl tree;
    // The tester checks every model signal emitted while the import inserts rows, and fails the
    // test through QtTest on any inconsistency.
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The tree then holds only the root, which is why count() is expected to equal 1 plus the
    // imported entries and folders.
    tree.resetToEmptyRoot();
    const ImportSummary result = importCsvFile(tree, tree.root(), sample(qPrintable(file)), kNow);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.text(), summary);
    QCOMPARE(describeEntries(tree.root()), entries);
    QCOMPARE(tree.count(), 1 + result.entries + result.folders);
    QVERIFY(childrenSorted(tree.root()));
    // topItems holds what was added directly under the target; when importing into an empty root,
    // that is every child of the root.
    QCOMPARE(result.topItems.size(), tree.root()->childCount());
}

void TestCsvImport::timesCarried_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("modified");
    QTest::addColumn<qint64>("lastChanged");
    // The expected times are parsed from text with parseVaultTimeStrict rather than written as
    // numbers, so they follow whatever zone the parser reads that text in.
    VaultTime t1 = 0, t2 = 0, t3 = 0;
    QVERIFY(parseVaultTimeStrict(u"2023/5/1 10:20:30", &t1));
    QVERIFY(parseVaultTimeStrict(u"2023/4/1 8:0:0", &t2));
    QVERIFY(parseVaultTimeStrict(u"2023/5/3 9:0:0", &t3));
    QTest::newRow("Trovix") << "trovix.csv"
                            << "Mail" << qint64(t1) << qint64(t2);
    // This entry's time text cannot be read. It still gets a modification time from the export,
    // but lastChanged falls back to kNow. Rows further down expect kNow in both fields where the
    // export carries no time at all.
    QTest::newRow("Trovix, unreadable time") << "trovix.csv"
                                             << "Work > Mail" << qint64(t3) << kNow;
    QTest::newRow("KeePassXC") << "keepassxc.csv"
                               << "Bank" << qint64(1685620800) << qint64(1685620800);
    QTest::newRow("KeePassXC, unreadable time") << "keepassxc.csv"
                                                << "Internet > shop.example.com" << kNow << kNow;
    QTest::newRow("Firefox, password changed")
        << "firefox.csv"
        << "www.example.com" << qint64(1650000000) << qint64(1650000000);
    // When only one time is present in the export, the expected values put it in both fields.
    QTest::newRow("Firefox, created only")
        << "firefox.csv"
        << "intranet.example.com" << qint64(1600000000) << qint64(1600000000);
    QTest::newRow("Firefox, no times") << "firefox.csv"
                                       << "login.example.com" << kNow << kNow;
    QTest::newRow("Bitwarden has none") << "bitwarden.csv"
                                        << "Social > Chat" << kNow << kNow;
    QTest::newRow("Chrome has none") << "chrome.csv"
                                     << "example.com" << kNow << kNow;
}

void TestCsvImport::timesCarried()
{
    QFETCH(QString, file);
    QFETCH(QString, entry);
    QFETCH(qint64, modified);
    QFETCH(qint64, lastChanged);
    TreeCtrl tree;
    tree.resetToEmptyRoot();
    QVERIFY(importCsvFile(tree, tree.root(), sample(qPrintable(file)), kNow).ok());
    const TreeNode* node = findEntry(tree.root(), entry);
    QVERIFY(node);
    const PasswordItem* item = asPassword(node->record());
    QCOMPARE(item->modified, modified);
    QCOMPARE(item->lastChanged, lastChanged);
}

// Under a folder that already holds "Mail" and "Work", the import makes "Mail (2)" and a new
// folder "Work (2)", as adding items by hand would; nothing is merged into what was there.
void TestCsvImport::namesMadeUniqueAmongSiblings()
{
    TreeCtrl tree;
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree.resetToEmptyRoot();
    // Setup: an existing "Mail" with login "old", and a folder "Work" that holds its own "Mail".
    // This way both top-level names in the sample collide.
    auto old = std::make_unique<PasswordItem>(QStringLiteral("Mail"), kNow);
    old->login = QStringLiteral("old");
    tree.insertItem(tree.root(), std::move(old));
    TreeNode* work = tree.insertItem(tree.root(), std::make_unique<FolderItem>("Work", kNow));
    tree.insertItem(work, std::make_unique<PasswordItem>("Mail", kNow));

    const ImportSummary result = importCsvFile(tree, tree.root(), sample("trovix.csv"), kNow);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QStringList labels;
    for (const TreeNode* n = tree.root(); n; n = NextInPreorder(n))
        labels += pathBelow(tree.root(), n);
    // Labels in preorder: the existing items keep their names, and the imported ones take " (2)"
    // suffixes. The whole imported "Work" subtree lands under the new "Work (2)", including its
    // own internal "Mail (2)".
    QCOMPARE(labels, (QStringList{"", "Mail", "Mail (2)", "Work", "Work > Mail", "Work (2)",
                                  "Work (2) > Mail", "Work (2) > Mail (2)", "Work (2) > Sub/team",
                                  "Work (2) > Sub/team > Wiki"}));
    QCOMPARE(asPassword(findEntry(tree.root(), "Mail")->record())->login, QStringLiteral("old"));
    // Two top items, the imported "Mail (2)" and "Work (2)"; the existing pair is not counted.
    QCOMPARE(result.topItems.size(), 2);
    QVERIFY(childrenSorted(tree.root()));
    // The same names as GetUniqueName gives one item at a time.
    QCOMPARE(findEntry(tree.root(), "Mail (2)")->record()->name, QStringLiteral("Mail (2)"));
}

void TestCsvImport::refusedFilesImportNothing_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    // Each row gives raw bytes and the exact error planCsvImport must produce. In the
    // control-character row, the escape byte is expected to appear as '?' in the quoted header.
    QTest::newRow("unknown header")
        << QByteArray("id,site,secret\n1,example.com,hunter2\n")
        << "The file is not a CSV export Trovix knows; its first row reads \"id,site,secret\". "
           "Trovix imports the CSV exports of Trovix, KeePassXC, Bitwarden, Chrome and Firefox.";
    QTest::newRow("a column too many")
        << QByteArray("name,url,username,password,note,extra\n")
        << "The file is not a CSV export Trovix knows; its first row reads "
           "\"name,url,username,password,note,extra\". Trovix imports the CSV exports of "
           "Trovix, KeePassXC, Bitwarden, Chrome and Firefox.";
    QTest::newRow("control characters in the header are not shown")
        << QByteArray("a\x1b[31m,b\n")
        << "The file is not a CSV export Trovix knows; its first row reads \"a?[31m,b\". "
           "Trovix imports the CSV exports of Trovix, KeePassXC, Bitwarden, Chrome and Firefox.";
    QTest::newRow("empty") << QByteArray() << "The file is empty.";
    QTest::newRow("blank lines only") << QByteArray("\r\n\r\n,,\r\n") << "The file is empty.";
    QTest::newRow("row with fewer fields")
        << QByteArray("name,url,username,password\na,b,c,d\ne,f,g\n")
        << "Line 3: the row has 3 fields where the header has 4.";
    QTest::newRow("quote never closed, late in the file")
        << QByteArray("name,url,username,password\na,b,c,d\ne,f,g,\"h\n")
        << "Line 3: a quoted field is never closed.";
    QTest::newRow("not UTF-8") << QByteArray("name,url,username,password\na,b,c,p\xE4ss\n")
                               << "Line 2: the text is not UTF-8; export the file as UTF-8.";
    // The header plus 2000 bytes is well over the 1000-byte limit set in
    // refusedFilesImportNothing.
    QTest::newRow("over the size limit")
        << QByteArray("name,url,username,password\n") + QByteArray(2000, 'x')
        << "The file is larger than 1000 bytes; it is not a password export Trovix can import.";
}

void TestCsvImport::refusedFilesImportNothing()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    TreeCtrl tree;
    tree.resetToEmptyRoot();
    // A pre-existing entry means the final count of 2 proves a refused plan neither adds nor
    // removes anything.
    tree.insertItem(tree.root(), std::make_unique<PasswordItem>("Kept", kNow));
    CsvLimits limits;
    limits.maxFileBytes = 1000;
    CsvImportPlan plan = planCsvImport(data, kNow, limits);
    QCOMPARE(plan.error, error);
    QVERIFY(plan.entries.empty());
    // Applying a failed plan is still allowed; it yields a summary that is not ok and whose text
    // is just the error.
    const ImportSummary summary = applyCsvImport(tree, tree.root(), std::move(plan));
    QVERIFY(!summary.ok());
    QCOMPARE(summary.text(), summary.error);
    QCOMPARE(tree.count(), 2);
}

void TestCsvImport::longHeaderIsCut()
{
    QByteArray header;
    // Sixty headers of 16 or 17 bytes each make a first row of about 1000 characters. The error
    // must quote its start, end it with "..." before the closing quote, and stay under 300
    // characters.
    for (int i = 0; i < 60; ++i)
        header += "column number " + QByteArray::number(i) + ',';
    const CsvImportPlan plan = planCsvImport(header + "\n", kNow);
    QVERIFY(plan.error.contains("\"column number 0,column number 1,"));
    QVERIFY2(plan.error.contains("...\". Trovix imports"), qPrintable(plan.error));
    QVERIFY(plan.error.size() < 300);
}

void TestCsvImport::oversizeFileRefusedUnread()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("huge.csv"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("name,url,username,password\n") > 0);
        // Extending the file to one byte over 64 MiB writes no data, so the size check alone must
        // refuse it; the tree then keeps only its root.
        QVERIFY(f.resize((qint64(64) << 20) + 1)); // sparse: nothing is written
    }
    TreeCtrl tree;
    tree.resetToEmptyRoot();
    const ImportSummary summary = importCsvFile(tree, tree.root(), path, kNow);
    QCOMPARE(summary.error,
             QStringLiteral(
                 "The file is larger than 64 MiB; it is not a password export Trovix can import."));
    QCOMPARE(tree.count(), 1);

    // A directory named like a CSV file and a path that does not exist each get their own error.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
    QVERIFY(importCsvFile(tree, tree.root(), dir.filePath(QStringLiteral("folder.csv")), kNow)
                .error.contains("is not a regular file"));
    QVERIFY(importCsvFile(tree, tree.root(), dir.filePath(QStringLiteral("none.csv")), kNow)
                .error.contains("does not exist"));
}

void TestCsvImport::headerOnly()
{
    TreeCtrl tree;
    tree.resetToEmptyRoot();
    // A header-only input succeeds with zero counts rather than failing as empty; the header alone
    // is enough to name the source format.
    const ImportSummary summary =
        applyCsvImport(tree, tree.root(), planCsvImport("name,url,username,password\r\n", kNow));
    QVERIFY(summary.ok());
    QCOMPARE(summary.text(),
             QStringLiteral("Imported 0 entries and 0 folders from a Chrome export."));
    QCOMPARE(tree.count(), 1);
}

void TestCsvImport::notIntoAnEntry()
{
    TreeCtrl tree;
    tree.resetToEmptyRoot();
    TreeNode* entry = tree.insertItem(tree.root(), std::make_unique<PasswordItem>("E", kNow));
    // The target is a password entry, not a folder, so apply refuses and the tree still holds only
    // the root and "E".
    const ImportSummary summary =
        applyCsvImport(tree, entry, planCsvImport(readSample("chrome.csv"), kNow));
    QCOMPARE(summary.error, QStringLiteral("Choose a folder to import into."));
    QCOMPARE(tree.count(), 2);
}

QTEST_GUILESS_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
