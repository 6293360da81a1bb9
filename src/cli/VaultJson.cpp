#include "VaultJson.h"

#include "storage/VaultTimeText.h"

namespace {

class JsonTreeWriter
{
public:
    explicit JsonTreeWriter(QTextStream& out) : m_out(out) {}

    // An item of tree depth d opens at indent 2d and has its fields at 2d + 1.
    void openItem(const TreeNode* node, int depth)
    {
        const VaultItem& item = *node->record();
        m_fieldOpen = false;
        if (node->isRoot()) {
            m_out << '{';
        } else {
            m_out << (node->row() > 0 ? ",\n" : "\n") << pad(2 * depth) << '{';
            field(depth, "kind", QString::number(item.kind));
            field(depth, "name", jsonQuote(item.name));
        }
        if (const PasswordItem* entry = asPassword(&item)) {
            field(depth, "login", jsonQuote(entry->login));
            field(depth, "password", jsonQuote(entry->password));
            field(depth, "url", jsonQuote(entry->url));
            field(depth, "comment", jsonQuote(entry->comment));
            field(depth, "custom", jsonQuote(entry->custom));
            field(depth, "periodDays", QString::number(entry->periodDays));
            field(depth, "modified", jsonQuote(formatVaultTimeText(entry->modified)));
            field(depth, "lastChanged", jsonQuote(formatVaultTimeText(entry->lastChanged)));
            closeObject(depth);
            return;
        }
        field(depth, "comment", jsonQuote(item.comment));
        field(depth, "modified", jsonQuote(formatVaultTimeText(item.modified)));
        m_out << ",\n" << pad(2 * depth + 1) << "\"children\": [";
        if (!node->hasChildren())
            closeFolder(node, depth);
    }

    void closeFolder(const TreeNode* folder, int depth)
    {
        if (folder->hasChildren())
            m_out << '\n' << pad(2 * depth + 1);
        m_out << ']';
        closeObject(depth);
        if (folder->isRoot())
            m_out << '\n';
    }

private:
    void field(int depth, const char* key, const QString& value)
    {
        m_out << (m_fieldOpen ? ",\n" : "\n") << pad(2 * depth + 1) << '"' << key
              << "\": " << value;
        m_fieldOpen = true;
    }
    void closeObject(int depth)
    {
        m_out << '\n' << pad(2 * depth) << '}';
        m_fieldOpen = false;
    }
    static QString pad(int n) { return QString(n, u' '); }

    QTextStream& m_out;
    bool m_fieldOpen = false;
};

} // namespace

// JSON's two-character escapes, or null for a character that has none.
static const char* shortEscape(char16_t c)
{
    switch (c) {
    case u'"':
        return "\\\"";
    case u'\\':
        return "\\\\";
    case u'\n':
        return "\\n";
    case u'\r':
        return "\\r";
    case u'\t':
        return "\\t";
    case u'\b':
        return "\\b";
    case u'\f':
        return "\\f";
    default:
        return nullptr;
    }
}

QString jsonQuote(QStringView text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool pairStart = QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                               QChar::isLowSurrogate(text[i + 1].unicode());
        if (const char* escape = shortEscape(c)) {
            quoted += QLatin1String(escape);
        } else if (pairStart) {
            quoted += text[i];
            quoted += text[++i];
        } else if (c < 0x20 || c == 0x7f || QChar::isSurrogate(c)) {
            quoted += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        } else {
            quoted += text[i];
        }
    }
    quoted += u'"';
    return quoted;
}

void writeVaultJson(const TreeNode* root, QTextStream& out)
{
    JsonTreeWriter writer(out);
    // Pre-order walk; the depth is kept by hand because climbing back up closes one folder
    // per level.
    const TreeNode* node = root;
    int depth = 0;
    while (node) {
        writer.openItem(node, depth);
        if (node->hasChildren()) {
            node = node->firstChild();
            ++depth;
            continue;
        }
        while (!node->isRoot() && !node->nextSibling()) {
            node = node->parent();
            --depth;
            writer.closeFolder(node, depth);
        }
        node = node->isRoot() ? nullptr : node->nextSibling();
    }
}
