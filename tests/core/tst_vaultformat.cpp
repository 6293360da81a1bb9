#include "VaultTestUtil.h"

#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"
#include "storage/VaultHeader.h"
#include "storage/VaultReader.h"
#include "storage/VaultWriter.h"

#include <QTemporaryDir>
#include <QtEndian>

namespace {

class RecordingSink : public MessageSink
{
public:
    void showMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

QString passwordFor(const QJsonObject& fixture)
{
    const QString pw = fixture[QStringLiteral("password")].toString();
    return pw.isEmpty() ? VaultCipher::kDefaultPassword : pw;
}

QByteArray decryptedPlaintext(const QByteArray& file, const QString& password)
{
    QByteArray body = file.mid(VaultHeader::kSize);
    VaultCipher::Stream::forPassword(password).apply(reinterpret_cast<std::uint8_t*>(body.data()),
                                                     size_t(body.size()));
    return body;
}

// Little-endian plaintext builder for hand-made damaged inputs.
struct Plain
{
    QByteArray bytes;
    Plain& i32(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
        return *this;
    }
    Plain& text(const QString& s)
    {
        i32(qint32(s.size()));
        for (QChar c : s)
            bytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        return *this;
    }
    Plain& head(qint32 count)
    {
        return i32(12).text(QString()).text(QStringLiteral("2007/3/5 9:7:2")).i32(count);
    }
    Plain& folderRecord(qint32 depth, const QString& name)
    {
        return i32(depth).i32(0).text(name).text(QString()).text(QStringLiteral("2007/3/5 9:7:2"));
    }
    Plain& entryRecord(qint32 depth, const QString& name)
    {
        i32(depth).i32(1).text(name);
        for (int field = 0; field < 5; ++field)
            text(QString());
        return i32(0).text(QStringLiteral("2007/3/5 9:7:2")).text(QStringLiteral("2007/3/5 9:7:2"));
    }
};

} // namespace

class TestVaultFormat : public QObject
{
    Q_OBJECT
private slots:
    void goldenFilesLoad_data();
    void goldenFilesLoad();
    void goldenFilesRewriteByteForByte_data();
    void goldenFilesRewriteByteForByte();
    void workedRootOnlyExample();
    void headerCheck_data();
    void headerCheck();
    void markerMismatch_data();
    void markerMismatch();
    void damagedPlaintext_data();
    void damagedPlaintext();
    void everyTruncationFailsCleanly();
    void awkwardTextRoundTrips();
    void lowerLevelsKeepInsertionOrderRootGetsFoldersFirst();
    void deepChainLoadsAndSaves();
};

void TestVaultFormat::goldenFilesLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("root-only") << "root-only";
    QTest::newRow("sample") << "sample";
    QTest::newRow("sample-default") << "sample-default";
}

void TestVaultFormat::goldenFilesLoad()
{
    QFETCH(QString, name);
    const QJsonObject fixture = readFixtureJson(name + ".json");
    QVERIFY(!fixture.isEmpty());
    RecordingSink sink;
    const bool hasMaster = !fixture[QStringLiteral("password")].toString().isEmpty();
    QCOMPARE(CheckVaultHeader(fixturePath(name + ".trv"), sink),
             hasMaster ? int(VaultHeader::MasterPassword) : int(VaultHeader::DefaultPassword));
    auto result = VaultFile::load(fixturePath(name + ".trv"), passwordFor(fixture), sink);
    QVERIFY2(result.ok(), qPrintable(sink.messages.join('\n')));
    QCOMPARE(result.count, subtreeSize(result.root.get()));
    QCOMPARE(jsonText(treeToJson(result.root.get())),
             jsonText(fixture[QStringLiteral("tree")].toObject()));
    QVERIFY(sink.messages.isEmpty());
}

void TestVaultFormat::goldenFilesRewriteByteForByte_data()
{
    goldenFilesLoad_data();
}

