#include "VaultFileCrypt.h"

#include "VaultCipher.h"
#include "VaultHeader.h"
#include "VaultMessages.h"
#include "VaultWriter.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <vector>

namespace {

constexpr qint64 kPiece = 64 * 1024;

enum class Direction { Encrypt, Decrypt };

bool runCipher(const QString& source, const QString& destination, const QString& password,
               Direction direction, MessageSink& messages)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        messages.showMessage(VaultMessages::kErrorOpening);
        return false;
    }
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) {
        messages.showMessage(VaultMessages::kErrorOpeningDestination);
        return false;
    }
    auto fail = [&](const QString& text) {
        out.cancelWriting();
        messages.showMessage(text);
        return false;
    };
    if (password.isEmpty())
        return fail(direction == Direction::Encrypt ? VaultMessages::kErrorEncrypt
                                                    : VaultMessages::kWrongPassword);

    VaultCipher::Stream cipher = VaultCipher::Stream::forPassword(password);
    std::vector<char> piece(kPiece);
    QByteArray head;
    while (true) {
        const qint64 n = in.read(piece.data(), kPiece);
        if (n < 0)
            return fail(VaultMessages::kErrorReading);
        if (n == 0)
            break;
        cipher.apply(reinterpret_cast<std::uint8_t*>(piece.data()), size_t(n));
        if (head.size() < 4)
            head.append(piece.data(), std::min<qint64>(n, 4 - head.size()));
        if (out.write(piece.data(), n) != n)
            return fail(direction == Direction::Encrypt ? VaultMessages::kErrorWriting
                                                        : VaultMessages::kErrorWritingDecrypted);
    }
    if (direction == Direction::Decrypt &&
        (head.size() < 4 || qFromLittleEndian<qint32>(head.constData()) != kVaultFormatMarker))
        return fail(VaultMessages::kWrongPassword);
    if (!out.commit()) {
        messages.showMessage(direction == Direction::Encrypt
                                 ? VaultMessages::kErrorWriting
                                 : VaultMessages::kErrorWritingDecrypted);
        return false;
    }
    return true;
}

} // namespace

bool EncryptFile(const QString& source, const QString& destination, const QString& password,
                 MessageSink& messages)
{
    return runCipher(source, destination, password, Direction::Encrypt, messages);
}

bool DecryptFile(const QString& source, const QString& destination, const QString& password,
                 MessageSink& messages)
{
    return runCipher(source, destination, password, Direction::Decrypt, messages);
}

bool StripVaultHeader(const QString& path, MessageSink& messages)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        messages.showMessage(VaultMessages::kErrorOpening);
        return false;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        messages.showMessage(VaultMessages::kErrorOpeningDestination);
        return false;
    }
    in.skip(VaultHeader::kSize);
    std::vector<char> piece(kPiece);
    while (true) {
        const qint64 n = in.read(piece.data(), kPiece);
        if (n < 0 || (n > 0 && out.write(piece.data(), n) != n)) {
            out.cancelWriting();
            messages.showMessage(VaultMessages::kErrorReading);
            return false;
        }
        if (n == 0)
            break;
    }
    in.close();
    if (!out.commit()) {
        messages.showMessage(VaultMessages::kErrorOpeningDestination);
        return false;
    }
    return true;
}
