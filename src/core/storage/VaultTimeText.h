#pragma once

#include "tree/VaultItem.h"

#include <QString>

// The vault's time text: local time as year/month/day hour:minute:second, decimal numbers
// without leading zeros, e.g. "2007/3/5 9:7:2".

// The text wrapped in one double quote on each side, as the clipboard line uses it.
QString FormatVaultTime(VaultTime time);
// The same text without the quotes, as the vault file stores it.
QString formatVaultTimeText(VaultTime time);
// Appends the unquoted text as UTF-16 code units; returns how many were written (at most 32).
int formatVaultTimeInto(VaultTime time, char16_t* out);
// Reads the written form (surrounding spaces and quotes allowed). Text that is not a valid
// local date and time yields the current time.
VaultTime ParseVaultTime(QStringView text);
// As ParseVaultTime, but tells whether the text was understood.
bool parseVaultTimeStrict(QStringView text, VaultTime* out);
