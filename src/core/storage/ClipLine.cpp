#include "ClipLine.h"

#include "VaultTimeText.h"

#include <QStringList>

#include <algorithm>
#include <limits>

QString EncodeClipField(const QString& text)
{
    QString field = text.contains(u' ') ? u'"' + text + u'"' : text;
    field.replace(u'\n', QStringLiteral("<BR>"));
    return field;
}

QString DecodeClipField(QStringView text)
{
    if (text.startsWith(u'"'))
        text = text.mid(1);
    if (text.endsWith(u'"'))
        text.chop(1);
    QString field = text.toString();
    field.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
    return field;
}

QString encodeClipLine(const PasswordItem& item)
{
    return QStringList{EncodeClipField(item.name),       EncodeClipField(item.login),
                       EncodeClipField(item.password),   EncodeClipField(item.url),
                       EncodeClipField(item.custom),     EncodeClipField(item.comment),
                       QString::number(item.periodDays), FormatVaultTime(item.modified),
                       FormatVaultTime(item.lastChanged)}
        .join(u',');
}

qint32 leadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' ||
                               text[i] == u'\n' || text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            value = qint64(std::numeric_limits<qint32>::max()) + 1;
    }
    if (negative)
        value = -value;
    return qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

ClipEntry decodeClipLine(QStringView text)
{
    // Each field is the text up to the next comma, or all that is left.
    auto next = [&text]() {
        const qsizetype comma = text.indexOf(u',');
        QStringView field = comma >= 0 ? text.left(comma) : text;
        text = comma >= 0 ? text.mid(comma + 1) : QStringView();
        return field;
    };
    ClipEntry e;
    QString* textFields[] = {&e.name, &e.login, &e.password, &e.url, &e.custom, &e.comment};
    for (QString* f : textFields)
        *f = DecodeClipField(next());
    // The period counts only when a comma follows it.
    const qsizetype comma = text.indexOf(u',');
    e.periodDays = comma >= 0 ? leadingInteger(text.left(comma)) : 0;
    return e;
}
