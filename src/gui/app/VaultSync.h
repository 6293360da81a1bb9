#pragma once

#include "VaultLock.h"
#include "tree/CTrovixView.h"
#include "tree/TreeNode.h"
#include "vault/VaultFormat.h"
#include "vault/VaultOpen.h"
#include "vault/VaultSave.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class Prompt;
class Vault;

// Keeps the window's vault and its file together when other programs write the file too (a
// sync engine, trovix-cli, a second window): it holds the lock file, watches the file, reads
// it again when the window has nothing unsaved, merges it in when it has, answers a save that
// found the file changed, and offers the conflict copies a sync engine left beside it.
//
// It keeps a copy of the tree as last read or written: the base of every three-way merge.
class VaultSync : public QObject
{
    Q_OBJECT
public:
    VaultSync(Vault& vault, Prompt& prompt, QObject* parent = nullptr);
    ~VaultSync() override;

    // The view whose open folders and selection a reload keeps; none in headless use.
    void setView(CTrovixView* view) { m_view = view; }
    // Runs the strong format's slow key derivation (off the window's thread, in the window).
    void setSlowWorkRunner(SlowWorkRunner runner) { m_slowWork = std::move(runner); }

    // Before the window opens path: when another Trovix has it open, says where and asks
    // whether to go on. False: the user chose not to.
    bool mayOpen(const QString& path);
    // The vault now holds its file as just read or written: the base, the lock and the
    // watch follow it.
    void fileAdopted();
    // The vault has no file any more (New, the window closes).
    void fileReleased();
    // The lock let the vault go: the copy kept for merging goes too (it holds every password),
    // and comes back with the file read again at the unlock.
    void forgetBase();
    // Right after an open: conflict copies of the vault in its folder are offered for a merge.
    void offerConflictCopies();

    // A save over the vault's file found it changed by another program: asks whether to
    // merge, overwrite or cancel, and does it.
    SaveStatus resolveChangedFile(const QString& path);
    // Merges the file as it is now into the window's tree (three-way with the base) and
    // saves the result over it. True when the file holds both sides.
    bool mergeNow();

    // The file changed while the window had unsaved changes; the merge bar shows.
    bool changePending() const { return m_pending; }
    // Holds change handling back while the window itself writes the file.
    void setPaused(bool paused) { m_paused = paused; }
    // The file system events are gathered for this long before the file is looked at: a sync
    // engine writes a file in several steps.
    void setSettleTime(int milliseconds) { m_settle.setInterval(milliseconds); }

    // Whether a base for a three-way merge is at hand: the file as last read or written, kept
    // open, or a copy of its tree.
    bool hasBase() const { return m_base || m_baseFile; }
    const VaultLock& lock() const { return m_lock; }

signals:
    void changePendingChanged(bool pending);

private:
    void watch(const QString& path);
    void fileEvent();
    void lookAtFile();
    void setPending(bool pending);
    bool reloadQuietly();
    // Reads the file at path, first with the vault's password, then asking for another;
    // nothing when it could not be read or the user cancelled.
    std::optional<OpenResult> readOtherSide(const QString& path);
    // Puts root in place of the vault's tree, sorted as the window shows it, keeping the
    // open folders and the selection by path.
    bool showTree(std::unique_ptr<TreeNode> root, int count, const QString& path);
    SaveStatus mergeAndSave(const QString& path);
    // The base of a three-way merge, read from the kept file the first time it is needed;
    // null when there is none (the merge is then two-way, which loses nothing either).
    const TreeNode* loadBase();

    Vault& m_vault;
    Prompt& m_prompt;
    QPointer<CTrovixView> m_view;
    SlowWorkRunner m_slowWork;
    VaultLock m_lock;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    // The file as last read or written, held open: an atomic replace by another program
    // leaves this handle on the old bytes, so the base costs nothing until a merge needs it.
    std::unique_ptr<QFile> m_baseFile;
    std::unique_ptr<TreeNode> m_base;
    // The password and format of the base: what only the other side changed is taken.
    QString m_basePassword;
    VaultFormat m_baseFormat = VaultFormat::Legacy;
    bool m_pending = false;
    bool m_paused = false;
};
