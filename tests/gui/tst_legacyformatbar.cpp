// The legacy format's bar: when it shows, what "Keep" remembers, and in the window, where it
// sits and that "Convert…" runs Save As with the strong type chosen.
#include "GuiFixture.h"
#include "app/FinderSplitter.h"
#include "app/LegacyFormatBar.h"
#include "settings/TrovixSettings.h"
#include "storage/StrongFormat.h"
#include "vault/VaultOpen.h"
#include "vault/VaultSave.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// What the bar is shown for, as the window's vault has it.
struct Case
{
    bool saved = false; // the vault has a file
    bool entries = false;
    VaultFormat format = VaultFormat::Legacy;
    bool saveNewStrong = false;
    bool kept = false;
};

} // namespace

Q_DECLARE_METATYPE(Case)

class TestLegacyFormatBar : public QObject
{
    Q_OBJECT
private slots:
    void shownFor_data();
    void shownFor();
    void keepRemembersTheFile();
    void keepOnANewVault();
    void followsTheVault();
    void convertRunsSaveAsStrong();
};

void TestLegacyFormatBar::shownFor_data()
{
    QTest::addColumn<Case>("state");
    QTest::addColumn<bool>("shown");
    QTest::newRow("legacy file") << Case{true, true} << true;
    QTest::newRow("legacy file, empty") << Case{true, false} << true;
    QTest::newRow("strong file") << Case{true, true, VaultFormat::Strong} << false;
    QTest::newRow("legacy file kept")
        << Case{true, true, VaultFormat::Legacy, false, true} << false;
    QTest::newRow("new vault, empty") << Case{false, false} << false;
    QTest::newRow("new vault with entries") << Case{false, true} << true;
    QTest::newRow("new vault, saved strong")
        << Case{false, true, VaultFormat::Legacy, true} << false;
}

void TestLegacyFormatBar::shownFor()
{
    QFETCH(Case, state);
    QFETCH(bool, shown);
    QTemporaryDir dir;
    Vault vault;
    SecurityOptions security;
    security.saveNewVaultsStrong = state.saveNewStrong;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    if (state.kept)
        security.keptLegacyVaults << path;
    QWidget window;
    LegacyFormatBar bar(vault, security, &window);
    window.show();
    if (state.entries)
        vault.tree().insertItem(vault.tree().root(),
                                std::make_unique<PasswordItem>(QStringLiteral("Bank")),
                                TreeCtrl::InsertAt::Last);
    vault.setFormat(state.format);
    if (state.saved)
        vault.setPath(path);
    QCOMPARE(LegacyFormatBar::wanted(vault, security), shown);
    QCOMPARE(bar.isVisible(), shown);
}

void TestLegacyFormatBar::keepRemembersTheFile()
{
    QTemporaryDir dir;
    Vault vault;
    SecurityOptions security;
    QWidget window;
    LegacyFormatBar bar(vault, security, &window);
    window.show();
    // A relative name is remembered as the absolute path of the file.
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    vault.setPath(QStringLiteral("v.trv"));
    QVERIFY(bar.isVisible());
    bar.findChild<QPushButton*>(QStringLiteral("legacyKeepButton"))->click();
    QVERIFY(QDir::setCurrent(cwd));
    QVERIFY(!bar.isVisible());
    QCOMPARE(security.keptLegacyVaults, QStringList{QDir(dir.path()).filePath("v.trv")});

    // Another legacy file shows it again; the kept one hides it again, and nothing is
    // remembered twice.
    vault.setPath(dir.filePath(QStringLiteral("other.trv")));
    QVERIFY(bar.isVisible());
    vault.setPath(dir.filePath(QStringLiteral("v.trv")));
    QVERIFY(!bar.isVisible());
    QCOMPARE(security.keptLegacyVaults.size(), 1);
}

void TestLegacyFormatBar::keepOnANewVault()
{
    Vault vault;
    SecurityOptions security;
    QWidget window;
    LegacyFormatBar bar(vault, security, &window);
    window.show();
    vault.tree().insertItem(vault.tree().root(),
                            std::make_unique<PasswordItem>(QStringLiteral("Bank")),
                            TreeCtrl::InsertAt::Last);
    QVERIFY(bar.isVisible());
    bar.findChild<QPushButton*>(QStringLiteral("legacyKeepButton"))->click();
    // Hidden until the vault has a file; no path to remember yet.
    QVERIFY(!bar.isVisible());
    vault.tree().insertItem(vault.tree().root(),
                            std::make_unique<PasswordItem>(QStringLiteral("Mail")),
                            TreeCtrl::InsertAt::Last);
    QVERIFY(!bar.isVisible());
    QVERIFY(security.keptLegacyVaults.isEmpty());
}

void TestLegacyFormatBar::followsTheVault()
{
    // Converted: the format changes under the same path, and the bar goes.
    Vault vault;
    SecurityOptions security;
    QWidget window;
    LegacyFormatBar bar(vault, security, &window);
    window.show();
    vault.setPath(QStringLiteral("/tmp/v.trv"));
    QVERIFY(bar.isVisible());
    vault.setFormat(VaultFormat::Strong);
    QVERIFY(!bar.isVisible());
    vault.setFormat(VaultFormat::Legacy);
    QVERIFY(bar.isVisible());
    // Closed: a new, empty vault.
    vault.clear();
    QVERIFY(!bar.isVisible());
}

void TestLegacyFormatBar::convertRunsSaveAsStrong()
{
    GuiFixture f;
    LegacyFormatBar* bar = f.frame->legacyBar();
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());
    // Above the tree, in the same column (the page that the lock covers).
    QLayout* column = bar->parentWidget()->layout();
    QVERIFY(f.frame->centralWidget()->isAncestorOf(bar));
    QCOMPARE(column->indexOf(bar), 0);
    QCOMPARE(column->indexOf(f.frame->splitter()), 1);

    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.trv"));
    auto root = std::make_unique<TreeNode>(makeRootRecord());
    root->appendChild(std::make_unique<PasswordItem>(QStringLiteral("Bank"), 0));
    SaveSpec spec;
    spec.masterPassword = QStringLiteral("pw");
    QVERIFY(saveVaultTree(root.get(), old, spec, f.prompt));
    f.prompt.files << old;
    f.prompt.dialogResults << true;
    f.prompt.passwords << QStringLiteral("pw");
    f.frame->controllers().files.OnFileOpen();
    QVERIFY(bar->isVisible());
    // The sentence wraps in the narrow window, and the bar is tall enough for all of it.
    auto* text = bar->findChild<QLabel*>(QStringLiteral("legacyFormatText"));
    QTRY_VERIFY(text->height() >= text->heightForWidth(text->width()));

    f.doc->vault().setStrongKdf(StrongFormat::KdfParams::minimal());
    const QString target = dir.filePath(QStringLiteral("old.trvx"));
    f.prompt.files << target;
    f.prompt.fileTypes << Prompt::VaultFileType::Strong;
    bar->findChild<QPushButton*>(QStringLiteral("legacyConvertButton"))->click();
    QCOMPARE(f.prompt.preselectedTypes, QList<VaultFormat>{VaultFormat::Strong});
    QCOMPARE(f.doc->vault().format(), VaultFormat::Strong);
    QCOMPARE(f.doc->vault().path(), target);
    QVERIFY(!bar->isVisible());
    QCOMPARE(f.prompt.unanswered, 0);
}

QTEST_MAIN(TestLegacyFormatBar)
#include "tst_legacyformatbar.moc"
