#include "CliTestSupport.h"
#include "VaultJson.h"
#include "storage/StrongFormat.h"
#include "storage/VaultHeader.h"
#include "storage/VaultTimeText.h"
#include "vault/VaultSave.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <sys/stat.h>
#include <sys/sysmacros.h>

class TestCliCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void usage_data();
    void usage();

    void openFailures_data();
    void openFailures();
    void masterPasswordIsAskedOnce_data();
    void masterPasswordIsAskedOnce();

    void ls_data();
    void ls();
    void lsLinesPasteBackAsPaths();

    void show_data();
    void show();
    void showField_data();
    void showField();
    void itemErrors_data();
    void itemErrors();

    void exportMatchesGoldenTree_data();
    void exportMatchesGoldenTree();
    void exportCsv();
    void exportFileIsOwnerOnly();
    void exportRefusesToOverwriteTheVault();
    void exportKeepsEveryCharacter();
    void exportWritesOnlyRegularFiles_data();
    void exportWritesOnlyRegularFiles();
    void exportDashIsStandardOutput();

    void passwdChangesThePassword();
    void passwdRemovesThePassword();
    void passwdLeavesTheFileAlone_data();
    void passwdLeavesTheFileAlone();
    void passwdKeepsTheStrongFormat();

private:
    QString copy(const QString& name) { return copyFixture(*m_dir, name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCliCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCliCommands::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outHas");
    QTest::addColumn<QString>("errHas");
    QTest::newRow("nothing") << QStringList() << 2 << ""
                             << "Usage: trovix-cli <command>";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "passwd  <vault>"
                            << "";
    QTest::newRow("help") << QStringList{"help"} << 0 << "ls      [-R]"
                          << "";
    QTest::newRow("help verb") << QStringList{"help", "show"} << 0
                               << "Usage: trovix-cli show [--show-password]"
                               << "";
    QTest::newRow("help convert")
        << QStringList{"help", "convert"} << 0
        << "Usage: trovix-cli convert --format strong|legacy [--kdf-memory <MiB>]"
        << "";
    QTest::newRow("verb --help") << QStringList{"export", "--help"} << 0 << "-o, --output"
                                 << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "trovix-cli 1."
                               << "";
    // rm became a command of its own; "del" is none.
    QTest::newRow("unknown verb") << QStringList{"del", "x.trv"} << 2 << ""
                                  << "unknown command \"del\"\nUsage: trovix-cli <command>";
    QTest::newRow("help unknown verb") << QStringList{"help", "del"} << 2 << ""
                                       << "unknown command \"del\"";
    QTest::newRow("unknown option") << QStringList{"ls", "--long", "x.trv"} << 2 << ""
                                    << "Unknown option 'long'";
    QTest::newRow("missing vault") << QStringList{"ls"} << 2 << ""
                                   << "ls: missing arguments\nUsage: trovix-cli ls [-R]";
    QTest::newRow("missing item") << QStringList{"show", "x.trv"} << 2 << ""
                                  << "show: missing arguments";
    QTest::newRow("too many") << QStringList{"passwd", "a.trv", "b.trv"} << 2 << ""
                              << "passwd: too many arguments";
    QTest::newRow("--field without value")
        << QStringList{"show", "x.trv", "a", "--field"} << 2 << ""
        << "Missing value after '--field'";
    QTest::newRow("unknown format") << QStringList{"export", "--format", "xml", "x.trv"} << 2 << ""
                                    << "export: unknown format \"xml\"; use json or csv";
    QTest::newRow("password field, not asked for")
        << QStringList{"show", "-f", "password", "x.trv", "a"} << 2 << ""
        << "show: the password field needs --show-password";
    QTest::newRow("unknown field") << QStringList{"show", "-f", "pin", "x.trv", "a"} << 2 << ""
                                   << "show: unknown field \"pin\"";
}

void TestCliCommands::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, outHas);
    QFETCH(QString, errHas);
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(outHas), qPrintable(run.out));
    QVERIFY2(run.err.contains(errHas), qPrintable(run.err));
    if (outHas.isEmpty())
        QCOMPARE(run.out, QString());
    if (errHas.isEmpty())
        QCOMPARE(run.err, QString());
    QVERIFY(run.prompts.isEmpty()); // usage is judged before any vault is touched
}

