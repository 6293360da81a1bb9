#pragma once

// Helpers shared by the strong format's tests: saving and opening in memory at the least key
// derivation cost, and trees of a chosen size.
#include "VaultTestUtil.h"

#include "storage/StrongFormat.h"
#include "storage/VaultCipher.h"
#include "storage/VaultFile.h"

#include <QBuffer>

inline const QString kTestPassword = QStringLiteral("correct horse \u00e9t\u00e9 \U0001F40E");

inline QByteArray strongBytes(const TreeNode* root, const QString& password = kTestPassword)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    const auto status =
        StrongFormat::writeVault(root, out, password, StrongFormat::KdfParams::minimal());
    return status == StrongFormat::Status::Ok ? bytes : QByteArray();
}

inline StrongFormat::ReadResult readStrong(QByteArray bytes,
                                           const QString& password = kTestPassword)
{
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return StrongFormat::readVault(in, password);
}

// The legacy golden file's tree, as the program loads it.
inline std::unique_ptr<TreeNode> loadFixtureTree(const QString& name, QString* password = nullptr)
{
    const QJsonObject fixture = readFixtureJson(name + ".json");
    const QString pw = fixture[QStringLiteral("password")].toString();
    if (password)
        *password = pw;
    SilentMessageSink quiet;
    auto loaded = VaultFile::load(fixturePath(name + ".trv"),
                                  pw.isEmpty() ? VaultCipher::kDefaultPassword : pw, quiet);
    return std::move(loaded.root);
}

// A flat vault of `entries` entries with every text field filled: about 230 plaintext bytes
// an entry, so 1,000 entries make five chunks. `variant` changes only the first entry's login.
inline std::unique_ptr<TreeNode> wideTree(int entries, int variant = 0)
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    root->record()->modified = ParseVaultTime(u"2007/3/5 9:7:2");
    TreeNode* folder =
        root->appendChild(std::make_unique<FolderItem>(QStringLiteral("Accounts"), 0));
    for (int i = 0; i < entries; ++i) {
        auto pw =
            std::make_unique<PasswordItem>(QStringLiteral("Entry %1").arg(i, 5, 10, QChar('0')),
                                           ParseVaultTime(u"2019/12/31 23:59:59"));
        pw->login = QStringLiteral("user%1@example.org").arg(i);
        pw->password = QStringLiteral("pw-%1-\u00e4\u00df").arg(i * 7919);
        pw->url = QStringLiteral("https://site%1.example.org/login").arg(i);
        pw->comment = QStringLiteral("note %1").arg(i);
        if (i == 0)
            pw->login += QString::number(variant);
        folder->appendChild(std::move(pw));
    }
    return root;
}
