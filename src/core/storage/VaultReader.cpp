#include "VaultReader.h"

#include "VaultTimeText.h"
#include "VaultWriter.h"
#include "tree/TreeHelpers.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Smallest record the writer can produce: depth, kind and three empty text fields.
constexpr qint64 kMinRecordBytes = 5 * 4;

struct FormatError
{
};
struct SourceError
{
};

class PieceReader
{
public:
    PieceReader(const ByteSourceFn& source, qint64 size)
        : m_source(source), m_remaining(size), m_buffer(kPiece)
    {
    }

    qint64 remaining() const { return m_remaining + (m_end - m_pos); }

    qint32 getInt()
    {
        char bytes[4];
        get(bytes, 4);
        return qFromLittleEndian<qint32>(bytes);
    }

    // A text field whose count must be 0 or more.
    QString getText()
    {
        const qint32 n = getInt();
        if (n < 0)
            throw FormatError{};
        return getUnits(n);
    }

    // The optional text fields of an entry: a count of 0 or less means empty, nothing more.
    QString getOptionalText()
    {
        const qint32 n = getInt();
        return n > 0 ? getUnits(n) : QString();
    }

    VaultTime getTime()
    {
        const qint32 n = getInt();
        if (n < 0 || qint64(n) * 2 > remaining())
            throw FormatError{};
        if (n <= 64) {
            char16_t units[64];
            get(reinterpret_cast<char*>(units), qint64(n) * 2);
            fixByteOrder(units, n);
            return ParseVaultTime(QStringView(units, n));
        }
        return ParseVaultTime(getUnits(n));
    }

private:
    static constexpr qint64 kPiece = 64 * 1024;

    QString getUnits(qint32 n)
    {
        if (n == 0)
            return {};
        if (qint64(n) * 2 > remaining())
            throw FormatError{};
        QString s(n, Qt::Uninitialized);
        get(reinterpret_cast<char*>(s.data()), qint64(n) * 2);
        fixByteOrder(reinterpret_cast<char16_t*>(s.data()), n);
        return s;
    }

    static void fixByteOrder(char16_t* units, qint64 n)
    {
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            for (qint64 i = 0; i < n; ++i)
                units[i] = qFromLittleEndian<quint16>(units[i]);
        } else {
            Q_UNUSED(units);
            Q_UNUSED(n);
        }
    }

    void get(char* dst, qint64 length)
    {
        while (length > 0) {
            if (m_pos == m_end)
                refill();
            const qint64 n = std::min(length, m_end - m_pos);
            std::memcpy(dst, m_buffer.data() + m_pos, size_t(n));
            m_pos += n;
            dst += n;
            length -= n;
        }
    }

    void refill()
    {
        if (m_remaining <= 0)
            throw FormatError{};
        const qint64 want = std::min(m_remaining, kPiece);
        const qint64 got = m_source(m_buffer.data(), want);
        if (got <= 0)
            throw SourceError{};
        m_remaining -= got;
        m_pos = 0;
        m_end = got;
    }

    const ByteSourceFn& m_source;
    qint64 m_remaining;
    std::vector<char> m_buffer;
    qint64 m_pos = 0;
    qint64 m_end = 0;
};

std::unique_ptr<VaultItem> readRecord(PieceReader& in, qint32 kind)
{
    if (kind == VaultItem::Folder) {
        auto folder = std::make_unique<FolderItem>(in.getText(), 0);
        folder->comment = in.getText();
        folder->modified = in.getTime();
        return folder;
    }
    auto entry = std::make_unique<PasswordItem>(in.getText(), 0);
    entry->login = in.getOptionalText();
    entry->password = in.getOptionalText();
    entry->url = in.getOptionalText();
    entry->comment = in.getOptionalText();
    entry->custom = in.getOptionalText();
    entry->periodDays = in.getInt();
    entry->modified = in.getTime();
    entry->lastChanged = in.getTime();
    return entry;
}

// Gives the folders whose children arrived out of label order the order sorted insertion
// would have given them, then orders the root's own children folders first.
void orderLikeSortedInsertion(TreeNode* root, const std::vector<TreeNode*>& unsorted)
{
    const auto byLabel = [](const TreeNode& a, const TreeNode& b) {
        return compareLabels(a.label(), b.label()) < 0;
    };
    for (TreeNode* folder : unsorted)
        stableSortChildren(folder, byLabel);
    stableSortChildren(root, [](const TreeNode& a, const TreeNode& b) {
        return CompareItems(*a.record(), *b.record()) < 0;
    });
}

} // namespace

VaultReadResult readVaultPlaintext(const ByteSourceFn& source, qint64 size)
{
    VaultReadResult result;
    try {
        PieceReader in(source, size);
        if (size < 4 || in.getInt() != kVaultFormatMarker) {
            result.status = VaultReadResult::BadMarker;
            return result;
        }
        auto rootRecord = makeRootRecord();
        rootRecord->comment = in.getText();
        rootRecord->modified = in.getTime();
        auto root = std::make_unique<TreeNode>(std::move(rootRecord));

        const qint32 count = in.getInt();
        if (count < 1 || qint64(count - 1) > in.remaining() / kMinRecordBytes)
            throw FormatError{};

        // path[k] is the last item read at depth k; a new item at depth d hangs under
        // path[d - 1]. Depth may rise by one at most. A folder whose children arrive out of
        // label order is noted once, while its last child is still in the cache.
        struct Step
        {
            TreeNode* node;
            bool noted;
        };
        std::vector<Step> path{{root.get(), false}};
        std::vector<TreeNode*> unsorted;
        for (qint32 i = 1; i < count; ++i) {
            const qint32 depth = in.getInt();
            const qint32 kind = in.getInt();
            if (depth < 1 || depth > qint32(path.size()))
                throw FormatError{};
            // Only folders hold items: the depth must not put one below a password entry.
            Step& parent = path[size_t(depth - 1)];
            if (!parent.node->isFolder())
                throw FormatError{};
            auto record = readRecord(in, kind);
            const TreeNode* last = parent.node->hasChildren()
                                       ? parent.node->child(parent.node->childCount() - 1)
                                       : nullptr;
            TreeNode* node = parent.node->appendChild(std::move(record));
            if (!parent.noted && last && compareLabels(node->label(), last->label()) < 0) {
                parent.noted = true;
                unsorted.push_back(parent.node);
            }
            path.resize(size_t(depth));
            path.push_back({node, false});
        }
        orderLikeSortedInsertion(root.get(), unsorted);
        result.root = std::move(root);
        result.count = count;
        result.status = VaultReadResult::Ok;
    } catch (const FormatError&) {
        result.status = VaultReadResult::BadFormat;
    } catch (const SourceError&) {
        result.status = VaultReadResult::ReadError;
    } catch (const std::bad_alloc&) {
        result.status = VaultReadResult::OutOfMemory;
    }
    return result;
}

VaultReadResult parseVault(QByteArrayView plaintext)
{
    qint64 offset = 0;
    return readVaultPlaintext(
        [&](char* dst, qint64 max) {
            const qint64 n = std::min<qint64>(max, plaintext.size() - offset);
            std::memcpy(dst, plaintext.data() + offset, size_t(n));
            offset += n;
            return n;
        },
        plaintext.size());
}
