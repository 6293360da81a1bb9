// The window and other programs writing the same vault file: nothing either side changed is
// lost. A save that finds the file changed asks Merge / Overwrite / Cancel; the file is
// watched and read again quietly, or merged in from the bar above the tree; a second window
// on the vault is told where it is open; conflict copies a sync engine left are offered.
#include "CliApp.h"
#include "GuiFixture.h"
#include "app/MergeBar.h"
#include "app/VaultLock.h"
#include "app/VaultSync.h"
#include "core/MergeTestUtil.h"
#include "storage/VaultMessages.h"
#include "vault/VaultOpen.h"
#include "vault/VaultSave.h"

#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

bool writeVault(const QString& path, const QStringList& lines, const QString& password)
{
    SaveSpec spec;
    spec.masterPassword = password;
    SilentMessageSink quiet;
    return saveVaultTree(treeFromLines(lines).get(), path, spec, quiet);
}

// The file's tree as sorted lines; "(does not open)" when the password does not open it.
QStringList fileLines(const QString& path, const QString& password)
{
    SilentMessageSink quiet;
    const OpenResult opened = openVault(
        path, [&](const QString&) -> std::optional<QString> { return password; }, quiet);
    if (!opened.ok())
        return {QStringLiteral("(does not open)")};
    QStringList lines = linesOfTree(opened.root.get());
    lines.sort();
    return lines;
}

QStringList windowLines(const GuiFixture& f)
{
    QStringList lines = linesOfTree(f.tree.root());
    lines.sort();
    return lines;
}

// trovix-cli passwd, run as the user would, with its answers given.
class Answers : public PasswordSource
{
public:
    explicit Answers(QStringList answers) : m_answers(std::move(answers)) {}
    PasswordRead readPassword(const QString&, QString* password) override
    {
        if (m_answers.isEmpty())
            return PasswordRead::NoneGiven;
        *password = m_answers.takeFirst();
        return PasswordRead::Given;
    }

private:
    QStringList m_answers;
};

int runCliPasswd(const QString& path, const QString& old, const QString& fresh)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    Answers answers({old, fresh, fresh});
    CliIo io{outStream, errStream, answers};
    return runTrovixCli({QStringLiteral("passwd"), path}, io);
}

bool writeBytesTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

const QStringList kStart{"Work/Mail=1", "Home/Bank=1", "Notes=1"};

} // namespace

class TestVaultSync : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void lostUpdate_data();
    void lostUpdate();
    void quietReload_data();
    void quietReload();
    void halfWrittenFileIsWaitedFor();
    void reloadWaitsForALabelEdit();
    void mergeBarWithUnsavedChanges();
    void mergeKeepsTheWindowsDeletion();
    void secondWindowIsWarned_data();
    void secondWindowIsWarned();
    void staleLockIsTakenOver();
    void conflictCopies_data();
    void conflictCopies();

