/*
 * Manages the hidden lock file beside a vault. lockPathFor names the file, heldElsewhere probes it
 * with a throwaway QLockFile, and lock and unlock keep at most one held lock in m_lock, with its
 * vault path in m_vault.
 */
#include "VaultLock.h"

#include "vault/VaultSave.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

std::unique_ptr<QLockFile> lockFileFor(const QString& vaultPath)
{
    auto lock = std::make_unique<QLockFile>(VaultLock::lockPathFor(vaultPath));
    // A window keeps its vault open for hours: the lock is stale only when its process is
    // gone, never because of its age.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString VaultLock::lockPathFor(const QString& vaultPath)
{
    const QFileInfo vault(vaultPath);
    // "/home/u/a.trv" gives "/home/u/.a.trv.lock".
    return vault.absoluteDir().filePath(QLatin1Char('.') + vault.fileName() +
                                        QStringLiteral(".lock"));
}

std::optional<VaultLock::Holder> VaultLock::heldElsewhere(const QString& vaultPath)
{
    const std::unique_ptr<QLockFile> probe = lockFileFor(vaultPath);
    // A free or stale lock is taken here, so it is let go at once: probing never keeps the vault
    // locked.
    if (probe->tryLock(0)) {
        probe->unlock();
        return std::nullopt;
    }
    // Errors other than a live holder, such as no permission, cannot name anyone.
    if (probe->error() != QLockFile::LockFailedError)
        return std::nullopt;
    Holder holder;
    QString application;
    if (!probe->getLockInfo(&holder.pid, &holder.host, &application))
        return std::nullopt;
    holder.user = QFileInfo(lockPathFor(vaultPath)).owner();
    return holder;
}

void VaultLock::lock(const QString& vaultPath)
{
    if (holds(vaultPath))
        return;
    // On a failed tryLock, m_lock stays empty and m_vault cleared.
    unlock();
    std::unique_ptr<QLockFile> lock = lockFileFor(vaultPath);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_vault = vaultPath;
    }
}

void VaultLock::unlock()
{
    m_lock.reset(); // QLockFile removes its file
    m_vault.clear();
}

bool VaultLock::holds(const QString& vaultPath) const
{
    return m_lock && isSameFile(vaultPath, m_vault);
}
