#pragma once

// Helpers shared by the vault tests: golden files and tree comparison.
#include "storage/VaultTimeText.h"
#include "tree/TreeNode.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

inline QString fixturePath(const QString& name)
{
    return QStringLiteral(TROVIX_FIXTURES "/") + name;
}

inline QJsonObject readFixtureJson(const QString& name)
{
    QFile f(fixturePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Describes a subtree in the fixtures' JSON shape, so a mismatch shows as a readable diff.
inline QJsonObject treeToJson(const TreeNode* node)
{
    const VaultItem* rec = node->record();
    QJsonObject o;
    if (!node->isRoot()) {
        o[QStringLiteral("kind")] = rec->kind;
        o[QStringLiteral("name")] = rec->name;
    }
    o[QStringLiteral("comment")] = rec->comment;
    o[QStringLiteral("modified")] = formatVaultTimeText(rec->modified);
    if (const PasswordItem* pw = asPassword(rec)) {
        o[QStringLiteral("login")] = pw->login;
        o[QStringLiteral("password")] = pw->password;
        o[QStringLiteral("url")] = pw->url;
        o[QStringLiteral("custom")] = pw->custom;
        o[QStringLiteral("periodDays")] = pw->periodDays;
        o[QStringLiteral("lastChanged")] = formatVaultTimeText(pw->lastChanged);
        return o;
    }
    QJsonArray children;
    for (int i = 0; i < node->childCount(); ++i)
        children.append(treeToJson(node->child(i)));
    o[QStringLiteral("children")] = children;
    return o;
}

inline QString jsonText(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}
