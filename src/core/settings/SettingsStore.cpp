#include "TrovixSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <limits>

namespace {

const QString kLastFileName = QStringLiteral("LastFileName");
const QString kWindowGeometry = QStringLiteral("Window/Geometry");
const QString kWindowMaximized = QStringLiteral("Window/Maximized");
const QString kClipboardTimeout = QStringLiteral("Security/ClipboardTimeout");
const QString kLockAfterMinutes = QStringLiteral("Security/LockAfterMinutes");
const QString kSaveNewVaultsStrong = QStringLiteral("Security/SaveNewVaultsStrong");
const QString kKeptLegacyVaults = QStringLiteral("LegacyFormat/Kept");

// Beyond any screen there is: a hand-edited value this large is not a place.
constexpr int kMaxCoordinate = 1 << 20;

struct FlagKey
{
    const char* name;
    qint32 TrovixSettings::*field;
};

// The order in which the flags are read and written.
constexpr FlagKey kFlags[] = {
    {"ffName", &TrovixSettings::ffName},
    {"ffLogin", &TrovixSettings::ffLogin},
    {"ffURL", &TrovixSettings::ffURL},
    {"ffCustom", &TrovixSettings::ffCustom},
    {"ffComment", &TrovixSettings::ffComment},
    {"OpenRecentFile", &TrovixSettings::OpenRecentFile},
    {"MinimazeAfterCopy", &TrovixSettings::MinimazeAfterCopy},
    {"MaskPassword", &TrovixSettings::MaskPassword},
    {"SaveOldPassword", &TrovixSettings::SaveOldPassword},
    {"ClearClipboard", &TrovixSettings::ClearClipboard},
};

// A flag as the file holds it: a whole number that fits in 32 bits, signed or unsigned (an
// unsigned value beyond the signed range wraps, as a stored 32-bit word would).
bool parseFlag(const QVariant& value, qint32* flag)
{
    bool ok = false;
    qlonglong number = 0;
    if (value.typeId() == QMetaType::QString)
        number = value.toString().trimmed().toLongLong(&ok);
    else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt ||
             value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::ULongLong)
        number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min() ||
        number > qlonglong(std::numeric_limits<quint32>::max()))
        return false;
    *flag = qint32(quint32(number));
    return true;
}

// A whole number from 0 to max under key, or the default with a warning for anything else.
int boundedNumber(const QSettings& store, const QString& key, int max, int fallback)
{
    const QVariant value = store.value(key);
    if (!value.isValid())
        return fallback;
    qint32 number = 0;
    if (parseFlag(value, &number) && number >= 0 && number <= max)
        return number;
    qWarning("%s: ignoring %s, which is not a whole number from 0 to %d",
             qPrintable(store.fileName()), qPrintable(key), max);
    return fallback;
}

const QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions kPrivateDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

