#include "BreachTestUtil.h"

#include <QTemporaryDir>
#include <QTest>

class TestBreachList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void everyLineIsFound_data();
    void everyLineIsFound();
    void missesAreMisses_data();
    void missesAreMisses();
    void passwordsAreHashedAsUtf8();
    void lineForms_data();
    void lineForms();
    void refused_data();
    void refused();
    void disorderMetByALookup();
    void fileShrinksAfterOpening();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBreachList::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestBreachList::everyLineIsFound_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QByteArray>("eol");
    QTest::addColumn<bool>("finalBreak");
    QTest::newRow("one line") << 1 << QByteArray("\n") << true;
    QTest::newRow("one line, no final break") << 1 << QByteArray("\n") << false;
    QTest::newRow("within one window") << 7 << QByteArray("\n") << true;
    QTest::newRow("3000 lines, LF") << 3000 << QByteArray("\n") << true;
    QTest::newRow("3000 lines, CR LF") << 3000 << QByteArray("\r\n") << true;
    QTest::newRow("3000 lines, no final break") << 3000 << QByteArray("\r\n") << false;
}

// First line, last line and everything between, through the binary search and its window.
void TestBreachList::everyLineIsFound()
{
    QFETCH(int, lines);
    QFETCH(QByteArray, eol);
    QFETCH(bool, finalBreak);
    const QList<BreachLine> list = breachLines(lines);
    QVERIFY(writeBytes(path("list.txt"), breachText(list, eol.constData(), finalBreak)));
    QString error;
    auto breaches = BreachList::open(path("list.txt"), &error);
    QVERIFY2(breaches, qPrintable(error));
    for (const BreachLine& line : list) {
        const std::optional<qint64> count = breaches->count(digestFromHex(line.hex));
        QVERIFY2(count, qPrintable(breaches->error()));
        QCOMPARE(*count, line.count);
    }
}

void TestBreachList::missesAreMisses_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << 1;
    QTest::newRow("3000 lines") << 3000;
}

void TestBreachList::missesAreMisses()
{
    QFETCH(int, lines);
    QVERIFY(writeBytes(path("list.txt"), breachText(breachLines(lines))));
    QString error;
    auto breaches = BreachList::open(path("list.txt"), &error);
    QVERIFY2(breaches, qPrintable(error));
    // Below the first digest, above the last, and between lines.
    QCOMPARE(breaches->count(BreachList::Digest{}), 0);
    BreachList::Digest top;
    top.fill(0xff);
    QCOMPARE(breaches->count(top), 0);
    for (int i = 0; i < 500; ++i)
        QCOMPARE(breaches->countPassword(QStringLiteral("absent%1").arg(i)), 0);
    QVERIFY(breaches->error().isEmpty());
}

void TestBreachList::passwordsAreHashedAsUtf8()
{
    const QString password = QStringLiteral("p\u00e4ss \U0001F511");
    QVERIFY(writeBytes(path("list.txt"), sha1Hex(password) + ":42\n"));
    QString error;
    auto breaches = BreachList::open(path("list.txt"), &error);
    QVERIFY2(breaches, qPrintable(error));
    QCOMPARE(breaches->countPassword(password), 42);
    QCOMPARE(breaches->countPassword(QStringLiteral("pass \U0001F511")), 0);
    // The well-known digest of "password".
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(
                            BreachList::digestOf(QStringLiteral("password")).data()),
                        20)
                 .toHex(),
             QByteArray("5baa61e4c9b93f3f0682250b6cf8331b7ee68fd8"));
}

void TestBreachList::lineForms_data()
{
    QTest::addColumn<QByteArray>("suffix"); // after the digest
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<qint64>("count");
    QTest::newRow("count") << QByteArray(":1234567") << false << qint64(1234567);
    QTest::newRow("no count counts once") << QByteArray() << false << qint64(1);
    QTest::newRow("count 0 counts once") << QByteArray(":0") << false << qint64(1);
    QTest::newRow("lower-case digits") << QByteArray(":5") << true << qint64(5);
    QTest::newRow("18-digit count")
        << QByteArray(":999999999999999999") << false << qint64(999999999999999999);
}

