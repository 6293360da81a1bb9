#include "FileSizeLimit.h"
#include "HugeFieldVault.h"
#include "VaultTestUtil.h"

#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"
#include "storage/VaultHeader.h"
#include "storage/VaultReader.h"
#include "storage/VaultWriter.h"
#include "vault/VaultOpen.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct stat statOf(const QString& path)
{
    struct stat st
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Makes a pipe, a folder or a character device named path. A device needs the superuser.
bool makeSpecialFile(const QString& kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("pipe"))
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == QLatin1String("folder"))
        return ::mkdir(name.constData(), 0700) == 0;
    // A second "null" device: reading or writing it is harmless.
    return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// Runs work, which must not block. Should it hang in a pipe anyway, a writer opens and closes
// the pipe so the reader sees the end, and the test fails instead of hanging.
template <typename Work> bool finishesInTime(const QString& pipe, Work work)
{
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return true;
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
    done.wait();
    return false;
}

// The virtual memory the process holds now, in bytes.
rlim_t addressSpaceInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return rlim_t(statm.readLine().split(' ').value(0).toULongLong()) *
           rlim_t(sysconf(_SC_PAGESIZE));
}

} // namespace

class TestVaultFile : public QObject
{
    Q_OBJECT
private slots:
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void saveSetsOwnerOnlyModeForNewFilesAndKeepsExisting();
    void saveKeepsOwnerGroupAndMode_data();
    void saveKeepsOwnerGroupAndMode();
    void loadOfMissingFile();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void loadOutOfMemoryFailsCleanly();
    void openAsksOnlyForProtectedVaults();
    void largeVaultLoadsAsItsPlaintextParses_data();
    void largeVaultLoadsAsItsPlaintextParses();
};

void TestVaultFile::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("parent is a file") << "parent-file"
                                      << "Not a directory";
    QTest::newRow("missing folder") << "missing-folder"
                                    << "No such file or directory";
    // The limit stands in for a full disk: the message must carry the system's reason.
    QTest::newRow("device full part-way") << "size-limit"
                                          << "File too large";
    // Only regular files are replaced: a pipe or a folder of that name stays.
    QTest::newRow("target is a pipe") << "pipe"
                                      << "Not a regular file";
    QTest::newRow("target is a folder") << "folder"
                                        << "Not a regular file";
}

void TestVaultFile::failedSaveKeepsOldFile()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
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
    else if (how == QLatin1String("pipe") || how == QLatin1String("folder"))
        QVERIFY(makeSpecialFile(how, target = dir.filePath(how)));
    const mode_t type = statOf(target).st_mode & S_IFMT;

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
    QCOMPARE(sink.messages[0], QStringLiteral("Cannot save file \"%1\": %2").arg(target, reason));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("vault.trv"))), before);
    QCOMPARE(statOf(target).st_mode & S_IFMT, type);
    // Nothing half-written is left beside the vault.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System),
             how == QLatin1String("pipe") ? QStringList({"pipe", "vault.trv"})
                                          : QStringList{"vault.trv"});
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

void TestVaultFile::saveKeepsOwnerGroupAndMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0604") << 0604 << false;
    QTest::newRow("0660") << 0660 << false;
    QTest::newRow("0400, read-only for its owner") << 0400 << false;
    // "sudo trovix-cli passwd" must not hand the user's vault to the superuser.
    QTest::newRow("owned by another user") << 0640 << true;
}

void TestVaultFile::saveKeepsOwnerGroupAndMode()
{
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    if (otherOwner && ::geteuid() != 0)
        QSKIP("only the superuser can give a file to another user");
    constexpr uid_t kNobody = 65534;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vault.trv"));
    const auto tree = bigTree(2);
    SilentMessageSink quiet;
    QVERIFY(VaultFile::save(tree.get(), path, QStringLiteral("old"), quiet));
    const QByteArray name = QFile::encodeName(path);
    if (otherOwner)
        QCOMPARE(::chown(name.constData(), kNobody, kNobody), 0);
    QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
    const struct stat before = statOf(path);

    RecordingSink sink;
    QVERIFY2(VaultFile::save(tree.get(), path, QStringLiteral("new"), sink),
             qPrintable(sink.messages.join('\n')));
    const struct stat after = statOf(path);
    QVERIFY(after.st_ino != before.st_ino); // replaced, not rewritten in place
    QCOMPARE(int(after.st_mode & 07777), mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (otherOwner)
        QCOMPARE(after.st_uid, kNobody);
    QCOMPARE(VaultHeader::classify(readFile(path)), VaultHeader::MasterPassword);
}

void TestVaultFile::loadOfMissingFile()
{
    RecordingSink sink;
    auto r = VaultFile::load(QStringLiteral("/nonexistent/x.trv"), QStringLiteral("pw"), sink);
    QCOMPARE(r.status, VaultFile::LoadResult::CannotOpen);
    QCOMPARE(sink.messages, QStringList{"Cannot load file"});
}

void TestVaultFile::onlyRegularFilesAreOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    QTest::newRow("character device") << "device";
}

