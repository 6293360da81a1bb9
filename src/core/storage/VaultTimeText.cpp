#include "VaultTimeText.h"

#include <array>
#include <ctime>
#include <limits>
#include <memory>

namespace {

constexpr qint64 kDay = 86400;
constexpr qint64 kWeek = 7 * kDay;

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct Civil
{
    qint64 year;
    int month, day, hour, minute, second;
};

// Days since 1970-01-01 to a proleptic Gregorian date and back (Hinnant's algorithms).
Civil civilFromSeconds(qint64 secs)
{
    const qint64 days = floorDiv(secs, 86400);
    const qint64 rem = secs - days * 86400;
    const qint64 z = days + 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const qint64 y = yoe + era * 400 + (m <= 2);
    return {y, m, d, int(rem / 3600), int(rem / 60 % 60), int(rem % 60)};
}

// Offset of local time from UTC at an instant, cached per UTC week: a vault holds hundreds of
// thousands of times, and the C library's conversion costs a microsecond each. A week is
// cached only when its start and end have the same offset; weeks with a zone transition are
// converted exactly, time by time.
struct WeekSlot
{
    qint64 week = std::numeric_limits<qint64>::min();
    long offset = 0;
    bool uniform = false;
};

long offsetOf(qint64 t)
{
    time_t tt = time_t(t);
    tm parts{};
    if (!localtime_r(&tt, &parts))
        return 0L;
    return long(parts.tm_gmtoff);
}

const WeekSlot& weekOf(qint64 secs)
{
    static constexpr size_t kSlots = 8192;
    thread_local std::unique_ptr<WeekSlot[]> cache(new WeekSlot[kSlots]);
    const qint64 week = floorDiv(secs, kWeek);
    WeekSlot& slot = cache[size_t(week) % kSlots];
    if (slot.week != week) {
        slot.week = week;
        slot.offset = offsetOf(week * kWeek);
        slot.uniform = offsetOf(week * kWeek + kWeek - 1) == slot.offset;
    }
    return slot;
}

long localOffsetAt(qint64 secs)
{
    const WeekSlot& slot = weekOf(secs);
    return slot.uniform ? slot.offset : offsetOf(secs);
}

qint64 daysFromCivil(qint64 y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Local wall-clock time to UTC seconds with automatic daylight-saving selection. Away from a
// zone transition the offset is the same a day before and after, and the sum is exact; near
// one, the C library decides (gaps move on by the shift, repeated hours pick one pass).
bool localToSeconds(int y, int mo, int d, int h, int mi, int s, VaultTime* out)
{
    const qint64 naive = daysFromCivil(y, mo, d) * kDay + h * 3600 + mi * 60 + s;
    // The common case, in fewer steps: the day before and the day after lie in weeks without a
    // transition and with the same offset, so the offset holds all the way between them.
    const WeekSlot& first = weekOf(naive - kDay);
    const WeekSlot& last = weekOf(naive + kDay);
    if (first.uniform && last.uniform && first.offset == last.offset && first.offset < kDay &&
        first.offset > -kDay) {
        *out = naive - first.offset;
        return true;
    }
    const long before = localOffsetAt(naive - kDay);
    if (before == localOffsetAt(naive + kDay) && before == localOffsetAt(naive - before)) {
        *out = naive - before;
        return true;
    }
    tm parts{};
    parts.tm_year = y - 1900;
    parts.tm_mon = mo - 1;
    parts.tm_mday = d;
    parts.tm_hour = h;
    parts.tm_min = mi;
    parts.tm_sec = s;
    parts.tm_isdst = -1;
    const time_t t = mktime(&parts);
    if (t == time_t(-1) && parts.tm_year != 69)
        return false;
    *out = qint64(t);
    return true;
}

int writeNumber(qint64 value, char16_t* out)
{
    char16_t digits[24];
    int n = 0;
    const bool negative = value < 0;
    quint64 v = negative ? quint64(0) - quint64(value) : quint64(value);
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    int w = 0;
    if (negative)
        out[w++] = u'-';
    while (n)
        out[w++] = digits[--n];
    return w;
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

} // namespace

int formatVaultTimeInto(VaultTime time, char16_t* out)
{
    const Civil c = civilFromSeconds(time + localOffsetAt(time));
    int w = writeNumber(c.year, out);
    out[w++] = u'/';
    w += writeNumber(c.month, out + w);
    out[w++] = u'/';
    w += writeNumber(c.day, out + w);
    out[w++] = u' ';
    w += writeNumber(c.hour, out + w);
    out[w++] = u':';
    w += writeNumber(c.minute, out + w);
    out[w++] = u':';
    w += writeNumber(c.second, out + w);
    return w;
}

QString formatVaultTimeText(VaultTime time)
{
    char16_t buf[48];
    const int n = formatVaultTimeInto(time, buf);
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

QString FormatVaultTime(VaultTime time)
{
    char16_t buf[48];
    buf[0] = u'"';
    int n = 1 + formatVaultTimeInto(time, buf + 1);
    buf[n++] = u'"';
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

bool parseVaultTimeStrict(QStringView text, VaultTime* out)
{
    // The written form begins and ends with a digit: nothing to trim then.
    const auto isDigit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    if (text.isEmpty() || !isDigit(text.front()) || !isDigit(text.back())) {
        text = text.trimmed();
        if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
            text = text.mid(1, text.size() - 2).trimmed();
    }

    // year/month/day [hour:minute[:second]]
    int values[6] = {0, 0, 0, 0, 0, 0};
    const char16_t separators[] = {u'/', u'/', u' ', u':', u':'};
    qsizetype pos = 0;
    int field = 0;
    for (; field < 6; ++field) {
        qsizetype start = pos;
        int v = 0;
        while (pos < text.size() && text[pos].unicode() >= '0' && text[pos].unicode() <= '9') {
            if (v > 100000)
                return false;
            v = v * 10 + (text[pos].unicode() - '0');
            ++pos;
        }
        if (pos == start)
            return false;
        values[field] = v;
        if (pos == text.size())
            break;
        if (field == 5 || text[pos] != separators[field])
            return false;
        ++pos;
        if (field == 2) {
            while (pos < text.size() && text[pos] == u' ')
                ++pos;
        }
    }
    if (pos != text.size() || (field != 2 && field < 4))
        return false;
    const int y = values[0], mo = values[1], d = values[2];
    const int h = values[3], mi = values[4], s = values[5];
    if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 ||
        mi > 59 || s > 59)
        return false;
    return localToSeconds(y, mo, d, h, mi, s, out);
}

VaultTime ParseVaultTime(QStringView text)
{
    VaultTime t = 0;
    return parseVaultTimeStrict(text, &t) ? t : currentVaultTime();
}