void TestCliCommands::openFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password")
        << "sample.trv" << QStringList{"tr0vix-sample"} << "Wrong password!";
    QTest::newRow("empty password") << "sample.trv" << QStringList{""} << "Wrong password!";
    QTest::newRow("no password given") << "sample.trv" << QStringList() << "no password given";
    QTest::newRow("missing file") << "absent.trv" << QStringList() << "Cannot load file";
    QTest::newRow("not a vault") << "sample.json" << QStringList() << "Incorrect file format.";
    QTest::newRow("cut short") << "short.trv" << QStringList() << "Incorrect file format.";
    // Nobody typed a password for a vault without one: "Wrong password!" would mislead.
    QTest::newRow("damaged, no master password")
        << "damaged.trv" << QStringList() << "Incorrect file format.";
    QTest::newRow("a folder") << "folder.trv" << QStringList() << "Cannot load file";
}

void TestCliCommands::openFailures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, answers);
    QFETCH(QString, message);
    copy(QStringLiteral("sample"));
    QFile::copy(fixturePath(QStringLiteral("sample.json")), m_dir->filePath("sample.json"));
    QFile shortVault(m_dir->filePath("short.trv"));
    QVERIFY(shortVault.open(QIODevice::WriteOnly));
    QFile whole(fixturePath(QStringLiteral("sample-default.trv")));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    shortVault.write(whole.read(300));
    shortVault.close();
    QFile damaged(m_dir->filePath("damaged.trv"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    QVERIFY(whole.seek(0));
    QByteArray bytes = whole.readAll();
    bytes[VaultHeader::kSize + 1] = char(bytes[VaultHeader::kSize + 1] ^ 0x01);
    damaged.write(bytes);
    damaged.close();
    QVERIFY(QDir(m_dir->path()).mkdir("folder.trv"));

    const QString path = m_dir->filePath(file);
    for (const char* verb : {"ls", "export", "passwd"}) {
        const CliRun run = runCli({verb, path}, answers);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QStringLiteral("trovix-cli: %1: %2\n").arg(path, message));
    }
}

void TestCliCommands::masterPasswordIsAskedOnce_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("prompts");
    QTest::newRow("master password") << "sample" << QStringList{"Password for %1: "};
    QTest::newRow("default password") << "sample-default" << QStringList();
    QTest::newRow("empty vault") << "root-only" << QStringList();
}

void TestCliCommands::masterPasswordIsAskedOnce()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, prompts);
    const QString path = copy(fixture);
    const CliRun run = runCli({"ls", path}, {fixturePassword(fixture)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    for (QString& prompt : prompts)
        prompt = prompt.arg(path);
    QCOMPARE(run.prompts, prompts);
}

void TestCliCommands::ls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("root: folders first, then entries")
        << QStringList() << "Banking/\nWork/\nempty folder/\nBeta\nalpha\nzeta entry\n";
    QTest::newRow("a folder: labels ignoring case")
        << QStringList{"Work"} << "Alpha\nbravo/\ncharlie\ndelta\n";
    QTest::newRow("trailing slash") << QStringList{"/Work/"} << "Alpha\nbravo/\ncharlie\ndelta\n";
    QTest::newRow("empty folder") << QStringList{"empty folder"} << "";
    QTest::newRow("an entry lists itself") << QStringList{"Work/delta"} << "delta\n";
    QTest::newRow("recursive folder")
        << QStringList{"-R", "Work"}
        << "Alpha\nbravo/\n  Deep/\n    Deeper/\n      leaf\n  inner\ncharlie\ndelta\n";
    QTest::newRow("recursive root")
        << QStringList{"--recursive"}
        << "Banking/\n  My Bank\nWork/\n  Alpha\n  bravo/\n    Deep/\n      Deeper/\n"
           "        leaf\n    inner\n  charlie\n  delta\nempty folder/\nBeta\nalpha\nzeta entry\n";
    QTest::newRow("recursive deepest folder")
        << QStringList{"-R", "Work/bravo/Deep/Deeper"} << "leaf\n";
}

void TestCliCommands::ls()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const QString path = copy(QStringLiteral("sample-default"));
    // The vault comes first, then an optional folder; options may stand anywhere.
    QStringList full{"ls", path};
    for (const QString& arg : args) {
        if (arg.startsWith(u'-'))
            full.insert(1, arg);
        else
            full.append(arg);
    }
    const CliRun run = runCli(full);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expected);
    QCOMPARE(run.exitCode, 0);
}

