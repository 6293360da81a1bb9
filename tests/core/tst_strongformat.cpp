#include "StrongTestUtil.h"

#include "storage/StrongStream.h"
#include "storage/StrongTesting.h"
#include "storage/VaultHeader.h"
#include "storage/VaultWriter.h"

#include <QRegularExpression>
#include <QtEndian>

#include <sodium.h>

using namespace StrongFormat;

namespace {

// What the legacy format writes for a tree: header, then the RC4 stream over the plaintext.
QByteArray legacyBytes(const TreeNode* root, const QString& masterPassword)
{
    QByteArray plain = serializeVault(root);
    VaultCipher::Stream::forPassword(masterPassword.isEmpty() ? VaultCipher::kDefaultPassword
                                                              : masterPassword)
        .apply(reinterpret_cast<std::uint8_t*>(plain.data()), size_t(plain.size()));
    return VaultHeader::bytes(masterPassword.isEmpty()) + plain;
}

// The hex block that follows `marker` in the format's page, whitespace removed.
QByteArray docHex(const QString& marker)
{
    const QString page =
        QString::fromUtf8(readFile(QStringLiteral(TROVIX_DOCS "/strong-format.md")));
    const qsizetype at = page.indexOf(QStringLiteral("<!-- %1 -->").arg(marker));
    if (at < 0)
        return {};
    const qsizetype open = page.indexOf(QStringLiteral("```"), at);
    const qsizetype start = page.indexOf('\n', open) + 1;
    const qsizetype close = page.indexOf(QStringLiteral("```"), start);
    QString hex = page.mid(start, close - start);
    hex.remove(QRegularExpression(QStringLiteral("\\s")));
    return QByteArray::fromHex(hex.toLatin1());
}

std::unique_ptr<TreeNode> vectorTree()
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    root->record()->modified = ParseVaultTime(u"2007/3/5 9:7:2");
    auto entry =
        std::make_unique<PasswordItem>(QStringLiteral("Mail"), ParseVaultTime(u"2007/3/5 9:7:2"));
    entry->login = QStringLiteral("alice");
    entry->password = QStringLiteral("s3cret");
    root->appendChild(std::move(entry));
    return root;
}

template <size_t N> std::array<unsigned char, N> counting(unsigned char first)
{
    std::array<unsigned char, N> a{};
    for (size_t i = 0; i < N; ++i)
        a[i] = static_cast<unsigned char>(first + i);
    return a;
}

// A tree whose whole plaintext (inner version included) is exactly `size` bytes: the root
// alone with a comment of the length that makes up the rest (size must be even, >= 48).
std::unique_ptr<TreeNode> treeOfPlaintextSize(qint64 size)
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    root->record()->modified = ParseVaultTime(u"2007/3/5 9:7:2");
    root->record()->comment = QString(qsizetype((size - 48) / 2), QChar(u'c'));
    return root;
}

} // namespace

class TestStrongFormat : public QObject
{
    Q_OBJECT
private slots:
    void detection_data();
    void detection();
    void goldenTreesRoundTrip_data();
    void goldenTreesRoundTrip();
    void legacyToStrongToLegacyKeepsTheBytes_data();
    void legacyToStrongToLegacyKeepsTheBytes();
    void freshSaltAndStreamHeaderOnEverySave();
    void wrongPassword();
    void emptyPasswordIsRefused();
    void chunkBoundaries_data();
    void chunkBoundaries();
    void keyIsArgon2idOverUtf8();
    void fixedStreamHeaderSealsAsLibsodiumPush();
    void documentedTestVector();
    void derivedKeyIsReused();
    void unknownVersions_data();
    void unknownVersions();
    void authenticNonsenseIsBadFormat();
};

