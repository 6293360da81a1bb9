#include "VaultWriter.h"

#include "VaultTimeText.h"
#include "security/SecretMemory.h"

#include <QtEndian>

#include <cstring>
#include <new>
#include <vector>

namespace {

class PieceWriter
{
public:
    explicit PieceWriter(const ByteSinkFn& sink) : m_sink(sink), m_buffer(kPiece)
    {
        if (m_buffer.isNull())
            throw std::bad_alloc();
    }

    bool ok() const { return m_ok; }

    void putInt(qint32 v)
    {
        char bytes[4];
        qToLittleEndian<qint32>(v, bytes);
        put(bytes, 4);
    }

    void putText(const QString& text)
    {
        putInt(qint32(text.size()));
        putUtf16(text.utf16(), text.size());
    }

    void putTime(VaultTime t)
    {
        char16_t buf[48];
        const int n = formatVaultTimeInto(t, buf);
        putInt(n);
        putUtf16(reinterpret_cast<const ushort*>(buf), n);
    }

    bool flush()
    {
        if (m_ok && m_used > 0)
            m_ok = m_sink(m_buffer.chars(), m_used);
        m_used = 0;
        return m_ok;
    }

private:
    static constexpr qsizetype kPiece = 64 * 1024;

    void putUtf16(const ushort* units, qsizetype count)
    {
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            put(reinterpret_cast<const char*>(units), count * 2);
        } else {
            for (qsizetype i = 0; i < count; ++i) {
                char bytes[2];
                qToLittleEndian<quint16>(units[i], bytes);
                put(bytes, 2);
            }
        }
    }

    void put(const char* data, qsizetype length)
    {
        while (length > 0 && m_ok) {
            if (m_used == kPiece)
                flush();
            const qsizetype n = std::min(length, kPiece - m_used);
            std::memcpy(m_buffer.chars() + m_used, data, size_t(n));
            m_used += n;
            data += n;
            length -= n;
        }
    }

    const ByteSinkFn& m_sink;
    SecretBuffer m_buffer; // plaintext: locked, and wiped when the writer is done
    qsizetype m_used = 0;
    bool m_ok = true;
};

void putRecord(PieceWriter& out, const TreeNode* node, int depth)
{
    const VaultItem* rec = node->record();
    out.putInt(depth);
    if (rec->isFolder()) {
        out.putInt(VaultItem::Folder);
        out.putText(node->label());
        out.putText(rec->comment);
        out.putTime(rec->modified);
        return;
    }
    const auto* pw = static_cast<const PasswordItem*>(rec);
    out.putInt(VaultItem::Password);
    out.putText(node->label());
    out.putText(pw->login);
    out.putText(pw->password);
    out.putText(pw->url);
    out.putText(pw->comment);
    out.putText(pw->custom);
    out.putInt(pw->periodDays);
    out.putTime(pw->modified);
    out.putTime(pw->lastChanged);
}

} // namespace

bool writeVaultPlaintext(const TreeNode* root, const ByteSinkFn& sink)
{
    PieceWriter out(sink);
    out.putInt(kVaultFormatMarker);
    out.putText(root->record()->comment);
    out.putTime(root->record()->modified);
    out.putInt(subtreeSize(root));
    // Pre-order walk keeping the depth as it goes, so nothing climbs the tree per item.
    int depth = 0;
    const TreeNode* n = root;
    while (out.ok()) {
        if (n->hasChildren()) {
            n = n->firstChild();
            ++depth;
        } else {
            while (n != root && !n->nextSibling()) {
                n = n->parent();
                --depth;
            }
            if (n == root)
                break;
            n = n->nextSibling();
        }
        putRecord(out, n, depth);
    }
    return out.flush();
}

QByteArray serializeVault(const TreeNode* root)
{
    QByteArray bytes;
    writeVaultPlaintext(root, [&](const char* data, qsizetype length) {
        bytes.append(data, length);
        return true;
    });
    return bytes;
}
