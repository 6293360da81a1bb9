#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// Seconds since 1970-01-01 00:00:00 UTC. 64 bits, so dates after 2038 work; the vault
// stores times as local-time text, never as this number.
using VaultTime = qint64;

VaultTime currentVaultTime();

// The common leading part of both records. `kind` alone says which record it is.
struct VaultItem
{
    enum Kind : qint32 { Folder = 0, Password = 1 };

    VaultItem(qint32 k, QString n) : kind(k), name(std::move(n)) {}
    virtual ~VaultItem() = default;
    VaultItem(const VaultItem&) = default;
    VaultItem& operator=(const VaultItem&) = default;

    bool isFolder() const { return kind == Folder; }
    bool isPassword() const { return kind == Password; }

    qint32 kind;
    QString name;
    QString comment;
    VaultTime modified = 0;
};

struct FolderItem : VaultItem
{
    explicit FolderItem(QString n = {}, VaultTime now = currentVaultTime())
        : VaultItem(Folder, std::move(n))
    {
        modified = now;
    }
};

struct PasswordItem : VaultItem
{
    explicit PasswordItem(QString n = {}, VaultTime now = currentVaultTime())
        : VaultItem(Password, std::move(n)), lastChanged(now)
    {
        modified = now;
    }

    QString login;
    QString password;
    QString url;
    QString custom;
    qint32 periodDays = 0;
    VaultTime lastChanged;
};

// The root folder: a folder record whose name stays empty; its label is derived.
inline std::unique_ptr<FolderItem> makeRootRecord()
{
    return std::make_unique<FolderItem>();
}

inline PasswordItem* asPassword(VaultItem* item)
{
    return item && item->isPassword() ? static_cast<PasswordItem*>(item) : nullptr;
}
inline const PasswordItem* asPassword(const VaultItem* item)
{
    return item && item->isPassword() ? static_cast<const PasswordItem*>(item) : nullptr;
}
