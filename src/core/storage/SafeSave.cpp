#include "SafeSave.h"

#include "PosixFiles.h"
#include "Sha256.h"
#include "VaultMessages.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace SafeSave {

namespace {

// The new file's digest, taken of every byte on its way into the file.
class DigestSaveFile : public QSaveFile
{
public:
    DigestSaveFile(const QString& path, bool digest) : QSaveFile(path), m_digest(digest) {}
    QByteArray digest() const { return m_hash.result(); }
    qint64 bytesTaken() const { return m_taken; }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 written = QSaveFile::writeData(data, length);
        if (written > 0 && m_digest) {
            m_hash.addData(QByteArrayView(data, written));
            m_taken += written;
        }
        return written;
    }

private:
    const bool m_digest;
    Sha256 m_hash;
    qint64 m_taken = 0;
};

// A file that is gone is not overwritten by a save: only one that is there and differs.
bool changedSince(const QString& path, const FileIdentity& expected)
{
    struct stat info
    {
    };
    if (expected.isNull() || !PosixFiles::statPath(path, &info))
        return false;
    return !expected.matchesFileAt(path);
}

} // namespace

QString failureReason(const QSaveFile& file, int errorNumber)
{
    const QString qtText = file.errorString();
    if (errorNumber != 0 && (qtText.isEmpty() || qtText == QLatin1String("Unknown error")))
        return PosixFiles::errorText(errorNumber);
    return qtText;
}

bool replaceFile(const QString& path, MessageSink& messages, const Writer& write,
                 const ReplaceOptions& options)
{
    struct stat old
    {
    };
    const bool existed = PosixFiles::statPath(path, &old);
    DigestSaveFile file(path, options.written != nullptr);
    auto fail = [&](const QString& reason) {
        file.cancelWriting();
        messages.showMessage(VaultMessages::cannotSave(path, reason));
        return false;
    };
    // Only a regular file is replaced: a pipe, a device or a folder of that name stays.
    if (existed && !S_ISREG(old.st_mode))
        return fail(VaultMessages::notRegularFile());
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(failureReason(file, errno));
    // The new file takes the old one's place with its owner, group and mode, also when the
    // superuser saves it; a new vault is readable by its owner only.
    if (existed ? !PosixFiles::copyOwnerAndMode(file.handle(), old)
                : !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(failureReason(file, errno));

    WriteFailure failure;
    if (!write(file, &failure)) {
        if (!failure.handled)
            return fail(failureReason(file, failure.errorNumber));
        file.cancelWriting();
        return false;
    }
    // The new content is complete. The check comes this late because writing can take a
    // while (the strong format's key derivation): a change made meanwhile is caught too.
    errno = 0;
    if (!file.flush())
        return fail(failureReason(file, errno));
    if (changedSince(path, options.expected)) {
        file.cancelWriting();
        if (options.changedOnDisk)
            *options.changedOnDisk = true;
        return false;
    }
    struct stat written
    {
    };
    const bool known =
        ::fstat(file.handle(), &written) == 0 && written.st_size == file.bytesTaken();
    errno = 0;
    if (!file.commit()) {
        const int commitError = errno;
        messages.showMessage(VaultMessages::cannotSave(path, failureReason(file, commitError)));
        return false;
    }
    // The rename is only durable once the folder's entry is on the disk. The vault is in
    // place by now; a folder that cannot be synced (some file systems refuse) is no failure.
    PosixFiles::syncFolderOf(QFileInfo(path).canonicalFilePath());
    if (options.written)
        *options.written =
            known ? FileIdentity::fromBytesSeen(written, file.digest()) : FileIdentity::of(path);
    return true;
}

} // namespace SafeSave
