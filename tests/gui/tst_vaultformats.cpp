// The vault formats in the window's file commands: Save keeps the format, Save As writes the
// type chosen in the dialog, a new vault follows the option, and a strong vault is never
// saved without a master password. The file commands run on a document with the scripted
// prompt; what is on disk is read back by its first bytes.
#include "ScriptedPrompt.h"
#include "app/CTrovixDoc.h"
#include "app/VaultSession.h"
#include "storage/StrongFormat.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"
#include "vault/VaultSave.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Type = Prompt::VaultFileType;

namespace {

// The format of the file at path, by content; nothing for a file that is not there.
std::optional<VaultFormat> formatOnDisk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return StrongFormat::isStrong(file.read(StrongFormat::kMagicSize)) ? VaultFormat::Strong
                                                                       : VaultFormat::Legacy;
}

} // namespace

class TestVaultFormats : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveKeepsTheFormat_data();
    void saveKeepsTheFormat();
    void saveAsWritesTheTypeChosen_data();
    void saveAsWritesTheTypeChosen();
    void newVaultFollowsTheOption_data();
    void newVaultFollowsTheOption();
    void strongNeedsAMasterPassword();
    void strongSaveRefusesAnEmptyPassword();
    void convertOffersTheStrongType();
    void failedSaveKeepsTheFormat();

private:
    // A vault on disk at name in format, opened in the window's vault (password "pw").
    QString openSaved(VaultFormat format, const QString& name);
    void addEntry(const QString& name);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<CTrovixDoc> doc;
    std::unique_ptr<VaultSession> files;
    ScriptedPrompt prompt;
};

void TestVaultFormats::init()
{
    dir = std::make_unique<QTemporaryDir>();
    doc = std::make_unique<CTrovixDoc>(QString());
    files = std::make_unique<VaultSession>(doc->vault(), prompt);
    files->setSecurityOptions(&doc->settings().security);
    // The cheapest key derivation: the cost is the core's business, not the window's.
    doc->vault().setStrongKdf(StrongFormat::KdfParams::minimal());
    prompt.clear();
}

void TestVaultFormats::cleanup()
{
    QCOMPARE(prompt.unanswered, 0);
    files.reset();
    doc.reset();
    dir.reset();
}

void TestVaultFormats::addEntry(const QString& name)
{
    TreeCtrl& tree = doc->vault().tree();
    tree.insertItem(tree.root(), std::make_unique<PasswordItem>(name), TreeCtrl::InsertAt::Last);
    doc->vault().setModified(true);
}

QString TestVaultFormats::openSaved(VaultFormat format, const QString& name)
{
    const QString path = dir->filePath(name);
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    root->appendChild(std::make_unique<PasswordItem>(QStringLiteral("Bank"), 0));
    SaveSpec spec;
    spec.format = format;
    spec.masterPassword = QStringLiteral("pw");
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    if (!saveVaultTree(root.get(), path, spec, prompt))
        return {};
    prompt.files << path;
    prompt.dialogResults << true;
    prompt.passwords << QStringLiteral("pw");
    files->OnFileOpen();
    prompt.clear();
    // A vault read from a legacy file gets the default cost for a strong save: cheapest here.
    doc->vault().setStrongKdf(StrongFormat::KdfParams::minimal());
    return doc->vault().path() == path ? path : QString();
}

void TestVaultFormats::saveKeepsTheFormat_data()
{
    QTest::addColumn<VaultFormat>("format");
    QTest::newRow("legacy") << VaultFormat::Legacy;
    QTest::newRow("strong") << VaultFormat::Strong;
}

void TestVaultFormats::saveKeepsTheFormat()
{
    QFETCH(VaultFormat, format);
    const QString path = openSaved(format, QStringLiteral("vault.trv"));
    QVERIFY(!path.isEmpty());
    QCOMPARE(doc->vault().format(), format);
    addEntry(QStringLiteral("Mail"));
    QVERIFY(files->OnFileSave());
    // Saved where it was, without a dialog, in the format it came in.
    QCOMPARE(prompt.calls.size(), 0);
    QCOMPARE(formatOnDisk(path), format);
    QCOMPARE(doc->vault().format(), format);
    QVERIFY(!doc->vault().isModified());
}

