#include "storage/VaultCipher.h"

#include <QTest>

class TestVaultCipher : public QObject
{
    Q_OBJECT
private slots:
    void md5KnownAnswers_data();
    void md5KnownAnswers();
    void rc4KnownAnswers_data();
    void rc4KnownAnswers();
    void keyIsFiveDigestBytesThenZeros();
};

void TestVaultCipher::md5KnownAnswers_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("digest");
    // RFC 1321 test suite.
    QTest::newRow("empty") << QByteArray() << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest")
        << QByteArray("message digest") << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
    QTest::newRow("digits")
        << QByteArray("1234567890123456789012345678901234567890123456789012345678901234567890"
                      "1234567890")
        << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
}

void TestVaultCipher::md5KnownAnswers()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, digest);
    QCOMPARE(VaultCipher::md5(input).toHex(), digest);
}

void TestVaultCipher::rc4KnownAnswers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("keystream");
    // RFC 6229 test vectors: keystream bytes at the given offsets.
    const QByteArray key40 = QByteArray::fromHex("0102030405");
    QTest::newRow("40-bit @0") << key40 << 0 << QByteArray("b2396305f03dc027ccc3524a0a1118a8");
    QTest::newRow("40-bit @240") << key40 << 240 << QByteArray("28cb1132c96ce286421dcaadb8b69eae");
    QTest::newRow("40-bit @4096") << key40 << 4096
                                  << QByteArray("ff25b58995996707e51fbdf08b34d875");
    const QByteArray key128 = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
    QTest::newRow("128-bit @0") << key128 << 0 << QByteArray("9ac7cc9a609d1ef7b2932899cde41b97");
}

void TestVaultCipher::rc4KnownAnswers()
{
    QFETCH(QByteArray, key);
    QFETCH(int, offset);
    QFETCH(QByteArray, keystream);
    // The stream runs on across calls: cut the zeros into odd pieces to prove it.
    QByteArray zeros(offset + 16, '\0');
    VaultCipher::Stream stream(key);
    auto* data = reinterpret_cast<std::uint8_t*>(zeros.data());
    qsizetype done = 0;
    for (qsizetype step = 1; done < zeros.size(); step = step * 3 + 1) {
        const qsizetype n = std::min(step, zeros.size() - done);
        stream.apply(data + done, size_t(n));
        done += n;
    }
    QCOMPARE(zeros.mid(offset).toHex(), keystream);
}

void TestVaultCipher::keyIsFiveDigestBytesThenZeros()
{
    // "846" as UTF-16LE code units: 38 00 34 00 36 00.
    const QByteArray bytes = VaultCipher::passwordBytes(QStringLiteral("846"));
    QCOMPARE(bytes, QByteArray::fromHex("380034003600"));
    const QByteArray digest = VaultCipher::md5(bytes);
    const QByteArray key = VaultCipher::deriveKey(QStringLiteral("846"));
    QCOMPARE(key.size(), 16);
    QCOMPARE(key.left(5), digest.left(5));
    QCOMPARE(key.mid(5), QByteArray(11, '\0'));
    // Code units beyond ASCII and surrogate pairs are hashed as their little-endian units.
    QCOMPARE(VaultCipher::passwordBytes(QString::fromUtf8("Δ😀")).toHex(), QByteArray("9403"
                                                                                     "3dd8"
                                                                                     "00de"));
}

QTEST_GUILESS_MAIN(TestVaultCipher)
#include "tst_vaultcipher.moc"
