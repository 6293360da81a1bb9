#pragma once

#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QString>

#include <optional>

class CTrovixDoc;
class Prompt;
class TreeViewPort;

// The editing commands: add, view/edit, rename and the end of a label edit, delete, and the
// two dialogs that change the vault's or the program's options.
class EditCommands
{
    Q_DECLARE_TR_FUNCTIONS(EditCommands)
public:
    EditCommands(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view);

    void OnAddPassword();
    void OnAddFolder();
    void OnViewEdit();
    void OnRename();
    void OnDelete(bool confirm = true);
    // A label edit ended: text is the typed label, nothing when the edit was cancelled.
    void OnEndLabelEdit(const QPersistentModelIndex& edited, const std::optional<QString>& text);
    void OnMasterPassword();
    void OnOptions();

private:
    void addItem(bool folder);

    CTrovixDoc& m_doc;
    Prompt& m_prompt;
    TreeViewPort& m_view;
};