void TestCliCommands::lsLinesPasteBackAsPaths()
{
    auto root = makeRoot();
    TreeNode* odd = addFolder(root.get(), QStringLiteral("a/b\\c"));
    addEntry(odd, QStringLiteral("x/"), QStringLiteral("pw1"));
    addEntry(addFolder(odd, QStringLiteral("\\")), QStringLiteral("/"), QStringLiteral("pw2"));
    addEntry(root.get(), QStringLiteral("  spaced  "), QStringLiteral("pw3"));
    const QString path = saveTree(*m_dir, root.get());
    QVERIFY(!path.isEmpty());

    const CliRun listed = runCli({"ls", "-R", path});
    QCOMPARE(listed.out, QStringLiteral("a\\/b\\\\c/\n  \\\\/\n    \\/\n  x\\/\n  spaced  \n"));

    // Walk the folders with plain `ls`, joining each printed line to its folder's path.
    const auto isFolderLine = [](const QString& line) {
        qsizetype backslashes = 0;
        while (backslashes + 1 < line.size() && line[line.size() - 2 - backslashes] == u'\\')
            ++backslashes;
        return line.endsWith(u'/') && backslashes % 2 == 0;
    };
    QStringList names;
    QStringList folders{QString()};
    while (!folders.isEmpty()) {
        const QString folder = folders.takeFirst();
        const CliRun level = runCli({"ls", path, folder});
        QCOMPARE(level.err, QString());
        for (const QString& line : level.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QString itemPath = folder.isEmpty() ? line : folder + u'/' + line;
            const CliRun shown = runCli({"show", "-f", "name", path, itemPath});
            QCOMPARE(shown.err, QString());
            names.append(shown.out.chopped(1));
            if (isFolderLine(line))
                folders.append(itemPath.chopped(1));
        }
    }
    QCOMPARE(names, (QStringList{"a/b\\c", "  spaced  ", "\\", "x/", "/"}));
}

void TestCliCommands::show_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("entry, password hidden")
        << QStringList{"Banking/My Bank"}
        << "Name:          My Bank\n"
           "Login:         jdoe\n"
           "Password:      ******** (--show-password shows it)\n"
           "URL:\n"
           "Custom:\n"
           "Period (days): 30\n"
           "Last changed:  2007/1/1 0:0:0\n"
           "Expires:       2007/1/31 0:0:0\n"
           "Modified:      2007/3/5 9:7:2\n"
           "Comment:\n";
    QTest::newRow("entry revealed, comment lines, no period")
        << QStringList{"--show-password", "Work/charlie"}
        << QString::fromUtf8("Name:          charlie\n"
                             "Login:\n"
                             "Password:      😀 emoji\n"
                             "URL:\n"
                             "Custom:\n"
                             "Period (days): 0\n"
                             "Last changed:  2007/1/1 0:0:0\n"
                             "Modified:      2007/3/5 9:7:2\n"
                             "Comment:\n"
                             "  multi\n"
                             "  line\n"
                             "  comment\n");
    QTest::newRow("empty password is not masked")
        << QStringList{"Beta"}
        << "Name:          Beta\nLogin:         b\nPassword:\nURL:\nCustom:\n"
           "Period (days): 0\nLast changed:  2007/1/1 0:0:0\nModified:      2007/3/5 9:7:2\n"
           "Comment:\n";
    QTest::newRow("folder") << QStringList{"Work"}
                            << "Name:          Work\n"
                               "Modified:      2021/6/15 7:5:3\n"
                               "Comment:\n"
                               "  work folder comment\n"
                               "Contents:      1 folders, 3 entries\n";
    QTest::newRow("root") << QStringList{"/"}
                          << "Name:          My Passwords\n"
                             "Modified:      2019/12/31 23:59:59\n"
                             "Comment:\n"
                             "  Root note\n"
                             "  second line\n"
                             "Contents:      3 folders, 3 entries\n"
                             "Format:        legacy\n";
}

void TestCliCommands::show()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const QString path = copy(QStringLiteral("sample-default"));
    const CliRun run = runCli(QStringList{"show", path} + args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expected);
    QCOMPARE(run.exitCode, 0);
}

