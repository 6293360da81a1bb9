#include "VaultSync.h"

#include "MessageSink.h"

#include "Prompt.h"
#include "merge/ConflictCopies.h"
#include "merge/MergeSummaryText.h"
#include "merge/TreeCopy.h"
#include "merge/VaultMerge.h"
#include "security/SecretMemory.h"
#include "storage/StrongStatus.h"
#include "storage/VaultMessages.h"
#include "tree/ShownDepth.h"
#include "tree/TreeCtrl.h"
#include "tree/TreeHelpers.h"
#include "vault/FileIdentity.h"
#include "vault/Vault.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTreeView>

#include <sys/stat.h>

namespace {

QStringList pathOf(const TreeNode* node)
{
    QStringList names;
    for (; node && !node->isRoot(); node = node->parent())
        names.prepend(node->label());
    return names;
}

TreeNode* nodeAt(TreeNode* root, const QStringList& names)
{
    TreeNode* at = root;
    for (const QString& name : names) {
        TreeNode* next = nullptr;
        for (int i = 0; at && i < at->childCount() && !next; ++i) {
            if (at->child(i)->label() == name)
                next = at->child(i);
        }
        if (!next)
            return at == root ? nullptr : at;
        at = next;
    }
    return at;
}

// The open folders and the selection, by path, across a tree that is replaced.
struct ViewState
{
    QList<QStringList> expanded;
    QStringList selected;
    bool hasSelection = false;

    void take(const TreeCtrl& tree, const QTreeView* view)
    {
        if (const TreeNode* caret = tree.caret()) {
            selected = pathOf(caret);
            hasSelection = true;
        }
        if (!view)
            return;
        for (const TreeNode* n = tree.root(); n; n = NextInPreorder(n)) {
            if (n->isFolder() && n->childCount() > 0 && view->isExpanded(tree.indexOf(n)))
                expanded.append(pathOf(n));
        }
    }

    void restore(TreeCtrl& tree, QTreeView* view) const
    {
        if (view) {
            for (const QStringList& path : expanded) {
                // A folder gone in the new tree leaves its nearest remaining parent as it is.
                TreeNode* n = nodeAt(tree.root(), path);
                if (n && pathOf(n) == path)
                    view->expand(tree.indexOf(n));
            }
        }
        if (!hasSelection)
            return;
        // The item, or the nearest folder above it that is still there.
        TreeNode* n = nodeAt(tree.root(), selected);
        tree.selectItem(n ? n : tree.root());
        if (view)
            view->scrollTo(tree.indexOf(n ? n : tree.root()));
    }
};

// A silent sink for the first try with the vault's own password: a wrong one is no news.
class Quiet : public MessageSink
{
public:
    void showMessage(const QString& text) override { last = text; }
    // The file did not open because of its password, not because it is damaged or half
    // written: then another password is worth asking for.
    bool wrongPassword() const
    {
        return last == VaultMessages::kWrongPassword ||
               last == StrongFormat::message(StrongFormat::Status::WrongOrDamaged);
    }
    QString last;
};

} // namespace

VaultSync::VaultSync(Vault& vault, Prompt& prompt, QObject* parent)
    : QObject(parent), m_vault(vault), m_prompt(prompt)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, &VaultSync::lookAtFile);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &VaultSync::fileEvent);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &VaultSync::fileEvent);
}

VaultSync::~VaultSync() = default;

bool VaultSync::mayOpen(const QString& path)
{
    if (m_lock.holds(path))
        return true;
    const std::optional<VaultLock::Holder> holder = VaultLock::heldElsewhere(path);
    if (!holder)
        return true;
    //: %1 the vault's path, %2 the user, %3 the computer, %4 the process number
    const QString text = tr("The vault \"%1\" is already open in Trovix: user %2 on %3, process "
                            "%4.\n\nOpen it here as well? Changes made in either window are "
                            "merged, not lost.")
                             .arg(QDir::toNativeSeparators(path), holder->user, holder->host,
                                  QString::number(holder->pid));
    return m_prompt.question(text, Prompt::Buttons::YesNo, Prompt::Icon::Stop) ==
           Prompt::Answer::Yes;
}

void VaultSync::fileAdopted()
{
    m_base.reset();
    m_baseFile.reset();
    // The file just read or written, if it is still the one at the path (a replace in the
    // moment since is told by its size and time); otherwise a copy of the tree.
    auto file = std::make_unique<QFile>(m_vault.path());
    struct stat info = {};
    const FileIdentity& identity = m_vault.identity();
    const bool same = file->open(QIODevice::ReadOnly) && ::fstat(file->handle(), &info) == 0 &&
                      !identity.isNull() &&
                      FileIdentity::fromBytesSeen(info, identity.sha256) == identity;
    if (same)
        m_baseFile = std::move(file);
    else
        m_base = copyTree(m_vault.tree().root());
    m_basePassword = m_vault.masterPassword();
    m_baseFormat = m_vault.format();
    m_lock.lock(m_vault.path());
    watch(m_vault.path());
    setPending(false);
}

