// Damaged, tampered and hostile files in the strong format: every one is refused with one
// message, and none leaves a tree behind.
#include "StrongTestUtil.h"

#include "storage/StrongTesting.h"

#include <QtEndian>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TROVIX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TROVIX_ASAN 1
#endif
#endif

using namespace StrongFormat;

namespace {

constexpr qint64 kSealedChunk = kChunkSize + kChunkOverhead;
constexpr int kSaltAt = 28;
constexpr int kMemoryAt = 16;
constexpr int kPassesAt = 20;

StreamHeader streamHeader(unsigned char fill)
{
    StreamHeader h;
    h.fill(fill);
    return h;
}

QByteArray sealWith(const TreeNode* root, const Key& key, const StreamHeader& stream)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    return Testing::writeWithKey(root, out, key, stream) == Status::Ok ? bytes : QByteArray();
}

// Chunk i (0-based) of a file, and the file with it replaced.
QByteArray chunk(const QByteArray& file, int i)
{
    return file.mid(kHeaderSize + i * kSealedChunk, kSealedChunk);
}
QByteArray withChunk(QByteArray file, int i, const QByteArray& replacement)
{
    return file.replace(kHeaderSize + i * kSealedChunk, kSealedChunk, replacement);
}

QByteArray flipped(QByteArray file, qsizetype at)
{
    file[at] = char(file[at] ^ 0x01);
    return file;
}

QByteArray withU32(QByteArray file, int at, quint32 value)
{
    qToLittleEndian<quint32>(value, file.data() + at);
    return file;
}

// Runs the whole open in a child process whose address space is capped at 1 GiB, so a key
// derivation that tried to take what a hostile header asks for fails at once instead of
// swapping. Returns the child's status, -1 when it did not end by itself. AddressSanitizer reserves
// far more address space than any such cap, so under it the open runs in this process.
int statusUnderMemoryCap(const QByteArray& file)
{
#ifdef TROVIX_ASAN
    return int(readStrong(file).status);
#else
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit cap{rlim_t(1) << 30, rlim_t(1) << 30};
        setrlimit(RLIMIT_AS, &cap);
        // A derivation of billions of passes would never end: a CPU limit ends it instead.
        const rlimit cpu{20, 20};
        setrlimit(RLIMIT_CPU, &cpu);
        _exit(int(readStrong(file).status));
    }
    int wstatus = 0;
    if (pid < 0 || waitpid(pid, &wstatus, 0) != pid || !WIFEXITED(wstatus))
        return -1;
    return WEXITSTATUS(wstatus);
#endif
}

} // namespace

class TestStrongTamper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tamperedFilesAreRefused_data();
    void tamperedFilesAreRefused();
    void everyByteFlipIsRefused();
    void everyCutIsRefused();
    void hostileKeyDerivationIsRefusedBeforeAllocating_data();
    void hostileKeyDerivationIsRefusedBeforeAllocating();

private:
    QByteArray m_file;    // the vault every tampering starts from
    QByteArray m_sibling; // another tree, same key and stream header
    QByteArray m_resaved; // the same tree, same key, another stream header
    QByteArray m_small;   // the root alone
    Key m_key;
};

void TestStrongTamper::initTestCase()
{
    Salt salt;
    salt.fill(0x42);
    QCOMPARE(int(deriveKey(kTestPassword, KdfParams::minimal(), salt, &m_key)), int(Status::Ok));
    m_file = sealWith(wideTree(1000).get(), m_key, streamHeader(0x01));
    m_sibling = sealWith(wideTree(1000, 1).get(), m_key, streamHeader(0x01));
    m_resaved = sealWith(wideTree(1000).get(), m_key, streamHeader(0x02));
    m_small =
        sealWith(loadFixtureTree(QStringLiteral("root-only")).get(), m_key, streamHeader(0x03));
    QVERIFY((m_file.size() - kHeaderSize) / kSealedChunk >= 3);
    QCOMPARE(m_sibling.size(), m_file.size());
    QVERIFY(chunk(m_sibling, 1) != chunk(m_file, 1));
    QVERIFY(readStrong(m_file).ok());
    QVERIFY(readStrong(m_sibling).ok());
    QVERIFY(readStrong(m_small).ok());
}

void TestStrongTamper::tamperedFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray& f = m_file;
    const qsizetype fullChunks = (f.size() - kHeaderSize) / kSealedChunk;
    const qsizetype finalAt = kHeaderSize + fullChunks * kSealedChunk;

    QTest::newRow("stream header byte") << flipped(f, kHeaderSize - 1);
    QTest::newRow("salt byte") << flipped(f, kSaltAt + 5);
    QTest::newRow("memory cost raised") << withU32(f, kMemoryAt, 2 * kMinMemoryKiB);
    QTest::newRow("passes raised") << withU32(f, kPassesAt, 2);
    QTest::newRow("first chunk byte") << flipped(f, kHeaderSize + 20);
    QTest::newRow("middle chunk byte") << flipped(f, kHeaderSize + kSealedChunk + 30000);
    QTest::newRow("a chunk's tag byte") << flipped(f, kHeaderSize + 2 * kSealedChunk);
    QTest::newRow("a chunk's MAC") << flipped(f, kHeaderSize + kSealedChunk - 1);
    QTest::newRow("last byte") << flipped(f, f.size() - 1);
    QTest::newRow("final chunk cut off") << f.left(finalAt);
    QTest::newRow("last byte cut off") << f.left(f.size() - 1);
    QTest::newRow("header alone") << f.left(kHeaderSize);
    QTest::newRow("header cut short") << f.left(kHeaderSize - 10);
    QTest::newRow("one byte appended") << f + '\0';
    QTest::newRow("final chunk repeated") << f + f.mid(finalAt);
    QTest::newRow("header appended") << f + f.left(kHeaderSize);
    QTest::newRow("two chunks swapped") << withChunk(withChunk(f, 1, chunk(f, 2)), 2, chunk(f, 1));
    QTest::newRow("a chunk dropped")
        << QByteArray(f).remove(kHeaderSize + kSealedChunk, kSealedChunk);
    QTest::newRow("a chunk repeated")
        << QByteArray(f).insert(kHeaderSize + kSealedChunk, chunk(f, 1));
    QTest::newRow("chunk of another file spliced in") << withChunk(f, 1, chunk(m_sibling, 1));
    QTest::newRow("final chunk of another file") << f.left(finalAt) + m_sibling.mid(finalAt);
    QTest::newRow("body under another save's header")
        << m_resaved.left(kHeaderSize) + f.mid(kHeaderSize);
    QTest::newRow("file ends after another file's first chunk")
        << f.left(kHeaderSize + kSealedChunk) + m_sibling.mid(kHeaderSize + kSealedChunk);
}

