// The change check of the one save path: a vault file that another program changed since this
// program last read or wrote it is never overwritten unasked, and the identity it compares
// with is taken from the bytes as they were read or written.
#include "StrongTestUtil.h"

#include "storage/VaultMessages.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"
#include "vault/VaultOpen.h"
#include "vault/VaultSave.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

namespace {

class Messages : public MessageSink
{
public:
    void showMessage(const QString& text) override { texts << text; }
    QStringList texts;
};

SaveSpec specFor(const QString& kind)
{
    SaveSpec spec;
    spec.format = kind == QLatin1String("strong") ? VaultFormat::Strong : VaultFormat::Legacy;
    spec.masterPassword = kind == QLatin1String("legacy-default") ? QString() : kTestPassword;
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    return spec;
}

PasswordPrompt answer(const QString& password)
{
    return [password](const QString&) -> std::optional<QString> { return password; };
}

// A vault opened from path as the window opens it.
bool openInto(Vault& vault, const QString& path, MessageSink& messages)
{
    OpenResult opened = openVault(path, answer(kTestPassword), messages);
    if (!opened.ok())
        return false;
    vault.adopt(std::move(opened), path);
    return true;
}

bool writeBytes(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

} // namespace

class TestSaveCheck : public QObject
{
    Q_OBJECT
private slots:
    void identityAsReadAndWritten_data();
    void identityAsReadAndWritten();
    void changedFileIsLeftAlone_data();
    void changedFileIsLeftAlone();
    void changeWhileWritingIsCaught();
    void commandLineSaveTellsWhy();
};

void TestSaveCheck::identityAsReadAndWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("entries");
    QTest::newRow("legacy, built-in password") << "legacy-default" << 10;
    QTest::newRow("legacy, own password") << "legacy" << 10;
    // Deciphered on a second thread in many pieces, each added to the digest in order.
    QTest::newRow("legacy, many pieces") << "legacy" << 4000;
    QTest::newRow("strong") << "strong" << 10;
    QTest::newRow("strong, many chunks") << "strong" << 4000;
}

void TestSaveCheck::identityAsReadAndWritten()
{
    // The digest taken on the way must be the digest of the file, or every save would see a
    // change that is none (or miss one).
    QFETCH(QString, kind);
    QFETCH(int, entries);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    Messages messages;
    FileIdentity written;
    QCOMPARE(saveVaultTreeStatus(wideTree(entries).get(), path, specFor(kind), messages, &written),
             SaveStatus::Saved);
    QCOMPARE(written, FileIdentity::of(path));
    QCOMPARE(written.size, QFileInfo(path).size());
    QCOMPARE(written.sha256, QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256));

    const OpenResult opened = openVault(path, answer(kTestPassword), messages);
    QVERIFY2(opened.ok(), qPrintable(messages.texts.join(u'\n')));
    QCOMPARE(opened.identity, written);
    QVERIFY(written.matchesFileAt(path));
}

void TestSaveCheck::changedFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("saves");
    for (const char* kind : {"legacy", "strong"}) {
        QTest::addRow("%s, appended to", kind) << kind << "append" << false;
        QTest::addRow("%s, saved by another program", kind) << kind << "replace" << false;
        // Same length, same time to the millisecond: only the digest tells.
        QTest::addRow("%s, same size and time", kind) << kind << "same-size" << false;
        // Nothing to overwrite: the save makes the file anew.
        QTest::addRow("%s, deleted", kind) << kind << "delete" << true;
        QTest::addRow("%s, touched only", kind) << kind << "touch" << false;
    }
}

