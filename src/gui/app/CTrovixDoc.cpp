#include "CTrovixDoc.h"

CTrovixDoc::CTrovixDoc(const QString& settingsPath, QObject* parent)
    : QObject(parent), m_settingsPath(settingsPath)
{
    SettingsStore::load(m_settingsPath, *this, &m_vaultPath);
    window = SettingsStore::loadWindowPlacement(m_settingsPath);
}

CTrovixDoc::~CTrovixDoc()
{
    SettingsStore::save(m_settingsPath, *this, m_vaultPath, &window);
    // Whatever was copied out of the vault must not outlive the program when the user asked;
    // a later copy made in another program is the user's and stays.
    if (ClearClipboard)
        desktop.clipboard().clearOwnText();
}

void CTrovixDoc::setModified(bool modified)
{
    if (m_isModified == modified)
        return;
    m_isModified = modified;
    emit modifiedChanged(modified);
}

void CTrovixDoc::setVaultPath(const QString& path)
{
    if (m_vaultPath == path)
        return;
    m_vaultPath = path;
    emit vaultPathChanged(path);
}
