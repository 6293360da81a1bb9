#pragma once

class CTrovixDoc;
class EditCommands;
class Prompt;
class TreeViewPort;

// Cut, Copy and Paste of whole password entries, as one line of text on the clipboard.
class ClipboardCommands
{
public:
    ClipboardCommands(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view, EditCommands& edit);

    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();

private:
    CTrovixDoc& m_doc;
    Prompt& m_prompt;
    TreeViewPort& m_view;
    EditCommands& m_edit;
};
