#pragma once

#include <QString>

// The program's own message texts for vault files.
namespace VaultMessages {
inline const QString kCannotLoad = QStringLiteral("Cannot load file");
inline const QString kBadFormat = QStringLiteral("Incorrect file format.");
inline const QString kWrongPassword = QStringLiteral("Wrong password!");
inline const QString kErrorReading = QStringLiteral("Error reading file!");
inline const QString kOutOfMemory = QStringLiteral("Out of memory!");
// A save that could not be written names the file and the reason.
QString cannotSave(const QString& path, const QString& reason);
} // namespace VaultMessages
