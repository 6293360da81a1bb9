// trovix-fuzz-seeds DIR [GOLDEN_DIR]: writes small starting inputs for the fuzz targets,
// DIR/reader (a plaintext each), DIR/open (the header in front of the same plaintexts, once
// for a vault without and once for one with a master password) and DIR/strong (the same
// plaintexts behind the inner version, once in clear and once sealed under the fuzz key).
// With GOLDEN_DIR (the tests' golden vaults, tests/data), each golden vault is added to the
// reader and open inputs too, deciphered with the password its expected tree names.
#include "StrongFuzz.h"
#include "storage/VaultCipher.h"
#include "storage/VaultHeader.h"
#include "storage/VaultWriter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <cstdio>

namespace {

// 2041-07-04 12:00 UTC: past 2038, so the 64-bit times get used.
constexpr VaultTime kLate = 2256984000;
constexpr VaultTime kEarly = 1173085622;

std::unique_ptr<PasswordItem> entry(const QString& name, VaultTime when)
{
    auto item = std::make_unique<PasswordItem>(name, when);
    item->login = QStringLiteral("login, \"quoted\"");
    item->password = QStringLiteral("p\u00e4ss\U0001F511w0rd");
    item->url = QStringLiteral("https://example.org/a?b=c");
    item->comment = QStringLiteral("two\r\nlines<BR>");
    item->custom = QStringLiteral("custom");
    item->periodDays = 90;
    item->lastChanged = kEarly;
    return item;
}

std::vector<std::unique_ptr<TreeNode>> trees()
{
    std::vector<std::unique_ptr<TreeNode>> all;

    auto bare = std::make_unique<TreeNode>(makeRootRecord());
    bare->record()->modified = kEarly;
    all.push_back(std::move(bare));

    auto mixed = std::make_unique<TreeNode>(makeRootRecord());
    mixed->record()->comment = QStringLiteral("root comment");
    mixed->record()->modified = kLate;
    TreeNode* mail =
        mixed->appendChild(std::make_unique<FolderItem>(QStringLiteral("Mail"), kEarly));
    mail->appendChild(entry(QStringLiteral("alpha"), kEarly));
    mail->appendChild(entry(QStringLiteral("Beta"), kLate));
    TreeNode* inner =
        mail->appendChild(std::make_unique<FolderItem>(QStringLiteral("inner"), kLate));
    inner->appendChild(std::make_unique<PasswordItem>(QString(), kEarly));
    mixed->appendChild(std::make_unique<FolderItem>(QStringLiteral("Work"), kEarly));
    mixed->appendChild(entry(QStringLiteral("top entry"), kLate));
    all.push_back(std::move(mixed));

    auto deep = std::make_unique<TreeNode>(makeRootRecord());
    TreeNode* n = deep.get();
    for (int i = 0; i < 40; ++i)
        n = n->appendChild(std::make_unique<FolderItem>(QStringLiteral("level %1").arg(i), kEarly));
    n->appendChild(entry(QStringLiteral("bottom"), kLate));
    all.push_back(std::move(deep));
    return all;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each golden vault as the two targets take it: its plaintext, and its header in front of it.
bool writeGoldenSeeds(const QDir& golden, const QDir& out)
{
    const QStringList vaults = golden.entryList({QStringLiteral("*.trv")}, QDir::Files);
    for (const QString& name : vaults) {
        const QString base = name.chopped(4);
        const QByteArray file = readFile(golden.filePath(name));
        const QJsonObject expected =
            QJsonDocument::fromJson(readFile(golden.filePath(base + QStringLiteral(".json"))))
                .object();
        if (file.size() < VaultHeader::kSize || expected.isEmpty())
            return false;
        const QString password = expected.value(QStringLiteral("password")).toString();
        QByteArray plain = file.mid(VaultHeader::kSize);
        VaultCipher::Stream::forPassword(password.isEmpty() ? VaultCipher::kDefaultPassword
                                                            : password)
            .apply(reinterpret_cast<std::uint8_t*>(plain.data()), size_t(plain.size()));
        if (!writeFile(out.filePath(QStringLiteral("reader/golden-%1").arg(base)), plain) ||
            !writeFile(out.filePath(QStringLiteral("open/golden-%1").arg(base)),
                       file.left(VaultHeader::kSize) + plain))
            return false;
    }
    return !vaults.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: trovix-fuzz-seeds DIR [GOLDEN_DIR]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("reader")) || !dir.mkpath(QStringLiteral("open")) ||
        !dir.mkpath(QStringLiteral("strong"))) {
        std::fprintf(stderr, "trovix-fuzz-seeds: cannot create the folders in %s\n", argv[1]);
        return 1;
    }
    int i = 0;
    for (const auto& root : trees()) {
        const QByteArray plain = serializeVault(root.get());
        const QString name = QStringLiteral("seed-%1").arg(i++);
        bool ok = writeFile(dir.filePath(QStringLiteral("reader/%1").arg(name)), plain);
        for (bool useDefault : {true, false}) {
            ok = ok &&
                 writeFile(dir.filePath(QStringLiteral("open/%1-%2").arg(name).arg(useDefault)),
                           VaultHeader::bytes(useDefault) + plain);
        }
        // The strong target's first byte: 1 seals the rest, 0 takes it as a file.
        char version[4];
        qToLittleEndian<quint32>(StrongFormat::kInnerVersion, version);
        const QByteArray inner = QByteArray(version, 4) + plain;
        ok = ok &&
             writeFile(dir.filePath(QStringLiteral("strong/%1-clear").arg(name)), '\1' + inner) &&
             writeFile(dir.filePath(QStringLiteral("strong/%1-sealed").arg(name)),
                       '\0' + sealForFuzz(inner));
        if (!ok) {
            std::fprintf(stderr, "trovix-fuzz-seeds: cannot write into %s\n", argv[1]);
            return 1;
        }
    }
    if (argc == 3 && !writeGoldenSeeds(QDir(QString::fromLocal8Bit(argv[2])), dir)) {
        std::fprintf(stderr, "trovix-fuzz-seeds: cannot use the golden vaults in %s\n", argv[2]);
        return 1;
    }
    return 0;
}
