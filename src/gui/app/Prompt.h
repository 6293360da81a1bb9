#pragma once

#include "MessageSink.h"
#include "storage/VaultMessages.h"

#include <QString>
#include <QStringList>

#include <optional>

class DesktopServices;
struct GeneratorChoices;
struct PasswordItem;
struct Settings;
struct VaultItem;

// What the entry editor needs besides the entry: the options it follows, the generator's
// choices (kept for the run) and the desktop's clipboard and opener.
struct EntryDialogContext
{
    bool maskPassword = true;
    bool minimizeAfterCopy = false;
    bool saveOldPassword = true;
    GeneratorChoices& generator;
    DesktopServices& desktop;
};

// Everything that stops the program to ask the user: message boxes, questions and the modal
// dialogs. The program talks to this seam only, so tests script the answers and read back
// exactly what the user would have been shown. Dialogs return what the user chose.
class Prompt : public MessageSink
{
public:
    enum class Icon { None, Stop };
    enum class Buttons { YesNo, YesNoCancel };
    enum class Answer { Yes, No, Cancel };

    // A message with an OK button.
    virtual void message(const QString& text, Icon icon = Icon::None) = 0;
    virtual Answer question(const QString& text, Buttons buttons, Icon icon = Icon::Stop) = 0;

    // Modal dialogs that edit what they are given; true when the user left with OK.
    virtual bool runFolderDialog(VaultItem& folder) = 0;
    virtual bool runEntryDialog(const EntryDialogContext& context, PasswordItem& entry) = 0;
    virtual bool runOptionsDialog(Settings& settings) = 0;
    // The new master password, typed twice, starting from the current one; nothing on Cancel.
    virtual std::optional<QString> runMasterPasswordDialog(const QString& current) = 0;
    // The password of the vault at path; nothing on Cancel.
    virtual std::optional<QString> runOpenPasswordDialog(const QString& path) = 0;
    // A generated (or typed over) password; the choices are updated on OK only.
    virtual std::optional<QString> runGeneratorDialog(GeneratorChoices& choices) = 0;
    // The about box; its link opens the product page through the desktop's opener.
    virtual void runAboutDialog(DesktopServices& desktop) = 0;

    // The file dialogs for vault files, starting at a folder or file; empty when cancelled.
    // The save form accepts a name that does not exist yet.
    enum class FileDialog { Open, Save };
    virtual QString chooseVaultFile(FileDialog form, const QString& start) = 0;
    // Any existing file to read (an import), offered with the given name filters
    // ("CSV files (*.csv)"), starting at a folder or file; empty when cancelled.
    virtual QString chooseFileToOpen(const QString& title, const QStringList& filters,
                                     const QString& start) = 0;

    // Core failures arrive as plain messages, in English: shown in the window's language.
    void showMessage(const QString& text) override { message(VaultMessages::translated(text)); }
};