void TestBreachList::lineForms()
{
    QFETCH(QByteArray, suffix);
    QFETCH(bool, lowercase);
    QFETCH(qint64, count);
    QList<BreachLine> list = breachLines(200);
    QByteArray text;
    const int target = 117;
    for (int i = 0; i < list.size(); ++i) {
        const QByteArray hex = lowercase ? list[i].hex.toLower() : list[i].hex;
        text += hex + (i == target ? suffix : ":3") + "\n";
    }
    QVERIFY(writeBytes(path("list.txt"), text));
    QString error;
    auto breaches = BreachList::open(path("list.txt"), &error);
    QVERIFY2(breaches, qPrintable(error));
    QCOMPARE(breaches->count(digestFromHex(list[target].hex)), count);
}

void TestBreachList::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // written unless it is "-"
    QTest::addColumn<QString>("message");

    const QList<BreachLine> sorted = breachLines(3000);
    QList<BreachLine> reversed(sorted.rbegin(), sorted.rend());
    QByteArray garbage;
    for (int i = 0; i < 20000; ++i)
        garbage += char((i * 7919) % 251 + 1);

    QTest::newRow("missing") << "missing.txt" << QByteArray("-") << "does not exist";
    QTest::newRow("a folder") << "folder" << QByteArray("-") << "is not a regular file";
    QTest::newRow("empty") << "empty.txt" << QByteArray() << "is empty";
    QTest::newRow("prose") << "prose.txt" << QByteArray("Dear reader,\nhello.\n")
                           << "is not a list of SHA-1 hashes: the line at byte 0 reads "
                              "\"Dear reader,\"";
    QTest::newRow("binary") << "binary.bin" << garbage << "is not a list of SHA-1 hashes";
    QTest::newRow("out of order") << "reversed.txt" << breachText(reversed)
                                  << "is not sorted by hash";
    QTest::newRow("short digest") << "short.txt" << QByteArray("5BAA61E4C9B93F3F:3\n")
                                  << "is not a list of SHA-1 hashes";
    QTest::newRow("count not a number")
        << "count.txt" << QByteArray("5BAA61E4C9B93F3F0682250B6CF8331B7EE68FD8:many\n")
        << "is not a list of SHA-1 hashes";
    QTest::newRow("count too long")
        << "count.txt"
        << QByteArray("5BAA61E4C9B93F3F0682250B6CF8331B7EE68FD8:1234567890123456789\n")
        << "is not a list of SHA-1 hashes";
    QTest::newRow("one endless line")
        << "long.txt" << QByteArray(100000, 'A') << "is not a list of SHA-1 hashes";
    QTest::newRow("garbage at the end") << "tail.txt" << breachText(sorted) + "trailing words\n"
                                        << "is not a list of SHA-1 hashes";
}

void TestBreachList::refused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    if (name == QLatin1String("folder"))
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    else if (content != "-")
        QVERIFY(writeBytes(path(name), content));
    QString error;
    QVERIFY(!BreachList::open(path(name), &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY2(error.contains(path(name)), qPrintable(error));
}

// Disorder that the sample at opening does not meet: the lookup that steps on it says so,
// and the list answers nothing after that.
void TestBreachList::disorderMetByALookup()
{
    QList<BreachLine> list = breachLines(3000);
    QVERIFY(writeBytes(path("list.txt"), breachText(list)));
    QString error;
    auto breaches = BreachList::open(path("list.txt"), &error);
    QVERIFY2(breaches, qPrintable(error));
    // Same length, same line positions, now descending: every probe sees disorder.
    QList<BreachLine> reversed(list.rbegin(), list.rend());
    QVERIFY(writeBytes(path("list.txt"), breachText(reversed)));
    bool failed = false;
    for (int i = 0; i < 50 && !failed; ++i)
        failed = !breaches->count(digestFromHex(list[i * 60].hex));
    QVERIFY(failed);
    QVERIFY2(breaches->error().contains("is not sorted by hash"), qPrintable(breaches->error()));
    QVERIFY(!breaches->count(digestFromHex(list[0].hex)));
}

void TestBreachList::fileShrinksAfterOpening()
{
    const QList<BreachLine> list = breachLines(3000);
    QVERIFY(writeBytes(path("list.txt"), breachText(list)));
    QString error;
    auto breaches = BreachList::open(path("list.txt"), &error);
    QVERIFY2(breaches, qPrintable(error));
    QVERIFY(QFile::resize(path("list.txt"), 100));
    QVERIFY(!breaches->count(digestFromHex(list.last().hex)));
    QVERIFY2(breaches->error().contains("Cannot read the breach list"),
             qPrintable(breaches->error()));
}

QTEST_APPLESS_MAIN(TestBreachList)
#include "tst_breachlist.moc"