void TestSaveCheck::changedFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(bool, saves);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    Messages messages;
    QVERIFY(saveVaultTree(wideTree(3).get(), path, specFor(kind), messages));
    Vault vault;
    QVERIFY(openInto(vault, path, messages));
    vault.tree().insertItem(vault.tree().root(),
                            std::make_unique<PasswordItem>(QStringLiteral("Ours"), 0));
    vault.setModified(true);

    if (change == QLatin1String("append")) {
        QVERIFY(writeBytes(path, "x", QIODevice::Append));
    } else if (change == QLatin1String("replace")) {
        QVERIFY(saveVaultTree(wideTree(3, 1).get(), path, specFor(kind), messages));
    } else if (change == QLatin1String("same-size")) {
        const QDateTime time = QFileInfo(path).lastModified();
        QByteArray bytes = readFile(path);
        bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 1);
        QVERIFY(writeBytes(path, bytes, QIODevice::WriteOnly | QIODevice::ExistingOnly));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    } else if (change == QLatin1String("delete")) {
        QVERIFY(QFile::remove(path));
    } else if (change == QLatin1String("touch")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60),
                                 QFileDevice::FileModificationTime));
    }
    const QByteArray before = QFile::exists(path) ? readFile(path) : QByteArray();
    const QStringList shownBefore = messages.texts;

    const SaveStatus status = saveVaultStatus(vault, path, messages);
    QCOMPARE(messages.texts, shownBefore); // the caller decides what to tell
    if (saves) {
        QCOMPARE(status, SaveStatus::Saved);
        QVERIFY(!vault.isModified());
        QVERIFY(vault.identity().matchesFileAt(path));
        return;
    }
    QCOMPARE(status, SaveStatus::FileChanged);
    QCOMPARE(readFile(path), before);
    QVERIFY(vault.isModified());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("v.trv")});

    // Asked again, the user chose to overwrite: the vault's tree replaces the file.
    QCOMPARE(saveVaultStatus(vault, path, messages, {}, ChangeCheck::Overwrite), SaveStatus::Saved);
    QVERIFY(!vault.isModified());
    QVERIFY(vault.identity().matchesFileAt(path));
    const OpenResult reread = openVault(path, answer(kTestPassword), messages);
    QVERIFY(reread.ok());
    QCOMPARE(reread.count, vault.tree().count());
    // And the next save goes through without a question.
    vault.setModified(true);
    QCOMPARE(saveVaultStatus(vault, path, messages), SaveStatus::Saved);
}

void TestSaveCheck::changeWhileWritingIsCaught()
{
    // The check comes after the slow part of a save, just before the replace: a file another
    // program saved while the key was being derived is left alone as well.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    Messages messages;
    QVERIFY(saveVaultTree(wideTree(3).get(), path, specFor(QStringLiteral("strong")), messages));
    Vault vault;
    QVERIFY(openInto(vault, path, messages));
    vault.setStrongKdf(StrongFormat::KdfParams::minimal());
    vault.setModified(true);
    QByteArray theirs;
    // Another program saves while the key is being derived and the new file written.
    const SlowWorkRunner runner = [&](const SlowWork& work) {
        QVERIFY(
            saveVaultTree(wideTree(3, 1).get(), path, specFor(QStringLiteral("strong")), messages));
        theirs = readFile(path);
        work();
    };
    QCOMPARE(saveVaultStatus(vault, path, messages, runner), SaveStatus::FileChanged);
    QCOMPARE(readFile(path), theirs);
}

void TestSaveCheck::commandLineSaveTellsWhy()
{
    // Callers without a question to ask (the command line's writing verbs) get the refusal as
    // a message, and the file stays.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.trv"));
    Messages messages;
    QVERIFY(saveVaultTree(wideTree(3).get(), path, specFor(QStringLiteral("legacy")), messages));
    SaveSpec spec = specFor(QStringLiteral("legacy"));
    spec.expected = FileIdentity::of(path);
    QVERIFY(writeBytes(path, "x", QIODevice::Append));
    const QByteArray before = readFile(path);
    QVERIFY(!saveVaultTree(wideTree(5).get(), path, spec, messages));
    QCOMPARE(messages.texts, QStringList{VaultMessages::kFileChangedNotSaved});
    QCOMPARE(readFile(path), before);
}

QTEST_GUILESS_MAIN(TestSaveCheck)
#include "tst_savecheck.moc"
