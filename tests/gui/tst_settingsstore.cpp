// The settings file: what is read, what is kept, what is written and how privately.
#include "settings/Settings.h"
#include "settings/TrovixSettings.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The ten options in the fixed order used by every expected list in the rows. MinimazeAfterCopy is
// seventh and the only one whose first-start value is 0.
QList<qint32> flags(const TrovixSettings& s)
{
    return {
        s.ffName,         s.ffLogin,           s.ffURL,        s.ffCustom,        s.ffComment,
        s.OpenRecentFile, s.MinimazeAfterCopy, s.MaskPassword, s.SaveOldPassword, s.ClearClipboard};
}

// Creates the missing folders first, because the config path lies in a subfolder that does not
// exist yet. The bytes are written exactly as given, with no encoding step.
void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstStartValues();
    void load_data();
    void load();
    void saveRoundTripsAndKeepsOtherKeys_data();
    void saveRoundTripsAndKeepsOtherKeys();
    void emptyVaultPathKeepsTheStoredOne();
    void windowPlacement_data();
    void windowPlacement();
    void windowPlacementRoundTripsBesideTheOptions();
    void securityOptions_data();
    void securityOptions();
    void securityOptionsRoundTrip();
    void fileAndFolderArePrivate();
    void unwritableLocationIsSilent();
    void defaultPath_data();
    void defaultPath();
    void typedOptionsKeepTheStoredNumbers_data();
    void typedOptionsKeepTheStoredNumbers();

private:
    // A fresh temporary folder for each test, created in init, so no file survives from one test
    // to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_conf;
};

void TestSettingsStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The file sits one folder down, inside a folder that save must create itself.
    m_conf = m_dir->filePath(QStringLiteral("Ostrelin/Trovix.conf"));
}

// There is no file at all. path starts as "stale" so that the check shows load clears it, rather
// than leaving it as it was.
void TestSettingsStore::firstStartValues()
{
    TrovixSettings s;
    QString path = QStringLiteral("stale");
    SettingsStore::load(m_conf, s, &path);
    // Search in every field, reopen the last vault, mask and keep old passwords, clear the
    // clipboard at exit; stay on screen after a copy.
    QCOMPARE(flags(s), (QList<qint32>{1, 1, 1, 1, 1, 1, 0, 1, 1, 1}));
    QVERIFY(path.isEmpty());
}

void TestSettingsStore::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<qint32>>("expected"); // ffName .. ClearClipboard
    QTest::addColumn<QString>("vaultPath");
    // The first-start values. Rows that leave a key out, or give one that cannot be read, expect
    // these.
    const QList<qint32> first{1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
    QTest::newRow("all off, no path")
        << QByteArray("[General]\nffName=0\nffLogin=0\nffURL=0\nffCustom=0\nffComment=0\n"
                      "OpenRecentFile=0\nMinimazeAfterCopy=0\nMaskPassword=0\n"
                      "SaveOldPassword=0\nClearClipboard=0\nLastFileName=/v/a.trv\n")
        << QList<qint32>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << QString();
    // Non-zero values are kept as written (2, -1, 7), not turned into 1.
    QTest::newRow("any non-zero is kept as on")
        << QByteArray("[General]\nffName=2\nffLogin=-1\nMinimazeAfterCopy=7\n")
        << QList<qint32>{2, -1, 1, 1, 1, 1, 7, 1, 1, 1} << QString();
    // 4294967295 is 2^32 − 1 and reads back as -1 in 32 bits. A 0 padded with spaces still reads
    // as 0.
    QTest::newRow("unsigned 32-bit value wraps")
        << QByteArray("[General]\nffName=4294967295\nffLogin= 0 \n")
        << QList<qint32>{-1, 0, 1, 1, 1, 1, 0, 1, 1, 1} << QString();
    // Each value that is not a plain decimal integer in range leaves its option at the first-start
    // value. 4294967296 is one past 2^32 − 1, so it does not wrap; 0x0 is not read as hex, and
    // true is not read as 1.
    QTest::newRow("malformed values leave fields alone")
        << QByteArray("[General]\nffName=abc\nffLogin=1.5\nffURL=\nffCustom=4294967296\n"
                      "ffComment=0x0\nMinimazeAfterCopy=\"1, 2\"\nMaskPassword=0, 1\n"
                      "OpenRecentFile=true\n")
        << first << QString();
    // LastFileName is read only when OpenRecentFile is non-zero; in the next row the path stays
    // empty.
    QTest::newRow("path read when reopening is on")
        << QByteArray("[General]\nOpenRecentFile=1\nLastFileName=/v/a.trv\n") << first
        << "/v/a.trv";
    QTest::newRow("path not read when reopening is off")
        << QByteArray("[General]\nOpenRecentFile=0\nLastFileName=/v/a.trv\n")
        << QList<qint32>{1, 1, 1, 1, 1, 0, 0, 1, 1, 1} << QString();
    // The \0 inside the quoted value ends the path, and what follows is dropped.
    QTest::newRow("path cut at a zero")
        << QByteArray("[General]\nLastFileName=\"/v/a.trv\\0junk\"\n") << first << "/v/a.trv";
    // An unquoted comma makes QSettings read the value as a list of strings, and a list is not
    // taken as a path.
    QTest::newRow("path as a list is ignored")
        << QByteArray("[General]\nLastFileName=/v/a, b.trv\n") << first << QString();
    // The length is given so that the leading zero byte is kept as part of the file.
    QTest::newRow("garbage file") << QByteArray("\x00\xff[[[\n=\n\x01\x02", 10) << first
                                  << QString();
}

