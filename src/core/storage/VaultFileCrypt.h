#pragma once

#include "MessageSink.h"

#include <QString>

// File-to-file forms of the vault cipher, streaming in small pieces. Each reports its failure
// in the program's own words and returns false; a failed call leaves no partial destination.

// Encrypts source into destination (created or replaced). An empty password fails.
bool EncryptFile(const QString& source, const QString& destination, const QString& password,
                 MessageSink& messages);
// Decrypts source into destination; accepted only when the plaintext starts with marker 12.
bool DecryptFile(const QString& source, const QString& destination, const QString& password,
                 MessageSink& messages);
// Replaces the file by the same file without its first six bytes.
bool StripVaultHeader(const QString& path, MessageSink& messages);
