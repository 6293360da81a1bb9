#pragma once

// A vault without a master password whose root comment claims 2^30 characters (2 GiB), in a
// sparse file long enough to seem to hold them while it takes a few kilobytes of disk. Reading
// it asks for one allocation of 2 GiB, which a memory limit makes fail.
#include "storage/VaultCipher.h"
#include "storage/VaultHeader.h"

#include <QFile>
#include <QtEndian>

#include <sys/resource.h>

inline bool writeHugeFieldVault(const QString& path)
{
    QByteArray plain(8, '\0');
    qToLittleEndian<qint32>(12, plain.data());
    qToLittleEndian<qint32>(1 << 30, plain.data() + 4);
    VaultCipher::Stream::forPassword(VaultCipher::kDefaultPassword)
        .apply(reinterpret_cast<std::uint8_t*>(plain.data()), size_t(plain.size()));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(VaultHeader::bytes(true) + plain) == VaultHeader::kSize + plain.size() &&
           file.resize(VaultHeader::kSize + plain.size() + (qint64(2) << 30));
}

// Limits the calling process's address space to `bytes`; for a child about to run the test.
inline void limitAddressSpace(rlim_t bytes)
{
    const rlimit capped{bytes, bytes};
    setrlimit(RLIMIT_AS, &capped);
}

// AddressSanitizer reserves terabytes of address space up front: it cannot run under a limit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif
