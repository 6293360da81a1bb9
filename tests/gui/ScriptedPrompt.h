#pragma once

// The prompt seam for tests: records what the user would have been shown and answers from
// queues. An empty queue answers No / Cancel / false and counts as unanswered, so a test
// notices a question it did not expect.
#include "app/CTrovixDoc.h"
#include "app/Prompt.h"
#include "dialogs/CMasterPasswordDlg.h"
#include "tree/VaultItem.h"

#include <QList>
#include <QString>
#include <QStringList>

class ScriptedPrompt : public Prompt
{
public:
    struct Call
    {
        QString kind; // "message", "question", "folderDialog", "entryDialog", ...
        QString text; // the message or question, or the record's name for a dialog
        Icon icon = Icon::None;
        Buttons buttons = Buttons::YesNo;
    };

    QList<Call> calls;
    QList<Answer> answers;
    QList<bool> dialogResults;
    // What the user types into a password dialog left with OK (none queued: the fields as
    // they opened), and the files picked in the file dialogs (none queued: cancelled).
    QStringList passwords;
    QStringList files;
    int unanswered = 0;

    QStringList texts(const QString& kind) const
    {
        QStringList out;
        for (const Call& c : calls)
            if (c.kind == kind)
                out << c.text;
        return out;
    }
    void clear()
    {
        calls.clear();
        answers.clear();
        dialogResults.clear();
        passwords.clear();
        files.clear();
        unanswered = 0;
    }

    void message(const QString& text, Icon icon) override
    {
        calls.append({QStringLiteral("message"), text, icon});
    }
    Answer question(const QString& text, Buttons buttons, Icon icon) override
    {
        calls.append({QStringLiteral("question"), text, icon, buttons});
        if (answers.isEmpty()) {
            ++unanswered;
            return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
        }
        return answers.takeFirst();
    }
    bool runFolderDialog(VaultItem& folder) override
    {
        return dialog(QStringLiteral("folderDialog"), folder.name);
    }
    bool runEntryDialog(CTrovixDoc&, PasswordItem& entry) override
    {
        return dialog(QStringLiteral("entryDialog"), entry.name);
    }
    bool runMasterPasswordDialog(CTrovixDoc& doc) override
    {
        const bool ok = dialog(QStringLiteral("masterPasswordDialog"), {});
        if (ok && !passwords.isEmpty())
            CMasterPasswordDlg::storePassword(doc, passwords.takeFirst());
        return ok;
    }
    bool runOpenPasswordDialog(CTrovixDoc& doc) override
    {
        const bool ok = dialog(QStringLiteral("openPasswordDialog"), doc.promptPath);
        if (ok)
            doc.enteredPassword = passwords.isEmpty() ? QString() : passwords.takeFirst();
        return ok;
    }
    QString chooseVaultFile(FileDialog form, const QString& start) override
    {
        calls.append({form == FileDialog::Open ? QStringLiteral("openFileDialog")
                                               : QStringLiteral("saveFileDialog"),
                      start});
        if (files.isEmpty()) {
            ++unanswered;
            return {};
        }
        return files.takeFirst();
    }
    bool runOptionsDialog(CTrovixDoc&) override
    {
        return dialog(QStringLiteral("optionsDialog"), {});
    }
    void runAboutDialog(CTrovixDoc&) override { calls.append({QStringLiteral("aboutDialog"), {}}); }

private:
    bool dialog(const QString& kind, const QString& text)
    {
        calls.append({kind, text});
        if (dialogResults.isEmpty()) {
            ++unanswered;
            return false;
        }
        return dialogResults.takeFirst();
    }
};
