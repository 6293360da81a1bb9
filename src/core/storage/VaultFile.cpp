#include "VaultFile.h"

#include "CipherPieces.h"
#include "PosixFiles.h"
#include "SafeSave.h"
#include "VaultCipher.h"
#include "VaultHeader.h"
#include "VaultMessages.h"
#include "VaultReader.h"
#include "VaultWriter.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <new>
#include <sys/stat.h>
#include <vector>

namespace VaultFile {

namespace {

LoadResult loadOpenFile(QFile& file, const QString& path, const QString& password,
                        MessageSink& messages, FileIdentity* identity)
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

    // Deciphering runs beside the reader, a few pieces ahead of it, and takes the file's
    // digest on the way.
    VaultReadResult read;
    CipherPieces::Digest digest;
    digest.hash.addData(header);
    {
        CipherPieces plaintext(file.handle(), VaultHeader::kSize, cipherSize,
                               VaultCipher::Stream::forPassword(password),
                               identity ? &digest : nullptr);
        read = readVaultPieces(plaintext, cipherSize);
    }
    if (identity && read.status == VaultReadResult::Ok) {
        struct stat info
        {
        };
        // The reader may stop short of the last bytes; then the file is read once more.
        const bool whole = ::fstat(file.handle(), &info) == 0 && digest.bytes == cipherSize &&
                           info.st_size == header.size() + cipherSize;
        *identity = whole ? FileIdentity::fromBytesSeen(info, digest.hash.result())
                          : FileIdentity::of(path);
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

bool saveTree(const TreeNode* root, const QString& path, const QString& masterPassword,
              MessageSink& messages, const SafeSave::ReplaceOptions& options)
{
    const bool useDefault = masterPassword.isEmpty();
    return SafeSave::replaceFile(
        path, messages,
        [&](QSaveFile& file, SafeSave::WriteFailure* failure) {
            const QByteArray header = VaultHeader::bytes(useDefault);
            errno = 0;
            if (file.write(header) != header.size()) {
                failure->errorNumber = errno;
                return false;
            }
            VaultCipher::Stream cipher = VaultCipher::Stream::forPassword(
                useDefault ? VaultCipher::kDefaultPassword : masterPassword);
            std::vector<std::uint8_t> piece;
            return writeVaultPlaintext(root, [&](const char* data, qsizetype length) {
                piece.resize(size_t(length));
                cipher.apply(reinterpret_cast<const std::uint8_t*>(data), piece.data(),
                             size_t(length));
                errno = 0;
                if (file.write(reinterpret_cast<const char*>(piece.data()), length) == length)
                    return true;
                failure->errorNumber = errno;
                return false;
            });
        },
        options);
}

} // namespace

LoadResult load(const QString& path, const QString& password, MessageSink& messages,
                FileIdentity* identity)
{
    try {
        QFile file;
        if (!PosixFiles::openRegularFile(file, path)) {
            messages.showMessage(VaultMessages::kCannotLoad);
            return {};
        }
        return loadOpenFile(file, path, password, messages, identity);
    } catch (const std::bad_alloc&) {
        messages.showMessage(VaultMessages::kOutOfMemory);
        LoadResult failed;
        failed.status = LoadResult::OutOfMemory;
        return failed;
    }
}

bool save(const TreeNode* root, const QString& path, const QString& masterPassword,
          MessageSink& messages, const SafeSave::ReplaceOptions& options)
{
    try {
        return saveTree(root, path, masterPassword, messages, options);
    } catch (const std::bad_alloc&) {
        messages.showMessage(VaultMessages::kOutOfMemory);
        return false;
    }
}

} // namespace VaultFile
