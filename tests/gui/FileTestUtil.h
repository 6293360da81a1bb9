#pragma once

// Vault files for the file command tests: written through the core, read back raw.
#include "storage/VaultFile.h"
#include "tree/TreeNode.h"

#include <QFile>
#include <QStringList>

#include <memory>

// A vault of password entries with the given names under the root, saved under password
// (empty: the built-in default).
inline bool writeVault(const QString& path, const QStringList& names, const QString& password = {})
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    for (const QString& name : names)
        root->appendChild(std::make_unique<PasswordItem>(name, 0));
    SilentMessageSink quiet;
    return VaultFile::save(root.get(), path, password, quiet);
}

// A vault of `depth` folders nested one in the other, the deepest named `bottom`.
inline bool writeChain(const QString& path, int depth, const QString& bottom)
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    TreeNode* n = root.get();
    for (int i = 1; i <= depth; ++i)
        n = n->appendChild(std::make_unique<FolderItem>(
            i == depth ? bottom : QStringLiteral("level %1").arg(i), 0));
    SilentMessageSink quiet;
    return VaultFile::save(root.get(), path, {}, quiet);
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The header's password flag: 0 for the built-in default, 1 for a master password.
inline int headerFlag(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    return bytes.size() >= 5 ? int(bytes[4]) : -1;
}
