#pragma once

#include "MessageSink.h"

#include <QString>

class CTrovixDoc;
struct PasswordItem;
struct VaultItem;

// Everything that stops the program to ask the user: message boxes, questions and the modal
// dialogs. The program talks to this seam only, so tests script the answers and read back
// exactly what the user would have been shown.
class Prompt : public MessageSink
{
public:
    enum class Icon { None, Stop };
    enum class Buttons { YesNo, YesNoCancel };
    enum class Answer { Yes, No, Cancel };

    // A message with an OK button.
    virtual void message(const QString& text, Icon icon = Icon::None) = 0;
    virtual Answer question(const QString& text, Buttons buttons, Icon icon = Icon::Stop) = 0;

    // Modal dialogs; true when the user left with OK.
    virtual bool runFolderDialog(VaultItem& folder) = 0;
    virtual bool runEntryDialog(CTrovixDoc& doc, PasswordItem& entry) = 0;
    virtual bool runMasterPasswordDialog(CTrovixDoc& doc) = 0;
    // The password of the vault doc.promptPath names; on OK the text is in doc.enteredPassword.
    virtual bool runOpenPasswordDialog(CTrovixDoc& doc) = 0;
    virtual bool runOptionsDialog(CTrovixDoc& doc) = 0;
    // The about box; its link opens the product page through the document's opener.
    virtual void runAboutDialog(CTrovixDoc& doc) = 0;

    // The file dialogs for vault files, starting at a folder or file; empty when cancelled.
    // The save form accepts a name that does not exist yet.
    enum class FileDialog { Open, Save };
    virtual QString chooseVaultFile(FileDialog form, const QString& start) = 0;

    // Core failures arrive as plain messages.
    void showMessage(const QString& text) override { message(text); }
};
