// The one open and save path of the window and the command line: both formats, recognised by
// content, saved in the format they came in, through the same safe replace.
#include "StrongTestUtil.h"

#include "storage/StrongFormat.h"
#include "storage/VaultMessages.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"
#include "vault/VaultOpen.h"
#include "vault/VaultSave.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class Messages : public MessageSink
{
public:
    void showMessage(const QString& text) override { texts << text; }
    QStringList texts;
};

// Answers the password prompts from a list, counting them; an empty list cancels.
struct Answers
{
    QStringList passwords;
    int asked = 0;
    PasswordPrompt prompt()
    {
        return [this](const QString&) -> std::optional<QString> {
            ++asked;
            if (passwords.isEmpty())
                return std::nullopt;
            return passwords.takeFirst();
        };
    }
};

QStringList namesOf(const TreeNode* root)
{
    QStringList names;
    for (int i = 0; root && i < root->childCount(); ++i)
        names << root->child(i)->label();
    // The file keeps its own order; the window sorts on display.
    names.sort();
    return names;
}

std::unique_ptr<TreeNode> smallTree()
{
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    root->appendChild(std::make_unique<PasswordItem>(QStringLiteral("Alpha"), 0));
    root->appendChild(std::make_unique<FolderItem>(QStringLiteral("Work"), 0));
    return root;
}

bool writeStrongFile(const QString& path, const QString& password = kTestPassword)
{
    SaveSpec spec;
    spec.format = VaultFormat::Strong;
    spec.masterPassword = password;
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    SilentMessageSink quiet;
    return saveVaultTree(smallTree().get(), path, spec, quiet);
}

} // namespace

class TestVaultOpen : public QObject
{
    Q_OBJECT
private slots:
    void opensBothFormats_data();
    void opensBothFormats();
    void strongFailures_data();
    void strongFailures();
    void askAgainAfterWrongPassword_data();
    void askAgainAfterWrongPassword();
    void saveKeepsTheFormat_data();
    void saveKeepsTheFormat();
    void strongSaveNeedsPassword();
    void strongSaveReplacesSafely();
    void identityIsTheFileAsWritten();
    void vaultAdoptsAndClears();
};

void TestVaultOpen::opensBothFormats_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<QString>("master");
    QTest::newRow("legacy, built-in password") << "legacy-default" << 0 << QString();
    QTest::newRow("legacy, own password") << "legacy" << 1 << QStringLiteral("pw");
    QTest::newRow("strong") << "strong" << 1 << kTestPassword;
}

void TestVaultOpen::opensBothFormats()
{
    QFETCH(QString, kind);
    QFETCH(int, prompts);
    QFETCH(QString, master);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    SaveSpec spec;
    spec.format = kind == QLatin1String("strong") ? VaultFormat::Strong : VaultFormat::Legacy;
    spec.masterPassword = master;
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    Messages messages;
    QVERIFY(saveVaultTree(smallTree().get(), path, spec, messages));

    Answers answers{{master}};
    int slowRuns = 0;
    OpenOptions options;
    options.slowWork = [&](const SlowWork& work) {
        ++slowRuns;
        work();
    };
    OpenResult opened = openVault(path, answers.prompt(), messages, options);
    QVERIFY(opened.ok());
    QCOMPARE(messages.texts, QStringList());
    QCOMPARE(answers.asked, prompts);
    QCOMPARE(opened.format, spec.format);
    QCOMPARE(opened.masterPassword, master);
    QCOMPARE(namesOf(opened.root.get()), (QStringList{"Alpha", "Work"}));
    QCOMPARE(opened.count, 3);
    // Only the strong format's key derivation is slow enough to leave the window's thread.
    QCOMPARE(slowRuns, spec.format == VaultFormat::Strong ? 1 : 0);
    if (spec.format == VaultFormat::Strong)
        QCOMPARE(opened.strongKdf, StrongFormat::KdfParams::minimal());
}

void TestVaultOpen::strongFailures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<QString>("message");
    const QString wrong = StrongFormat::Messages::kWrongOrDamaged;
    QTest::newRow("wrong password") << ""
                                    << "not it" << 1 << wrong;
    QTest::newRow("empty password") << ""
                                    << "" << 1 << wrong;
    QTest::newRow("flipped byte") << "flip" << kTestPassword << 1 << wrong;
    QTest::newRow("cut short") << "cut" << kTestPassword << 1 << wrong;
    // A header that cannot be read needs no password to be refused.
    QTest::newRow("header only half there") << "header" << kTestPassword << 0 << wrong;
    QTest::newRow("newer version")
        << "version" << kTestPassword << 0 << StrongFormat::Messages::kUnsupportedVersion;
}

