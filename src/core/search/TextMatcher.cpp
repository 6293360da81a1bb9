#include "TextMatcher.h"

#include <array>

const std::array<char16_t, 65536>& foldTable()
{
    static const auto table = [] {
        std::array<char16_t, 65536> t{};
        for (int u = 0; u < 65536; ++u) {
            const char16_t unit = char16_t(u);
            t[size_t(u)] = QChar::isSurrogate(unit) ? unit : QChar(unit).toCaseFolded().unicode();
        }
        return t;
    }();
    return table;
}

TextMatcher::TextMatcher(QStringView needle)
{
    const auto& fold = foldTable();
    m_needle.resize(needle.size());
    for (qsizetype i = 0; i < needle.size(); ++i) {
        const char16_t u = needle[i].unicode();
        if (QChar::isSurrogate(u))
            m_fallback = true;
        m_needle[i] = QChar(fold[u]);
    }
    if (m_needle.isEmpty() || m_fallback) {
        if (m_fallback)
            m_needle = needle.toString();
        return;
    }
    const char16_t first = m_needle[0].unicode();
    for (int u = 0; u < 65536; ++u) {
        if (fold[size_t(u)] == first)
            m_firsts.push_back(char16_t(u));
    }
}

bool TextMatcher::matches(QStringView haystack) const
{
    const qsizetype n = m_needle.size();
    if (n == 0 || haystack.size() < n)
        return false;
    if (m_fallback)
        return haystack.contains(m_needle, Qt::CaseInsensitive);
    const auto& fold = foldTable();
    const char16_t* needle = reinterpret_cast<const char16_t*>(m_needle.constData());
    const char16_t* hay = reinterpret_cast<const char16_t*>(haystack.data());
    const qsizetype last = haystack.size() - n;
    for (char16_t first : m_firsts) {
        qsizetype from = 0;
        while (from <= last) {
            const qsizetype pos = haystack.indexOf(QChar(first), from);
            if (pos < 0 || pos > last)
                break;
            qsizetype k = 1;
            while (k < n && fold[hay[pos + k]] == needle[k])
                ++k;
            if (k == n)
                return true;
            from = pos + 1;
        }
    }
    return false;
}
