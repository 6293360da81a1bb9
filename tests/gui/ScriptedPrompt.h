#pragma once

// The prompt seam for tests: records what the user would have been shown and answers from
// queues. An empty queue answers No / Cancel / false and counts as unanswered, so a test
// notices a question it did not expect.
#include "app/Prompt.h"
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
    bool runMasterPasswordDialog(CTrovixDoc&) override
    {
        return dialog(QStringLiteral("masterPasswordDialog"), {});
    }
    bool runOptionsDialog(CTrovixDoc&) override
    {
        return dialog(QStringLiteral("optionsDialog"), {});
    }
    void runAboutDialog() override { calls.append({QStringLiteral("aboutDialog"), {}}); }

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