void TestVaultFile::onlyRegularFilesAreOpened()
{
    // The window and trovix-cli both open through these calls: a pipe named as a vault
    // would otherwise block them forever, waiting for a writer.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    if (!makeSpecialFile(kind, path))
        QSKIP("cannot make that kind of file here");
    const QStringList cannotLoad{QStringLiteral("Cannot load file")};

    RecordingSink checked;
    int check = -1;
    QVERIFY(finishesInTime(path, [&] { check = CheckVaultHeader(path, checked); }));
    QCOMPARE(check, 0);
    QCOMPARE(checked.messages, cannotLoad);

    RecordingSink loaded;
    VaultFile::LoadResult load;
    QVERIFY(
        finishesInTime(path, [&] { load = VaultFile::load(path, QStringLiteral("846"), loaded); }));
    QCOMPARE(load.status, VaultFile::LoadResult::CannotOpen);
    QCOMPARE(loaded.messages, cannotLoad);

    RecordingSink opened;
    bool prompted = false;
    OpenResult open;
    QVERIFY(finishesInTime(path, [&] {
        open = openVault(
            path,
            [&](const QString&) {
                prompted = true;
                return std::optional<QString>(QString());
            },
            opened);
    }));
    QCOMPARE(open.status, OpenResult::CannotOpen);
    QCOMPARE(opened.messages, cannotLoad);
    QVERIFY(!prompted);
}

void TestVaultFile::loadOutOfMemoryFailsCleanly()
{
    if (!kAddressSpaceCanBeLimited)
        QSKIP("AddressSanitizer cannot run under an address-space limit");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.trv"));
    QVERIFY(writeHugeFieldVault(path));
    // The load runs in a child under a limit of half a gigabyte more than it holds now.
    const rlim_t limit = addressSpaceInUse() + (rlim_t(512) << 20);
    constexpr int kThrew = 99;
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child never returns into the test library: it would carry on as the test.
        for (int crash : {SIGABRT, SIGSEGV, SIGBUS})
            std::signal(crash, SIG_DFL);
        limitAddressSpace(limit);
        try {
            RecordingSink sink;
            const VaultFile::LoadResult result =
                VaultFile::load(path, VaultCipher::kDefaultPassword, sink);
            const bool clean = result.status == VaultFile::LoadResult::OutOfMemory &&
                               !result.root &&
                               sink.messages == QStringList{QStringLiteral("Out of memory!")};
            ::_exit(clean ? 0 : 10 + int(result.status));
        } catch (...) {
            ::_exit(kThrew);
        }
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "the load ended by a signal");
    QVERIFY2(WEXITSTATUS(status) != kThrew, "an exception came out of the core");
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestVaultFile::openAsksOnlyForProtectedVaults()
{
    int asked = 0;
    auto prompt = [&](const QString&) {
        ++asked;
        return std::optional<QString>(QStringLiteral("Tr0vix-sample"));
    };
    SilentMessageSink sink;
    auto plain = openVault(fixturePath(QStringLiteral("sample-default.trv")), prompt, sink);
    QVERIFY(plain.ok());
    QCOMPARE(asked, 0);
    QVERIFY(plain.masterPassword.isEmpty());
    auto protectedVault = openVault(fixturePath(QStringLiteral("sample.trv")), prompt, sink);
    QVERIFY(protectedVault.ok());
    QCOMPARE(asked, 1);
    QCOMPARE(protectedVault.masterPassword, QStringLiteral("Tr0vix-sample"));
    auto cancelled = openVault(
        fixturePath(QStringLiteral("sample.trv")),
        [](const QString&) { return std::optional<QString>(); }, sink);
    QCOMPARE(cancelled.status, OpenResult::Cancelled);
}

