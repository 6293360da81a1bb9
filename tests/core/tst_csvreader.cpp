/*
 * Tests CsvReader, which reads a byte array under optional CsvLimits and hands out one record per
 * next() call until next() returns false. After that, error() is empty on a clean end, or names
 * the first problem with its line number. readAll drains a reader into rows. Accepted inputs cover
 * line endings, quoting, byte order marks and UTF-8; refused inputs run against the small limits
 * set in refused().
 */
#include "import/CsvReader.h"

#include <QTest>

using Rows = QList<QStringList>;

namespace {

// Collects records until next() fails, then reads the error, since false covers both end of input
// and a refusal. Rows read before a refusal are still returned.
Rows readAll(const QByteArray& data, const CsvLimits& limits, QString* error)
{
    CsvReader reader(data, limits);
    Rows rows;
    QStringList row;
    while (reader.next(&row))
        rows.append(row);
    *error = reader.error();
    return rows;
}

} // namespace

class TestCsvReader : public QObject
{
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void refused_data();
    void refused();
    void recordLines();
};

void TestCsvReader::records_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("empty") << QByteArray() << Rows{};
    QTest::newRow("only a byte order mark") << QByteArray("\xEF\xBB\xBF") << Rows{};
    QTest::newRow("LF") << QByteArray("a,b\nc,d\n") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("CR LF") << QByteArray("a,b\r\nc,d\r\n") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("lone CR") << QByteArray("a,b\rc,d") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("no final break") << QByteArray("a,b\nc,d") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("empty fields") << QByteArray(",x,\n") << Rows{{"", "x", ""}};
    // A blank line becomes a record with one empty field; it is not skipped.
    QTest::newRow("blank line") << QByteArray("a\n\nb\n") << Rows{{"a"}, {""}, {"b"}};
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBF\"name\",url\n") << Rows{{"name", "url"}};
    QTest::newRow("quoted comma") << QByteArray("\"a,b\",c\n") << Rows{{"a,b", "c"}};
    QTest::newRow("doubled quotes")
        << QByteArray("\"say \"\"hi\"\"\",\"\"\"\"\n") << Rows{{"say \"hi\"", "\""}};
    QTest::newRow("line breaks inside quotes, kept as written")
        << QByteArray("\"one\r\ntwo\nthree\",x\r\nnext\r\n")
        << Rows{{"one\r\ntwo\nthree", "x"}, {"next"}};
    QTest::newRow("empty quoted field at the end") << QByteArray("a,\"\"") << Rows{{"a", ""}};
    // A quote inside an unquoted field is kept as a literal character.
    QTest::newRow("quote inside an unquoted field")
        << QByteArray("5\" disk,b\n") << Rows{{"5\" disk", "b"}};
    QTest::newRow("spaces kept") << QByteArray(" a , b \n") << Rows{{" a ", " b "}};
    QTest::newRow("UTF-8") << QByteArray("p\xC3\xA4ss,\xF0\x9F\x94\x91\n")
                           << Rows{{QStringLiteral("p\u00e4ss"), QStringLiteral("\U0001F511")}};
}

void TestCsvReader::records()
{
    QFETCH(QByteArray, data);
    QFETCH(Rows, rows);
    QString error;
    QCOMPARE(readAll(data, {}, &error), rows);
    QCOMPARE(error, QString());
}

void TestCsvReader::refused_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    QTest::newRow("quote never closed")
        << QByteArray("a,b\nc,\"open\nd,e\n") << "Line 2: a quoted field is never closed.";
    QTest::newRow("text after a closing quote")
        << QByteArray("a\n\"x\"y,z\n") << "Line 2: text follows a closing quote.";
    QTest::newRow("not UTF-8") << QByteArray("a\nb\xE4t\n")
                               << "Line 2: the text is not UTF-8; export the file as UTF-8.";
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEn\0a\0", 6)
                            << "Line 1: the text is not UTF-8; export the file as UTF-8.";
    QTest::newRow("too many fields")
        << QByteArray("a,b,c,d,e\n") << "Line 1: a row has more than 4 fields.";
    // 2 << 20 gives 2 MiB of 'x' after a one-line header.
    QTest::newRow("field too long")
        << QByteArray("a\n") + QByteArray(2 << 20, 'x') << "Line 2: a field is longer than 1 MiB.";
    QTest::newRow("quoted field too long")
        << QByteArray("a\n\"") + QByteArray((1 << 20) + 1, '\n') + "\""
        << "Line 2: a field is longer than 1 MiB.";
    QTest::newRow("too many rows")
        << QByteArray("h\n1\n2\n3\n4\n") << "Line 5: the file has more than 3 rows.";
}

void TestCsvReader::refused()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    CsvLimits limits;
    limits.maxFields = 4;
    limits.maxRows = 3;
    QString got;
    readAll(data, limits, &got);
    QCOMPARE(got, error);
}

void TestCsvReader::recordLines()
{
    CsvReader reader("h\n\"two\nlines\"\nthird\r\n");
    QStringList row;
    QList<int> lines;
    while (reader.next(&row))
        lines.append(reader.recordLine());
    QCOMPARE(lines, (QList<int>{1, 2, 4}));
}

QTEST_APPLESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