void TestCliCommands::showField_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("password: asked for by name")
        << "Work/delta"
        << "password" << QString::fromUtf8("Δ-password-日本");
    QTest::newRow("login with a space") << "Work/bravo/inner"
                                        << "login"
                                        << "in ner";
    QTest::newRow("url") << "zeta entry"
                         << "url"
                         << "https://example.org/login?a=1&b=2";
    QTest::newRow("custom") << "Work/Alpha"
                            << "custom"
                            << "c";
    QTest::newRow("period") << "Work/Alpha"
                            << "period"
                            << "5000";
    QTest::newRow("expires") << "Banking/My Bank"
                             << "expires"
                             << "2007/1/31 0:0:0";
    QTest::newRow("negative period expires earlier") << "Work/delta"
                                                     << "expires"
                                                     << "2006/12/29 0:0:0";
    QTest::newRow("no period, no expiry") << "Beta"
                                          << "expires"
                                          << "";
    QTest::newRow("last changed") << "Beta"
                                  << "lastchanged"
                                  << "2007/1/1 0:0:0";
    QTest::newRow("comment with line feeds") << "Work/charlie"
                                             << "comment"
                                             << "multi\nline\ncomment";
    QTest::newRow("folder name") << "Work/bravo/Deep"
                                 << "name"
                                 << "Deep";
    QTest::newRow("folder modified") << "Work"
                                     << "modified"
                                     << "2021/6/15 7:5:3";
    QTest::newRow("root name") << ""
                               << "name"
                               << "My Passwords";
}

void TestCliCommands::showField()
{
    QFETCH(QString, item);
    QFETCH(QString, field);
    QFETCH(QString, value);
    const QString path = copy(QStringLiteral("sample-default"));
    const CliRun run = runCli({"show", "--show-password", "--field", field, path, item});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, value + u'\n');
    QCOMPARE(run.exitCode, 0);
}

void TestCliCommands::itemErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::newRow("ls missing folder") << QStringList{"ls", "Nope"} << "no item \"Nope\"";
    QTest::newRow("show below an entry")
        << QStringList{"show", "Beta/x"} << "\"Beta\" is not a folder";
    QTest::newRow("entry field of a folder")
        << QStringList{"show", "-f", "login", "Work"} << "\"Work\" is a folder and has no login";
}

void TestCliCommands::itemErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    auto root = makeRoot();
    addEntry(root.get(), QStringLiteral("Beta"));
    addFolder(root.get(), QStringLiteral("Work"));
    const QString path = saveTree(*m_dir, root.get());
    args.insert(args.size() - 1, path);
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("trovix-cli: ") + error + u'\n');
}

void TestCliCommands::exportMatchesGoldenTree_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("master password") << "sample";
    QTest::newRow("default password") << "sample-default";
    QTest::newRow("root only") << "root-only";
}

void TestCliCommands::exportMatchesGoldenTree()
{
    QFETCH(QString, fixture);
    const CliRun run = runCli({"export", copy(fixture)}, {fixturePassword(fixture)});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument exported = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(exported.object(), fixtureJson(fixture).value("tree").toObject());

    // Parsed objects forget the order of their keys; the texts keep it. The golden file
    // starts with its "password" and "tree" keys, then holds the tree.
    static const QRegularExpression key(QStringLiteral("\"(\\w+)\": "));
    const auto keysInOrder = [](const QString& text) {
        QStringList keys;
        for (const QRegularExpressionMatch& match : key.globalMatch(text))
            keys.append(match.captured(1));
        return keys;
    };
    QFile golden(fixturePath(fixture + QStringLiteral(".json")));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QStringList goldenKeys = keysInOrder(QString::fromUtf8(golden.readAll()));
    QCOMPARE(goldenKeys.mid(0, 2), (QStringList{"password", "tree"}));
    QCOMPARE(keysInOrder(run.out), goldenKeys.mid(2));
}

void TestCliCommands::exportCsv()
{
    auto root = makeRoot();
    TreeNode* folder = addFolder(addFolder(root.get(), QStringLiteral("Web")), "a/b");
    auto entry = std::make_unique<PasswordItem>(QStringLiteral("Mail, main"), 0);
    entry->login = QStringLiteral("me");
    entry->password = QStringLiteral("say \"hi\"");
    entry->url = QStringLiteral("https://mail.example/?a=1");
    entry->comment = QStringLiteral("line 1\r\nline 2");
    entry->periodDays = 30;
    folder->appendChild(std::move(entry));
    addFolder(root.get(), QStringLiteral("empty"));
    addEntry(root.get(), QStringLiteral("top"), QStringLiteral("pw"));
    const QString path = saveTree(*m_dir, root.get());

    const CliRun run = runCli({"export", "--format", "csv", path});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QString when = formatVaultTimeText(0);
    QCOMPARE(run.out,
             QStringLiteral(
                 "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\","
                 "\"Notes\",\"Custom\",\"Period\",\"Modified\",\"Last changed\"\r\n"
                 "\"My Passwords/Web/a\\/b\",\"Mail, main\",\"me\",\"say \"\"hi\"\"\","
                 "\"https://mail.example/?a=1\",\"line 1\r\nline 2\",\"\",\"30\","
                 "\"%1\",\"%1\"\r\n"
                 "\"My Passwords\",\"top\",\"\",\"pw\",\"\",\"\",\"\",\"0\",\"%1\",\"%1\"\r\n")
                 .arg(when));
}

