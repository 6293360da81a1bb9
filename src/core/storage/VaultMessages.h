#pragma once

#include <QString>

// The program's own message texts for vault files. They are English, as the command line
// prints them, and marked for translation under "VaultMessages": the window shows them
// through translated().
namespace VaultMessages {
inline const QString kCannotLoad =
    QStringLiteral(QT_TRANSLATE_NOOP("VaultMessages", "Cannot load file"));
inline const QString kBadFormat =
    QStringLiteral(QT_TRANSLATE_NOOP("VaultMessages", "Incorrect file format."));
inline const QString kWrongPassword =
    QStringLiteral(QT_TRANSLATE_NOOP("VaultMessages", "Wrong password!"));
inline const QString kErrorReading =
    QStringLiteral(QT_TRANSLATE_NOOP("VaultMessages", "Error reading file!"));
inline const QString kOutOfMemory =
    QStringLiteral(QT_TRANSLATE_NOOP("VaultMessages", "Out of memory!"));
// A save that found the file changed by someone else and left it alone.
inline const QString kFileChanged = QStringLiteral(QT_TRANSLATE_NOOP(
    "VaultMessages", "The vault file was changed by another program since it was opened."));
inline const QString kFileChangedNotSaved = QStringLiteral(
    QT_TRANSLATE_NOOP("VaultMessages", "The vault file was changed by another program since it "
                                       "was opened. Nothing was written."));

// A save that could not be written names the file and the reason. The text is in the
// language of the installed translator, English without one.
QString cannotSave(const QString& path, const QString& reason);
// The reason when the name is taken by something other than a file (a folder, a pipe).
QString notRegularFile();

// A message of the core (these, or the strong format's) in the language of the installed
// translator; any other text comes back unchanged.
QString translated(const QString& text);
} // namespace VaultMessages