void TestSettingsStore::load()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<qint32>, expected);
    QFETCH(QString, vaultPath);
    writeText(m_conf, file);
    TrovixSettings s;
    QString path;
    SettingsStore::load(m_conf, s, &path);
    QCOMPARE(flags(s), expected);
    QCOMPARE(path, vaultPath);
}

void TestSettingsStore::saveRoundTripsAndKeepsOtherKeys_data()
{
    QTest::addColumn<QString>("vaultPath");
    QTest::newRow("plain") << "/home/u/vault.trv";
    // The path contains a comma, quotes and non-ASCII characters, so it must be written in a way
    // that reads back as one string and not as a list.
    QTest::newRow("comma, quote, non-ASCII") << "/home/ü/ключ, \"new\"; x=1.trv";
    QTest::newRow("backslash and hash") << "/tmp/a\\b #c.trv";
}

// The file already holds a key this store does not use and another group. Save must leave both
// alone while the ten options and the path round-trip exactly, including the 3.
void TestSettingsStore::saveRoundTripsAndKeepsOtherKeys()
{
    QFETCH(QString, vaultPath);
    writeText(m_conf, "[General]\nWindowGeometry=keep me\n[Other]\nx=1\n");
    TrovixSettings saved;
    saved.ffName = 0;
    saved.ffComment = 3;
    saved.MinimazeAfterCopy = 1;
    saved.ClearClipboard = 0;
    SettingsStore::save(m_conf, saved, vaultPath);

    TrovixSettings loaded;
    loaded.OpenRecentFile = 0; // the file's value counts, and it says on
    QString path;
    SettingsStore::load(m_conf, loaded, &path);
    QCOMPARE(flags(loaded), flags(saved));
    QCOMPARE(path, vaultPath);
    QSettings raw(m_conf, QSettings::IniFormat);
    QCOMPARE(raw.value("WindowGeometry").toString(), QStringLiteral("keep me"));
    QCOMPARE(raw.value("Other/x").toInt(), 1);
}

// Saving with an empty path keeps the path written before, while the options written in the same
// save still change.
void TestSettingsStore::emptyVaultPathKeepsTheStoredOne()
{
    TrovixSettings s;
    SettingsStore::save(m_conf, s, QStringLiteral("/v/old.trv"));
    s.ffURL = 0;
    SettingsStore::save(m_conf, s, QString());
    TrovixSettings loaded;
    QString path;
    SettingsStore::load(m_conf, loaded, &path);
    QCOMPARE(loaded.ffURL, 0);
    QCOMPARE(path, QStringLiteral("/v/old.trv"));
}

