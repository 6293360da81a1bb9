#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The ten options the user keeps between runs. Flags are 32-bit numbers and any non-zero
// value means on, so a hand-edited 2 or -1 counts as on. The initial values are the ones a
// first start gets, when no settings file exists yet.
struct TrovixSettings
{
    qint32 OpenRecentFile = 1;
    qint32 MinimazeAfterCopy = 0;
    qint32 MaskPassword = 1;
    qint32 SaveOldPassword = 1;
    qint32 ClearClipboard = 1;
    qint32 ffName = 1;
    qint32 ffLogin = 1;
    qint32 ffURL = 1;
    qint32 ffCustom = 1;
    qint32 ffComment = 1;
};

// Where the main window was when the program last closed: its geometry when shown normally
// (an empty rectangle when none is known) and whether it was maximised. Kept in the settings
// file's "Window" group; whether the place is still on a screen is for the window to decide.
struct WindowPlacement
{
    QRect geometry;
    bool maximized = false;
};

// The options that came after the ten flags, each under a name of its own in the file's
// "Security" group (and the legacy vaults whose warning the user hid, in "LegacyFormat").
// A value that is missing, not a whole number or out of its range keeps the default.
struct SecurityOptions
{
    // Seconds until something copied out of a vault leaves the clipboard; 0 = never.
    int clipboardTimeoutSeconds = 10;
    // Minutes without input until the window locks; 0 = never.
    int lockAfterMinutes = 5;
    // A vault saved for the first time is written in the strong format.
    bool saveNewVaultsStrong = false;
    // Legacy vaults (absolute paths) for which the user chose to keep the format.
    QStringList keptLegacyVaults;

    static constexpr int kMaxClipboardTimeoutSeconds = 3600;
    static constexpr int kMaxLockAfterMinutes = 24 * 60;

    bool operator==(const SecurityOptions&) const = default;
};

// The settings file: INI text at $XDG_CONFIG_HOME/Ostrelin/Trovix.conf (~/.config when the
// variable is unset or not absolute). Read once at start and written once at exit; failures
// to read or write are silent, as a missing file at first start must be.
namespace SettingsStore {

QString defaultPath();

// Fills the flags that the file holds as integers; any other value (missing, text, a number
// beyond 32 bits) leaves its field as it was. The last vault's path is read only when
// OpenRecentFile is on after the flags were read; otherwise *vaultPath is left empty.
void load(const QString& path, TrovixSettings& settings, QString* vaultPath);
// The window's last place. A geometry that is not a rectangle of a sensible size and position
// is ignored: the window then takes its default place.
WindowPlacement loadWindowPlacement(const QString& path);
SecurityOptions loadSecurityOptions(const QString& path);

// Writes the ten flags, and "LastFileName" only when vaultPath is not empty, so a run that
// ends without a vault keeps the path stored by an earlier one. Keys the file holds besides
// these are kept. The file and its folder are made private to the user (0600 / 0700).
// window: written only when given and holding a geometry, so a run whose window never
// showed keeps the place stored by an earlier one. security: written only when given.
void save(const QString& path, const TrovixSettings& settings, const QString& vaultPath,
          const WindowPlacement* window = nullptr, const SecurityOptions* security = nullptr);

} // namespace SettingsStore
