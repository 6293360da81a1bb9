#pragma once

#include <QCoreApplication>
#include <QString>

class CTrovixDoc;
class Prompt;
class TreeViewPort;
struct ImportSummary;

// File › Import: brings the entries of another password manager's CSV export into the open
// vault, under the selected folder (or the folder of the selected entry).
class ImportCommands
{
    Q_DECLARE_TR_FUNCTIONS(ImportCommands)
public:
    ImportCommands(CTrovixDoc& doc, Prompt& prompt, TreeViewPort& view);

    // Asks for a CSV file and imports it.
    void OnImport();
    // Imports the file at path: the file is read and understood away from the window's thread,
    // then the entries go in, the first item made is selected and the summary is shown. A file
    // that is not understood changes nothing and its message is shown instead.
    void importFile(const QString& path);

    // What the window tells the user after an import, in its own language.
    static QString summaryText(const ImportSummary& summary);

private:
    QString dialogStart() const;

    CTrovixDoc& m_doc;
    Prompt& m_prompt;
    TreeViewPort& m_view;
};
