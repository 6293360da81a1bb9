#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// The lock file beside an open vault, so a second Trovix that opens the same vault can say
// where it is open. It lies in the vault's folder as ".NAME.lock" (hidden; a sync engine that
// copies it to another machine only makes that machine's Trovix say where the vault is open).
// It names the process and host (QLockFile writes them) and, as its owner, the user. A lock
// left by a process that is gone is stale and taken over.
class VaultLock
{
public:
    // Where a vault is open, as its lock file says.
    struct Holder
    {
        QString user;
        QString host;
        qint64 pid = 0;
    };

    static QString lockPathFor(const QString& vaultPath);

    // Who holds the vault's lock, when another process (or another window of this one) does;
    // nothing when it is free, stale, or cannot be told.
    static std::optional<Holder> heldElsewhere(const QString& vaultPath);

    // Takes the lock of vaultPath, letting go of the one held before. A lock another
    // process holds (the user chose to open the vault anyway) or a folder that cannot take a
    // lock file leaves this one without a lock: change detection keeps both sides safe.
    void lock(const QString& vaultPath);
    void unlock();
    bool holds(const QString& vaultPath) const;
    const QString& lockedVault() const { return m_vault; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_vault;
};