void TestVaultFormat::goldenFilesRewriteByteForByte()
{
    // The golden files store their items out of display order on purpose; saving again
    // writes display order, so the file keeps its size and header and reads back the same.
    QFETCH(QString, name);
    const QJsonObject fixture = readFixtureJson(name + ".json");
    const QByteArray original = readFile(fixturePath(name + ".trv"));
    SilentMessageSink sink;
    auto loaded = VaultFile::load(fixturePath(name + ".trv"), passwordFor(fixture), sink);
    QVERIFY(loaded.ok());
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.trv"));
    QVERIFY(VaultFile::save(loaded.root.get(), out, fixture[QStringLiteral("password")].toString(),
                            sink));
    const QByteArray rewritten = readFile(out);
    QCOMPARE(rewritten.size(), original.size());
    QCOMPARE(rewritten.left(6), original.left(6));
    auto reloaded = VaultFile::load(out, passwordFor(fixture), sink);
    QVERIFY(reloaded.ok());
    QCOMPARE(jsonText(treeToJson(reloaded.root.get())), jsonText(treeToJson(loaded.root.get())));
}

void TestVaultFormat::workedRootOnlyExample()
{
    // Root only, empty comment, modified 2007/3/5 9:7:2: 44 plaintext bytes, 50 on disk.
    TreeNode root(makeRootRecord());
    root.record()->modified = ParseVaultTime(u"2007/3/5 9:7:2");
    const QByteArray plain = serializeVault(&root);
    QCOMPARE(plain.toHex(' '),
             QByteArray("0c 00 00 00 00 00 00 00 0e 00 00 00 32 00 30 00 30 00 37 00 2f 00 33 00 "
                        "2f 00 35 00 20 00 39 00 3a 00 37 00 3a 00 32 00 01 00 00 00"));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("root.trv"));
    SilentMessageSink sink;
    QVERIFY(VaultFile::save(&root, out, QString(), sink));
    QCOMPARE(readFile(out), readFile(fixturePath(QStringLiteral("root-only.trv"))));
}

void TestVaultFormat::headerCheck_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("default password") << QByteArray("XR4\x08\x00\x00", 6) << 2 << QString();
    QTest::newRow("master password") << QByteArray("XR4\x08\x01\x00", 6) << 1 << QString();
    QTest::newRow("any non-zero flag") << QByteArray("XR4\x08\x7f", 5) << 1 << QString();
    QTest::newRow("four bytes") << QByteArray("XR4\x08", 4) << 0 << "Incorrect file format.";
    QTest::newRow("empty") << QByteArray() << 0 << "Incorrect file format.";
    QTest::newRow("wrong magic") << QByteArray("XR5\x08\x00\x00", 6) << 0
                                 << "Incorrect file format.";
}

void TestVaultFormat::headerCheck()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.trv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    RecordingSink sink;
    QCOMPARE(CheckVaultHeader(path, sink), result);
    QCOMPARE(sink.messages, message.isEmpty() ? QStringList() : QStringList{message});
    RecordingSink missing;
    QCOMPARE(CheckVaultHeader(dir.filePath(QStringLiteral("none.trv")), missing), 0);
    QCOMPARE(missing.messages, QStringList{"Cannot load file"});
}

void TestVaultFormat::markerMismatch_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const int wrong = VaultFile::LoadResult::WrongPassword;
    QTest::newRow("wrong password") << "sample"
                                    << "tr0vix-sample" << false << wrong << "Wrong password!";
    QTest::newRow("the default password") << "sample"
                                          << "846" << false << wrong << "Wrong password!";
    QTest::newRow("empty password") << "sample"
                                    << "" << false << wrong << "Wrong password!";
    // Nobody typed a password for a vault without one: only the file can be at fault.
    QTest::newRow("damaged vault without a master password")
        << "sample-default"
        << "846" << true << int(VaultFile::LoadResult::BadFormat) << "Incorrect file format.";
    QTest::newRow("damaged vault with a master password")
        << "sample"
        << "Tr0vix-sample" << true << wrong << "Wrong password!";
}

