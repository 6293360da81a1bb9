#include "VaultFormatText.h"

namespace VaultFormatText {

QString name(VaultFormat format)
{
    return format == VaultFormat::Strong ? QStringLiteral("strong") : QStringLiteral("legacy");
}

QString kdfCost(const StrongFormat::KdfParams& kdf)
{
    const QString memory = kdf.memoryKiB % 1024 == 0
                               ? QStringLiteral("%1 MiB").arg(kdf.memoryKiB / 1024)
                               : QStringLiteral("%1 KiB").arg(kdf.memoryKiB);
    return QStringLiteral("Argon2id, %1, %2 %3")
        .arg(memory)
        .arg(kdf.passes)
        .arg(kdf.passes == 1 ? QStringLiteral("pass") : QStringLiteral("passes"));
}

QString summary(VaultFormat format, const StrongFormat::KdfParams& kdf)
{
    if (format != VaultFormat::Strong)
        return name(format);
    return QStringLiteral("strong (version %1; %2)")
        .arg(StrongFormat::kFormatVersion)
        .arg(kdfCost(kdf));
}

} // namespace VaultFormatText
