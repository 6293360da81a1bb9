#pragma once

#include <QString>

// The generator's choices; the program keeps them for the run (not in settings or vaults).
struct GeneratorChoices
{
    qint32 length = 7;
    bool lower = false;
    bool digits = false;
    bool upper = true;
    bool custom = false;
    QString customChars;
};

namespace PasswordGenerator {

inline constexpr qint32 kMaxLength = 4096; // a typed length above this is held at it

inline const QString kUpper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
inline const QString kLower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
inline const QString kDigits = QStringLiteral("0123456789");

// Capitals, then lower case, then digits, then the custom characters exactly as typed
// (repeats weigh more). An empty pool falls back to the capitals and ticks them again.
QString buildPool(GeneratorChoices& choices);

// Draws length characters independently and uniformly from the pool positions, from the
// operating system's cryptographic random source without modulo bias. Length 0 or below
// gives the empty text.
QString generate(GeneratorChoices& choices);

} // namespace PasswordGenerator