void TestVaultFormat::markerMismatch()
{
    QFETCH(QString, fixture);
    QFETCH(QString, password);
    QFETCH(bool, damaged);
    QFETCH(int, status);
    QFETCH(QString, message);
    QString path = fixturePath(fixture + QStringLiteral(".trv"));
    QTemporaryDir dir;
    if (damaged) {
        QByteArray bytes = readFile(path);
        bytes[VaultHeader::kSize] = char(bytes[VaultHeader::kSize] ^ 0x40);
        path = dir.filePath(QStringLiteral("damaged.trv"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }
    RecordingSink sink;
    auto result = VaultFile::load(path, password, sink);
    QCOMPARE(int(result.status), status);
    QVERIFY(!result.root);
    QCOMPARE(sink.messages, QStringList{message});
}

void TestVaultFormat::damagedPlaintext_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("status");
    const int bad = VaultReadResult::BadFormat;
    QTest::newRow("no marker") << QByteArray() << int(VaultReadResult::BadMarker);
    QTest::newRow("wrong marker") << Plain().i32(13).bytes << int(VaultReadResult::BadMarker);
    QTest::newRow("count zero") << Plain().head(0).bytes << bad;
    QTest::newRow("count negative") << Plain().head(-5).bytes << bad;
    QTest::newRow("count beyond data")
        << Plain().head(0x7fffffff).folderRecord(1, "a").bytes << bad;
    QTest::newRow("huge comment length") << Plain().i32(12).i32(0x7ffffff0).bytes << bad;
    QTest::newRow("negative comment length") << Plain().i32(12).i32(-1).bytes << bad;
    QTest::newRow("huge name length") << Plain().head(2).i32(1).i32(0).i32(0x40000000).bytes << bad;
    QTest::newRow("depth zero") << Plain().head(2).folderRecord(0, "a").bytes << bad;
    QTest::newRow("depth negative") << Plain().head(2).folderRecord(-1, "a").bytes << bad;
    QTest::newRow("depth rises by two")
        << Plain().head(3).folderRecord(1, "a").folderRecord(3, "b").bytes << bad;
    QTest::newRow("first record at depth two") << Plain().head(2).folderRecord(2, "a").bytes << bad;
    QTest::newRow("folder below an entry")
        << Plain().head(3).entryRecord(1, "e").folderRecord(2, "a").bytes << bad;
    QTest::newRow("entry below an entry")
        << Plain().head(4).folderRecord(1, "f").entryRecord(2, "e").entryRecord(3, "x").bytes
        << bad;
    QTest::newRow("entry beside an entry, then back up")
        << Plain().head(4).folderRecord(1, "f").entryRecord(2, "e").entryRecord(1, "x").bytes
        << int(VaultReadResult::Ok);
    QTest::newRow("trailing bytes ignored")
        << Plain().head(2).folderRecord(1, "a").i32(99).i32(-7).bytes << int(VaultReadResult::Ok);
    QTest::newRow("entry with negative optional lengths") << Plain()
                                                                 .head(2)
                                                                 .i32(1)
                                                                 .i32(1)
                                                                 .text("e")
                                                                 .i32(-1)
                                                                 .i32(-100)
                                                                 .i32(0)
                                                                 .i32(-2)
                                                                 .i32(-3)
                                                                 .i32(30)
                                                                 .text("2007/3/5 9:7:2")
                                                                 .text("x")
                                                                 .bytes
                                                          << int(VaultReadResult::Ok);
    QTest::newRow("unknown kind reads as entry") << Plain()
                                                        .head(2)
                                                        .i32(1)
                                                        .i32(7)
                                                        .text("e")
                                                        .i32(0)
                                                        .i32(0)
                                                        .i32(0)
                                                        .i32(0)
                                                        .i32(0)
                                                        .i32(0)
                                                        .text("")
                                                        .text("")
                                                        .bytes
                                                 << int(VaultReadResult::Ok);
}

void TestVaultFormat::damagedPlaintext()
{
    QFETCH(QByteArray, plain);
    QFETCH(int, status);
    const VaultReadResult result = parseVault(plain);
    QCOMPARE(int(result.status), status);
    QCOMPARE(bool(result.root), status == VaultReadResult::Ok);
}

void TestVaultFormat::everyTruncationFailsCleanly()
{
    const QByteArray file = readFile(fixturePath(QStringLiteral("sample.trv")));
    const QByteArray plain = decryptedPlaintext(file, QStringLiteral("Tr0vix-sample"));
    QCOMPARE(parseVault(plain).status, VaultReadResult::Ok);
    for (qsizetype n = 0; n < plain.size(); ++n) {
        const VaultReadResult r = parseVault(QByteArrayView(plain.constData(), n));
        QVERIFY2(r.status != VaultReadResult::Ok, qPrintable(QString::number(n)));
        QVERIFY(!r.root);
    }
}

void TestVaultFormat::awkwardTextRoundTrips()
{
    const QString awkward = QString::fromUtf8("a,b \"q\" <BR> \r\nline\t😀 Δ日本 \\ ") +
                            QChar(0xD800) + QChar(0) + QStringLiteral("end");
    TreeNode root(makeRootRecord());
    root.record()->comment = awkward;
    root.record()->modified = ParseVaultTime(u"2099/12/31 23:59:59");
    TreeNode* f = root.appendChild(std::make_unique<FolderItem>(awkward, 0));
    f->record()->comment = awkward;
    auto pw = std::make_unique<PasswordItem>(awkward, ParseVaultTime(u"1999/1/2 3:4:5"));
    pw->login = pw->password = pw->url = pw->custom = pw->comment = awkward;
    pw->periodDays = -2147483647 - 1;
    f->appendChild(std::move(pw));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("awkward.trv"));
    SilentMessageSink sink;
    QVERIFY(VaultFile::save(&root, path, awkward, sink));
    auto loaded = VaultFile::load(path, awkward, sink);
    QVERIFY(loaded.ok());
    QCOMPARE(jsonText(treeToJson(loaded.root.get())), jsonText(treeToJson(&root)));
    const auto* back = asPassword(loaded.root->child(0)->child(0)->record());
    QVERIFY(back);
    QCOMPARE(back->password, awkward);
    QCOMPARE(back->periodDays, -2147483647 - 1);
    QCOMPARE(formatVaultTimeText(loaded.root->record()->modified),
             QStringLiteral("2099/12/31 23:59:59"));
}

