#pragma once

#include "tree/VaultItem.h"

#include <QString>

// A password entry as one line of nine comma-separated fields on the clipboard:
// name, login, password, url, custom, comment, period, modified, last changed.
// Commas and quotes inside fields are not escaped, so such fields split when pasted.

// Quotes a text holding a space, then writes every "\n" as "<BR>".
QString EncodeClipField(const QString& text);
// Drops one leading and one trailing double quote, then turns every "<BR>" into "\n".
QString DecodeClipField(QStringView text);

QString encodeClipLine(const PasswordItem& item);

// The fields a pasted line gives a new entry; the two times are not used.
struct ClipEntry
{
    QString name, login, password, url, custom, comment;
    qint32 periodDays = 0;
};
ClipEntry decodeClipLine(QStringView text);

// The value of the leading digits after optional blanks and sign; 0 when there are none.
// Clamped to the 32-bit range.
qint32 leadingInteger(QStringView text);