void TestStrongFormat::detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    const QByteArray strong = Header{KdfParams::minimal(), {}, {}}.bytes();
    QTest::newRow("strong header") << strong << int(FileKind::Strong);
    QTest::newRow("strong magic alone") << strong.left(kMagicSize) << int(FileKind::Strong);
    QTest::newRow("magic cut short") << strong.left(kMagicSize - 1) << int(FileKind::Neither);
    QTest::newRow("magic, one bit off")
        << QByteArray(strong).replace(4, 1, "Y") << int(FileKind::Neither);
    QTest::newRow("legacy, master password") << VaultHeader::bytes(false) << int(FileKind::Legacy);
    QTest::newRow("legacy, default password") << VaultHeader::bytes(true) << int(FileKind::Legacy);
    QTest::newRow("legacy golden file")
        << readFile(fixturePath(QStringLiteral("sample.trv"))) << int(FileKind::Legacy);
    QTest::newRow("empty") << QByteArray() << int(FileKind::Neither);
    QTest::newRow("text") << QByteArray("hello, world\n") << int(FileKind::Neither);
}

void TestStrongFormat::detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QCOMPARE(int(detectFormat(bytes)), kind);
    QCOMPARE(isStrong(bytes), kind == int(FileKind::Strong));
}

void TestStrongFormat::goldenTreesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("root-only") << "root-only";
    QTest::newRow("sample") << "sample";
    QTest::newRow("sample-default") << "sample-default";
}

void TestStrongFormat::goldenTreesRoundTrip()
{
    QFETCH(QString, name);
    const auto tree = loadFixtureTree(name);
    QVERIFY(tree);
    const QByteArray file = strongBytes(tree.get());
    QVERIFY(isStrong(file));
    const ReadResult read = readStrong(file);
    QCOMPARE(int(read.status), int(Status::Ok));
    QCOMPARE(read.count, subtreeSize(tree.get()));
    QCOMPARE(jsonText(treeToJson(read.root.get())),
             jsonText(readFixtureJson(name + ".json")[QStringLiteral("tree")].toObject()));
}

void TestStrongFormat::legacyToStrongToLegacyKeepsTheBytes_data()
{
    goldenTreesRoundTrip_data();
}

void TestStrongFormat::legacyToStrongToLegacyKeepsTheBytes()
{
    // The golden files keep some items out of display order on purpose, so the reference is
    // the legacy file the program writes for the loaded tree; root-only is already in order
    // and must come back as the golden file itself.
    QFETCH(QString, name);
    QString password;
    const auto tree = loadFixtureTree(name, &password);
    QVERIFY(tree);
    const QByteArray legacy = legacyBytes(tree.get(), password);
    const QString strongPassword = password.isEmpty() ? kTestPassword : password;
    const ReadResult read = readStrong(strongBytes(tree.get(), strongPassword), strongPassword);
    QVERIFY(read.ok());
    QCOMPARE(legacyBytes(read.root.get(), password).toHex(' '), legacy.toHex(' '));
    if (name == QLatin1String("root-only"))
        QCOMPARE(legacy, readFile(fixturePath(name + ".trv")));
}

void TestStrongFormat::freshSaltAndStreamHeaderOnEverySave()
{
    const auto tree = loadFixtureTree(QStringLiteral("sample"));
    const QByteArray a = strongBytes(tree.get());
    const QByteArray b = strongBytes(tree.get());
    Header ha, hb;
    QCOMPARE(int(parseHeader(a, &ha)), int(HeaderCheck::Ok));
    QCOMPARE(int(parseHeader(b, &hb)), int(HeaderCheck::Ok));
    QVERIFY(ha.salt != hb.salt);
    QVERIFY(ha.stream != hb.stream);
    QVERIFY(ha.kdf == KdfParams::minimal());
    QVERIFY(a.mid(kHeaderSize) != b.mid(kHeaderSize));
    QVERIFY(readStrong(a).ok());
    QVERIFY(readStrong(b).ok());
}

void TestStrongFormat::wrongPassword()
{
    const auto tree = loadFixtureTree(QStringLiteral("sample"));
    const QByteArray file = strongBytes(tree.get());
    for (const QString& wrong : {QString(), QStringLiteral("correct horse"), kTestPassword + ' '}) {
        const ReadResult read = readStrong(file, wrong);
        QCOMPARE(int(read.status), int(Status::WrongOrDamaged));
        QVERIFY(!read.root);
        QCOMPARE(message(read.status), QStringLiteral("Wrong password, or the file was damaged."));
    }
}

