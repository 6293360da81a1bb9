#pragma once

#include "vault/SlowWork.h"
#include "vault/VaultFormat.h"

#include <QString>

#include <functional>
#include <optional>

class MessageSink;
class Prompt;
class Vault;
struct SecurityOptions;
class VaultSync;

// The file commands of the window: New, Open, Save, Save As, closing, and the open at
// start-up. It keeps the vault's state (path, password, unsaved changes, the held file) in
// step with the tree through the core's one open and save path, and asks the user everything
// through the prompt seam, so every rule here runs the same under a test as on the screen.
class VaultSession
{
public:
    VaultSession(Vault& vault, Prompt& prompt);

    // Runs the strong format's slow key derivation (off the window's thread, in the window).
    void setSlowWorkRunner(SlowWorkRunner runner) { m_slowWork = std::move(runner); }
    // The options that say in which format a vault saved for the first time is written.
    void setSecurityOptions(const SecurityOptions* security) { m_security = security; }
    // Lock file, watch, merge and conflict copies of the vault's file; none: plain open/save.
    void setSync(VaultSync* sync) { m_sync = sync; }

    // "Save changes to file?" when the tree has unsaved changes: false when the user
    // cancelled, or chose to save and the save did not happen.
    bool SaveModified();

    void OnFileNew();
    void OnFileOpen();
    // True when the vault was written.
    bool OnFileSave();
    bool OnFileSaveAs();
    // Save As with the strong format's type chosen at first: the legacy bar's "Convert…".
    bool OnFileConvertToStrong();
    // Before the window closes, however that was asked for: false keeps the program running.
    bool queryClose();

    // At start-up, once the window shows: the last vault, when the user wants it back.
    void OpenLastVault(bool openRecentFile);
    // At start-up: a vault named on the command line, opened instead of the last one.
    void openStartupVault(const QString& path);

    // Reads the vault's own file again with password, as the unlock of a vault that was let go
    // does: no prompt, failures told to messages. True when the tree shows the file again.
    bool reopenWithPassword(const QString& password, MessageSink& messages);

    // A path the user may not save over: it exists and has no write permission, for this
    // user or at all (so a file marked read-only stays so even for the superuser).
    static bool isReadOnly(const QString& path);

private:
    // Format, password (asked again after a wrong one), decrypt and parse of path; the vault
    // takes only a whole vault the window can show. True when the tree now shows the file;
    // otherwise everything stays as it was.
    bool openVaultFile(const QString& path);
    bool openVaultFile(const QString& path,
                       const std::function<std::optional<QString>(const QString&)>& password,
                       MessageSink& messages, bool askAgain);
    // Master password when there is none, the file dialog (its type chosen at first: the
    // vault's format, or preselected), then the write in the format of the type chosen.
    bool saveUnderNewName(std::optional<VaultFormat> preselected = std::nullopt);
    // The format Save As offers first: the vault's own; for a vault never saved, the one the
    // options name for new vaults.
    VaultFormat formatOfferedFirst() const;
    bool saveTo(const QString& path, VaultFormat format);
    bool WriteVault(const QString& path, VaultFormat format);
    void resetToEmptyVault();
    QString dialogStart() const;

    Vault& m_vault;
    Prompt& m_prompt;
    SlowWorkRunner m_slowWork;
    const SecurityOptions* m_security = nullptr;
    VaultSync* m_sync = nullptr;
};
