#pragma once

#include <QByteArray>
#include <QString>

// How hard a password is to guess, on the usual five-step scale of the zxcvbn estimator:
// the estimate in bits gives guesses = 2^bits, and the score is 0 below 10^3 guesses,
// 1 below 10^6, 2 below 10^8, 3 below 10^10 and 4 from there on.
namespace PasswordStrength {

// Only the first this many characters are judged; the estimator's cost grows with length
// and anything longer is "Very strong" already unless it is a pattern that shows early.
inline constexpr int kMaxChars = 256;
inline constexpr int kMaxScore = 4;

struct Estimate
{
    int score = 0;   // 0..4
    double bits = 0; // log2 of the estimated guesses
};

// Any text is safe: embedded NULs, unpaired surrogates, any length.
Estimate estimate(QStringView password);

// The score for an estimate in bits (the thresholds above).
int scoreForBits(double bits);

// "Very weak", "Weak", "Fair", "Strong", "Very strong" for 0..4 (plain English; the window
// translates them). Scores outside are held to the range.
QString scoreText(int score);

// The bytes the estimator sees (exposed for tests): the first kMaxChars characters with
// accents taken off Latin letters (so "pässwörd" meets the word it hides), every other
// character outside ASCII, and NUL, as one byte from 0x80 up. The estimator is built for
// single-byte text: fed UTF-8, a three-letter password in a non-Latin script would count as
// nine random characters and be rated very strong.
QByteArray estimatorInput(QStringView password);

} // namespace PasswordStrength
