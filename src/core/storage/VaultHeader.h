#pragma once

#include "MessageSink.h"

#include <QByteArray>
#include <QString>

// The six clear bytes in front of the ciphertext: "XR4", 0x08, the password flag, 0x00.
namespace VaultHeader {
inline constexpr int kSize = 6;
enum Check { NotAVault = 0, MasterPassword = 1, DefaultPassword = 2 };

QByteArray bytes(bool usedDefaultPassword);
// Judges the first five bytes (a shorter text fails).
Check classify(QByteArrayView firstBytes);
} // namespace VaultHeader

// 0: not a vault or not readable (message shown); 1: the vault has a master password;
// 2: it uses the built-in default password. Only a regular file is read: a pipe, a device or
// a folder is "Cannot load file". *opened, when given, says whether the file could be read.
int CheckVaultHeader(const QString& path, MessageSink& messages, bool* opened = nullptr);
