#include "VaultHeader.h"

#include "PosixFiles.h"
#include "VaultMessages.h"

#include <QFile>

namespace VaultHeader {

QByteArray bytes(bool usedDefaultPassword)
{
    QByteArray header("XR4\x08", 4);
    header.append(usedDefaultPassword ? '\0' : '\1');
    header.append('\0');
    return header;
}

Check classify(QByteArrayView firstBytes)
{
    if (firstBytes.size() < 5 || !firstBytes.startsWith(QByteArrayView("XR4\x08", 4)))
        return NotAVault;
    return firstBytes[4] == '\0' ? DefaultPassword : MasterPassword;
}

} // namespace VaultHeader

int CheckVaultHeader(const QString& path, MessageSink& messages, bool* opened)
{
    QFile file;
    const bool isOpen = PosixFiles::openRegularFile(file, path);
    if (opened)
        *opened = isOpen;
    if (!isOpen) {
        messages.showMessage(VaultMessages::kCannotLoad);
        return VaultHeader::NotAVault;
    }
    const auto check = VaultHeader::classify(file.read(5));
    if (check == VaultHeader::NotAVault)
        messages.showMessage(VaultMessages::kBadFormat);
    return check;
}