// A geometry is taken only as a rectangle with positive width and height and without absurd
// coordinates; otherwise both values fall back to a null rectangle and false. Maximized counts
// only alongside a usable geometry.
void TestSettingsStore::windowPlacement_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("maximized");
    const QRect none;
    const QRect place(10, 20, 640, 480);
    QTest::newRow("none stored") << QByteArray("[General]\nffName=1\n") << none << false;
    QTest::newRow("stored") << QByteArray("[Window]\nGeometry=@Rect(10 20 640 480)\n"
                                          "Maximized=false\n")
                            << place << false;
    QTest::newRow("maximised") << QByteArray("[Window]\nGeometry=@Rect(10 20 640 480)\n"
                                             "Maximized=true\n")
                               << place << true;
    // Maximized is read as true from "true" or 1; anything else, such as "maybe", gives false.
    QTest::newRow("maximised as a number")
        << QByteArray("[Window]\nGeometry=@Rect(10 20 640 480)\nMaximized=1\n") << place << true;
    QTest::newRow("maximised as nonsense")
        << QByteArray("[Window]\nGeometry=@Rect(10 20 640 480)\nMaximized=maybe\n") << place
        << false;
    // Negative coordinates are accepted as they stand.
    QTest::newRow("negative position") << QByteArray("[Window]\nGeometry=@Rect(-1910 -5 800 600)\n")
                                       << QRect(-1910, -5, 800, 600) << false;
    QTest::newRow("not a rectangle")
        << QByteArray("[Window]\nGeometry=hello\nMaximized=true\n") << none << false;
    QTest::newRow("a size") << QByteArray("[Window]\nGeometry=@Size(640 480)\n") << none << false;
    QTest::newRow("no width") << QByteArray("[Window]\nGeometry=@Rect(10 20 0 480)\n") << none
                              << false;
    QTest::newRow("negative height")
        << QByteArray("[Window]\nGeometry=@Rect(10 20 640 -480)\n") << none << false;
    // A position or size of 2000000000 is refused, and the whole placement falls back to none.
    QTest::newRow("absurd position")
        << QByteArray("[Window]\nGeometry=@Rect(2000000000 20 640 480)\n") << none << false;
    QTest::newRow("absurd size") << QByteArray(
                                        "[Window]\nGeometry=@Rect(0 0 2000000000 2000000000)\n")
                                 << none << false;
    QTest::newRow("maximised without a place")
        << QByteArray("[Window]\nMaximized=true\n") << none << false;
}

void TestSettingsStore::windowPlacement()
{
    QFETCH(QByteArray, file);
    QFETCH(QRect, geometry);
    QFETCH(bool, maximized);
    writeText(m_conf, file);
    const WindowPlacement placement = SettingsStore::loadWindowPlacement(m_conf);
    QCOMPARE(placement.geometry, geometry);
    QCOMPARE(placement.maximized, maximized);
}

// Saves first with a placement, then with a null pointer, then with an empty placement. Neither of
// the later two may replace the stored place. The later checks also show the placement sits in its
// own Window group next to the options and path in General.
void TestSettingsStore::windowPlacementRoundTripsBesideTheOptions()
{
    TrovixSettings s;
    s.ffLogin = 0;
    const WindowPlacement window{QRect(-300, 40, 500, 700), true};
    SettingsStore::save(m_conf, s, QStringLiteral("/v/a.trv"), &window);
    // A run whose window never showed keeps the stored place.
    SettingsStore::save(m_conf, s, QString(), nullptr);
    const WindowPlacement none;
    SettingsStore::save(m_conf, s, QString(), &none);

    const WindowPlacement loaded = SettingsStore::loadWindowPlacement(m_conf);
    QCOMPARE(loaded.geometry, window.geometry);
    QVERIFY(loaded.maximized);
    // The options and the last vault are where they always were.
    TrovixSettings options;
    QString path;
    SettingsStore::load(m_conf, options, &path);
    QCOMPARE(flags(options), flags(s));
    QCOMPARE(path, QStringLiteral("/v/a.trv"));
    QSettings raw(m_conf, QSettings::IniFormat);
    QCOMPARE(raw.value("ffLogin").toInt(), 0);
    QCOMPARE(raw.value("LastFileName").toString(), QStringLiteral("/v/a.trv"));
    QCOMPARE(raw.value("Window/Geometry").toRect(), window.geometry);
}

