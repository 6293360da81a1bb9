#include "LockCommands.h"

#include "MessageSink.h"
#include "app/CTrovixDoc.h"
#include "app/VaultSession.h"
#include "app/WindowCurtain.h"
#include "storage/VaultMessages.h"
#include "tree/TreeCtrl.h"
#include "vault/Vault.h"

#include <QFileInfo>
#include <QThread>

namespace {

// Keeps the last message of a failed re-read, for the locked page to show.
class LastMessage : public MessageSink
{
public:
    QString text;
    void showMessage(const QString& message) override { text = VaultMessages::translated(message); }
};

QStringList labelPath(const TreeNode* node)
{
    QStringList path;
    for (; node && !node->isRoot(); node = node->parent())
        path.prepend(node->label());
    return path;
}

TreeNode* nodeAt(TreeNode* root, const QStringList& path)
{
    TreeNode* node = root;
    for (const QString& label : path) {
        TreeNode* next = nullptr;
        for (int i = 0; node && i < node->childCount() && !next; ++i)
            if (node->child(i)->label() == label)
                next = node->child(i);
        if (!next)
            break;
        node = next;
    }
    return node;
}

// Compares every character whatever the first difference, so the time taken tells nothing
// about how much of a guess was right.
bool samePassword(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    char16_t diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a.at(i).unicode() ^ b.at(i).unicode();
    return diff == 0;
}

} // namespace

LockCommands::LockCommands(CTrovixDoc& doc, VaultSession& files) : m_doc(doc), m_files(files) {}

bool LockCommands::canLock() const
{
    return !m_locked && !m_doc.vault().masterPassword().isEmpty();
}

void LockCommands::OnLock()
{
    if (!canLock())
        return;
    Vault& vault = m_doc.vault();
    if (m_screen)
        m_screen->finishEditing();
    m_locked = true;
    // What was copied out of the vault goes with it.
    m_doc.desktop.clipboardGuard().clearNow();
    if (m_screen)
        m_screen->showLocked(QFileInfo(vault.path()).fileName());
    // A dialog that was open (now hidden), or work that waits in an event loop of its own (a
    // modal run, busy work), may hold on to the tree's items, so the tree stays while it waits.
    const bool otherWindows = !WindowCurtain::instance().hiddenWindows().isEmpty();
    const bool nestedLoop = QThread::currentThread()->loopLevel() > m_baseLoopLevel;
    m_released = !vault.isModified() && !otherWindows && !nestedLoop && !vault.path().isEmpty();
    if (m_released) {
        m_caretPath = labelPath(vault.tree().caret());
        vault.tree().resetToEmptyRoot();
        // Read again with the password typed at the unlock; until then it is nowhere in memory.
        vault.wipeMasterPassword();
    }
    emit lockedChanged(true);
}

bool LockCommands::unlock(const QString& password)
{
    if (!m_locked)
        return true;
    Vault& vault = m_doc.vault();
    if (m_released) {
        LastMessage failure;
        if (password.isEmpty() || !m_files.reopenWithPassword(password, failure)) {
            if (m_screen)
                m_screen->showUnlockFailed(
                    failure.text.isEmpty() ? tr("The password is not correct.") : failure.text);
            return false;
        }
        TreeCtrl& tree = vault.tree();
        if (TreeNode* node = nodeAt(tree.root(), m_caretPath); node && node != tree.root()) {
            for (TreeNode* up = node->parent(); up; up = up->parent())
                tree.expand(up);
            tree.selectItem(node);
        }
        m_caretPath.clear();
    } else if (!samePassword(password, vault.masterPassword())) {
        if (m_screen)
            m_screen->showUnlockFailed(tr("The password is not correct."));
        return false;
    }
    m_locked = false;
    m_released = false;
    if (m_screen)
        m_screen->showUnlocked();
    emit lockedChanged(false);
    return true;
}