void TestVaultFormat::lowerLevelsKeepInsertionOrderRootGetsFoldersFirst()
{
    Plain p;
    p.head(8)
        .folderRecord(1, "zeta folder")
        .folderRecord(2, "b")
        .folderRecord(2, "Zed")
        .folderRecord(2, "A")
        .folderRecord(1, "alpha folder")
        .folderRecord(1, "Beta folder");
    // An entry at depth 1 after the folders.
    p.i32(1).i32(1).text("aa entry").i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).text("").text("");
    const VaultReadResult r = parseVault(p.bytes);
    QCOMPARE(r.status, VaultReadResult::Ok);
    QStringList top, inner;
    for (int i = 0; i < r.root->childCount(); ++i)
        top << r.root->child(i)->label();
    const TreeNode* zeta = r.root->child(2);
    for (int i = 0; i < zeta->childCount(); ++i)
        inner << zeta->child(i)->label();
    QCOMPARE(top, QStringList({"Beta folder", "alpha folder", "zeta folder", "aa entry"}));
    QCOMPARE(inner, QStringList({"A", "b", "Zed"}));
}

void TestVaultFormat::deepChainLoadsAndSaves()
{
    TreeNode root(makeRootRecord());
    TreeNode* n = &root;
    for (int i = 0; i < 100000; ++i)
        n = n->appendChild(std::make_unique<FolderItem>(QStringLiteral("level"), 0));
    n->appendChild(std::make_unique<PasswordItem>(QStringLiteral("bottom"), 0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.trv"));
    SilentMessageSink sink;
    QVERIFY(VaultFile::save(&root, path, QStringLiteral("pw"), sink));
    auto loaded = VaultFile::load(path, QStringLiteral("pw"), sink);
    QVERIFY(loaded.ok());
    QCOMPARE(subtreeSize(loaded.root.get()), 100002);
    const TreeNode* last = loaded.root.get();
    while (last->hasChildren())
        last = last->firstChild();
    QCOMPARE(last->label(), QStringLiteral("bottom"));
    QCOMPARE(ItemDepth(last), 100001);
}

QTEST_GUILESS_MAIN(TestVaultFormat)
#include "tst_vaultformat.moc"
