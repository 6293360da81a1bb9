#include "Vault.h"

#include "VaultOpen.h"
#include "tree/TreeCtrl.h"

Vault::Vault(QObject* parent) : QObject(parent), m_tree(new TreeCtrl(this))
{
    m_tree->resetToEmptyRoot();
}

Vault::~Vault() = default;

void Vault::setPath(const QString& path)
{
    if (m_path == path)
        return;
    m_path = path;
    emit pathChanged(path);
}

void Vault::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void Vault::changeMasterPassword(const QString& password)
{
    if (m_masterPassword != password)
        setModified(true);
    m_masterPassword = password;
}

void Vault::adopt(OpenResult&& opened, const QString& path)
{
    m_tree->resetTree(std::move(opened.root), opened.count);
    m_format = opened.format;
    m_masterPassword = opened.masterPassword;
    m_strongKdf = opened.strongKdf;
    m_identity = opened.identity;
    setPath(path);
    setModified(false);
}

void Vault::clear()
{
    releaseFile();
    m_tree->resetToEmptyRoot();
    m_format = VaultFormat::Legacy;
    m_masterPassword.clear();
    m_strongKdf = StrongFormat::KdfParams::defaults();
    m_identity = {};
    setPath(QString());
    setModified(false);
}

void Vault::holdFile()
{
    m_heldFile.reset();
    if (m_path.isEmpty())
        return;
    auto file = std::make_unique<QFile>(m_path);
    if (file->open(QIODevice::ReadOnly))
        m_heldFile = std::move(file);
}