void TestSettingsStore::securityOptions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("clipboard");
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("strong");
    QTest::addColumn<QStringList>("kept");
    // With nothing stored, the defaults are a 10 second clipboard timeout, locking after 5
    // minutes, no strong saving and no kept vaults.
    QTest::newRow("none stored") << QByteArray("[General]\nffName=1\n") << 10 << 5 << false
                                 << QStringList();
    // Kept is read as a list split at the comma; the space inside the second path is kept.
    QTest::newRow("stored") << QByteArray("[Security]\nClipboardTimeout=0\nLockAfterMinutes=30\n"
                                          "SaveNewVaultsStrong=1\n[LegacyFormat]\n"
                                          "Kept=/v/a.trv, /v/b c.trv\n")
                            << 0 << 30 << true
                            << QStringList{QStringLiteral("/v/a.trv"),
                                           QStringLiteral("/v/b c.trv")};
    // 3600 seconds and 1440 minutes are the largest values accepted, and -1 counts as on because
    // it is non-zero.
    QTest::newRow("the largest") << QByteArray("[Security]\nClipboardTimeout=3600\n"
                                               "LockAfterMinutes=1440\nSaveNewVaultsStrong=-1\n")
                                 << 3600 << 1440 << true << QStringList();
    // Each value outside its range falls back to its own default.
    QTest::newRow("out of range") << QByteArray(
                                         "[Security]\nClipboardTimeout=3601\nLockAfterMinutes=-1\n")
                                  << 10 << 5 << false << QStringList();
    // 99999999999 is beyond 32 bits and "yes" is not a number, so both are ignored like text.
    QTest::newRow("not numbers") << QByteArray("[Security]\nClipboardTimeout=soon\n"
                                               "LockAfterMinutes=99999999999\n"
                                               "SaveNewVaultsStrong=yes\n")
                                 << 10 << 5 << false << QStringList();
    // A single path is still read as a list of one.
    QTest::newRow("one kept vault") << QByteArray("[LegacyFormat]\nKept=/v/a.trv\n") << 10 << 5
                                    << false << QStringList{QStringLiteral("/v/a.trv")};
}

void TestSettingsStore::securityOptions()
{
    QFETCH(QByteArray, file);
    writeText(m_conf, file);
    const SecurityOptions options = SettingsStore::loadSecurityOptions(m_conf);
    // QTEST compares each value with the column of that name in the current row.
    QTEST(options.clipboardTimeoutSeconds, "clipboard");
    QTEST(options.lockAfterMinutes, "lock");
    QTEST(options.saveNewVaultsStrong, "strong");
    QTEST(options.keptLegacyVaults, "kept");
}

// A path containing a comma must come back as one entry. A null options pointer leaves the stored
// options as they were, and an empty kept list removes the key from the file entirely.
void TestSettingsStore::securityOptionsRoundTrip()
{
    SecurityOptions options;
    options.clipboardTimeoutSeconds = 45;
    options.lockAfterMinutes = 0;
    options.saveNewVaultsStrong = true;
    options.keptLegacyVaults = {QStringLiteral("/v/a,b.trv"), QStringLiteral("/v/c.trv")};
    SettingsStore::save(m_conf, TrovixSettings(), QString(), nullptr, &options);
    QCOMPARE(SettingsStore::loadSecurityOptions(m_conf), options);
    // Not given: what the file holds stays.
    SettingsStore::save(m_conf, TrovixSettings(), QString(), nullptr, nullptr);
    QCOMPARE(SettingsStore::loadSecurityOptions(m_conf), options);
    // Every vault back to the warning: the key goes.
    options.keptLegacyVaults.clear();
    SettingsStore::save(m_conf, TrovixSettings(), QString(), nullptr, &options);
    QCOMPARE(SettingsStore::loadSecurityOptions(m_conf), options);
    QVERIFY(!QSettings(m_conf, QSettings::IniFormat).contains("LegacyFormat/Kept"));
}