void TestStrongTamper::tamperedFilesAreRefused()
{
    QFETCH(QByteArray, file);
    QVERIFY(isStrong(file));
    const ReadResult read = readStrong(file);
    QCOMPARE(int(read.status), int(Status::WrongOrDamaged));
    QVERIFY(!read.root);
    QCOMPARE(read.count, 0);
    QCOMPARE(message(read.status), QStringLiteral("Wrong password, or the file was damaged."));
}

void TestStrongTamper::everyByteFlipIsRefused()
{
    // With the key derived once, a flip in the salt or in a cost that stays in range shows as
    // a key that does not fit, which reads as the same message. Only the magic, the version
    // and settings judged before any key derivation have messages of their own.
    for (qsizetype at = 0; at < m_small.size(); ++at) {
        QByteArray file = flipped(m_small, at);
        QBuffer in(&file);
        in.open(QIODevice::ReadOnly);
        const ReadResult read = readVault(in, m_key);
        const QByteArray where = "byte " + QByteArray::number(at);
        QVERIFY2(!read.root, where);
        if (at < kMagicSize)
            QVERIFY2(read.status == Status::NotStrong, where);
        else if (at < 12)
            QVERIFY2(read.status == Status::UnsupportedVersion, where);
        else if (at < kSaltAt)
            QVERIFY2(read.status == Status::BadParams || read.status == Status::KeyDoesNotFit,
                     where);
        else if (at < kSaltAt + kSaltSize)
            QVERIFY2(read.status == Status::KeyDoesNotFit, where);
        else
            QVERIFY2(read.status == Status::WrongOrDamaged, where);
    }
    QCOMPARE(message(Status::KeyDoesNotFit), message(Status::WrongOrDamaged));
}

void TestStrongTamper::everyCutIsRefused()
{
    for (qsizetype length = 0; length < m_small.size(); ++length) {
        QByteArray file = m_small.left(length);
        QBuffer in(&file);
        in.open(QIODevice::ReadOnly);
        const ReadResult read = readVault(in, m_key);
        QVERIFY(!read.root);
        QCOMPARE(int(read.status),
                 int(length < kMagicSize ? Status::NotStrong : Status::WrongOrDamaged));
    }
}

void TestStrongTamper::hostileKeyDerivationIsRefusedBeforeAllocating_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<quint32>("value");
    QTest::newRow("64 GiB of memory") << kMemoryAt << quint32(64) * 1024 * 1024;
    QTest::newRow("4 GiB and 1 KiB") << kMemoryAt << kMaxMemoryKiB + 1;
    QTest::newRow("all the memory a field holds") << kMemoryAt << quint32(0xFFFFFFFF);
    QTest::newRow("just under 8 MiB") << kMemoryAt << kMinMemoryKiB - 1;
    QTest::newRow("no memory") << kMemoryAt << quint32(0);
    QTest::newRow("no pass") << kPassesAt << quint32(0);
    QTest::newRow("17 passes") << kPassesAt << kMaxPasses + 1;
    QTest::newRow("4 billion passes") << kPassesAt << quint32(0xFFFFFFFF);
    QTest::newRow("Argon2i instead of Argon2id") << 12 << quint32(1);
    QTest::newRow("parallelism 4") << 24 << quint32(4);
}

void TestStrongTamper::hostileKeyDerivationIsRefusedBeforeAllocating()
{
    // A cap of 1 GiB makes a derivation that was tried at 4 GiB or more fail with
    // OutOfMemory, and one at a small cost end with WrongOrDamaged; only a refusal before the
    // derivation gives BadParams.
    QFETCH(int, at);
    QFETCH(quint32, value);
    const QByteArray file = withU32(m_small, at, value);
    QCOMPARE(statusUnderMemoryCap(file), int(Status::BadParams));
    QCOMPARE(message(Status::BadParams),
             QStringLiteral("The vault asks for key derivation settings outside the accepted "
                            "range (8 MiB to 4 GiB of memory, 1 to 16 passes). It was not "
                            "opened."));
    // The writer will not make such a file either.
    const Key key = Key::fromBytes(QByteArray(kKeySize, '\x01'), {value, 1});
    if (at == kMemoryAt) {
        QByteArray out;
        QBuffer device(&out);
        device.open(QIODevice::WriteOnly);
        QCOMPARE(int(writeWithKey(loadFixtureTree(QStringLiteral("root-only")).get(), device, key)),
                 int(Status::BadParams));
    }
}

QTEST_GUILESS_MAIN(TestStrongTamper)
#include "tst_strongtamper.moc"
