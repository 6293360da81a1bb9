#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class CTrovixDoc;
class VaultSession;

// What the lock asks of the window: take everything of the vault off the screen and show
// the locked page, and the way back.
class LockScreenPort
{
public:
    virtual ~LockScreenPort() = default;
    // Ends a label edit that is under way, so its text counts as a change.
    virtual void finishEditing() = 0;
    // Hides the tree, the bars and every other window; shows the locked page for fileName.
    virtual void showLocked(const QString& fileName) = 0;
    virtual void showUnlockFailed(const QString& message) = 0;
    // Everything back as it was.
    virtual void showUnlocked() = 0;
};

// The Lock command, the automatic locks (idle time, the screen saver, sleep) and the unlock.
// A vault without unsaved changes is let go while locked (tree and master password out of
// memory) and read again from its file with the password typed to unlock; a vault with
// unsaved changes, or one that an open dialog is working on, stays in memory out of sight,
// and the typed password is checked against its master password. A vault without a master
// password has nothing to unlock with and is never locked.
class LockCommands : public QObject
{
    Q_OBJECT
public:
    LockCommands(CTrovixDoc& doc, VaultSession& files);

    void setScreen(LockScreenPort* screen) { m_screen = screen; }
    // The event loop level at which the window waits for commands; deeper, something waits in
    // a loop of its own (a dialog, busy work) and may hold on to the tree.
    void setBaseLoopLevel(int level) { m_baseLoopLevel = level; }

    bool canLock() const;
    bool isLocked() const { return m_locked; }
    // While locked: the vault was let go and is read again at the unlock.
    bool vaultReleased() const { return m_released; }

    // The command (Ctrl+L), and every automatic lock: nothing happens when it cannot lock.
    void OnLock();
    // True when the window is unlocked now; otherwise it stays locked, with a message.
    bool unlock(const QString& password);

signals:
    void lockedChanged(bool locked);

private:
    CTrovixDoc& m_doc;
    VaultSession& m_files;
    LockScreenPort* m_screen = nullptr;
    bool m_locked = false;
    bool m_released = false;
    int m_baseLoopLevel = 1;
    // The labels from the root to the selected item, to select it again after a re-read.
    QStringList m_caretPath;
};
