// Memory for secrets: buffers that are wiped, strings wiped in place only where they own
// their characters alone, and the vault's master password wiped when it goes.
#include "security/SecretMemory.h"
#include "vault/Vault.h"

#include <QTest>

#include <algorithm>

namespace {

bool allZero(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

} // namespace

class TestSecretMemory : public QObject
{
    Q_OBJECT
private slots:
    void bufferIsGuardedAndWipes();
    void bufferMovesItsMemory();
    void stringsAreWipedInPlace();
    void sharedStringsAreLeftToTheirOwner();
    void vaultWipesItsMasterPassword_data();
    void vaultWipesItsMasterPassword();
    void vaultKeepsACopyOfItsOwn();
};

void TestSecretMemory::bufferIsGuardedAndWipes()
{
    SecretBuffer buffer(4096);
    QVERIFY(!buffer.isNull());
    QVERIFY(buffer.isGuarded());
    QCOMPARE(buffer.size(), std::size_t(4096));
    std::fill(buffer.data(), buffer.data() + buffer.size(), 0xA5);
    buffer.wipe();
    QVERIFY(allZero(buffer.data(), buffer.size()));
    // Nothing asked, nothing had.
    QVERIFY(SecretBuffer(0).isNull());
}

void TestSecretMemory::bufferMovesItsMemory()
{
    SecretBuffer first(64);
    unsigned char* memory = first.data();
    SecretBuffer second(std::move(first));
    QVERIFY(first.isNull());
    QCOMPARE(second.data(), memory);
    SecretBuffer third(16);
    third = std::move(second);
    QCOMPARE(third.data(), memory);
    QCOMPARE(third.size(), std::size_t(64));
}

void TestSecretMemory::stringsAreWipedInPlace()
{
    QString text = QStringLiteral("correct horse");
    text.detach();
    const QChar* characters = text.constData();
    const qsizetype length = text.size();
    SecretMemory::wipe(text);
    QVERIFY(text.isEmpty());
    // The characters were overwritten where they were (the buffer is still the string's).
    QVERIFY(allZero(characters, std::size_t(length) * sizeof(QChar)));

    QByteArray bytes("battery staple");
    bytes.detach();
    const char* raw = bytes.constData();
    SecretMemory::wipe(bytes);
    QVERIFY(bytes.isEmpty());
    QVERIFY(allZero(raw, 14));

    std::string line = "a line typed";
    SecretMemory::wipe(line);
    QVERIFY(line.empty());
    QVERIFY(allZero(line.data(), line.capacity()));

    QString scoped = QStringLiteral("scoped secret");
    scoped.detach();
    characters = scoped.constData();
    {
        SecretMemory::WipeOnExit wipe(scoped);
        QVERIFY(!allZero(characters, sizeof(QChar)));
    }
    QVERIFY(scoped.isEmpty());
    QVERIFY(allZero(characters, 13 * sizeof(QChar)));
}

void TestSecretMemory::sharedStringsAreLeftToTheirOwner()
{
    // A copy shares the characters: wiping one must not change the other.
    const QString original = QStringLiteral("shared secret");
    QString copy = original;
    SecretMemory::wipe(copy);
    QVERIFY(copy.isEmpty());
    QCOMPARE(original, QStringLiteral("shared secret"));
    // A literal is never written to.
    QString literal = QStringLiteral("literal");
    SecretMemory::wipe(literal);
    QVERIFY(literal.isEmpty());
}

void TestSecretMemory::vaultWipesItsMasterPassword_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("wiped (lock)") << "wipe";
    QTest::newRow("closed") << "clear";
}

void TestSecretMemory::vaultWipesItsMasterPassword()
{
    QFETCH(QString, how);
    Vault vault;
    vault.setMasterPassword(QStringLiteral("master password"));
    const QChar* characters = vault.masterPassword().constData();
    const qsizetype length = vault.masterPassword().size();
    if (how == QLatin1String("wipe"))
        vault.wipeMasterPassword();
    else
        vault.clear();
    QVERIFY(vault.masterPassword().isEmpty());
    QVERIFY(allZero(characters, std::size_t(length) * sizeof(QChar)));
}

void TestSecretMemory::vaultKeepsACopyOfItsOwn()
{
    // The vault's copy is its own: wiping it leaves the caller's string as it was, and a
    // string taken from the vault before keeps its value.
    const QString given = QStringLiteral("given");
    Vault vault;
    vault.setMasterPassword(given);
    QVERIFY(vault.masterPassword().constData() != given.constData());
    const QString taken = vault.masterPassword();
    vault.wipeMasterPassword();
    QCOMPARE(given, QStringLiteral("given"));
    QCOMPARE(taken, QStringLiteral("given"));
    // Setting the same string again is no change.
    vault.setMasterPassword(QStringLiteral("again"));
    vault.setMasterPassword(vault.masterPassword());
    QCOMPARE(vault.masterPassword(), QStringLiteral("again"));
}

QTEST_MAIN(TestSecretMemory)
#include "tst_secretmemory.moc"