private:
    // Opens path in the window with password pw.
    bool open(GuiFixture& f, const QString& path, const QString& pw = QStringLiteral("pw"));
    QString vaultPath() const { return m_dir->filePath(QStringLiteral("v.trv")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestVaultSync::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(writeVault(vaultPath(), kStart, QStringLiteral("pw")));
}

bool TestVaultSync::open(GuiFixture& f, const QString& path, const QString& pw)
{
    f.frame->sync()->setSettleTime(20);
    f.prompt.dialogResults << true;
    f.prompt.passwords << pw;
    f.frame->controllers().files.openStartupVault(path);
    f.prompt.clear();
    return f.doc->vault().path() == path;
}

void TestVaultSync::lostUpdate_data()
{
    QTest::addColumn<QString>("other");      // what the other program did
    QTest::addColumn<int>("answer");         // to "changed by another program"
    QTest::addColumn<QStringList>("inFile"); // afterwards
    QTest::addColumn<QString>("password");   // that opens the file afterwards
    QTest::addColumn<bool>("modified");      // the window still has unsaved changes

    const QStringList both{"Home/",    "Home/Bank=1", "Notes=1",    "Ours=1",
                           "Theirs=1", "Work/",       "Work/Mail=1"};
    const QStringList ours{"Home/", "Home/Bank=1", "Notes=1", "Ours=1", "Work/", "Work/Mail=1"};
    const QStringList theirs{"Home/", "Home/Bank=1", "Notes=1", "Theirs=1", "Work/", "Work/Mail=1"};
    const QStringList start{"Home/", "Home/Bank=1", "Notes=1", "Work/", "Work/Mail=1"};
    const int merge = int(Prompt::Answer::Merge);
    const int overwrite = int(Prompt::Answer::Overwrite);
    const int cancel = int(Prompt::Answer::Cancel);
    // The reported case: trovix-cli passwd while the window had unsaved changes. The merge
    // asks for the file's new password, keeps it, and the file has the window's change too.
    QTest::newRow("passwd, merge") << "passwd" << merge << ours << "n3w" << false;
    QTest::newRow("passwd, overwrite") << "passwd" << overwrite << ours << "pw" << false;
    QTest::newRow("passwd, cancel") << "passwd" << cancel << start << "n3w" << true;
    QTest::newRow("save, merge") << "save" << merge << both << "pw" << false;
    QTest::newRow("save, overwrite") << "save" << overwrite << ours << "pw" << false;
    QTest::newRow("save, cancel") << "save" << cancel << theirs << "pw" << true;
}

void TestVaultSync::lostUpdate()
{
    QFETCH(QString, other);
    QFETCH(int, answer);
    QFETCH(QStringList, inFile);
    QFETCH(QString, password);
    QFETCH(bool, modified);
    GuiFixture f;
    QVERIFY(open(f, vaultPath()));
    auto entry = std::make_unique<PasswordItem>(QStringLiteral("Ours"), 1000);
    entry->password = QStringLiteral("1");
    f.tree.insertItem(f.tree.root(), std::move(entry));
    f.doc->vault().setModified(true);

    if (other == QLatin1String("passwd")) {
        QCOMPARE(runCliPasswd(vaultPath(), QStringLiteral("pw"), QStringLiteral("n3w")), 0);
    } else {
        QVERIFY(writeVault(vaultPath(), kStart + QStringList{"Theirs=1"}, QStringLiteral("pw")));
    }
    f.prompt.answers << Prompt::Answer(answer);
    // The merge reads the file with the window's password first, and asks only when that
    // does not open it.
    if (other == QLatin1String("passwd") && answer == int(Prompt::Answer::Merge)) {
        f.prompt.dialogResults << true;
        f.prompt.passwords << QStringLiteral("n3w");
    }
    const bool saved = f.frame->controllers().files.OnFileSave();

    QCOMPARE(f.prompt.texts(QStringLiteral("question")), QStringList{VaultMessages::kFileChanged});
    QCOMPARE(f.prompt.calls.constFirst().buttons, Prompt::Buttons::MergeOverwriteCancel);
    QCOMPARE(f.prompt.unanswered, 0);
    QCOMPARE(saved, !modified);
    QCOMPARE(f.doc->vault().isModified(), modified);
    QCOMPARE(fileLines(vaultPath(), password), inFile);
    if (!modified) {
        // The window shows what the file holds, and knows the file as it now is: the next
        // save goes through without a question.
        QCOMPARE(windowLines(f), inFile);
        QCOMPARE(f.doc->vault().masterPassword(), password);
        f.prompt.clear();
        f.doc->vault().setModified(true);
        QVERIFY(f.frame->controllers().files.OnFileSave());
        QVERIFY(f.prompt.texts(QStringLiteral("question")).isEmpty());
    }
}

void TestVaultSync::quietReload_data()
{
    QTest::addColumn<QString>("newPassword"); // empty: the file keeps the window's
    QTest::newRow("same password") << "";
    QTest::newRow("password changed by another program") << "n3w";
}

void TestVaultSync::quietReload()
{
    // No unsaved changes: the file is read again without a word (a new password is asked),
    // the open folders and the selected item stay.
    QFETCH(QString, newPassword);
    GuiFixture f;
    QVERIFY(open(f, vaultPath()));
    f.view->expand(f.tree.indexOf(f.node(QStringLiteral("Work"))));
    f.select(QStringLiteral("Work/Mail"));
    QVERIFY(!f.view->isExpanded(f.tree.indexOf(f.node(QStringLiteral("Home")))));
    if (!newPassword.isEmpty()) {
        f.prompt.dialogResults << true;
        f.prompt.passwords << newPassword;
    }
    const QString password = newPassword.isEmpty() ? QStringLiteral("pw") : newPassword;
    QVERIFY(writeVault(vaultPath(), kStart + QStringList{"Work/New=2"}, password));

    QTRY_VERIFY(f.node(QStringLiteral("Work/New")) != nullptr);
    QCOMPARE(f.tree.caret(), f.node(QStringLiteral("Work/Mail")));
    QVERIFY(f.view->isExpanded(f.tree.indexOf(f.node(QStringLiteral("Work")))));
    QVERIFY(!f.view->isExpanded(f.tree.indexOf(f.node(QStringLiteral("Home")))));
    QVERIFY(!f.doc->vault().isModified());
    QVERIFY(!f.frame->mergeBar()->isVisible());
    QCOMPARE(f.prompt.texts(QStringLiteral("openPasswordDialog")),
             newPassword.isEmpty() ? QStringList() : QStringList{vaultPath()});
    QVERIFY(f.prompt.texts(QStringLiteral("message")).isEmpty());
    QCOMPARE(f.doc->vault().masterPassword(), password);

    // The watch follows the file that replaced the old one: a second change is read too.
    QVERIFY(writeVault(vaultPath(), kStart + QStringList{"Work/Newer=3"}, password));
    QTRY_VERIFY(f.node(QStringLiteral("Work/Newer")) != nullptr);
    QCOMPARE(f.tree.caret(), f.node(QStringLiteral("Work/Mail")));
}

void TestVaultSync::halfWrittenFileIsWaitedFor()
{
    // A file that does not read (a sync engine that writes in place, half done) asks for no
    // password and shows no message; the whole file, once there, is read.
    GuiFixture f;
    QVERIFY(open(f, vaultPath()));
    QVERIFY(writeVault(m_dir->filePath(QStringLiteral("next.trv")), kStart + QStringList{"Whole=1"},
                       QStringLiteral("pw")));
    QFile next(m_dir->filePath(QStringLiteral("next.trv")));
    QVERIFY(next.open(QIODevice::ReadOnly));
    const QByteArray whole = next.readAll();
    QVERIFY(writeBytesTo(vaultPath(), whole.left(whole.size() / 2)));
    QTRY_VERIFY(f.frame->mergeBar()->isVisible());
    QVERIFY(f.prompt.calls.isEmpty());
    QCOMPARE(windowLines(f).size(), 5);
    QVERIFY(writeBytesTo(vaultPath(), whole));
    QTRY_VERIFY(f.node(QStringLiteral("Whole")) != nullptr);
    QVERIFY(!f.frame->mergeBar()->isVisible());
    QVERIFY(f.prompt.calls.isEmpty());
}

void TestVaultSync::reloadWaitsForALabelEdit()
{
    // A name being typed is a change the tree does not know yet: the file is not read again
    // under it. Once it is in, the change waits for a merge like any unsaved change.
    GuiFixture f;
    QVERIFY(open(f, vaultPath()));
    f.view->startLabelEdit(f.tree.indexOf(f.node(QStringLiteral("Notes"))));
    QVERIFY(f.editor());
    f.editor()->setText(QStringLiteral("Renamed"));
    QVERIFY(writeVault(vaultPath(), kStart + QStringList{"Theirs=1"}, QStringLiteral("pw")));
    QTest::qWait(300);
    QVERIFY(f.node(QStringLiteral("Theirs")) == nullptr);
    QVERIFY(f.endEdit(Qt::Key_Return));
    QVERIFY(f.node(QStringLiteral("Renamed")) != nullptr);
    QVERIFY(f.doc->vault().isModified());
    QTRY_VERIFY(f.frame->mergeBar()->isVisible());
}

void TestVaultSync::mergeBarWithUnsavedChanges()
{
    // Unsaved changes: the bar above the tree offers the merge, and Merge now puts both
    // sides in the file. Later hides the bar until the next Save, which asks then.
    GuiFixture f;
    QVERIFY(open(f, vaultPath()));
    const auto addOurs = [&](const QString& name) {
        auto entry = std::make_unique<PasswordItem>(name, 1000);
        entry->password = QStringLiteral("1");
        f.tree.insertItem(f.tree.root(), std::move(entry));
        f.doc->vault().setModified(true);
    };
    addOurs(QStringLiteral("Ours"));
    QVERIFY(writeVault(vaultPath(), kStart + QStringList{"Theirs=1"}, QStringLiteral("pw")));
    QTRY_VERIFY(f.frame->mergeBar()->isVisible());
    QVERIFY(f.node(QStringLiteral("Theirs")) == nullptr); // nothing changed in the window yet
    QVERIFY(f.frame->mergeBar()->geometry().bottom() < f.view->geometry().top());
    f.frame->mergeBar()->mergeButton()->click();
    const QStringList both{"Home/",    "Home/Bank=1", "Notes=1",    "Ours=1",
                           "Theirs=1", "Work/",       "Work/Mail=1"};
    QCOMPARE(fileLines(vaultPath(), QStringLiteral("pw")), both);
    QCOMPARE(windowLines(f), both);
    QVERIFY(!f.doc->vault().isModified());
    QVERIFY(!f.frame->mergeBar()->isVisible());
    QVERIFY(f.prompt.texts(QStringLiteral("question")).isEmpty());

    addOurs(QStringLiteral("Ours too"));
    // The other program starts from the merged file this time.
    QVERIFY(writeVault(vaultPath(), kStart + QStringList{"Ours=1", "Theirs=1", "Theirs too=1"},
                       QStringLiteral("pw")));
    QTRY_VERIFY(f.frame->mergeBar()->isVisible());
    f.frame->mergeBar()->laterButton()->click();
    QVERIFY(!f.frame->mergeBar()->isVisible());
    QVERIFY(writeVault(vaultPath(),
                       kStart + QStringList{"Ours=1", "Theirs=1", "Theirs too=1", "Third=1"},
                       QStringLiteral("pw")));
    QTest::qWait(200);
    QVERIFY(!f.frame->mergeBar()->isVisible());
    f.prompt.clear();
    f.prompt.answers << Prompt::Answer::Merge;
    QVERIFY(f.frame->controllers().files.OnFileSave());
    QCOMPARE(f.prompt.texts(QStringLiteral("question")), QStringList{VaultMessages::kFileChanged});
    const QStringList all{"Home/",        "Home/Bank=1", "Notes=1", "Ours too=1", "Ours=1",
                          "Theirs too=1", "Theirs=1",    "Third=1", "Work/",      "Work/Mail=1"};
    QCOMPARE(fileLines(vaultPath(), QStringLiteral("pw")), all);
}

void TestVaultSync::mergeKeepsTheWindowsDeletion()
{
    // The base is the file as the window read it, kept open and read only for the merge, even
    // after another program replaced the file: an entry the window deleted stays deleted (a
    // merge without that base would bring it back).
    GuiFixture f;
    QVERIFY(open(f, vaultPath()));
    QVERIFY(f.frame->sync()->hasBase());
    f.tree.deleteItem(f.node(QStringLiteral("Notes")));
    f.doc->vault().setModified(true);
    QVERIFY(writeVault(vaultPath(), kStart + QStringList{"Theirs=1"}, QStringLiteral("pw")));
    f.prompt.answers << Prompt::Answer::Merge;
    QVERIFY(f.frame->controllers().files.OnFileSave());
    const QStringList expected{"Home/", "Home/Bank=1", "Theirs=1", "Work/", "Work/Mail=1"};
    QCOMPARE(fileLines(vaultPath(), QStringLiteral("pw")), expected);
    QCOMPARE(windowLines(f), expected);
}

void TestVaultSync::secondWindowIsWarned_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << int(Prompt::Answer::No);
    QTest::newRow("go on") << int(Prompt::Answer::Yes);
}

