#include "VaultHeader.h"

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

int CheckVaultHeader(const QString& path, MessageSink& messages)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        messages.showMessage(VaultMessages::kCannotLoad);
        return VaultHeader::NotAVault;
    }
    const auto check = VaultHeader::classify(file.read(5));
    if (check == VaultHeader::NotAVault)
        messages.showMessage(VaultMessages::kBadFormat);
    return check;
}
