#pragma once

#include <QString>

#include <array>
#include <vector>

// Simple case folding of each UTF-16 unit (surrogates stay as they are), as a table.
const std::array<char16_t, 65536>& foldTable();

// Case-insensitive substring test (simple Unicode case folding, as QString uses), built once
// per search text and then run over many fields: the find bar walks the whole tree at every
// keystroke, so the hot loop skips ahead with a vectorised scan for the first letter.
class TextMatcher
{
public:
    explicit TextMatcher(QStringView needle);

    bool isEmpty() const { return m_needle.isEmpty(); }
    bool matches(QStringView haystack) const;

private:
    QString m_needle;               // folded
    std::vector<char16_t> m_firsts; // every code unit that folds to the needle's first one
    bool m_fallback = false;        // needle with surrogates: let QString do it
};