void TestCliCommands::exportFileIsOwnerOnly()
{
    const QString vault = copy(QStringLiteral("sample-default"));
    const QString target = m_dir->filePath("export.json");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older and longer content that must go completely");
    old.close();
    QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ReadGroup | QFileDevice::ReadOther));

    const CliRun run = runCli({"export", "-o", target, vault});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
    const auto ownerGroupOther = QFileDevice::Permissions(0x7077);
    QCOMPARE(QFileInfo(target).permissions() & ownerGroupOther,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const CliRun toStdout = runCli({"export", vault});
    QCOMPARE(QString::fromUtf8(old.readAll()), toStdout.out);
}

void TestCliCommands::exportRefusesToOverwriteTheVault()
{
    const QString vault = copy(QStringLiteral("sample-default"));
    QFile file(vault);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QString sameFile = m_dir->path() + QStringLiteral("/./sample-default.trv");
    const CliRun run = runCli({"export", "-o", sameFile, vault});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err,
             QStringLiteral("trovix-cli: export: refusing to write over the vault itself\n"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestCliCommands::exportKeepsEveryCharacter()
{
    const QString awkward =
        QStringLiteral("quote\" back\\ tab\t nl\n cr\r bell\a del\x7f ") + QString::fromUtf8("Δ 😀");
    auto root = makeRoot();
    addEntry(root.get(), awkward, awkward);
    const QString path = saveTree(*m_dir, root.get());
    const CliRun run = runCli({"export", path});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject tree = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonObject entry = tree["children"].toArray().at(0).toObject();
    QCOMPARE(entry["name"].toString(), awkward);
    QCOMPARE(entry["password"].toString(), awkward);

    // A lone surrogate (a name cut in half elsewhere) is escaped instead of being mangled
    // into U+FFFD on the way to UTF-8; a proper pair stays as it is.
    const QString lone = QString(QChar(0xd83d)) + u'x' + QChar(0xde00);
    QCOMPARE(jsonQuote(lone), QStringLiteral("\"\\ud83dx\\ude00\""));
    QCOMPARE(jsonQuote(QString::fromUtf8("😀")), QString::fromUtf8("\"😀\""));
}

void TestCliCommands::exportWritesOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    // As the superuser, "-o /dev/null" once replaced the device by the passwords in clear; a
    // null device of the test's own stands in for it.
    QTest::newRow("character device") << "device";
    QTest::newRow("link to a character device") << "link";
}

void TestCliCommands::exportWritesOnlyRegularFiles()
{
    QFETCH(QString, kind);
    const QString vault = copy(QStringLiteral("sample"));
    const QString target = m_dir->filePath(QStringLiteral("target"));
    const QByteArray name = QFile::encodeName(target);
    bool made = false;
    if (kind == QLatin1String("pipe"))
        made = ::mkfifo(name.constData(), 0600) == 0;
    else if (kind == QLatin1String("folder"))
        made = ::mkdir(name.constData(), 0700) == 0;
    else
        made = ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (!made)
        QSKIP("cannot make that kind of file here");
    QString named = target;
    if (kind == QLatin1String("link")) {
        named = m_dir->filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(target, named));
    }
    struct stat before
    {
    };
    QCOMPARE(::stat(name.constData(), &before), 0);

    const CliRun run = runCli({"export", "-o", named, vault}, {fixturePassword("sample")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("trovix-cli: export: cannot write \"%1\": not a regular file; "
                                     "nothing written (use -o - for standard output)\n")
                          .arg(named));
    // Judged before the vault is opened: no password is asked for.
    QVERIFY(run.prompts.isEmpty());
    struct stat after
    {
    };
    QCOMPARE(::stat(name.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).filter("json"), QStringList());
}

void TestCliCommands::exportDashIsStandardOutput()
{
    const QString vault = copy(QStringLiteral("sample-default"));
    const CliRun dash = runCli({"export", "--format", "csv", "-o", "-", vault});
    QCOMPARE(dash.err, QString());
    QCOMPARE(dash.exitCode, 0);
    QCOMPARE(dash.out, runCli({"export", "--format", "csv", vault}).out);
    QVERIFY(!QFile::exists(QStringLiteral("-")));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("-"))));
}

