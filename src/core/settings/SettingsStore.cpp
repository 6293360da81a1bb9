#include "TrovixSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <limits>

namespace {

const QString kLastFileName = QStringLiteral("LastFileName");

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

void save(const QString& path, const TrovixSettings& settings, const QString& vaultPath)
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
        store.sync();
    }
    QFile::setPermissions(path, kPrivateFile);
}

} // namespace SettingsStore
