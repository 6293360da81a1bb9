#include "FileSizeLimit.h"
#include "VaultTestUtil.h"

#include "storage/VaultFile.h"
#include "storage/VaultFileCrypt.h"
#include "storage/VaultHeader.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class RecordingSink : public MessageSink
{
public:
    void showMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

std::unique_ptr<TreeNode> bigTree(int entries)
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    for (int i = 0; i < entries; ++i) {
        auto pw = std::make_unique<PasswordItem>(QStringLiteral("Entry %1").arg(i), 0);
        pw->password = QStringLiteral("secret-%1").arg(i);
        root->appendChild(std::move(pw));
    }
    return root;
}

int modeOf(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

class TestVaultFile : public QObject
{
    Q_OBJECT
private slots:
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void saveSetsOwnerOnlyModeForNewFilesAndKeepsExisting();
    void loadOfMissingFile();
    void openAsksOnlyForProtectedVaults();
    void cipherKeepsLength_data();
    void cipherKeepsLength();
    void decryptFailures();
    void stripHeader_data();
    void stripHeader();
};

void TestVaultFile::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("parent is a file") << "parent-file";
    QTest::newRow("missing folder") << "missing-folder";
    QTest::newRow("device full part-way") << "size-limit";
}

void TestVaultFile::failedSaveKeepsOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("vault.trv"));
    const auto small = bigTree(3);
    SilentMessageSink quiet;
    QVERIFY(VaultFile::save(small.get(), target, QStringLiteral("pw"), quiet));
    const QByteArray before = readFile(target);

    if (how == QLatin1String("parent-file"))
        target = target + QStringLiteral("/inner.trv");
    else if (how == QLatin1String("missing-folder"))
        target = dir.filePath(QStringLiteral("no/such/folder/vault.trv"));

    const auto big = bigTree(20000);
    RecordingSink sink;
    bool saved = true;
    if (how == QLatin1String("size-limit")) {
        saved = withFileSizeLimit(64 * 1024, [&] {
            return VaultFile::save(big.get(), target, QStringLiteral("pw"), sink);
        });
    } else {
        saved = VaultFile::save(big.get(), target, QStringLiteral("pw"), sink);
    }
    QVERIFY(!saved);
    QCOMPARE(sink.messages.size(), 1);
    QVERIFY2(sink.messages[0].startsWith(QStringLiteral("Cannot save file \"") + target + '"'),
             qPrintable(sink.messages[0]));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("vault.trv"))), before);
    // Nothing half-written is left beside the vault.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"vault.trv"});
}

void TestVaultFile::saveSetsOwnerOnlyModeForNewFilesAndKeepsExisting()
{
    QTemporaryDir dir;
    const auto tree = bigTree(2);
    SilentMessageSink sink;
    const mode_t oldMask = umask(022);
    const QString fresh = dir.filePath(QStringLiteral("fresh.trv"));
    QVERIFY(VaultFile::save(tree.get(), fresh, QString(), sink));
    QCOMPARE(modeOf(fresh), 0600);

    const QString shared = dir.filePath(QStringLiteral("shared.trv"));
    writeFile(shared, "old");
    QVERIFY(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup));
    QVERIFY(VaultFile::save(tree.get(), shared, QString(), sink));
    QCOMPARE(modeOf(shared), 0640);
    umask(oldMask);
    QCOMPARE(VaultHeader::classify(readFile(shared)), VaultHeader::DefaultPassword);
}

void TestVaultFile::loadOfMissingFile()
{
    RecordingSink sink;
    auto r = VaultFile::load(QStringLiteral("/nonexistent/x.trv"), QStringLiteral("pw"), sink);
    QCOMPARE(r.status, VaultFile::LoadResult::CannotOpen);
    QCOMPARE(sink.messages, QStringList{"Cannot load file"});
}

