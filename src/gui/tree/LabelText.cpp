#include "LabelText.h"

#include <algorithm>

QString shownLabel(const QString& label)
{
    qsizetype end = std::min(label.size(), kMaxShownLabel);
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = label[i].unicode();
        if (c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029') {
            end = i;
            break;
        }
    }
    if (end == label.size())
        return label;
    // Never leave half of a surrogate pair before the mark.
    if (end > 0 && label[end - 1].isHighSurrogate())
        --end;
    return label.left(end) + u'\u2026';
}
