// The folder of a saved vault is synced after the new file has replaced the old one: the
// rename is only safe from a power cut once the folder's entry is on the disk. fsync() is
// replaced in this program by one that notes which folders it flushed and what the vault
// held at that moment.
#include "VaultTestUtil.h"

#include "storage/VaultFile.h"
#include "storage/VaultHeader.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FolderSync
{
    QString folder;
    QByteArray vaultHeader; // the watched vault's first bytes when the folder was synced
};

QList<FolderSync> g_folderSyncs;
QString g_watchedVault;

QString pathOfDescriptor(int fd)
{
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), target, sizeof target);
    return n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString();
}

} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto realFsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat info
    {
    };
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        g_folderSyncs.append({pathOfDescriptor(fd), readFile(g_watchedVault).left(6)});
    return realFsync(fd);
}

class TestFolderSync : public QObject
{
    Q_OBJECT
private slots:
    void folderIsSyncedAfterTheReplace();
};

void TestFolderSync::folderIsSyncedAfterTheReplace()
{
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    g_watchedVault = QDir(folder).filePath(QStringLiteral("vault.trv"));
    TreeNode root(makeRootRecord());
    SilentMessageSink sink;
    QVERIFY(VaultFile::save(&root, g_watchedVault, QStringLiteral("master"), sink));
    g_folderSyncs.clear();

    // Saved again without a master password: the header's flag byte tells the versions apart.
    QVERIFY(VaultFile::save(&root, g_watchedVault, QString(), sink));
    QCOMPARE(g_folderSyncs.size(), 1);
    QCOMPARE(g_folderSyncs[0].folder, folder);
    QCOMPARE(g_folderSyncs[0].vaultHeader, VaultHeader::bytes(true));
}

QTEST_GUILESS_MAIN(TestFolderSync)
#include "tst_foldersync.moc"
