#include "PasswordGenerator.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>

namespace PasswordGenerator {

QString buildPool(GeneratorChoices& choices)
{
    QString pool;
    if (choices.upper)
        pool += kUpper;
    if (choices.lower)
        pool += kLower;
    if (choices.digits)
        pool += kDigits;
    if (choices.custom)
        pool += choices.customChars;
    if (pool.isEmpty()) {
        pool = kUpper;
        choices.upper = true;
    }
    return pool;
}

QString generate(GeneratorChoices& choices)
{
    // Positions are whole characters, so a custom emoji is never split into halves.
    const QList<uint> pool = buildPool(choices).toUcs4();
    const qint32 length = std::min(choices.length, kMaxLength);
    if (length <= 0)
        return {};
    QList<uint> drawn;
    drawn.reserve(length);
    QRandomGenerator* random = QRandomGenerator::system();
    for (qint32 i = 0; i < length; ++i)
        drawn.append(pool[qsizetype(random->bounded(quint32(pool.size())))]);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(drawn.constData()), drawn.size());
}

} // namespace PasswordGenerator
