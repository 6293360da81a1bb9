#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The password managers whose CSV exports can be imported, told apart by their header row.
enum class CsvSource { Trovix, KeePassXC, Bitwarden, Chrome, Firefox };

// A recognised header: which export it is and where each of its columns stands.
struct CsvHeader
{
    CsvSource source = CsvSource::Trovix;
    QHash<QString, int> columns; // lower-case column name -> index

    // The row's field under the named column; empty when the export has no such column.
    QString field(const QStringList& row, const char* name) const;
};

// Matches a header row against the known exports: every column must be one the export
// writes (names compared without case and surrounding spaces), each once, and those it
// always writes must all be there. Column order does not matter.
std::optional<CsvHeader> recogniseCsvHeader(const QStringList& header);

// "Trovix", "KeePassXC", "Bitwarden", "Chrome", "Firefox".
QString csvSourceName(CsvSource source);

// The header row as a message may show it: fields joined by commas, control characters
// replaced, cut after maxChars characters.
QString describeCsvHeader(const QStringList& header, int maxChars = 120);
