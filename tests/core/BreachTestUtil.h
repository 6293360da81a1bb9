#pragma once

// Writes small breach lists in the published form for the tests: uppercase SHA-1 digests of
// the passwords' UTF-8, sorted, each with ":COUNT".
#include "health/BreachList.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>

#include <algorithm>

struct BreachLine
{
    QByteArray hex; // 40 uppercase digits
    qint64 count;
};

inline QByteArray sha1Hex(const QString& password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
}

// "pw0", "pw1", ... with counts 1, 2, ... sorted by digest.
inline QList<BreachLine> breachLines(int n, const QString& prefix = QStringLiteral("pw"))
{
    QList<BreachLine> lines;
    for (int i = 0; i < n; ++i)
        lines.append({sha1Hex(prefix + QString::number(i)), i + 1});
    std::sort(lines.begin(), lines.end(),
              [](const BreachLine& a, const BreachLine& b) { return a.hex < b.hex; });
    return lines;
}

inline QByteArray breachText(const QList<BreachLine>& lines, const char* eol = "\n",
                             bool finalBreak = true)
{
    QByteArray text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text += lines[i].hex + ':' + QByteArray::number(lines[i].count);
        if (finalBreak || i + 1 < lines.size())
            text += eol;
    }
    return text;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline BreachList::Digest digestFromHex(const QByteArray& hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    BreachList::Digest d{};
    std::copy_n(raw.constData(), std::min<qsizetype>(raw.size(), 20), d.begin());
    return d;
}
