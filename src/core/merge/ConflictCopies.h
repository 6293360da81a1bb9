#pragma once

#include <QString>
#include <QStringList>

// Conflict copies that sync engines leave beside a vault when two machines changed it at once:
//   NAME.sync-conflict-*.EXT
//   NAME (conflicted copy *).EXT
//   NAME (*'s conflicted copy *).EXT
// where NAME.EXT is the vault's own file name (EXT being "trv", "trvx" or whatever the vault
// has, none included) and each * stands for at least one character.

// True when `fileName` (a name, no folder) is a conflict copy of the vault named
// `vaultFileName`. Names compare exactly, as the file system does; a vault is never its own
// copy.
bool isConflictCopyName(const QString& fileName, const QString& vaultFileName);

// The conflict copies of the vault at `vaultPath` in its folder: regular files only (no links,
// folders or devices), never the vault itself; absolute paths, sorted by name.
QStringList findConflictCopies(const QString& vaultPath);