void TestVaultOpen::strongFailures()
{
    QFETCH(QString, damage);
    QFETCH(QString, password);
    QFETCH(int, prompts);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    QVERIFY(writeStrongFile(path));
    QByteArray bytes = readFile(path);
    if (damage == QLatin1String("flip"))
        bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 0x40);
    else if (damage == QLatin1String("cut"))
        bytes.chop(30);
    else if (damage == QLatin1String("header"))
        bytes.truncate(StrongFormat::kHeaderSize / 2);
    else if (damage == QLatin1String("version"))
        bytes[StrongFormat::kMagicSize] = char(0x7f);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(bytes), bytes.size());
    out.close();

    Answers answers{{password}};
    Messages messages;
    const OpenResult opened = openVault(path, answers.prompt(), messages);
    QCOMPARE(opened.status, OpenResult::Failed);
    QVERIFY(!opened.root);
    QCOMPARE(answers.asked, prompts);
    QCOMPARE(messages.texts, QStringList{message});
}

void TestVaultOpen::askAgainAfterWrongPassword_data()
{
    QTest::addColumn<bool>("strong");
    QTest::newRow("legacy") << false;
    QTest::newRow("strong") << true;
}

void TestVaultOpen::askAgainAfterWrongPassword()
{
    QFETCH(bool, strong);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    SaveSpec spec;
    spec.format = strong ? VaultFormat::Strong : VaultFormat::Legacy;
    spec.masterPassword = QStringLiteral("right");
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    Messages messages;
    QVERIFY(saveVaultTree(smallTree().get(), path, spec, messages));
    const QString wrongText =
        strong ? StrongFormat::Messages::kWrongOrDamaged : VaultMessages::kWrongPassword;

    // Once: the first wrong password ends the open.
    Answers once{{QStringLiteral("wrong"), QStringLiteral("right")}};
    QCOMPARE(openVault(path, once.prompt(), messages).status, OpenResult::Failed);
    QCOMPARE(once.asked, 1);
    QCOMPARE(messages.texts, QStringList{wrongText});

    // Asked again until the right one, or until a cancel.
    messages.texts.clear();
    OpenOptions again;
    again.askAgain = true;
    Answers twice{{QStringLiteral("wrong"), QStringLiteral("right")}};
    const OpenResult opened = openVault(path, twice.prompt(), messages, again);
    QVERIFY(opened.ok());
    QCOMPARE(twice.asked, 2);
    QCOMPARE(messages.texts, QStringList{wrongText});
    Answers cancelled{{QStringLiteral("wrong")}};
    QCOMPARE(openVault(path, cancelled.prompt(), messages, again).status, OpenResult::Cancelled);
    QCOMPARE(cancelled.asked, 2);
}

void TestVaultOpen::saveKeepsTheFormat_data()
{
    QTest::addColumn<bool>("strong");
    QTest::newRow("legacy") << false;
    QTest::newRow("strong") << true;
}

void TestVaultOpen::saveKeepsTheFormat()
{
    QFETCH(bool, strong);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    SaveSpec spec;
    spec.format = strong ? VaultFormat::Strong : VaultFormat::Legacy;
    spec.masterPassword = QStringLiteral("pw");
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    Messages messages;
    QVERIFY(saveVaultTree(smallTree().get(), path, spec, messages));

    Vault vault;
    Answers answers{{QStringLiteral("pw")}};
    OpenResult opened = openVault(path, answers.prompt(), messages);
    QVERIFY(opened.ok());
    vault.adopt(std::move(opened), path);
    vault.tree().insertItem(vault.tree().root(),
                            std::make_unique<PasswordItem>(QStringLiteral("Beta"), 0));
    vault.setModified(true);
    QVERIFY(saveVault(vault, path, messages));
    QCOMPARE(messages.texts, QStringList());
    QVERIFY(!vault.isModified());
    const QByteArray bytes = readFile(path);
    QCOMPARE(StrongFormat::detectFormat(bytes) == StrongFormat::FileKind::Strong, strong);

    Answers again{{QStringLiteral("pw")}};
    const OpenResult reread = openVault(path, again.prompt(), messages);
    QVERIFY(reread.ok());
    QCOMPARE(reread.format, spec.format);
    QCOMPARE(namesOf(reread.root.get()), (QStringList{"Alpha", "Beta", "Work"}));
}

