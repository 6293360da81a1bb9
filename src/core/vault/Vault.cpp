#include "Vault.h"

#include "VaultOpen.h"
#include "security/SecretMemory.h"
#include "tree/TreeCtrl.h"

Vault::Vault(QObject* parent) : QObject(parent), m_tree(new TreeCtrl(this))
{
    m_tree->resetToEmptyRoot();
}

Vault::~Vault()
{
    wipeMasterPassword();
}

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

void Vault::setFormat(VaultFormat format)
{
    if (m_format == format)
        return;
    m_format = format;
    emit formatChanged(format);
}

void Vault::setMasterPassword(const QString& password)
{
    if (password.constData() == m_masterPassword.constData() &&
        password.size() == m_masterPassword.size())
        return;
    wipeMasterPassword();
    // A deep copy: a buffer shared with the caller's string could not be wiped without
    // wiping theirs.
    m_masterPassword = QString(password.constData(), password.size());
}

void Vault::changeMasterPassword(const QString& password)
{
    if (m_masterPassword != password)
        setModified(true);
    setMasterPassword(password);
}

void Vault::wipeMasterPassword()
{
    SecretMemory::wipe(m_masterPassword);
}

void Vault::adopt(OpenResult&& opened, const QString& path)
{
    m_tree->resetTree(std::move(opened.root), opened.count);
    setFormat(opened.format);
    setMasterPassword(opened.masterPassword);
    SecretMemory::wipe(opened.masterPassword);
    m_strongKdf = opened.strongKdf;
    m_identity = opened.identity;
    setPath(path);
    setModified(false);
}

void Vault::clear()
{
    releaseFile();
    m_tree->resetToEmptyRoot();
    setFormat(VaultFormat::Legacy);
    wipeMasterPassword();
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