void TestCliCommands::passwdChangesThePassword()
{
    const QString vault = copy(QStringLiteral("sample"));
    const QString old = fixturePassword(QStringLiteral("sample"));
    const CliRun run = runCli({"passwd", vault}, {old, "n3w Pässword", "n3w Pässword"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("Master password changed.\n"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.prompts, (QStringList{QStringLiteral("Password for %1: ").arg(vault),
                                       "New master password (empty for none): ", "Confirm: "}));

    QCOMPARE(runCli({"ls", vault}, {old}).err,
             QStringLiteral("trovix-cli: %1: Wrong password!\n").arg(vault));
    const CliRun exported = runCli({"export", vault}, {"n3w Pässword"});
    QCOMPARE(exported.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(exported.out.toUtf8()).object(),
             fixtureJson(QStringLiteral("sample"))["tree"].toObject());
}

void TestCliCommands::passwdRemovesThePassword()
{
    const QString vault = copy(QStringLiteral("sample"));
    const CliRun run = runCli({"passwd", vault}, {fixturePassword("sample"), "", ""});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QStringLiteral("Master password removed: the vault now opens without one.\n"));
    QFile file(vault);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(VaultHeader::kSize), VaultHeader::bytes(true));

    const CliRun exported = runCli({"export", vault});
    QVERIFY(exported.prompts.isEmpty());
    QCOMPARE(QJsonDocument::fromJson(exported.out.toUtf8()).object(),
             fixtureJson(QStringLiteral("sample"))["tree"].toObject());
}

void TestCliCommands::passwdLeavesTheFileAlone_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString old = fixturePassword(QStringLiteral("sample"));
    QTest::newRow("confirmation differs in case") << QStringList{old, "Secret", "secret"} << 1 << ""
                                                  << "trovix-cli: Wrong password confirmation!\n";
    QTest::newRow("input ends before the confirmation")
        << QStringList{old, "Secret"} << 1 << ""
        << "trovix-cli: no new password given; the vault is unchanged\n";
    QTest::newRow("same password again")
        << QStringList{old, old, old} << 0 << "The master password is unchanged.\n"
        << "";
}

void TestCliCommands::passwdLeavesTheFileAlone()
{
    QFETCH(QStringList, answers);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const QString vault = copy(QStringLiteral("sample"));
    const QDateTime written = QFileInfo(vault).lastModified();
    QFile file(vault);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const CliRun run = runCli({"passwd", vault}, answers);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QFileInfo(vault).lastModified(), written);
}

void TestCliCommands::passwdKeepsTheStrongFormat()
{
    // A strong vault is read like any other and written back in its own format; it cannot
    // lose its password.
    auto root = makeRoot();
    addEntry(addFolder(root.get(), QStringLiteral("Mail")), QStringLiteral("Home"), "pw1");
    const QString vault = m_dir->filePath(QStringLiteral("strong.trv"));
    SaveSpec spec;
    spec.format = VaultFormat::Strong;
    spec.masterPassword = QStringLiteral("old one");
    spec.strongKdf = StrongFormat::KdfParams::minimal();
    SilentMessageSink quiet;
    QVERIFY(saveVaultTree(root.get(), vault, spec, quiet));

    const CliRun run = runCli({"passwd", vault}, {"old one", "new one", "new one"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QFile file(vault);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(StrongFormat::isStrong(file.read(StrongFormat::kMagicSize)));
    file.close();
    QCOMPARE(
        runCli({"ls", vault}, {"old one"}).err,
        QStringLiteral("trovix-cli: %1: Wrong password, or the file was damaged.\n").arg(vault));
    const CliRun listed = runCli({"ls", vault}, {"new one"});
    QCOMPARE(listed.exitCode, 0);
    QVERIFY(listed.out.contains(QStringLiteral("Mail")));

    const CliRun removed = runCli({"passwd", vault}, {"new one", "", ""});
    QCOMPARE(removed.exitCode, 1);
    QCOMPARE(removed.err, QStringLiteral("trovix-cli: A vault in the strong format needs a master "
                                         "password.\n"));
    QCOMPARE(runCli({"ls", vault}, {"new one"}).exitCode, 0);
}

QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_clicommands.moc"