void VaultSync::fileReleased()
{
    m_base.reset();
    m_baseFile.reset();
    SecretMemory::wipe(m_basePassword);
    m_lock.unlock();
    watch(QString());
    setPending(false);
}

void VaultSync::forgetBase()
{
    m_base.reset();
    m_baseFile.reset();
    SecretMemory::wipe(m_basePassword);
}

void VaultSync::watch(const QString& path)
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (path.isEmpty())
        return;
    // The folder too: an atomic replace puts a new file under the name, which the watch on
    // the old one does not follow.
    m_watcher.addPath(QFileInfo(path).absolutePath());
    m_watcher.addPath(path);
}

void VaultSync::fileEvent()
{
    m_settle.start();
}

void VaultSync::setPending(bool pending)
{
    if (m_pending == pending)
        return;
    m_pending = pending;
    emit changePendingChanged(pending);
}

void VaultSync::lookAtFile()
{
    const QString path = m_vault.path();
    if (path.isEmpty())
        return;
    // Not while a dialog is up, a label is being typed (a reload would drop it) or the
    // window writes the file itself: later.
    const bool editing = m_view && m_view->isEditingLabel();
    if (m_paused || editing || QApplication::activeModalWidget()) {
        m_settle.start();
        return;
    }
    // The file that replaced the watched one is watched from now on.
    if (QFileInfo::exists(path) && !m_watcher.files().contains(path))
        m_watcher.addPath(path);
    // Gone (for now), or as the window last read or wrote it: nothing to do.
    if (!QFileInfo::exists(path) || m_vault.identity().matchesFileAt(path))
        return;
    if (m_vault.isModified()) {
        setPending(true);
        return;
    }
    reloadQuietly();
}

bool VaultSync::reloadQuietly()
{
    const QString path = m_vault.path();
    std::optional<OpenResult> opened = readOtherSide(path);
    if (!opened) {
        // Not readable now (or the user gave no password): offered again at Save.
        setPending(true);
        return false;
    }
    const FileIdentity identity = opened->identity;
    const QString password = opened->masterPassword;
    const VaultFormat format = opened->format;
    const StrongFormat::KdfParams kdf = opened->strongKdf;
    if (!showTree(std::move(opened->root), opened->count, path))
        return false;
    m_vault.setMasterPassword(password);
    m_vault.setFormat(format);
    m_vault.setStrongKdf(kdf);
    m_vault.setIdentity(identity);
    m_vault.setModified(false);
    m_vault.holdFile();
    fileAdopted();
    return true;
}

std::optional<OpenResult> VaultSync::readOtherSide(const QString& path)
{
    // Mostly the password is the vault's own; asked for only when it does not open the file
    // (trovix-cli passwd changed it on this machine or another).
    const QString own = m_vault.masterPassword();
    Quiet quiet;
    OpenOptions first;
    first.slowWork = m_slowWork;
    OpenResult opened = openVault(
        path, [&](const QString&) -> std::optional<QString> { return own; }, quiet, first);
    if (opened.ok())
        return opened;
    if (!quiet.wrongPassword())
        return std::nullopt;
    OpenOptions options;
    options.askAgain = true;
    options.slowWork = m_slowWork;
    opened = openVault(
        path, [this](const QString& file) { return m_prompt.runOpenPasswordDialog(file); },
        m_prompt, options);
    if (!opened.ok())
        return std::nullopt;
    return opened;
}

bool VaultSync::showTree(std::unique_ptr<TreeNode> root, int count, const QString& path)
{
    if (ShownDepth::deepestItem(root.get()) > ShownDepth::kMaxDepth) {
        m_prompt.message(ShownDepth::tooDeepToOpen(path));
        return false;
    }
    stableSortChildren(root.get(), [](const TreeNode& a, const TreeNode& b) {
        return CompareItems(*a.record(), *b.record()) < 0;
    });
    ViewState state;
    state.take(m_vault.tree(), m_view);
    m_vault.tree().resetTree(std::move(root), count);
    m_vault.tree().expand(m_vault.tree().root());
    state.restore(m_vault.tree(), m_view);
    return true;
}

SaveStatus VaultSync::resolveChangedFile(const QString& path)
{
    switch (m_prompt.question(VaultMessages::translated(VaultMessages::kFileChanged),
                              Prompt::Buttons::MergeOverwriteCancel, Prompt::Icon::Stop)) {
    case Prompt::Answer::Merge:
        return mergeAndSave(path);
    case Prompt::Answer::Overwrite:
        return saveVaultStatus(m_vault, path, m_prompt, m_slowWork, ChangeCheck::Overwrite);
    default:
        return SaveStatus::Failed;
    }
}

