#pragma once

#include "CsvSources.h"
#include "tree/VaultItem.h"

#include <optional>

// One password entry read from a CSV row, with the folder names it goes under (relative to
// the folder imported into).
struct ImportedEntry
{
    QStringList folders;
    PasswordItem item;
};

// What became of one data row: an entry, or the reason it was left out.
struct RowOutcome
{
    std::optional<ImportedEntry> entry;
    QString skipped; // set when entry is not
};

// Turns a row of a recognised export into an entry. Fields without a place of their own go
// into the comment as "Label: value" lines after the export's notes; line breaks in the
// comment become CR LF as the vault keeps them. Times come from the export where it has
// them, else now. Rules per export:
// - Trovix: every field as exported; Group is split as TrovixCsv::splitGroup says.
// - KeePassXC: Group "Root/A/B" -> A/B: the first name is the database's root group (named
//   "Root" unless renamed), which stands for the folder imported into. TOTP goes into the
//   comment; Last Modified gives the modified and last-changed times; Icon and Created are
//   left out.
// - Bitwarden: only rows of type "login" become entries; folder "A/B" is nested folders;
//   custom fields (already "name: value" lines) and TOTP go
//   into the comment; several URIs: the first is the URL, the
//   others go into the comment. Favourite and reprompt are left out.
// - Chrome: name, url, username, password, note.
// - Firefox: no name: the URL's host names the entry; the HTTP realm and a form action
//   that differs from the URL go into the comment; timePasswordChanged (else timeCreated)
//   gives the times.
// Except for Trovix's own export, an entry without a name is named after its URL's host,
// else its login, else "New Password".
RowOutcome mapCsvRow(const CsvHeader& header, const QStringList& row, VaultTime now);