void TestVaultOpen::strongSaveNeedsPassword()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    QVERIFY(writeStrongFile(path));
    const QByteArray before = readFile(path);
    Vault vault;
    vault.setFormat(VaultFormat::Strong);
    vault.setStrongKdf(StrongFormat::KdfParams::minimal());
    vault.setModified(true);
    Messages messages;
    QVERIFY(!saveVault(vault, path, messages));
    QCOMPARE(messages.texts, QStringList{StrongFormat::Messages::kNoPassword});
    QCOMPARE(readFile(path), before);
    QVERIFY(vault.isModified());
    QVERIFY(vault.path().isEmpty());
}

void TestVaultOpen::strongSaveReplacesSafely()
{
    QTemporaryDir dir;
    SaveSpec spec;
    spec.format = VaultFormat::Strong;
    spec.masterPassword = kTestPassword;
    spec.strongKdf = StrongFormat::KdfParams::minimal();

    // A replaced vault keeps its mode; a new one is its owner's only.
    const QString kept = dir.filePath(QStringLiteral("kept.trv"));
    QVERIFY(writeStrongFile(kept));
    QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0640) == 0);
    Messages messages;
    QVERIFY(saveVaultTree(smallTree().get(), kept, spec, messages));
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(kept).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    const QString fresh = dir.filePath(QStringLiteral("fresh.trv"));
    QVERIFY(saveVaultTree(smallTree().get(), fresh, spec, messages));
    QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0600));

    // Only a regular file is replaced, with the usual message.
    const QString folder = dir.filePath(QStringLiteral("folder.trv"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(!saveVaultTree(smallTree().get(), folder, spec, messages));
    QCOMPARE(messages.texts, QStringList{VaultMessages::cannotSave(folder, "Not a regular file")});
    QVERIFY(QFileInfo(folder).isDir());

    // A folder that cannot be written to: the system's reason, nothing left behind.
    messages.texts.clear();
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(locked));
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    if (QFileInfo(locked).isWritable())
        QSKIP("running with rights that ignore permissions");
    const QString inLocked = locked + QStringLiteral("/v.trv");
    QVERIFY(!saveVaultTree(smallTree().get(), inLocked, spec, messages));
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.constFirst().startsWith(
                 QStringLiteral("Cannot save file \"%1\": ").arg(inLocked)),
             qPrintable(messages.texts.constFirst()));
    QVERIFY(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestVaultOpen::identityIsTheFileAsWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    Vault vault;
    vault.tree().insertItem(vault.tree().root(),
                            std::make_unique<PasswordItem>(QStringLiteral("Alpha"), 0));
    Messages messages;
    QVERIFY(saveVault(vault, path, messages));
    const QByteArray bytes = readFile(path);
    QCOMPARE(vault.identity().size, bytes.size());
    QCOMPARE(vault.identity().sha256, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    QCOMPARE(vault.identity().modified, QFileInfo(path).lastModified().toUTC());

    // An open gives the same identity for the same file; a change by another program shows.
    Answers none;
    const OpenResult opened = openVault(path, none.prompt(), messages);
    QVERIFY(opened.ok());
    QCOMPARE(opened.identity, vault.identity());
    QFile other(path);
    QVERIFY(other.open(QIODevice::Append));
    other.write("x");
    other.close();
    QVERIFY(!(FileIdentity::of(path) == vault.identity()));
}

void TestVaultOpen::vaultAdoptsAndClears()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    QVERIFY(writeStrongFile(path));
    Vault vault;
    QSignalSpy pathSpy(&vault, &Vault::pathChanged);
    QSignalSpy modifiedSpy(&vault, &Vault::modifiedChanged);
    vault.setModified(true);
    Answers answers{{kTestPassword}};
    Messages messages;
    OpenResult opened = openVault(path, answers.prompt(), messages);
    QVERIFY(opened.ok());
    vault.adopt(std::move(opened), path);
    QCOMPARE(vault.format(), VaultFormat::Strong);
    QCOMPARE(vault.masterPassword(), kTestPassword);
    QCOMPARE(vault.path(), path);
    QVERIFY(!vault.isModified());
    QVERIFY(!vault.identity().isNull());
    QCOMPARE(vault.tree().caret(), vault.tree().root());
    QCOMPARE(pathSpy.count(), 1);
    QCOMPARE(modifiedSpy.count(), 2);

    vault.holdFile();
    QVERIFY(vault.heldFile() && vault.heldFile()->isOpen());
    vault.clear();
    QVERIFY(!vault.heldFile());
    QCOMPARE(vault.format(), VaultFormat::Legacy);
    QVERIFY(vault.masterPassword().isEmpty());
    QVERIFY(vault.path().isEmpty());
    QVERIFY(vault.identity().isNull());
    QCOMPARE(vault.tree().count(), 1);
}

QTEST_GUILESS_MAIN(TestVaultOpen)
#include "tst_vaultopen.moc"