bool VaultSync::mergeNow()
{
    if (m_vault.path().isEmpty())
        return false;
    if (mergeAndSave(m_vault.path()) != SaveStatus::Saved)
        return false;
    fileAdopted();
    return true;
}

const TreeNode* VaultSync::loadBase()
{
    if (m_base || !m_baseFile)
        return m_base.get();
    // The held handle reaches the old bytes through its /proc name even after a replace.
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(m_baseFile->handle());
    OpenOptions options;
    options.slowWork = m_slowWork;
    options.identity = false;
    SilentMessageSink quiet;
    const QString password = m_basePassword;
    OpenResult read = openVault(
        name, [&password](const QString&) { return std::optional<QString>(password); }, quiet,
        options);
    if (read.ok())
        m_base = std::move(read.root);
    m_baseFile.reset();
    return m_base.get();
}

SaveStatus VaultSync::mergeAndSave(const QString& path)
{
    m_paused = true;
    SaveStatus status = SaveStatus::FileChanged;
    // A file changed once more while this merge ran is merged again; a few rounds at most.
    for (int round = 0; round < 3 && status == SaveStatus::FileChanged; ++round) {
        std::optional<OpenResult> theirs = readOtherSide(path);
        if (!theirs) {
            status = SaveStatus::Failed;
            break;
        }
        const TreeNode* base = loadBase();
        MergeResult merged = mergeVaults(base, m_vault.tree().root(), theirs->root.get());
        // Password and format: a change made on the other side only is taken, as any item's.
        if (base && m_vault.masterPassword() == m_basePassword)
            m_vault.setMasterPassword(theirs->masterPassword);
        if (base && m_vault.format() == m_baseFormat) {
            m_vault.setFormat(theirs->format);
            m_vault.setStrongKdf(theirs->strongKdf);
        }
        if (!showTree(std::move(merged.root), merged.count, path)) {
            status = SaveStatus::Failed;
            break;
        }
        m_vault.setModified(true);
        // The file is now the one just read: the save replaces it unless it changed again.
        m_vault.setIdentity(theirs->identity);
        m_vault.releaseFile();
        status = saveVaultStatus(m_vault, path, m_prompt, m_slowWork);
        m_vault.holdFile();
        if (status == SaveStatus::Saved && !merged.summary.isEmpty()) {
            m_prompt.message(tr("The changes of the other program were merged in and the vault "
                                "was saved.") +
                             QStringLiteral("\n\n") +
                             MergeSummaryText::counts(merged.summary).join(u'\n'));
        }
    }
    m_paused = false;
    if (status == SaveStatus::FileChanged)
        m_prompt.message(VaultMessages::translated(VaultMessages::kFileChangedNotSaved));
    return status;
}

void VaultSync::offerConflictCopies()
{
    const QString path = m_vault.path();
    if (path.isEmpty())
        return;
    const QStringList copies = findConflictCopies(path);
    if (copies.isEmpty())
        return;
    const auto fileNames = [](const QStringList& paths) {
        QStringList names;
        for (const QString& path : paths)
            names << QFileInfo(path).fileName();
        return names.join(u'\n');
    };
    //: %1 the file names of the copies, one per line
    const QString offer = tr("A sync engine left copies of this vault that were changed at the "
                             "same time:\n%1\n\nMerge them into the vault?")
                              .arg(fileNames(copies));
    if (m_prompt.question(offer, Prompt::Buttons::YesNo, Prompt::Icon::None) != Prompt::Answer::Yes)
        return;

    QStringList merged;
    int changes = 0;
    for (const QString& copy : copies) {
        std::optional<OpenResult> theirs = readOtherSide(copy);
        if (!theirs)
            continue;
        // Without a base: the union, so nothing either copy holds is lost.
        MergeResult result = mergeVaults(nullptr, m_vault.tree().root(), theirs->root.get());
        changes += int(result.summary.items().size());
        if (!showTree(std::move(result.root), result.count, path))
            continue;
        merged << copy;
    }
    if (merged.isEmpty())
        return;
    if (changes > 0) {
        m_vault.setModified(true);
        m_vault.releaseFile();
        SaveStatus status = saveVaultStatus(m_vault, path, m_prompt, m_slowWork);
        if (status == SaveStatus::FileChanged)
            status = resolveChangedFile(path);
        m_vault.holdFile();
        if (status != SaveStatus::Saved)
            return; // the copies stay until the merge is in the vault's file
        fileAdopted();
    }
    //: %1 the file names of the copies, one per line
    const QString remove = tr("The vault now holds everything in these copies:\n%1\n\nDelete "
                              "the copies?")
                               .arg(fileNames(merged));
    if (m_prompt.question(remove, Prompt::Buttons::YesNo, Prompt::Icon::None) !=
        Prompt::Answer::Yes)
        return;
    for (const QString& copy : merged) {
        if (!QFile::remove(copy))
            m_prompt.message(tr("Cannot delete \"%1\".").arg(QDir::toNativeSeparators(copy)));
    }
}