void TestVaultSync::secondWindowIsWarned()
{
    QFETCH(int, answer);
    const QString lockPath = m_dir->filePath(QStringLiteral(".v.trv.lock"));
    auto first = std::make_unique<GuiFixture>();
    QVERIFY(open(*first, vaultPath()));
    QVERIFY(QFileInfo::exists(lockPath));
    QCOMPARE(VaultLock::lockPathFor(vaultPath()), lockPath);

    GuiFixture second;
    second.prompt.answers << Prompt::Answer(answer);
    second.prompt.dialogResults << true;
    second.prompt.passwords << QStringLiteral("pw");
    second.frame->controllers().files.openStartupVault(vaultPath());
    const QStringList asked = second.prompt.texts(QStringLiteral("question"));
    QCOMPARE(asked.size(), 1);
    // Where it is open: the user, the computer and the process.
    QVERIFY2(asked.constFirst().contains(QFileInfo(lockPath).owner()), qPrintable(asked.first()));
    QVERIFY(asked.constFirst().contains(QSysInfo::machineHostName()));
    QVERIFY(asked.constFirst().contains(QString::number(QCoreApplication::applicationPid())));
    QVERIFY(asked.constFirst().contains(vaultPath()));
    const bool goOn = Prompt::Answer(answer) == Prompt::Answer::Yes;
    QCOMPARE(second.doc->vault().path(), goOn ? vaultPath() : QString());
    QCOMPARE(second.prompt.texts(QStringLiteral("openPasswordDialog")).size(), goOn ? 1 : 0);

    // The lock is the first window's until it lets go of the vault.
    first->frame->controllers().files.OnFileNew();
    QVERIFY(!QFileInfo::exists(lockPath));
    first.reset();
}

