#include "CTrovixDoc.h"

#include "vault/Vault.h"

CTrovixDoc::CTrovixDoc(const QString& settingsPath, QObject* parent)
    : QObject(parent), m_settingsPath(settingsPath), m_vault(new Vault(this))
{
    QString lastVault;
    SettingsStore::load(m_settingsPath, m_storedFlags, &lastVault);
    m_settings = settingsFromFlags(m_storedFlags);
    m_settings.security = SettingsStore::loadSecurityOptions(m_settingsPath);
    // The last vault is known by its path until the start-up open reads it.
    m_vault->setPath(lastVault);
    window = SettingsStore::loadWindowPlacement(m_settingsPath);
    desktop.clipboardGuard().setTimeoutSource(
        [this] { return m_settings.security.clipboardTimeoutSeconds; });
}

CTrovixDoc::~CTrovixDoc()
{
    // Whatever was copied out of the vault must not outlive the program when the user asked;
    // a later copy made in another program is the user's and stays.
    if (m_settings.clearClipboard)
        desktop.clipboard().clearOwnText();
}

void CTrovixDoc::saveSettings()
{
    storeSettingsInFlags(m_settings, m_storedFlags);
    SettingsStore::save(m_settingsPath, m_storedFlags, m_vault->path(), &window,
                        &m_settings.security);
}