void TestStrongFormat::emptyPasswordIsRefused()
{
    const auto tree = loadFixtureTree(QStringLiteral("root-only"));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    const Status status = writeVault(tree.get(), out, QString(), KdfParams::minimal());
    QCOMPARE(int(status), int(Status::NoPassword));
    QCOMPARE(message(status),
             QStringLiteral("A vault in the strong format needs a master password."));
    QVERIFY(bytes.isEmpty());
    Key key;
    QCOMPARE(int(deriveKeyForSave(QString(), KdfParams::minimal(), &key)), int(Status::NoPassword));
    QVERIFY(key.isNull());
}

void TestStrongFormat::chunkBoundaries_data()
{
    QTest::addColumn<qint64>("plainSize");
    QTest::addColumn<int>("chunks");
    QTest::newRow("one byte pair short of a chunk") << kChunkSize - 2 << 1;
    QTest::newRow("exactly one chunk") << kChunkSize << 1;
    QTest::newRow("just over one chunk") << kChunkSize + 2 << 2;
    QTest::newRow("exactly two chunks") << 2 * kChunkSize << 2;
}

void TestStrongFormat::chunkBoundaries()
{
    // The final chunk may be full; the file's length alone then still tells the plaintext's.
    QFETCH(qint64, plainSize);
    QFETCH(int, chunks);
    const auto tree = treeOfPlaintextSize(plainSize);
    QCOMPARE(serializeVault(tree.get()).size() + 4, plainSize);
    const QByteArray file = strongBytes(tree.get());
    QCOMPARE(file.size(), kHeaderSize + plainSize + chunks * kChunkOverhead);
    QCOMPARE(plaintextSizeFor(file.size() - kHeaderSize), plainSize);
    const ReadResult read = readStrong(file);
    QVERIFY(read.ok());
    QCOMPARE(read.root->record()->comment, tree->record()->comment);
    if (chunks > 1) {
        // Without its final chunk the stream ends on a full chunk that is not marked final.
        const ReadResult cut = readStrong(file.left(kHeaderSize + kChunkSize + kChunkOverhead));
        QCOMPARE(int(cut.status), int(Status::WrongOrDamaged));
    }
}

void TestStrongFormat::keyIsArgon2idOverUtf8()
{
    // The documented key derivation, computed here straight from libsodium.
    const Salt salt = counting<kSaltSize>(0x40);
    const KdfParams kdf = KdfParams::minimal();
    Key key;
    QCOMPARE(int(deriveKey(kTestPassword, kdf, salt, &key)), int(Status::Ok));
    const QByteArray utf8 = kTestPassword.toUtf8();
    unsigned char expected[kKeySize];
    QCOMPARE(crypto_pwhash(expected, kKeySize, utf8.constData(), quint64(utf8.size()), salt.data(),
                           kdf.passes, size_t(kdf.memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13),
             0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(key.bytes()), kKeySize),
             QByteArray(reinterpret_cast<const char*>(expected), kKeySize));
    QVERIFY(key.kdf() == kdf);
    QVERIFY(key.salt() == salt);
    // A lone surrogate has no UTF-8 form; it is encoded as U+FFFD, as the page says, also
    // as the password's last unit.
    const auto keyOf = [&](const QString& password) {
        Key k;
        deriveKey(password, kdf, salt, &k);
        return k.isNull() ? QByteArray()
                          : QByteArray(reinterpret_cast<const char*>(k.bytes()), kKeySize);
    };
    const QString replaced = QStringLiteral("a\uFFFDb\uFFFD");
    QCOMPARE(keyOf(QStringLiteral("a") + QChar(0xD800) + 'b' + QChar(0xDC00)), keyOf(replaced));
    QCOMPARE(keyOf(QStringLiteral("a") + QChar(0xDC00) + 'b' + QChar(0xD800)), keyOf(replaced));
    QVERIFY(keyOf(replaced) != keyOf(QStringLiteral("ab")));
}