void TestVaultSync::staleLockIsTakenOver()
{
    // A lock left by a process that is gone (it crashed) is taken over without a question.
    const QString lockPath = VaultLock::lockPathFor(vaultPath());
    {
        QLockFile lock(lockPath);
        QVERIFY(lock.tryLock(0));
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray contents = file.readAll();
        file.close();
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForStarted());
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished());
        contents.replace(0, contents.indexOf('\n'), QByteArray::number(deadPid));
        lock.unlock();
        QVERIFY(writeBytesTo(lockPath, contents));
    }
    GuiFixture f;
    QVERIFY(open(f, vaultPath()));
    QVERIFY(f.prompt.texts(QStringLiteral("question")).isEmpty());
    QVERIFY(f.frame->sync()->lock().holds(vaultPath()));
}

void TestVaultSync::conflictCopies_data()
{
    QTest::addColumn<int>("mergeAnswer");
    QTest::addColumn<int>("deleteAnswer");
    const int yes = int(Prompt::Answer::Yes);
    const int no = int(Prompt::Answer::No);
    QTest::newRow("merged and deleted") << yes << yes;
    QTest::newRow("merged and kept") << yes << no;
    QTest::newRow("not merged") << no << -1;
}

void TestVaultSync::conflictCopies()
{
    // At open, the copies a sync engine left beside the vault are offered for a two-way merge
    // (each with its own password, asked when the vault's does not open it); a merged copy
    // is deleted only when the user says so.
    QFETCH(int, mergeAnswer);
    QFETCH(int, deleteAnswer);
    const QString copyA =
        m_dir->filePath(QStringLiteral("v.sync-conflict-20240101-120000-ABC.trv"));
    const QString copyB = m_dir->filePath(QStringLiteral("v (conflicted copy 2024-01-02).trv"));
    const QString unrelated = m_dir->filePath(QStringLiteral("w.sync-conflict-1.trv"));
    QVERIFY(writeVault(copyA, {"Work/Mail=1", "From A=1"}, QStringLiteral("pw")));
    QVERIFY(writeVault(copyB, {"Notes=changed @2000", "From B=1"}, QStringLiteral("b-pw")));
    QVERIFY(writeVault(unrelated, {"Nope=1"}, QStringLiteral("pw")));

    GuiFixture f;
    f.frame->sync()->setSettleTime(20);
    f.prompt.dialogResults << true;
    f.prompt.passwords << QStringLiteral("pw");
    f.prompt.answers << Prompt::Answer(mergeAnswer);
    const bool merge = Prompt::Answer(mergeAnswer) == Prompt::Answer::Yes;
    if (merge) {
        f.prompt.dialogResults << true; // copy B's own password
        f.prompt.passwords << QStringLiteral("b-pw");
        f.prompt.answers << Prompt::Answer(deleteAnswer);
    }
    f.frame->controllers().files.openStartupVault(vaultPath());
    QCOMPARE(f.doc->vault().path(), vaultPath());
    QCOMPARE(f.prompt.unanswered, 0);

    const QStringList asked = f.prompt.texts(QStringLiteral("question"));
    QCOMPARE(asked.size(), merge ? 2 : 1);
    QVERIFY(asked.constFirst().contains(QFileInfo(copyA).fileName()));
    QVERIFY(asked.constFirst().contains(QFileInfo(copyB).fileName()));
    QVERIFY(!asked.constFirst().contains(QFileInfo(unrelated).fileName()));
    const QStringList passwordsAsked =
        merge ? QStringList{vaultPath(), copyB} : QStringList{vaultPath()};
    QCOMPARE(f.prompt.texts(QStringLiteral("openPasswordDialog")), passwordsAsked);

    const QStringList start{"Home/", "Home/Bank=1", "Notes=1", "Work/", "Work/Mail=1"};
    // Two-way: the newer "Notes" keeps the name, the vault's goes beside it.
    const QStringList mergedLines{"From A=1",    "From B=1",           "Home/",
                                  "Home/Bank=1", "Notes (conflict)=1", "Notes=changed @2000",
                                  "Work/",       "Work/Mail=1"};
    QCOMPARE(fileLines(vaultPath(), QStringLiteral("pw")), merge ? mergedLines : start);
    QCOMPARE(windowLines(f), merge ? mergedLines : start);
    QVERIFY(!f.doc->vault().isModified());
    const bool deleted = merge && Prompt::Answer(deleteAnswer) == Prompt::Answer::Yes;
    QCOMPARE(QFileInfo::exists(copyA), !deleted);
    QCOMPARE(QFileInfo::exists(copyB), !deleted);
    QVERIFY(QFileInfo::exists(unrelated));
}

QTEST_MAIN(TestVaultSync)
#include "tst_vaultsync.moc"