void TestVaultFile::largeVaultLoadsAsItsPlaintextParses_data()
{
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("messages");
    const int ok = int(VaultFile::LoadResult::Ok);
    const int bad = int(VaultFile::LoadResult::BadFormat);
    const QStringList badFormat{QStringLiteral("Incorrect file format.")};
    // Deciphered in pieces of 128 KiB: two, three and six of them, and many more than the
    // ring holds.
    QTest::newRow("two pieces") << 2 << "" << ok << QStringList();
    QTest::newRow("three pieces") << 3 << "" << ok << QStringList();
    QTest::newRow("six pieces") << 6 << "" << ok << QStringList();
    QTest::newRow("many pieces") << 24 << "" << ok << QStringList();
    // Far into the file, long after deciphering has run ahead of the reader.
    QTest::newRow("depth fault deep inside") << 24 << "depth" << bad << badFormat;
    QTest::newRow("cut short") << 24 << "cut" << bad << badFormat;
}

// A vault of up to some megabytes is deciphered piece by piece beside the reader; it must give
// the tree that parsing its whole plaintext at once gives, and a fault anywhere fails it
// cleanly.
void TestVaultFile::largeVaultLoadsAsItsPlaintextParses()
{
    QFETCH(int, pieces);
    QFETCH(QString, damage);
    QFETCH(int, status);
    QFETCH(QStringList, messages);
    // Enough entries to end half way into the last piece; their size depends on the time
    // zone, which writes the times.
    constexpr qsizetype kPiece = 128 * 1024;
    const qsizetype perEntry =
        (serializeVault(bigTree(10000).get()).size() - serializeVault(bigTree(0).get()).size()) /
        10000;
    const int entries = int((pieces * kPiece - kPiece / 2) / perEntry);
    auto tree = bigTree(entries);
    const int marked = entries * 3 / 4;
    static_cast<PasswordItem*>(tree->child(marked)->record())->login = QStringLiteral("marked");
    QByteArray plain = serializeVault(tree.get());
    QCOMPARE((plain.size() + kPiece - 1) / kPiece, qsizetype(pieces));
    if (damage == QLatin1String("depth")) {
        // The marked entry's depth (its login's count follows the name) rises by two.
        const QByteArray login =
            QByteArray::fromRawData(reinterpret_cast<const char*>(u"marked"), 12);
        const qsizetype at = plain.indexOf(login);
        const qsizetype nameUnits = QStringLiteral("Entry %1").arg(marked).size();
        QVERIFY(at > 0);
        const qsizetype depthAt = at - 4 - 2 * nameUnits - 4 - 4 - 4;
        QCOMPARE(qFromLittleEndian<qint32>(plain.constData() + depthAt), 1);
        qToLittleEndian<qint32>(3, plain.data() + depthAt);
    }
    if (damage == QLatin1String("cut"))
        plain.truncate(plain.size() * 2 / 3);
    const VaultReadResult whole = parseVault(plain);
    QCOMPARE(int(whole.status),
             damage.isEmpty() ? int(VaultReadResult::Ok) : int(VaultReadResult::BadFormat));

    QByteArray file = plain;
    VaultCipher::Stream::forPassword(QStringLiteral("pw"))
        .apply(reinterpret_cast<std::uint8_t*>(file.data()), size_t(file.size()));
    file.prepend(VaultHeader::bytes(false));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.trv"));
    writeFile(path, file);

    RecordingSink sink;
    const VaultFile::LoadResult loaded = VaultFile::load(path, QStringLiteral("pw"), sink);
    QCOMPARE(int(loaded.status), status);
    QCOMPARE(sink.messages, messages);
    QCOMPARE(bool(loaded.root), loaded.ok());
    if (loaded.ok()) {
        QCOMPARE(loaded.count, entries + 1);
        QCOMPARE(jsonText(treeToJson(loaded.root.get())), jsonText(treeToJson(whole.root.get())));
    }
}

QTEST_GUILESS_MAIN(TestVaultFile)
#include "tst_vaultfile.moc"
