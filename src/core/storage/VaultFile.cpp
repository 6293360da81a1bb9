#include "VaultFile.h"

#include "CipherPieces.h"
#include "PosixFiles.h"
#include "VaultCipher.h"
#include "VaultHeader.h"
#include "VaultMessages.h"
#include "VaultReader.h"
#include "VaultWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <new>
#include <vector>

QString VaultMessages::cannotSave(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot save file \"%1\": %2").arg(path, reason);
}

namespace VaultFile {

namespace {

LoadResult loadOpenFile(QFile& file, const QString& password, MessageSink& messages)
{
    LoadResult result;
    auto fail = [&](LoadResult::Status status, const QString& text) {
        messages.showMessage(text);
        result.status = status;
        return std::move(result);
    };
    // An empty password never decrypts anything.
    if (password.isEmpty())
        return fail(LoadResult::WrongPassword, VaultMessages::kWrongPassword);

    // A vault without a master password was deciphered with the password it was written
    // with, so a plaintext without the marker is a damaged file, not a wrong password.
    const QByteArray header = file.read(VaultHeader::kSize);
    const bool usesDefault = VaultHeader::classify(header) == VaultHeader::DefaultPassword;
    // The plaintext is exactly as long as the ciphertext; the reader holds every length and
    // count to it.
    const qint64 cipherSize = std::max<qint64>(0, file.size() - VaultHeader::kSize);
    if (header.size() < std::min<qint64>(file.size(), VaultHeader::kSize))
        return fail(LoadResult::ReadError, VaultMessages::kErrorReading);

    // Deciphering runs beside the reader, a few pieces ahead of it.
    VaultReadResult read;
    {
        CipherPieces plaintext(file.handle(), VaultHeader::kSize, cipherSize,
                               VaultCipher::Stream::forPassword(password));
        read = readVaultPieces(plaintext, cipherSize);
    }

    switch (read.status) {
    case VaultReadResult::Ok:
        result.status = LoadResult::Ok;
        result.root = std::move(read.root);
        result.count = read.count;
        return result;
    case VaultReadResult::BadMarker:
        if (usesDefault)
            break;
        return fail(LoadResult::WrongPassword, VaultMessages::kWrongPassword);
    case VaultReadResult::ReadError:
        return fail(LoadResult::ReadError, VaultMessages::kErrorReading);
    case VaultReadResult::OutOfMemory:
        return fail(LoadResult::OutOfMemory, VaultMessages::kOutOfMemory);
    case VaultReadResult::BadFormat:
        break;
    }
    return fail(LoadResult::BadFormat, VaultMessages::kBadFormat);
}

// The reason a save failed. Qt's text for a failed write or commit can be "Unknown error"
// although the system said exactly why (a full disk, a quota, a file-size limit).
QString failureReason(const QSaveFile& file, int errorNumber)
{
    const QString qtText = file.errorString();
    if (errorNumber != 0 && (qtText.isEmpty() || qtText == QLatin1String("Unknown error")))
        return PosixFiles::errorText(errorNumber);
    return qtText;
}

bool saveTree(const TreeNode* root, const QString& path, const QString& masterPassword,
              MessageSink& messages)
{
    const bool useDefault = masterPassword.isEmpty();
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
        return fail(QStringLiteral("Not a regular file"));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(failureReason(file, errno));
    // The new file takes the old one's place with its owner, group and mode, also when the
    // superuser saves it; a new vault is readable by its owner only.
    if (existed ? !PosixFiles::copyOwnerAndMode(file.handle(), old)
                : !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(failureReason(file, errno));

    const QByteArray header = VaultHeader::bytes(useDefault);
    errno = 0;
    if (file.write(header) != header.size())
        return fail(failureReason(file, errno));

    VaultCipher::Stream cipher = VaultCipher::Stream::forPassword(
        useDefault ? VaultCipher::kDefaultPassword : masterPassword);
    std::vector<std::uint8_t> piece;
    int writeError = 0;
    const bool written = writeVaultPlaintext(root, [&](const char* data, qsizetype length) {
        piece.resize(size_t(length));
        cipher.apply(reinterpret_cast<const std::uint8_t*>(data), piece.data(), size_t(length));
        errno = 0;
        if (file.write(reinterpret_cast<const char*>(piece.data()), length) == length)
            return true;
        writeError = errno;
        return false;
    });
    if (!written)
        return fail(failureReason(file, writeError));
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

} // namespace

LoadResult load(const QString& path, const QString& password, MessageSink& messages)
{
    try {
        QFile file;
        if (!PosixFiles::openRegularFile(file, path)) {
            messages.showMessage(VaultMessages::kCannotLoad);
            return {};
        }
        return loadOpenFile(file, password, messages);
    } catch (const std::bad_alloc&) {
        messages.showMessage(VaultMessages::kOutOfMemory);
        LoadResult failed;
        failed.status = LoadResult::OutOfMemory;
        return failed;
    }
}

bool save(const TreeNode* root, const QString& path, const QString& masterPassword,
          MessageSink& messages)
{
    try {
        return saveTree(root, path, masterPassword, messages);
    } catch (const std::bad_alloc&) {
        messages.showMessage(VaultMessages::kOutOfMemory);
        return false;
    }
}

LoadResult open(const QString& path, const PasswordPrompt& prompt, MessageSink& messages,
                QString* masterPassword)
{
    QString password;
    bool opened = false;
    const int check = CheckVaultHeader(path, messages, &opened);
    switch (check) {
    case VaultHeader::MasterPassword:
        if (!prompt || !prompt(&password)) {
            LoadResult cancelled;
            cancelled.status = LoadResult::Cancelled;
            return cancelled;
        }
        break;
    case VaultHeader::DefaultPassword:
        password = VaultCipher::kDefaultPassword;
        break;
    default: {
        LoadResult failed;
        failed.status = opened ? LoadResult::BadFormat : LoadResult::CannotOpen;
        return failed;
    }
    }
    LoadResult result = load(path, password, messages);
    if (result.ok() && masterPassword)
        *masterPassword = check == VaultHeader::MasterPassword ? password : QString();
    return result;
}

} // namespace VaultFile
