#include "SafeSave.h"

#include "PosixFiles.h"
#include "VaultMessages.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace SafeSave {

QString failureReason(const QSaveFile& file, int errorNumber)
{
    const QString qtText = file.errorString();
    if (errorNumber != 0 && (qtText.isEmpty() || qtText == QLatin1String("Unknown error")))
        return PosixFiles::errorText(errorNumber);
    return qtText;
}

bool replaceFile(const QString& path, MessageSink& messages, const Writer& write)
{
    struct stat old
    {
    };
    const bool existed = PosixFiles::statPath(path, &old);
    QSaveFile file(path);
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
    errno = 0;
    if (!file.commit()) {
        const int commitError = errno;
        messages.showMessage(VaultMessages::cannotSave(path, failureReason(file, commitError)));
        return false;
    }
    // The rename is only durable once the folder's entry is on the disk. The vault is in
    // place by now; a folder that cannot be synced (some file systems refuse) is no failure.
    PosixFiles::syncFolderOf(QFileInfo(path).canonicalFilePath());
    return true;
}

} // namespace SafeSave
