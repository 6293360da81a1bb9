#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// A local list of leaked passwords in the ordered text form that breach services publish:
// one SHA-1 digest of a password's UTF-8 a line, as 40 hex digits, optionally followed by
// ":COUNT", the lines sorted by digest and ended by LF or CR LF. Such lists run to tens of
// gigabytes, so a lookup is a binary search over file offsets: seek, step to the start of
// the next line, read one line. The file is never read whole and nothing goes to the network.
class BreachList
{
public:
    using Digest = std::array<unsigned char, 20>;

    // Longest line accepted, line break excluded: 40 digits, a colon and a count fit easily.
    static constexpr int kMaxLine = 128;

    // Opens the file and checks a sample of lines spread over it (first, last and 64 between)
    // for their form and their order. Nothing, with *error set, when the file is missing, not
    // a regular file, unreadable, empty, not such a list or visibly out of order.
    static std::unique_ptr<BreachList> open(const QString& path, QString* error);
    ~BreachList();
    BreachList(const BreachList&) = delete;
    BreachList& operator=(const BreachList&) = delete;

    // How often the digest is listed: 0 when it is not; a line without a count (or with 0)
    // counts once. Nothing when the file proves damaged or out of order where the search
    // stepped, or cannot be read; error() then says why and every later lookup fails too.
    std::optional<qint64> count(const Digest& digest);
    std::optional<qint64> countPassword(QStringView password);
    const QString& error() const { return m_error; }

    // SHA-1 of the password's UTF-8.
    static Digest digestOf(QStringView password);

private:
    struct Line
    {
        qint64 start = 0; // first byte of the line; the file size when there is none
        qint64 next = 0;  // first byte after its line break
        Digest digest{};
        qint64 count = 0;
    };

    BreachList(const QString& path, qint64 size);
    bool checkSample();
    // The first line that starts at or after offset (start == size when none does).
    std::optional<Line> lineAtOrAfter(qint64 offset);
    std::optional<Line> cachedLineAtOrAfter(qint64 offset);
    std::optional<Line> lastLine();
    bool parseLine(const char* data, qint64 available, qint64 start, Line* line);
    qint64 readAt(qint64 offset, char* buffer, qint64 length);
    std::optional<qint64> scanWindow(qint64 lo, qint64 hi, const Digest& target,
                                     const Digest* lower, const Digest* upper);
    void failBadLine(qint64 start, const char* data, qint64 available);
    void failOrder(qint64 near);

    QString m_path;
    QFile m_file;
    qint64 m_size;
    QString m_error;
    // The first steps of every search probe the same offsets; remembering them spares most
    // of the reads when a whole vault is looked up.
    QHash<qint64, Line> m_probes;
};