namespace SettingsStore {

QString defaultPath()
{
    // The XDG rule: a relative XDG_CONFIG_HOME is invalid and must be ignored.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Ostrelin/Trovix.conf");
}

void load(const QString& path, TrovixSettings& settings, QString* vaultPath)
{
    if (vaultPath)
        vaultPath->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QSettings store(path, QSettings::IniFormat);
    for (const FlagKey& key : kFlags) {
        const QVariant value = store.value(QLatin1String(key.name));
        if (!value.isValid())
            continue;
        if (!parseFlag(value, &(settings.*key.field)))
            qWarning("%s: ignoring %s, which is not a whole number", qPrintable(path), key.name);
    }
    if (!settings.OpenRecentFile || !vaultPath)
        return;
    const QVariant last = store.value(kLastFileName);
    if (last.typeId() != QMetaType::QString)
        return;
    const QString text = last.toString();
    // A path ends at its first terminating zero, whatever a hand-edited file puts after it.
    const qsizetype zero = text.indexOf(QChar(0));
    *vaultPath = zero < 0 ? text : text.left(zero);
}

WindowPlacement loadWindowPlacement(const QString& path)
{
    WindowPlacement placement;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return placement;
    QSettings store(path, QSettings::IniFormat);
    const QVariant geometry = store.value(kWindowGeometry);
    if (geometry.typeId() == QMetaType::QRect) {
        const QRect rect = geometry.toRect();
        const bool sensible = rect.width() > 0 && rect.height() > 0 &&
                              rect.width() <= kMaxCoordinate && rect.height() <= kMaxCoordinate &&
                              qAbs(rect.x()) <= kMaxCoordinate && qAbs(rect.y()) <= kMaxCoordinate;
        if (sensible)
            placement.geometry = rect;
        else
            qWarning("%s: ignoring the window's place, which is not a sensible rectangle",
                     qPrintable(path));
    } else if (geometry.isValid()) {
        qWarning("%s: ignoring the window's place, which is not a rectangle", qPrintable(path));
    }
    // Written as true or false; a hand-edited number counts as a flag does.
    const QVariant maximized = store.value(kWindowMaximized);
    qint32 flag = 0;
    if (maximized.typeId() == QMetaType::Bool)
        flag = maximized.toBool() ? 1 : 0;
    else if (maximized.typeId() == QMetaType::QString &&
             maximized.toString().trimmed() == QLatin1String("true"))
        flag = 1;
    else if (maximized.isValid() && !parseFlag(maximized, &flag))
        flag = 0;
    placement.maximized = placement.geometry.isValid() && flag != 0;
    return placement;
}

SecurityOptions loadSecurityOptions(const QString& path)
{
    SecurityOptions options;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return options;
    const QSettings store(path, QSettings::IniFormat);
    options.clipboardTimeoutSeconds =
        boundedNumber(store, kClipboardTimeout, SecurityOptions::kMaxClipboardTimeoutSeconds,
                      options.clipboardTimeoutSeconds);
    options.lockAfterMinutes = boundedNumber(
        store, kLockAfterMinutes, SecurityOptions::kMaxLockAfterMinutes, options.lockAfterMinutes);
    // A flag as the ten are: any whole number, non-zero is on.
    qint32 strong = 0;
    const QVariant strongValue = store.value(kSaveNewVaultsStrong);
    if (strongValue.isValid() && parseFlag(strongValue, &strong))
        options.saveNewVaultsStrong = strong != 0;
    const QVariant kept = store.value(kKeptLegacyVaults);
    if (kept.typeId() == QMetaType::QStringList)
        options.keptLegacyVaults = kept.toStringList();
    else if (kept.typeId() == QMetaType::QString && !kept.toString().isEmpty())
        options.keptLegacyVaults = {kept.toString()};
    return options;
}

void save(const QString& path, const TrovixSettings& settings, const QString& vaultPath,
          const WindowPlacement* window, const SecurityOptions* security)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QDir().mkdir(folder, kPrivateDir);
    }
    // Create the file private before the settings writer sees it: it keeps the permissions of
    // an existing file, so the path of the last vault is never readable by others.
    if (!info.exists()) {
        QFile create(path);
        if (!create.open(QIODevice::WriteOnly, kPrivateFile))
            return;
    }
    {
        QSettings store(path, QSettings::IniFormat);
        for (const FlagKey& key : kFlags)
            store.setValue(QLatin1String(key.name), settings.*key.field);
        if (!vaultPath.isEmpty())
            store.setValue(kLastFileName, vaultPath);
        if (window && window->geometry.isValid()) {
            store.setValue(kWindowGeometry, window->geometry);
            store.setValue(kWindowMaximized, window->maximized);
        }
        if (security) {
            store.setValue(kClipboardTimeout, security->clipboardTimeoutSeconds);
            store.setValue(kLockAfterMinutes, security->lockAfterMinutes);
            store.setValue(kSaveNewVaultsStrong, security->saveNewVaultsStrong ? 1 : 0);
            if (security->keptLegacyVaults.isEmpty())
                store.remove(kKeptLegacyVaults);
            else
                store.setValue(kKeptLegacyVaults, security->keptLegacyVaults);
        }
        store.sync();
    }
    QFile::setPermissions(path, kPrivateFile);
}

} // namespace SettingsStore
