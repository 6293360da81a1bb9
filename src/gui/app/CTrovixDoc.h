#pragma once

#include "DesktopServices.h"
#include "settings/TrovixSettings.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <memory>

// The one document of a run: the user's options (loaded when it is created, written when it
// is destroyed), the state of the open vault, and the password generator's choices, which
// last for the run only. Views and dialogs read and write the fields directly; the two that
// the window title shows go through setters so the title follows them.
class CTrovixDoc : public QObject, public TrovixSettings
{
    Q_OBJECT
public:
    // settingsPath empty: nothing is read or written (tests, or a run without a home).
    explicit CTrovixDoc(const QString& settingsPath, QObject* parent = nullptr);
    ~CTrovixDoc() override;

    // The tree differs from the vault file.
    bool isModified() const { return m_isModified; }
    void setModified(bool modified);
    // Full path of the current vault; kept as "LastFileName" at exit.
    const QString& vaultPath() const { return m_vaultPath; }
    void setVaultPath(const QString& path);

    QString promptPath;              // the path the open-password prompt names
    QString masterPassword;          // the current vault's; empty for the built-in default
    QString enteredPassword;         // what the open-password prompt returned
    std::unique_ptr<QFile> heldFile; // the current vault, held open while it is loaded

    qint32 genLength = 7;
    qint32 genLower = 0;
    qint32 genDigits = 0;
    qint32 genUpper = 1;
    qint32 genCustom = 0;
    QString genCustomChars;

    // Where the main window was when the program last closed; the window updates it when it
    // closes, and it is written with the settings.
    WindowPlacement window;

    // The clipboard and the browser opener; tests put stand-ins in their place.
    DesktopServices desktop;

signals:
    void modifiedChanged(bool modified);
    void vaultPathChanged(const QString& path);

private:
    QString m_settingsPath;
    bool m_isModified = false;
    QString m_vaultPath;
};