void TestVaultFile::openAsksOnlyForProtectedVaults()
{
    int asked = 0;
    auto prompt = [&](QString* pw) {
        ++asked;
        *pw = QStringLiteral("Tr0vix-sample");
        return true;
    };
    SilentMessageSink sink;
    QString master = QStringLiteral("stale");
    auto plain =
        VaultFile::open(fixturePath(QStringLiteral("sample-default.trv")), prompt, sink, &master);
    QVERIFY(plain.ok());
    QCOMPARE(asked, 0);
    QVERIFY(master.isEmpty());
    auto protectedVault =
        VaultFile::open(fixturePath(QStringLiteral("sample.trv")), prompt, sink, &master);
    QVERIFY(protectedVault.ok());
    QCOMPARE(asked, 1);
    QCOMPARE(master, QStringLiteral("Tr0vix-sample"));
    auto cancelled = VaultFile::open(
        fixturePath(QStringLiteral("sample.trv")), [](QString*) { return false; }, sink, &master);
    QCOMPARE(cancelled.status, VaultFile::LoadResult::Cancelled);
}

void TestVaultFile::cipherKeepsLength_data()
{
    QTest::addColumn<int>("size");
    for (int n : {0, 1, 511, 512, 513, 1024, 200000})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void TestVaultFile::cipherKeepsLength()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    QByteArray plain(size, '\0');
    for (int i = 0; i < size; ++i)
        plain[i] = char(i * 7 + 3);
    if (size >= 4)
        plain.replace(0, 4, QByteArray("\x0c\0\0\0", 4));
    const QString src = dir.filePath(QStringLiteral("plain")),
                  enc = dir.filePath(QStringLiteral("enc")),
                  dec = dir.filePath(QStringLiteral("dec"));
    writeFile(src, plain);
    RecordingSink sink;
    QVERIFY(EncryptFile(src, enc, QStringLiteral("846"), sink));
    const QByteArray cipher = readFile(enc);
    QCOMPARE(cipher.size(), size);
    if (size > 0)
        QVERIFY(cipher != plain);
    // Decryption accepts only a plaintext starting with the format marker.
    QCOMPARE(DecryptFile(enc, dec, QStringLiteral("846"), sink), size >= 4);
    if (size >= 4)
        QCOMPARE(readFile(dec), plain);
    else
        QCOMPARE(sink.messages, QStringList{"Wrong password!"});
}

void TestVaultFile::decryptFailures()
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("plain")),
                  enc = dir.filePath(QStringLiteral("enc")),
                  dec = dir.filePath(QStringLiteral("dec"));
    writeFile(src, QByteArray("\x0c\0\0\0hello", 9));
    SilentMessageSink quiet;
    QVERIFY(EncryptFile(src, enc, QStringLiteral("right"), quiet));

    RecordingSink wrong;
    QVERIFY(!DecryptFile(enc, dec, QStringLiteral("wrong"), wrong));
    QCOMPARE(wrong.messages, QStringList{"Wrong password!"});
    QVERIFY2(!QFile::exists(dec), "no plaintext may be left behind");

    RecordingSink empty;
    QVERIFY(!DecryptFile(enc, dec, QString(), empty));
    QCOMPARE(empty.messages, QStringList{"Wrong password!"});
    RecordingSink emptyEncrypt;
    QVERIFY(!EncryptFile(src, enc, QString(), emptyEncrypt));
    QCOMPARE(emptyEncrypt.messages, QStringList{"Error during Encrypt!"});
    RecordingSink missing;
    QVERIFY(!DecryptFile(dir.filePath(QStringLiteral("none")), dec, QStringLiteral("x"), missing));
    QCOMPARE(missing.messages, QStringList{"Error opening file!"});
    RecordingSink badDestination;
    QVERIFY(!EncryptFile(src, dir.filePath(QStringLiteral("no/dir/out")), QStringLiteral("x"),
                         badDestination));
    QCOMPARE(badDestination.messages, QStringList{"Error opening destination file!"});
}

void TestVaultFile::stripHeader_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("five bytes") << QByteArray("XR4\x08\x01") << QByteArray();
    QTest::newRow("six bytes") << QByteArray("XR4\x08\x01", 6) << QByteArray();
    QTest::newRow("body") << QByteArray("XR4\x08\x01\x00"
                                        "body",
                                        10)
                          << QByteArray("body");
}

void TestVaultFile::stripHeader()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    writeFile(path, input);
    SilentMessageSink sink;
    QVERIFY(StripVaultHeader(path, sink));
    QCOMPARE(readFile(path), output);
}

QTEST_GUILESS_MAIN(TestVaultFile)
#include "tst_vaultfile.moc"
