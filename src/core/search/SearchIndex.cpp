#include "SearchIndex.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Closes every field's text in the buffers. A text to find never holds it (such texts go to
// the walk), so no match can run from one field into the next.
constexpr char16_t kSeparator = 0;

// First p in [from, to - n] with hay[p, p + n) equal to needle, or -1. Candidates are the
// places where both the first and the last unit agree, eight at a time where the processor
// allows; few survive to the full comparison.
qsizetype findUnits(const char16_t* hay, qsizetype from, qsizetype to, const char16_t* needle,
                    qsizetype n)
{
    const qsizetype lastStart = to - n;
    // The units between the first and the last, which the candidates still have to match.
    const auto middleMatches = [&](qsizetype at) {
        return n <= 2 || std::equal(needle + 1, needle + n - 1, hay + at + 1);
    };
    const char16_t first = needle[0];
    const char16_t last = needle[n - 1];
    qsizetype p = from;
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi16(short(first));
    const __m128i lasts = _mm_set1_epi16(short(last));
    for (; p + 7 <= lastStart; p += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + p + n - 1));
        auto mask = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi16(a, firsts), _mm_cmpeq_epi16(b, lasts))));
        while (mask) {
            const qsizetype at = p + std::countr_zero(mask) / 2;
            if (middleMatches(at))
                return at;
            mask &= mask - 1; // each unit sets two bits
            mask &= mask - 1;
        }
    }
#endif
    for (; p <= lastStart; ++p) {
        if (hay[p] == first && hay[p + n - 1] == last && middleMatches(p))
            return p;
    }
    return -1;
}

} // namespace

SearchIndex::SearchIndex(TreeCtrl& tree, QObject* parent) : QObject(parent), m_tree(tree)
{
    // Whatever changes the tree (a vault opened, items added, removed, renamed, edited or
    // sorted) reaches the model through one of these.
    const auto stale = [this] { invalidate(); };
    connect(&tree, &QAbstractItemModel::modelReset, this, stale);
    connect(&tree, &QAbstractItemModel::rowsInserted, this, stale);
    connect(&tree, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(&tree, &QAbstractItemModel::rowsMoved, this, stale);
    connect(&tree, &QAbstractItemModel::layoutChanged, this, stale);
    connect(&tree, &QAbstractItemModel::dataChanged, this, stale);
}

void SearchIndex::invalidate()
{
    m_valid = false;
    m_lastFound = -1;
    // The copy goes at once rather than at the next search: comments may hold old passwords,
    // and a closed vault's text has no business staying in memory here.
    m_nodes = {};
    for (int f = 0; f < kFieldCount; ++f) {
        m_text[f] = {};
        m_starts[f] = {};
    }
    m_positions = {};
}

void SearchIndex::build()
{
    if (m_valid)
        return;
    const auto& fold = foldTable();
    const auto append = [&](int f, QStringView s) {
        std::vector<char16_t>& text = m_text[f];
        m_starts[f].push_back(qsizetype(text.size()));
        const size_t at = text.size();
        text.resize(at + size_t(s.size()) + 1);
        const char16_t* in = s.utf16();
        for (qsizetype i = 0; i < s.size(); ++i)
            text[at + size_t(i)] = fold[in[i]];
        text.back() = kSeparator;
    };
    for (TreeNode* n = m_tree.root(); n; n = NextInPreorder(n)) {
        m_nodes.push_back(n);
        // Folders match by their label alone: their other fields stay empty here.
        append(0, n->label());
        const PasswordItem* pw = asPassword(n->record());
        append(1, pw ? QStringView(pw->login) : QStringView());
        append(2, pw ? QStringView(pw->url) : QStringView());
        append(3, pw ? QStringView(pw->custom) : QStringView());
        append(4, pw ? QStringView(pw->comment) : QStringView());
    }
    for (int f = 0; f < kFieldCount; ++f)
        m_starts[f].push_back(qsizetype(m_text[f].size()));
    m_valid = true;
}

qsizetype SearchIndex::positionOf(const TreeNode* node)
{
    if (node == m_tree.root())
        return 0;
    // Find-next from the last match starts right after it.
    const qsizetype next = m_lastFound + 1;
    if (m_lastFound >= 0 && next < qsizetype(m_nodes.size()) && m_nodes[size_t(next)] == node)
        return next;
    if (m_positions.empty()) {
        m_positions.reserve(m_nodes.size());
        for (size_t i = 0; i < m_nodes.size(); ++i)
            m_positions.emplace(m_nodes[i], qsizetype(i));
    }
    const auto it = m_positions.find(node);
    return it == m_positions.end() ? -1 : it->second;
}

TreeNode* SearchIndex::findFrom(const TreeNode* start, const QString& text,
                                const SearchFields& fields)
{
    if (!start || text.isEmpty())
        return nullptr;
    const auto& fold = foldTable();
    std::vector<char16_t> needle(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Letters beyond the 16-bit range fold in pairs, which the matcher leaves to Qt; a
        // separator in the text could match across fields. Both are for the walk.
        if (QChar::isSurrogate(u) || u == kSeparator)
            return findMatch(start, TextMatcher(text), fields);
        needle[size_t(i)] = fold[u];
    }
    build();
    const qsizetype from = positionOf(start);
    if (from < 0)
        return findMatch(start, TextMatcher(text), fields);

    const bool chosen[kFieldCount] = {fields.name, fields.login, fields.url, fields.custom,
                                      fields.comment};
    auto best = qsizetype(m_nodes.size());
    for (int f = 0; f < kFieldCount; ++f) {
        if (!chosen[f])
            continue;
        // Only items before the best match so far can still win.
        const std::vector<qsizetype>& starts = m_starts[f];
        const qsizetype at = findUnits(m_text[f].data(), starts[size_t(from)], starts[size_t(best)],
                                       needle.data(), text.size());
        if (at >= 0)
            best = std::upper_bound(starts.begin() + from, starts.begin() + best, at) -
                   starts.begin() - 1;
    }
    if (best == qsizetype(m_nodes.size()))
        return nullptr;
    m_lastFound = best;
    return m_nodes[size_t(best)];
}

void FindItem(TreeCtrl& tree, SearchIndex& index, const QString& text, bool fromTop,
              const SearchFields& fields)
{
    if (text.isEmpty() || tree.count() < 2)
        return;
    const TreeNode* start = fromTop ? tree.root() : NextInPreorder(tree.caret());
    if (!start)
        return;
    if (TreeNode* found = index.findFrom(start, text, fields))
        tree.selectItem(found);
}
