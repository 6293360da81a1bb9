#pragma once

#include "FileIdentity.h"
#include "VaultFormat.h"
#include "storage/StrongHeader.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <memory>

class TreeCtrl;
struct OpenResult;

// One open vault: its tree and everything that belongs to it besides: the file it lives in,
// its master password, whether the tree differs from the file, the format it is saved in, and
// the identity of the file as last read or written. The window and every command work on this
// one object; the path and the modified flag signal their changes so the title follows them.
class Vault : public QObject
{
    Q_OBJECT
public:
    // A new, empty vault: the root alone, selected; no file; legacy format.
    explicit Vault(QObject* parent = nullptr);
    ~Vault() override;

    TreeCtrl& tree() const { return *m_tree; }

    // Full path of the vault's file; empty for a vault never saved.
    const QString& path() const { return m_path; }
    void setPath(const QString& path);
    // Empty: no master password (a legacy vault then uses the built-in default).
    const QString& masterPassword() const { return m_masterPassword; }
    // The vault keeps a copy of its own, wiped when it is replaced, cleared or closed.
    void setMasterPassword(const QString& password);
    // A password the user confirmed: only a different one marks the vault modified.
    void changeMasterPassword(const QString& password);
    // Overwrites the master password's characters and forgets it (at close, and at lock).
    void wipeMasterPassword();
    // The tree differs from the vault file.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    VaultFormat format() const { return m_format; }
    void setFormat(VaultFormat format);
    // The strong format's key derivation cost for the next save.
    const StrongFormat::KdfParams& strongKdf() const { return m_strongKdf; }
    void setStrongKdf(const StrongFormat::KdfParams& kdf) { m_strongKdf = kdf; }
    // The file as last read or written; null for a vault without one.
    const FileIdentity& identity() const { return m_identity; }
    void setIdentity(const FileIdentity& identity) { m_identity = identity; }

    // Takes over what openVault loaded from path: the tree (its root selected), format,
    // password, identity; the vault is then unmodified.
    void adopt(OpenResult&& opened, const QString& path);
    // Back to a new, empty vault without a file or a password.
    void clear();

    // The vault's file, held open for reading while the vault is loaded, so the file stays
    // the one that was read. Released while the file is replaced and when it is let go.
    const QFile* heldFile() const { return m_heldFile.get(); }
    void holdFile();
    void releaseFile() { m_heldFile.reset(); }

signals:
    void modifiedChanged(bool modified);
    void pathChanged(const QString& path);
    void formatChanged(VaultFormat format);

private:
    TreeCtrl* m_tree;
    QString m_path;
    QString m_masterPassword;
    bool m_modified = false;
    VaultFormat m_format = VaultFormat::Legacy;
    StrongFormat::KdfParams m_strongKdf = StrongFormat::KdfParams::defaults();
    FileIdentity m_identity;
    std::unique_ptr<QFile> m_heldFile;
};
