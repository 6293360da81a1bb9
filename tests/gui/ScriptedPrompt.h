#pragma once

// The prompt seam for tests: records what the user would have been shown and answers from
// queues. An empty queue answers No / Cancel / false and counts as unanswered, so a test
// notices a question it did not expect.
#include "app/Prompt.h"
#include "dialogs/CGeneratorDlg.h"
#include "tree/VaultItem.h"

#include <QApplication>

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
    bool runEntryDialog(const EntryDialogContext&, PasswordItem& entry) override
    {
        return dialog(QStringLiteral("entryDialog"), entry.name);
    }
    // OK with nothing typed keeps the current password, as the dialog opens showing it.
    std::optional<QString> runMasterPasswordDialog(const QString& current) override
    {
        if (!dialog(QStringLiteral("masterPasswordDialog"), {}))
            return std::nullopt;
        return passwords.isEmpty() ? current : passwords.takeFirst();
    }
    std::optional<QString> runOpenPasswordDialog(const QString& path) override
    {
        if (!dialog(QStringLiteral("openPasswordDialog"), path))
            return std::nullopt;
        return passwords.isEmpty() ? QString() : passwords.takeFirst();
    }
    // The real generator, which the tests drive on the screen.
    std::optional<QString> runGeneratorDialog(GeneratorChoices& choices) override
    {
        CGeneratorDlg generator(choices, QApplication::activeModalWidget());
        if (generator.exec() != QDialog::Accepted)
            return std::nullopt;
        return generator.password();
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
    // Recorded as "chooseFile" with the filters, one per line; answered from files too.
    QString chooseFileToOpen(const QString&, const QStringList& filters, const QString&) override
    {
        calls.append({QStringLiteral("chooseFile"), filters.join(QLatin1Char('\n'))});
        if (files.isEmpty()) {
            ++unanswered;
            return {};
        }
        return files.takeFirst();
    }
    bool runOptionsDialog(Settings&) override
    {
        return dialog(QStringLiteral("optionsDialog"), {});
    }
    void runAboutDialog(DesktopServices&) override
    {
        calls.append({QStringLiteral("aboutDialog"), {}});
    }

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