// After a save, neither the file nor its folder grants any group or other bits, and the owner can
// read the file. A later save takes away permissions that were added in between.
void TestSettingsStore::fileAndFolderArePrivate()
{
    TrovixSettings s;
    SettingsStore::save(m_conf, s, QStringLiteral("/v/secret-place.trv"));
    const auto groupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(m_conf) & groupOrOther, QFile::Permissions());
    QVERIFY(QFile::permissions(m_conf) & QFile::ReadOwner);
    QCOMPARE(QFile::permissions(QFileInfo(m_conf).absolutePath()) & groupOrOther,
             QFile::Permissions());

    // A file that someone made readable is made private again when written.
    QFile::setPermissions(m_conf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    SettingsStore::save(m_conf, s, QString());
    QCOMPARE(QFile::permissions(m_conf) & groupOrOther, QFile::Permissions());
}

// The config path runs through a regular file, so no folder can be made there. Save writes
// nothing, load leaves path empty, and a save with an empty config path returns without failing
// the test.
void TestSettingsStore::unwritableLocationIsSilent()
{
    // The "folder" is a file: nothing can be written, and nothing breaks.
    writeText(m_dir->filePath(QStringLiteral("blocker")), "x");
    const QString conf = m_dir->filePath(QStringLiteral("blocker/Trovix.conf"));
    TrovixSettings s;
    SettingsStore::save(conf, s, QStringLiteral("/v/a.trv"));
    QVERIFY(!QFile::exists(conf));
    QString path;
    SettingsStore::load(conf, s, &path);
    QVERIFY(path.isEmpty());
    SettingsStore::save(QString(), s, QStringLiteral("/v/a.trv"));
}

// An absolute XDG_CONFIG_HOME is used as the base. When it is unset or relative, the base is
// .config in the home folder.
void TestSettingsStore::defaultPath_data()
{
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath() + QStringLiteral("/.config/Ostrelin/Trovix.conf");
    QTest::newRow("set") << QByteArray("/tmp/cfg") << "/tmp/cfg/Ostrelin/Trovix.conf";
    QTest::newRow("unset") << QByteArray() << home;
    QTest::newRow("relative is ignored") << QByteArray("cfg") << home;
}

void TestSettingsStore::defaultPath()
{
    QFETCH(QByteArray, xdg);
    QFETCH(QString, expected);
    // The variable is restored before the comparison, so that a failing row does not change it for
    // the rows after.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    if (xdg.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdg);
    const QString path = SettingsStore::defaultPath();
    qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(path, expected);
}

// The typed option is a bool, but the stored number is kept as long as the user leaves the option
// as it was: 2 and -1 stay as written. Turning it off writes 0, and turning it on from 0 writes 1.
void TestSettingsStore::typedOptionsKeepTheStoredNumbers_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");    // what the program reads ffName as
    QTest::addColumn<bool>("setTo"); // what the user makes it
    QTest::addColumn<qint32>("written");
    QTest::newRow("2 left on stays 2") << QByteArray("[General]\nffName=2\n") << true << true << 2;
    QTest::newRow("-1 left on stays -1")
        << QByteArray("[General]\nffName=-1\n") << true << true << -1;
    QTest::newRow("2 switched off is 0")
        << QByteArray("[General]\nffName=2\n") << true << false << 0;
    QTest::newRow("0 switched on is 1")
        << QByteArray("[General]\nffName=0\n") << false << true << 1;
}

void TestSettingsStore::typedOptionsKeepTheStoredNumbers()
{
    // The program works with typed options; the file's numbers meet them only here.
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    QFETCH(bool, setTo);
    QFETCH(qint32, written);
    writeText(m_conf, file);
    TrovixSettings flags;
    // The null pointer means the vault path is not wanted here.
    SettingsStore::load(m_conf, flags, nullptr);
    Settings settings = settingsFromFlags(flags);
    QCOMPARE(settings.searchFields.name, on);
    settings.searchFields.name = setTo;
    storeSettingsInFlags(settings, flags);
    SettingsStore::save(m_conf, flags, QString());
    QCOMPARE(QSettings(m_conf, QSettings::IniFormat).value("ffName").toInt(), written);
}

// These tests use no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