void TestStrongFormat::fixedStreamHeaderSealsAsLibsodiumPush()
{
    // The test-only fixed stream header must give the very bytes libsodium's own push gives
    // for that header, or the documented vector would describe another format.
    const Key key = Key::fromBytes(QByteArray(kKeySize, '\x5a'));
    crypto_secretstream_xchacha20poly1305_state state;
    StreamHeader header{};
    crypto_secretstream_xchacha20poly1305_init_push(&state, header.data(), key.bytes());
    const QByteArray chunk(1000, 'p');
    QByteArray expected(chunk.size() + kChunkOverhead, '\0');
    crypto_secretstream_xchacha20poly1305_push(
        &state, reinterpret_cast<unsigned char*>(expected.data()), nullptr,
        reinterpret_cast<const unsigned char*>(chunk.constData()), quint64(chunk.size()), nullptr,
        0, crypto_secretstream_xchacha20poly1305_TAG_FINAL);

    QByteArray sealed;
    QBuffer out(&sealed);
    out.open(QIODevice::WriteOnly);
    ChunkSealer sealer(out, key, &header);
    QVERIFY(sealer.begin(QByteArray()));
    QVERIFY(sealer.put(chunk.constData(), chunk.size()));
    QVERIFY(sealer.finish());
    QCOMPARE(sealed.toHex(), expected.toHex());
}

void TestStrongFormat::documentedTestVector()
{
    const QByteArray expectedFile = docHex(QStringLiteral("vector:file"));
    const QByteArray expectedKey = docHex(QStringLiteral("vector:key"));
    const QByteArray expectedPlain = docHex(QStringLiteral("vector:plaintext"));
    QVERIFY2(!expectedFile.isEmpty() && !expectedKey.isEmpty() && !expectedPlain.isEmpty(),
             "docs/strong-format.md lost its test vector");

    const auto tree = vectorTree();
    Key key;
    QCOMPARE(int(deriveKey(QStringLiteral("correct horse"), KdfParams::minimal(),
                           counting<kSaltSize>(0x00), &key)),
             int(Status::Ok));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(key.bytes()), kKeySize).toHex(),
             expectedKey.toHex());
    char version[4];
    qToLittleEndian<quint32>(kInnerVersion, version);
    QCOMPARE((QByteArray(version, 4) + serializeVault(tree.get())).toHex(), expectedPlain.toHex());

    QByteArray file;
    QBuffer out(&file);
    out.open(QIODevice::WriteOnly);
    QCOMPARE(int(Testing::writeWithKey(tree.get(), out, key, counting<kStreamHeaderSize>(0x10))),
             int(Status::Ok));
    QCOMPARE(file.toHex(), expectedFile.toHex());

    const ReadResult read = readStrong(expectedFile, QStringLiteral("correct horse"));
    QVERIFY(read.ok());
    QCOMPARE(jsonText(treeToJson(read.root.get())), jsonText(treeToJson(tree.get())));
}

void TestStrongFormat::derivedKeyIsReused()
{
    const auto tree = wideTree(50);
    QByteArray file = strongBytes(tree.get());
    Key key;
    {
        QBuffer in(&file);
        in.open(QIODevice::ReadOnly);
        QVERIFY(readVault(in, kTestPassword, &key).ok());
    }
    QVERIFY(!key.isNull());
    {
        QBuffer in(&file);
        in.open(QIODevice::ReadOnly);
        const ReadResult again = readVault(in, key);
        QVERIFY(again.ok());
        QCOMPARE(again.count, subtreeSize(tree.get()));
    }
    // Saved with that key: same salt and cost, a fresh stream header, and the key still fits.
    QByteArray resaved;
    QBuffer out(&resaved);
    out.open(QIODevice::WriteOnly);
    QCOMPARE(int(writeWithKey(tree.get(), out, key)), int(Status::Ok));
    QCOMPARE(resaved.mid(0, 44), file.mid(0, 44));
    QVERIFY(resaved.mid(44, kStreamHeaderSize) != file.mid(44, kStreamHeaderSize));
    QBuffer in(&resaved);
    in.open(QIODevice::ReadOnly);
    QVERIFY(readVault(in, key).ok());
    // A save with a fresh salt leaves the old key behind.
    QByteArray fresh = strongBytes(tree.get());
    QBuffer freshIn(&fresh);
    freshIn.open(QIODevice::ReadOnly);
    const ReadResult stale = readVault(freshIn, key);
    QCOMPARE(int(stale.status), int(Status::KeyDoesNotFit));
    QVERIFY(!stale.root);
}

