#pragma once

#include "DesktopServices.h"
#include "PasswordGenerator.h"
#include "settings/Settings.h"
#include "vault/Vault.h"

#include <QObject>
#include <QString>

// The one document of a run: the open vault, the user's options (loaded when it is created,
// written by saveSettings at exit), the password generator's choices, which last for the run
// only, and the window's last place. Dialogs hand their results back as return values; the
// document only keeps what outlives them.
class CTrovixDoc : public QObject
{
    Q_OBJECT
public:
    // settingsPath empty: nothing is read or written (tests, or a run without a home).
    explicit CTrovixDoc(const QString& settingsPath, QObject* parent = nullptr);
    // Takes back from the clipboard what the program copied, when the user asked for that.
    ~CTrovixDoc() override;

    Vault& vault() const { return *m_vault; }
    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }
    GeneratorChoices& generatorChoices() { return m_generator; }

    // Where the main window was when the program last closed; the window updates it when it
    // closes, and it is written with the settings.
    WindowPlacement window;

    // The clipboard and the browser opener; tests put stand-ins in their place.
    DesktopServices desktop;

    // Writes the options, the vault's path as "LastFileName" and the window's place.
    void saveSettings();

private:
    QString m_settingsPath;
    // The numbers the settings file held, so options the user did not change keep them.
    TrovixSettings m_storedFlags;
    Settings m_settings;
    GeneratorChoices m_generator;
    Vault* m_vault;
};
