#include "VaultFile.h"

#include "VaultCipher.h"
#include "VaultHeader.h"
#include "VaultMessages.h"
#include "VaultReader.h"
#include "VaultWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

QString VaultMessages::cannotSave(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot save file \"%1\": %2").arg(path, reason);
}

namespace VaultFile {

LoadResult load(const QString& path, const QString& password, MessageSink& messages)
{
    LoadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        messages.showMessage(VaultMessages::kCannotLoad);
        return result;
    }
    auto fail = [&](LoadResult::Status status, const QString& text) {
        messages.showMessage(text);
        result.status = status;
        return std::move(result);
    };
    // An empty password never decrypts anything.
    if (password.isEmpty())
        return fail(LoadResult::WrongPassword, VaultMessages::kWrongPassword);

    const qint64 cipherSize = std::max<qint64>(0, file.size() - VaultHeader::kSize);
    if (file.size() > VaultHeader::kSize && !file.seek(VaultHeader::kSize))
        return fail(LoadResult::ReadError, VaultMessages::kErrorReading);

    VaultCipher::Stream cipher = VaultCipher::Stream::forPassword(password);
    VaultReadResult read = readVaultPlaintext(
        [&](char* dst, qint64 max) {
            const qint64 n = file.read(dst, max);
            if (n > 0)
                cipher.apply(reinterpret_cast<std::uint8_t*>(dst), size_t(n));
            return n;
        },
        cipherSize);

    switch (read.status) {
    case VaultReadResult::Ok:
        result.status = LoadResult::Ok;
        result.root = std::move(read.root);
        result.count = read.count;
        return result;
    case VaultReadResult::BadMarker:
        return fail(LoadResult::WrongPassword, VaultMessages::kWrongPassword);
    case VaultReadResult::ReadError:
        return fail(LoadResult::ReadError, VaultMessages::kErrorReading);
    case VaultReadResult::BadFormat:
        break;
    }
    return fail(LoadResult::BadFormat, VaultMessages::kBadFormat);
}

bool save(const TreeNode* root, const QString& path, const QString& masterPassword,
          MessageSink& messages)
{
    const bool useDefault = masterPassword.isEmpty();
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        file.cancelWriting();
        messages.showMessage(VaultMessages::cannotSave(path, reason));
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QByteArray header = VaultHeader::bytes(useDefault);
    if (file.write(header) != header.size())
        return fail(file.errorString());

    VaultCipher::Stream cipher = VaultCipher::Stream::forPassword(
        useDefault ? VaultCipher::kDefaultPassword : masterPassword);
    std::vector<std::uint8_t> piece;
    const bool written = writeVaultPlaintext(root, [&](const char* data, qsizetype length) {
        piece.resize(size_t(length));
        cipher.apply(reinterpret_cast<const std::uint8_t*>(data), piece.data(), size_t(length));
        return file.write(reinterpret_cast<const char*>(piece.data()), length) == length;
    });
    if (!written)
        return fail(file.errorString());
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

LoadResult open(const QString& path, const PasswordPrompt& prompt, MessageSink& messages,
                QString* masterPassword)
{
    QString password;
    const int check = CheckVaultHeader(path, messages);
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
        failed.status =
            QFileInfo(path).isReadable() ? LoadResult::BadFormat : LoadResult::CannotOpen;
        return failed;
    }
    }
    LoadResult result = load(path, password, messages);
    if (result.ok() && masterPassword)
        *masterPassword = check == VaultHeader::MasterPassword ? password : QString();
    return result;
}

} // namespace VaultFile