void TestVaultFormats::saveAsWritesTheTypeChosen_data()
{
    QTest::addColumn<VaultFormat>("before");
    QTest::addColumn<Type>("chosen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<VaultFormat>("written");

    QTest::newRow("legacy to strong")
        << VaultFormat::Legacy << Type::Strong << "new.trvx" << VaultFormat::Strong;
    QTest::newRow("strong to legacy")
        << VaultFormat::Strong << Type::Legacy << "new.trv" << VaultFormat::Legacy;
    QTest::newRow("legacy stays") << VaultFormat::Legacy << Type::Legacy << "new.trv"
                                  << VaultFormat::Legacy;
    QTest::newRow("strong stays") << VaultFormat::Strong << Type::Strong << "new.trvx"
                                  << VaultFormat::Strong;
    // The type decides, not the name the user typed.
    QTest::newRow("strong type, .trv name")
        << VaultFormat::Legacy << Type::Strong << "new.trv" << VaultFormat::Strong;
    // All files: the name's suffix decides, else the vault's own format.
    QTest::newRow("any, .trvx") << VaultFormat::Legacy << Type::Any << "new.trvx"
                                << VaultFormat::Strong;
    QTest::newRow("any, .trv") << VaultFormat::Strong << Type::Any << "new.trv"
                               << VaultFormat::Legacy;
    QTest::newRow("any, other name, legacy")
        << VaultFormat::Legacy << Type::Any << "new.dat" << VaultFormat::Legacy;
    QTest::newRow("any, other name, strong")
        << VaultFormat::Strong << Type::Any << "new.dat" << VaultFormat::Strong;
}

void TestVaultFormats::saveAsWritesTheTypeChosen()
{
    QFETCH(VaultFormat, before);
    QFETCH(Type, chosen);
    QFETCH(QString, name);
    QFETCH(VaultFormat, written);
    const QString old = openSaved(before, QStringLiteral("old.trv"));
    QVERIFY(!old.isEmpty());
    const QString target = dir->filePath(name);
    prompt.files << target;
    prompt.fileTypes << chosen;
    QVERIFY(files->OnFileSaveAs());
    // The dialog offered the vault's own format first.
    QCOMPARE(prompt.preselectedTypes, QList<VaultFormat>{before});
    QCOMPARE(formatOnDisk(target), written);
    QCOMPARE(doc->vault().format(), written);
    QCOMPARE(doc->vault().path(), target);
    // The old file is untouched, in its own format.
    QCOMPARE(formatOnDisk(old), before);

    // And the new file opens again, with the same tree and password.
    prompt.files << target;
    prompt.dialogResults << true;
    prompt.passwords << QStringLiteral("pw");
    files->OnFileOpen();
    QCOMPARE(doc->vault().format(), written);
    QCOMPARE(doc->vault().tree().count(), 2);
}

void TestVaultFormats::newVaultFollowsTheOption_data()
{
    QTest::addColumn<bool>("saveNewStrong");
    QTest::addColumn<VaultFormat>("offered");
    QTest::newRow("option off: legacy") << false << VaultFormat::Legacy;
    QTest::newRow("option on: strong") << true << VaultFormat::Strong;
}

void TestVaultFormats::newVaultFollowsTheOption()
{
    QFETCH(bool, saveNewStrong);
    QFETCH(VaultFormat, offered);
    doc->settings().security.saveNewVaultsStrong = saveNewStrong;
    addEntry(QStringLiteral("Bank"));
    // Save of a vault never saved is Save As; the user leaves the type as offered ("All
    // Files" when the name says nothing either way keeps it too).
    const QString target = dir->filePath(QStringLiteral("fresh"));
    prompt.dialogResults << true;
    prompt.passwords << QStringLiteral("pw");
    prompt.files << target;
    prompt.fileTypes << Type::Any;
    QVERIFY(files->OnFileSave());
    QCOMPARE(prompt.preselectedTypes, QList<VaultFormat>{offered});
    QCOMPARE(formatOnDisk(target), offered);
    QCOMPARE(doc->vault().format(), offered);

    // Once saved, the vault's own format is offered, whatever the option says.
    doc->settings().security.saveNewVaultsStrong = !saveNewStrong;
    prompt.clear();
    prompt.files << QString();
    QVERIFY(!files->OnFileSaveAs());
    QCOMPARE(prompt.preselectedTypes, QList<VaultFormat>{offered});
    prompt.clear();
}

void TestVaultFormats::strongNeedsAMasterPassword()
{
    // A new vault without a password: the user gives none, then picks the strong type.
    addEntry(QStringLiteral("Bank"));
    const QString target = dir->filePath(QStringLiteral("fresh.trvx"));
    prompt.dialogResults << true << true << true;
    prompt.passwords << QString() << QString() << QStringLiteral("pw");
    prompt.files << target;
    prompt.fileTypes << Type::Strong;
    QVERIFY(files->OnFileSaveAs());
    // Told why, twice (for each empty one), and asked again until a password came.
    const QString why = StrongFormat::message(StrongFormat::Status::NoPassword);
    QCOMPARE(prompt.texts(QStringLiteral("message")), (QStringList{why, why}));
    QCOMPARE(prompt.texts(QStringLiteral("masterPasswordDialog")).size(), 3);
    QCOMPARE(formatOnDisk(target), VaultFormat::Strong);
    QCOMPARE(doc->vault().masterPassword(), QStringLiteral("pw"));

    // Cancelled at the password: nothing written, the vault as it was.
    prompt.clear();
    doc->vault().clear();
    addEntry(QStringLiteral("Mail"));
    const QString other = dir->filePath(QStringLiteral("other.trvx"));
    prompt.dialogResults << true << false;
    prompt.files << other;
    prompt.fileTypes << Type::Strong;
    QVERIFY(!files->OnFileSaveAs());
    QCOMPARE(prompt.texts(QStringLiteral("message")), QStringList{why});
    QVERIFY(!QFile::exists(other));
    QCOMPARE(doc->vault().format(), VaultFormat::Legacy);
    QVERIFY(doc->vault().path().isEmpty());
    QVERIFY(doc->vault().isModified());
}

void TestVaultFormats::strongSaveRefusesAnEmptyPassword()
{
    // The master password of a strong vault taken away, then Save: refused with the reason,
    // the file as it was, the changes still unsaved.
    const QString path = openSaved(VaultFormat::Strong, QStringLiteral("vault.trvx"));
    QVERIFY(!path.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    doc->vault().changeMasterPassword(QString());
    QVERIFY(!files->OnFileSave());
    QCOMPARE(prompt.texts(QStringLiteral("message")),
             QStringList{StrongFormat::message(StrongFormat::Status::NoPassword)});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(doc->vault().isModified());
    QCOMPARE(doc->vault().format(), VaultFormat::Strong);
    prompt.clear();
}

void TestVaultFormats::convertOffersTheStrongType()
{
    const QString old = openSaved(VaultFormat::Legacy, QStringLiteral("old.trv"));
    QVERIFY(!old.isEmpty());
    prompt.files << dir->filePath(QStringLiteral("old.trvx"));
    prompt.fileTypes << Type::Strong;
    QVERIFY(files->OnFileConvertToStrong());
    QCOMPARE(prompt.preselectedTypes, QList<VaultFormat>{VaultFormat::Strong});
    QCOMPARE(doc->vault().format(), VaultFormat::Strong);
    QCOMPARE(formatOnDisk(doc->vault().path()), VaultFormat::Strong);
}

void TestVaultFormats::failedSaveKeepsTheFormat()
{
    const QString old = openSaved(VaultFormat::Legacy, QStringLiteral("old.trv"));
    QVERIFY(!old.isEmpty());
    // A folder where the file should go: the write fails.
    const QString target = dir->filePath(QStringLiteral("missing/new.trvx"));
    prompt.files << target;
    prompt.fileTypes << Type::Strong;
    QVERIFY(!files->OnFileSaveAs());
    QCOMPARE(prompt.texts(QStringLiteral("message")).size(), 1);
    QCOMPARE(doc->vault().format(), VaultFormat::Legacy);
    QCOMPARE(doc->vault().path(), old);
    prompt.clear();
}

QTEST_MAIN(TestVaultFormats)
#include "tst_vaultformats.moc"