void TestStrongFormat::unknownVersions_data()
{
    QTest::addColumn<bool>("inner");
    QTest::addColumn<quint32>("version");
    QTest::newRow("format version 2") << false << quint32(2);
    QTest::newRow("format version 0") << false << quint32(0);
    QTest::newRow("inner version 2") << true << quint32(2);
}

void TestStrongFormat::unknownVersions()
{
    QFETCH(bool, inner);
    QFETCH(quint32, version);
    const Key key = Key::fromBytes(QByteArray(kKeySize, '\x11'));
    const Header header{key.kdf(), key.salt(), counting<kStreamHeaderSize>(0x30)};
    QByteArray headerBytes = header.bytes();
    if (!inner)
        qToLittleEndian<quint32>(version, headerBytes.data() + kMagicSize);
    QByteArray file;
    QBuffer out(&file);
    out.open(QIODevice::WriteOnly);
    ChunkSealer sealer(out, key, &header.stream);
    QVERIFY(sealer.begin(headerBytes));
    char v[4];
    qToLittleEndian<quint32>(inner ? version : kInnerVersion, v);
    const QByteArray plain = QByteArray(v, 4) + serializeVault(wideTree(3).get());
    QVERIFY(sealer.put(plain.constData(), plain.size()));
    QVERIFY(sealer.finish());

    // Read with the key it was sealed with, so only the version can stand in the way.
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    Header read;
    ReadResult result;
    result.status = readHeader(in, &read);
    if (result.status == Status::Ok)
        result = readWithKey(in, read, key);
    QCOMPARE(int(result.status), int(Status::UnsupportedVersion));
    QVERIFY(!result.root);
    QVERIFY(message(result.status).contains(QLatin1String("newer version")));
}

void TestStrongFormat::authenticNonsenseIsBadFormat()
{
    // Plaintext that authenticates but is no vault can only come from another writer holding
    // the key; it is the legacy reader's "Incorrect file format.", not damage.
    const Key key = Key::fromBytes(QByteArray(kKeySize, '\x22'));
    const Header header{key.kdf(), key.salt(), counting<kStreamHeaderSize>(0x50)};
    for (const QByteArray& plain :
         {QByteArray("\x01\x00\x00\x00\x0d\x00\x00\x00", 8), QByteArray("\x01\x00", 2),
          QByteArray("\x01\x00\x00\x00\x0c\x00\x00\x00\xff\xff\xff\x7f", 12)}) {
        QByteArray file;
        QBuffer out(&file);
        out.open(QIODevice::WriteOnly);
        ChunkSealer sealer(out, key, &header.stream);
        QVERIFY(sealer.begin(header.bytes()));
        QVERIFY(sealer.put(plain.constData(), plain.size()));
        QVERIFY(sealer.finish());
        QBuffer in(&file);
        in.open(QIODevice::ReadOnly);
        Header read;
        QCOMPARE(int(readHeader(in, &read)), int(Status::Ok));
        const ReadResult result = readWithKey(in, read, key);
        QCOMPARE(int(result.status), int(Status::BadFormat));
        QVERIFY(!result.root);
        QCOMPARE(message(result.status), QStringLiteral("Incorrect file format."));
    }
}

QTEST_GUILESS_MAIN(TestStrongFormat)
#include "tst_strongformat.moc"
