#pragma once

#include <QString>

class CTrovixDoc;
class Prompt;
class TreeViewPort;
struct PasswordItem;

// The commands that take one value out of the selected entry: the four field copies, Open
// URL, and Help.
class FieldCommands
{
public:
    FieldCommands(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view);

    void OnCopyLogin();
    void OnCopyPassword();
    void OnCopyUrl();
    void OnCopyCustom();
    void OnOpenUrl();
    void OnHelp();

private:
    // what: the field's name as the status line shows it, untranslated.
    void copyField(QString PasswordItem::*field, const char* what);

    CTrovixDoc& m_doc;
    Prompt& m_prompt;
    TreeViewPort& m_view;
};
