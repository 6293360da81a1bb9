#include "PasswordStrength.h"

#include <QList>

#include <zxcvbn.h>

#include <cmath>

// The Debian build compiles the dictionaries into the library; a build that reads them from
// a file would need ZxcvbnInit with a path at start-up, which nothing here provides.
#ifdef USE_DICT_FILE
#error "zxcvbn built to read its dictionary from a file is not supported"
#endif

namespace PasswordStrength {

namespace {

// One byte for a character outside ASCII: different characters may share a byte, which only
// ever makes the estimate lower, never higher.
char highByte(char32_t c)
{
    return char(0x80 | (c & 0x7f));
}

// Takes the accent off a Latin letter ("ä" -> "a", "ﬁ" -> "fi"); anything else as it is.
void appendFolded(char32_t c, QByteArray& out)
{
    if (c < 0x80) {
        out.append(c == 0 ? highByte(c) : char(c));
        return;
    }
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QByteArray folded;
    for (const uint d : decomposed.toUcs4()) {
        if (d >= 0x80 && QChar::category(d) == QChar::Mark_NonSpacing)
            continue; // the accent itself
        if (d == 0 || d >= 0x80) {
            out.append(highByte(c)); // not plain Latin underneath: one byte for the whole
            return;
        }
        folded.append(char(d));
    }
    out.append(folded.isEmpty() ? QByteArray(1, highByte(c)) : folded);
}

} // namespace

QByteArray estimatorInput(QStringView password)
{
    QByteArray out;
    out.reserve(qMin<qsizetype>(password.size(), kMaxChars) + 8);
    int chars = 0;
    for (qsizetype i = 0; i < password.size() && chars < kMaxChars; ++i, ++chars) {
        char32_t c = password[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < password.size() &&
            password[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(password[i], password[i + 1]);
            ++i;
        }
        appendFolded(c, out);
    }
    return out;
}

int scoreForBits(double bits)
{
    if (!(bits >= 0)) // NaN or below zero
        return 0;
    // Compare in bits: guesses = 2^bits against 10^3, 10^6, 10^8, 10^10.
    const double log10Guesses = bits * std::log10(2.0);
    if (log10Guesses < 3)
        return 0;
    if (log10Guesses < 6)
        return 1;
    if (log10Guesses < 8)
        return 2;
    if (log10Guesses < 10)
        return 3;
    return 4;
}

Estimate estimate(QStringView password)
{
    QByteArray input = estimatorInput(password);
    Estimate result;
    result.bits = ZxcvbnMatch(input.constData(), nullptr, nullptr);
    input.fill('\0'); // no copy of the password left behind in freed memory
    if (!std::isfinite(result.bits) || result.bits < 0)
        result.bits = 0;
    result.score = scoreForBits(result.bits);
    return result;
}

QString scoreText(int score)
{
    switch (qBound(0, score, kMaxScore)) {
    case 0:
        return QStringLiteral("Very weak");
    case 1:
        return QStringLiteral("Weak");
    case 2:
        return QStringLiteral("Fair");
    case 3:
        return QStringLiteral("Strong");
    default:
        return QStringLiteral("Very strong");
    }
}

} // namespace PasswordStrength
