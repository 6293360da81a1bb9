#include "VaultReader.h"

#include "VaultTimeText.h"
#include "VaultWriter.h"
#include "security/SecretMemory.h"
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

// Copies a field's bytes. Most fields are a few dozen bytes, which a few moves inline copy
// faster than a call to the C library's copy, which costs more to get going than they take.
inline void copyBytes(char* dst, const char* src, qint64 n)
{
    for (; n >= 16; n -= 16, dst += 16, src += 16)
        std::memcpy(dst, src, 16);
    if (n >= 8) {
        std::memcpy(dst, src, 8);
        dst += 8;
        src += 8;
        n -= 8;
    }
    if (n >= 4) {
        std::memcpy(dst, src, 4);
        dst += 4;
        src += 4;
        n -= 4;
    }
    for (; n > 0; --n)
        *dst++ = *src++;
}

// Reads the serialization's fields where the source's pieces lie; only a field that spans two
// pieces is put together in between.
class PieceReader
{
public:
    PieceReader(PlainPieceSource& source, qint64 size) : m_source(source), m_undelivered(size) {}

    qint64 remaining() const { return m_undelivered + (m_end - m_pos); }

    qint32 getInt()
    {
        char bytes[4];
        if (m_end - m_pos >= 4) {
            std::memcpy(bytes, m_pos, 4);
            m_pos += 4;
        } else {
            getSpanning(bytes, 4);
        }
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
        if (n > kShortTime)
            return ParseVaultTime(getUnits(n));
        char16_t units[kShortTime];
        get(reinterpret_cast<char*>(units), qint64(n) * 2);
        fixByteOrder(units, n);
        // An entry's two times are often the same text; a text read just before is not parsed
        // again. Only texts that parsed are kept: the others stand for the current time.
        const size_t bytes = size_t(n) * 2;
        if (n == m_lastTimeSize && std::memcmp(units, m_lastTimeUnits, bytes) == 0)
            return m_lastTime;
        VaultTime time = 0;
        if (!parseVaultTimeStrict(QStringView(units, n), &time))
            return currentVaultTime();
        std::memcpy(m_lastTimeUnits, units, bytes);
        m_lastTimeSize = n;
        m_lastTime = time;
        return time;
    }

private:
    static constexpr qint32 kShortTime = 64;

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
        if (m_end - m_pos >= length) {
            copyBytes(dst, m_pos, length);
            m_pos += length;
            return;
        }
        getSpanning(dst, length);
    }

    void getSpanning(char* dst, qint64 length)
    {
        while (length > 0) {
            if (m_pos == m_end)
                nextPiece();
            const qint64 n = std::min<qint64>(length, m_end - m_pos);
            copyBytes(dst, m_pos, n);
            m_pos += n;
            dst += n;
            length -= n;
        }
    }

    void nextPiece()
    {
        if (m_undelivered <= 0)
            throw FormatError{};
        const PlainPiece piece = m_source.next();
        if (piece.size <= 0 || !piece.data)
            throw SourceError{};
        const qint64 n = std::min(m_undelivered, piece.size);
        m_undelivered -= n;
        m_pos = piece.data;
        m_end = piece.data + n;
    }

    PlainPieceSource& m_source;
    qint64 m_undelivered; // plaintext bytes the source has still to hand over
    const char* m_pos = nullptr;
    const char* m_end = nullptr;
    char16_t m_lastTimeUnits[kShortTime];
    qint32 m_lastTimeSize = -1;
    VaultTime m_lastTime = 0;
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

// Gives a folder whose children arrived out of label order the order sorted insertion would
// have given it. Done as soon as the folder can get no more children, while the rest of the
// file is still on its way.
void orderLikeSortedInsertion(TreeNode* folder)
{
    // The sort looks at each label many times: it works on the labels' characters, not
    // through node and record each time, and moves the nodes into place once at the end.
    auto& kids = childrenOf(folder);
    struct Key
    {
        QStringView label;
        size_t row;
    };
    std::vector<Key> keys;
    keys.reserve(kids.size());
    for (size_t row = 0; row < kids.size(); ++row)
        keys.push_back({kids[row]->label(), row});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return compareLabels(a.label, b.label) < 0;
    });
    std::vector<std::unique_ptr<TreeNode>> ordered;
    ordered.reserve(kids.size());
    for (const Key& key : keys)
        ordered.push_back(std::move(kids[key.row]));
    kids.swap(ordered);
    renumberChildren(folder);
}

// The root's own children go folders first, each group by exact name. Sorting them by label
// before would change nothing: items this order keeps together have equal names.
void orderRootChildren(TreeNode* root)
{
    stableSortChildren(root, [](const TreeNode& a, const TreeNode& b) {
        return CompareItems(*a.record(), *b.record()) < 0;
    });
}

} // namespace

VaultReadResult readVaultPieces(PlainPieceSource& source, qint64 size)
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
        // label order is noted while its last child is still at hand, and ordered once the
        // path leaves it.
        struct Step
        {
            TreeNode* node;
            bool unsorted;
        };
        std::vector<Step> path{{root.get(), false}};
        const auto leave = [&](size_t depth) {
            for (size_t k = path.size(); k-- > depth;) {
                if (path[k].unsorted)
                    orderLikeSortedInsertion(path[k].node);
            }
            path.resize(depth);
        };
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
            // The root's children are put in their own order at the end.
            if (depth > 1 && !parent.unsorted && last &&
                compareLabels(node->label(), last->label()) < 0)
                parent.unsorted = true;
            leave(size_t(depth));
            path.push_back({node, false});
        }
        leave(1);
        orderRootChildren(root.get());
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

namespace {

// Pieces pulled through a function into one buffer of the reader's own.
class PulledPieces : public PlainPieceSource
{
public:
    PulledPieces(const ByteSourceFn& source, qint64 size)
        : m_source(source), m_remaining(size),
          m_buffer(size_t(std::max<qint64>(1, std::min(size, kPiece))))
    {
        if (m_buffer.isNull())
            throw std::bad_alloc();
    }

    PlainPiece next() override
    {
        const qint64 got = m_source(m_buffer.chars(), std::min<qint64>(m_remaining, kPiece));
        if (got > 0)
            m_remaining -= got;
        return {m_buffer.chars(), got};
    }

private:
    static constexpr qint64 kPiece = 64 * 1024;
    const ByteSourceFn& m_source;
    qint64 m_remaining;
    SecretBuffer m_buffer; // plaintext: locked, and wiped when the reader is done
};

// The whole plaintext as one piece.
class WholePiece : public PlainPieceSource
{
public:
    explicit WholePiece(QByteArrayView bytes) : m_bytes(bytes) {}
    PlainPiece next() override
    {
        const PlainPiece piece{m_bytes.data(), m_bytes.size()};
        m_bytes = {};
        return piece;
    }

private:
    QByteArrayView m_bytes;
};

} // namespace

VaultReadResult readVaultPlaintext(const ByteSourceFn& source, qint64 size)
{
    try {
        PulledPieces pieces(source, size);
        return readVaultPieces(pieces, size);
    } catch (const std::bad_alloc&) {
        VaultReadResult failed;
        failed.status = VaultReadResult::OutOfMemory;
        return failed;
    }
}

VaultReadResult parseVault(QByteArrayView plaintext)
{
    WholePiece piece(plaintext);
    return readVaultPieces(piece, plaintext.size());
}
