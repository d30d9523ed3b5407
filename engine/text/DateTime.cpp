/*
 * Represents a moment as one count of ticks from 0001-01-01 00:00 and converts it to and from
 * calendar fields, Unix time and text. Arithmetic works on the tick count; the calendar helpers
 * split a day number into year, month and day when a field or a month step needs it. The
 * constructors clamp or replace impossible input and log it, while TryCreate and TryParse answer
 * with nullopt. Formatting walks a pattern run by run, and parsing moves one Scanner through date,
 * time and zone in that order.
 */
#include "engine/text/DateTime.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Entry m - 1 is the number of days before month m, and the thirteenth entry closes the year, so
// the difference of two neighbours is the length of a month.
constexpr std::array<int32_t, 13> kDaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                     212, 243, 273, 304, 334, 365};
constexpr std::array<int32_t, 13> kDaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                     213, 244, 274, 305, 335, 366};
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
// Sunday comes first because the DayOfWeek value is used as the index: day 0 of the calendar gives
// (0 + 1) % 7 = 1, Monday.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

bool Leap(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days since 0001-01-01, which is day 0. The whole years before `year` give 365 days each plus
// their leap days, then the table adds the months already over. For 2000-03-01: 1999 * 365 + 499 -
// 19 + 4 = 730119, plus 60 + 1 - 1, gives 730179. The month must be 1 to 12, since it indexes the
// table unchecked.
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day) {
    const auto& table = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[static_cast<size_t>(month - 1)] + day - 1;
}

// Inverse of DaysFromCivil for days >= 0. It peels off cycles of 400, 100, 4 and 1 years, leaving
// in `n` the zero-based day of the year. Output pointers may be null when the caller does not want
// that field.
void CivilFromDays(int64_t days, int32_t* year, int32_t* month, int32_t* day, int32_t* dayOfYear) {
    int64_t n = days;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year cycle divides to 4, one century too many. Day 146095 + 1 = 146096
    // is 400-12-31: 146096 / 36524 = 4, held at 3, and the later steps then end on day 366 of year
    // 400.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    // The same correction for the last day of a four-year cycle: 1460 / 365 = 4, but that day is
    // still the 366th of the fourth year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    int32_t y = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    if (year) *year = y;
    if (dayOfYear) *dayOfYear = static_cast<int32_t>(n) + 1;
    const auto& table = Leap(y) ? kDaysToMonth366 : kDaysToMonth365;
    int32_t m = 1;
    // table[m] is the first day of month m + 1, so the loop stops at the month that contains `n`.
    // In a leap year n = 59 passes 31 but not 60, giving month 2 and day 59 - 31 + 1 = 29.
    while (m < 12 && table[static_cast<size_t>(m)] <= n)
        ++m;
    if (month) *month = m;
    if (day) *day = static_cast<int32_t>(n) - table[static_cast<size_t>(m - 1)] + 1;
}

// The single range check for dates given as fields, shared by the constructor, TryCreate and
// TryParse. It logs nothing and leaves the reaction to the caller. Second 60 is refused, so leap
// seconds cannot be expressed.
std::optional<int64_t> TicksFromParts(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                      int32_t second, int32_t millisecond) {
    // The month has to be checked before DaysInMonth and DaysFromCivil use it.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

// Keeps a tick count within 0 to MaxTicks, the range the other methods rely on when they divide by
// days or index name tables. `what` names the value in the log.
int64_t ClampTicks(int64_t ticks, const char* what) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        Log::Error(std::string("DateTime: ") + what +
                   " is outside the calendar (0001-01-01 to 9999-12-31); clamped");
        return ticks < 0 ? 0 : DateTime::MaxTicks;
    }
    return ticks;
}

// `width` is a minimum and never cuts: 7 at width 2 gives "07", 2025 at width 2 stays "2025". A
// minus sign is not counted in the width.
void AppendPadded(std::string& out, int64_t value, int32_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    for (int32_t i = static_cast<int32_t>(digits.size()); i < width; ++i)
        out.push_back('0');
    out.append(digits);
}

// Expands a one-letter format to a full pattern; an empty result means the letter is unknown. The
// quoted 'Z' and 'GMT' are plain text written whatever the kind, with no conversion to UTC,
// whereas K in the "o" pattern depends on the kind.
std::string_view StandardPattern(char c) {
    switch (c) {
        case 'd':
            return "M/d/yyyy";
        case 'D':
            return "dddd, MMMM d, yyyy";
        case 't':
            return "h:mm tt";
        case 'T':
            return "h:mm:ss tt";
        case 'f':
            return "dddd, MMMM d, yyyy h:mm tt";
        case 'F':
            return "dddd, MMMM d, yyyy h:mm:ss tt";
        case 'g':
            return "M/d/yyyy h:mm tt";
        case 'G':
            return "M/d/yyyy h:mm:ss tt";
        case 'M':
        case 'm':
            return "MMMM d";
        case 'Y':
        case 'y':
            return "MMMM yyyy";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        default:
            return {};
    }
}

// ---- parsing
// --------------------------------------------------------------------------------------------------

struct Scanner {
    // A view, not a copy: the parsed text must outlive the scanner.
    std::string_view s;
    size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    // The '\0' at the end lets callers compare the next character without a length check.
    char Peek() const { return i < s.size() ? s[i] : '\0'; }
    // Blanks include the no-break spaces some platforms put before AM/PM.
    size_t BlankLength() const {
        if (i >= s.size()) return 0;
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
        if (s.compare(i, 2, "\xC2\xA0") == 0) return 2;
        if (s.compare(i, 3, "\xE2\x80\xAF") == 0) return 3;
        return 0;
    }
    // The return value tells whether anything was skipped, which TryParse uses to decide if date
    // and time were separated.
    bool SkipBlanks() {
        bool any = false;
        while (size_t n = BlankLength()) {
            i += n;
            any = true;
        }
        return any;
    }
    bool Accept(char c) {
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    // Up to maxDigits decimal digits; returns the value and the count read.
    bool Number(int32_t* value, int32_t* count, int32_t maxDigits = 9) {
        int32_t v = 0, n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < maxDigits) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (n == 0) return false;
        if (value) *value = v;
        if (count) *count = n;
        return true;
    }
    // Reads ASCII letters and may return an empty view. The cursor moves past the word, so a
    // caller that does not recognise it has to restore the position.
    std::string_view Word() {
        size_t start = i;
        while (i < s.size() && ((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z')))
            ++i;
        return s.substr(start, i - start);
    }
};

// Folds ASCII case by hand, so the result does not depend on the locale.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        char x = a[k], y = b[k];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// 1..12 for a full or three-letter month name, 0 otherwise.
int32_t MonthFromName(std::string_view word) {
    for (size_t m = 0; m < kMonthNames.size(); ++m) {
        if (SameLetters(word, kMonthNames[m]) || SameLetters(word, kMonthNames[m].substr(0, 3)) ||
            (m == 8 && SameLetters(word, "Sept")))
            return static_cast<int32_t>(m) + 1;
    }
    return 0;
}

bool IsDayName(std::string_view word) {
    for (auto name : kDayNames) {
        if (SameLetters(word, name) || SameLetters(word, name.substr(0, 3))) return true;
    }
    return false;
}

// The digit count decides, not the value: "49" becomes 2049 and "50" becomes 1950, while "0049"
// remains year 49.
int32_t FullYear(int32_t year, int32_t digits) {
    if (digits <= 2) return year < 50 ? 2000 + year : 1900 + year;
    return year;
}

// The zero defaults matter: a text with a date alone parses to midnight with no zone.
struct ParsedTime {
    int32_t hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // ticks
    bool hasZone = false;
    int64_t zoneTicks = 0;  // offset of the written time from UTC
};

// The zone is optional, so finding none returns true with the cursor put back and `hasZone` false.
// False means an offset was begun but is malformed or too large, and TryParse then rejects the
// whole text.
bool ParseZone(Scanner& sc, ParsedTime& t) {
    size_t save = sc.i;
    sc.SkipBlanks();
    if (sc.Accept('Z') || sc.Accept('z')) {
        t.hasZone = true;
        return true;
    }
    std::string_view word;
    {
        size_t w = sc.i;
        word = sc.Word();
        if (SameLetters(word, "GMT") || SameLetters(word, "UTC")) {
            t.hasZone = true;
            // A sign directly after the name continues into the offset code below, so "GMT+2" is
            // read as two hours ahead of UTC.
            if (sc.Peek() != '+' && sc.Peek() != '-') return true;
        } else {
            sc.i = w;
        }
    }
    char sign = sc.Peek();
    if (sign == '+' || sign == '-') {
        ++sc.i;
        int32_t hh = 0, mm = 0, n = 0;
        if (!sc.Number(&hh, &n, 2)) {
            sc.i = save;
            return false;
        }
        // Minutes may follow with or without a colon but need two digits: "+05:30" and "+0530" are
        // the same, "+5" means 05:00, and "+5:3" fails.
        if (sc.Accept(':')) {
            if (!sc.Number(&mm, &n, 2) || n != 2) return false;
        } else if (sc.Peek() >= '0' && sc.Peek() <= '9') {
            if (!sc.Number(&mm, &n, 2) || n != 2) return false;
        }
        if (hh > 14 || mm > 59) return false;
        t.hasZone = true;
        // The sign covers hours and minutes together, so "-05:30" is five and a half hours behind
        // UTC.
        t.zoneTicks = (sign == '-' ? -1 : 1) * (hh * TimeSpan::TicksPerHour + mm * TimeSpan::TicksPerMinute);
        return true;
    }
    sc.i = save;
    return true;
}

// Time of day: H[:mm[:ss[.fffffff]]] with an optional AM/PM designator (required when only the hour is
// given).
bool ParseTime(Scanner& sc, ParsedTime& t) {
    int32_t hour = 0, n = 0;
    if (!sc.Number(&hour, &n, 2)) return false;
    bool hasMinutes = false;
    if (sc.Accept(':')) {
        if (!sc.Number(&t.minute, &n, 2)) return false;
        hasMinutes = true;
        if (sc.Accept(':')) {
            if (!sc.Number(&t.second, &n, 2)) return false;
            if (sc.Accept('.')) {
                int64_t frac = 0;
                int32_t digits = 0;
                // Keeps seven digits, the precision of a tick, and drops further ones without
                // rounding. They are still consumed so that they do not count as trailing text.
                while (!sc.AtEnd() && sc.Peek() >= '0' && sc.Peek() <= '9') {
                    if (digits < 7) {
                        frac = frac * 10 + (sc.Peek() - '0');
                        ++digits;
                    }
                    ++sc.i;
                }
                if (digits == 0) return false;
                // Scales short fractions up to ticks: ".5" becomes 5000000.
                while (digits < 7) {
                    frac *= 10;
                    ++digits;
                }
                t.fraction = frac;
            }
        }
    }
    size_t beforeDesignator = sc.i;
    sc.SkipBlanks();
    std::string_view word = sc.Word();
    int designator = 0;  // 1 = AM, 2 = PM
    if (SameLetters(word, "AM") || SameLetters(word, "A")) {
        designator = 1;
    } else if (SameLetters(word, "PM") || SameLetters(word, "P")) {
        designator = 2;
    } else {
        // The word may belong to the zone, as in "10:00 GMT", so it is handed back together with
        // the blanks before it.
        sc.i = beforeDesignator;
    }
    // A lone number such as "14" is not taken as a time, but "2 PM" is.
    if (!hasMinutes && designator == 0) return false;
    if (designator != 0) {
        if (hour > 12) return false;
        // On the 12-hour clock 12 counts as 0: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        if (hour == 12) hour = 0;
        if (designator == 2) hour += 12;
    }
    if (hour > 23 || t.minute > 59 || t.second > 59) return false;
    t.hour = hour;
    return true;
}

// Recognises the written form and leaves ranges to TicksFromParts: "2/30/2025" succeeds here and
// is refused there. After a failure the cursor may stand anywhere, so the caller must give up.
bool ParseDate(Scanner& sc, int32_t* year, int32_t* month, int32_t* day) {
    size_t start = sc.i;
    std::string_view word = sc.Word();
    // A leading day name is skipped without being compared with the date, so a wrong weekday does
    // not make the text invalid.
    if (!word.empty() && IsDayName(word) && !MonthFromName(word)) {
        sc.Accept(',');
        sc.SkipBlanks();
        start = sc.i;
        word = sc.Word();
    }
    if (!word.empty()) {
        // "January 2, 2025" / "Jan 2 2025"
        int32_t m = MonthFromName(word);
        if (!m) return false;
        sc.SkipBlanks();
        int32_t d = 0, y = 0, n = 0;
        if (!sc.Number(&d, &n, 2)) return false;
        sc.Accept(',');
        sc.SkipBlanks();
        if (!sc.Number(&y, &n, 4)) return false;
        *year = FullYear(y, n);
        *month = m;
        *day = d;
        return true;
    }
    sc.i = start;
    int32_t a = 0, na = 0;
    if (!sc.Number(&a, &na, 4)) return false;
    char sep = sc.Peek();
    if (sep == '/' || sep == '-' || sep == '.') {
        ++sc.i;
        int32_t b = 0, c = 0, nb = 0, nc = 0;
        if (!sc.Number(&b, &nb, 2)) return false;
        // Both separators must match: "1/2/2025" is accepted, "1/2-2025" is not.
        if (!sc.Accept(sep)) return false;
        if (!sc.Number(&c, &nc, 4)) return false;
        // Three or four leading digits mark a year: "2025-01-02" is 2 January. Otherwise the month
        // leads, so "1/2/2025" is 2 January as well.
        if (na >= 3) {  // year first (ISO order)
            *year = a;
            *month = b;
            *day = c;
        } else {
            *year = FullYear(c, nc);
            *month = a;
            *day = b;
        }
        return true;
    }
    // "2 January 2025"
    sc.SkipBlanks();
    int32_t m = MonthFromName(sc.Word());
    if (!m || na > 2) return false;
    sc.Accept(',');
    sc.SkipBlanks();
    int32_t y = 0, ny = 0;
    if (!sc.Number(&y, &ny, 4)) return false;
    *year = FullYear(y, ny);
    *month = m;
    *day = a;
    return true;
}

}  // namespace

// Out-of-range ticks do not fail: they are logged and moved to the nearest end of the calendar.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks, "ticks")), kind_(kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : kind_(kind) {
    auto ticks = TicksFromParts(year, month, day, hour, minute, second, millisecond);
    if (!ticks) {
        Log::Error("DateTime: impossible date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second) + "." + std::to_string(millisecond) + "; using 0001-01-01");
        // An impossible date becomes the first day of the calendar, but the requested kind is
        // kept.
        ticks_ = 0;
        return;
    }
    ticks_ = *ticks;
}

// The quiet counterpart of the constructor: impossible fields give nullopt and no log entry.
std::optional<DateTime> DateTime::TryCreate(int32_t year, int32_t month, int32_t day, int32_t hour,
                                            int32_t minute, int32_t second, int32_t millisecond,
                                            DateTimeKind kind) {
    auto ticks = TicksFromParts(year, month, day, hour, minute, second, millisecond);
    if (!ticks) return std::nullopt;
    return DateTime(*ticks, kind);
}

// For seconds beyond the limit it passes -1 or MaxTicks + 1 on purpose: both lie just outside the
// calendar, so the constructor does the logging and clamping.
DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    // Beyond +-3e11 s the calendar ends anyway; keeps the multiplication from overflowing.
    if (seconds > 400'000'000'000 || seconds < -400'000'000'000)
        return DateTime(seconds < 0 ? -1 : MaxTicks + 1, kind);
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, kind);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind) {
    // The same guard in milliseconds, a thousand times larger; it has to run before the
    // multiplication.
    if (milliseconds > 400'000'000'000'000 || milliseconds < -400'000'000'000'000)
        return DateTime(milliseconds < 0 ? -1 : MaxTicks + 1, kind);
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, kind);
}

bool DateTime::IsLeapYear(int32_t year) {
    return Leap(year);
}

// Returns 0 for a month outside 1 to 12. For February 2024 it is 60 - 31 = 29.
int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    if (month < 1 || month > 12) return 0;
    const auto& table = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[static_cast<size_t>(month)] - table[static_cast<size_t>(month - 1)];
}

void DateTime::Parts(int32_t* year, int32_t* month, int32_t* day) const {
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, year, month, day, nullptr);
}

int32_t DateTime::Year() const {
    int32_t y = 0;
    Parts(&y, nullptr, nullptr);
    return y;
}
int32_t DateTime::Month() const {
    int32_t m = 0;
    Parts(nullptr, &m, nullptr);
    return m;
}
int32_t DateTime::Day() const {
    int32_t d = 0;
    Parts(nullptr, nullptr, &d);
    return d;
}
int32_t DateTime::DayOfYear() const {
    int32_t doy = 0;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, nullptr, nullptr, nullptr, &doy);
    return doy;
}
::engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<::engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

int64_t DateTime::ToUnixSeconds() const {
    int64_t t = ticks_ - UnixEpochTicks;
    int64_t s = t / TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so times before 1970 need one step down to round to the
    // earlier second. One tick before the epoch gives 0 with remainder -1, hence -1 and not 0.
    if (t % TimeSpan::TicksPerSecond < 0) --s;
    return s;
}

int64_t DateTime::ToUnixMilliseconds() const {
    int64_t t = ticks_ - UnixEpochTicks;
    int64_t ms = t / TimeSpan::TicksPerMillisecond;
    if (t % TimeSpan::TicksPerMillisecond < 0) --ms;
    return ms;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left on each side instead of adding first, so even extreme
    // arguments cannot overflow. This depends on `ticks_` lying within 0 to MaxTicks.
    if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_)) {
        Log::Error("DateTime: addition goes outside the calendar; clamped");
        return DateTime(ticks > 0 ? MaxTicks : 0, kind_);
    }
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::Subtract(TimeSpan span) const {
    // INT64_MIN has no positive counterpart in int64_t, so negating it would overflow. INT64_MAX
    // takes its place and AddTicks clamps it anyway.
    if (span.Ticks() == INT64_MIN) return AddTicks(INT64_MAX);
    return AddTicks(-span.Ticks());
}

namespace {
// Shared by the AddMilliseconds to AddDays family. Fractions count, so 0.5 days is twelve hours,
// and the result is rounded to the nearest tick.
int64_t UnitsToTicks(double value, double ticksPerUnit) {
    if (std::isnan(value)) {
        Log::Error("DateTime: adding NaN; nothing added");
        return 0;
    }
    double ticks = std::round(value * ticksPerUnit);
    // Converting a double that does not fit int64_t is undefined, and infinity also ends up here.
    // The substitute is larger than the whole calendar, so AddTicks clamps and logs it.
    if (ticks > 4e18) return INT64_MAX / 2;
    if (ticks < -4e18) return -(INT64_MAX / 2);
    return static_cast<int64_t>(ticks);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(UnitsToTicks(value, static_cast<double>(TimeSpan::TicksPerMillisecond)));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(UnitsToTicks(value, static_cast<double>(TimeSpan::TicksPerSecond)));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(UnitsToTicks(value, static_cast<double>(TimeSpan::TicksPerMinute)));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(UnitsToTicks(value, static_cast<double>(TimeSpan::TicksPerHour)));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(UnitsToTicks(value, static_cast<double>(TimeSpan::TicksPerDay)));
}

DateTime DateTime::AddMonths(int32_t months) const {
    int32_t y = 0, m = 0, d = 0;
    Parts(&y, &m, &d);
    // Counts months from year 0 so that crossing a year is plain division. For 2024-01-31 plus one
    // month: 2024 * 12 + 0 + 1 = 24289, which gives year 2024, remainder 1, February. The 64-bit
    // total cannot overflow for any `months`.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    int64_t ny = total / 12;
    int32_t nm = static_cast<int32_t>(total % 12) + 1;
    // Totals under 12 lie before year 1. That includes negative totals, whose remainder would not
    // yield a valid month, so this check must precede the use of `nm`.
    if (total < 12 || ny > 9999) {
        Log::Error("DateTime: AddMonths goes outside the calendar; clamped");
        return DateTime(total < 12 ? 0 : MaxTicks, kind_);
    }
    // A day the target month lacks becomes its last day, so 31 January 2024 plus one month is 29
    // February. The time of day is carried over unchanged.
    int32_t nd = std::min(d, DaysInMonth(static_cast<int32_t>(ny), nm));
    return DateTime(DaysFromCivil(static_cast<int32_t>(ny), nm, nd) * TimeSpan::TicksPerDay +
                        ticks_ % TimeSpan::TicksPerDay,
                    kind_);
}

DateTime DateTime::AddYears(int32_t years) const {
    // The limit keeps `years * 12` within int32_t; steps this large leave the calendar from any
    // starting date.
    if (years > 10000 || years < -10000) {
        Log::Error("DateTime: AddYears goes outside the calendar; clamped");
        return DateTime(years < 0 ? 0 : MaxTicks, kind_);
    }
    return AddMonths(years * 12);
}

// Changes the label alone. The ticks stay as they are, unlike in ToLocalTime and ToUniversalTime.
DateTime DateTime::SpecifyKind(DateTimeKind kind) const {
    return DateTime(ticks_, kind);
}

// `utcOffset` is local time minus UTC. A value already marked Local is returned as it is, and an
// Unspecified one is treated as UTC.
DateTime DateTime::ToLocalTime(TimeSpan utcOffset) const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(ticks_ + utcOffset.Ticks(), "local time"), DateTimeKind::Local);
}

// Mirror of ToLocalTime: here an Unspecified value is treated as local time and the offset is
// subtracted.
DateTime DateTime::ToUniversalTime(TimeSpan utcOffset) const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(ticks_ - utcOffset.Ticks(), "UTC time"), DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    std::string out;
    AppendTo(out, "G");
    return out;
}

// An invalid format still yields text: the parts that could be written are returned and the
// problem is logged.
std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    if (!AppendTo(out, format)) {
        Log::Error("DateTime format \"" + std::string(format) + "\" is not valid; wrote " + out);
    }
    return out;
}

// Appends to `out` without clearing it. False means some part of the format could not be honoured;
// what could be written is there all the same.
bool DateTime::AppendTo(std::string& out, std::string_view format) const {
    if (format.empty()) format = "G";
    // A single character is a standard format, not a pattern. To get a lone pattern letter, write
    // a percent sign before it: "d" gives 1/2/2025, "%d" gives 2.
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty()) {
            // An unknown letter falls back to "G", which has a pattern, so the recursion goes one
            // level deep.
            AppendTo(out, "G");
            return false;
        }
        format = pattern;
    }
    int32_t year = 0, month = 0, day = 0;
    Parts(&year, &month, &day);
    const int32_t hour = Hour();
    const int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
    bool ok = true;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        size_t run = 1;
        // Repeats of one character form a unit, and the length of the run selects the style.
        // Quotes, backslash and percent set `run` again to what they really consume.
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const int32_t r = static_cast<int32_t>(run);
        switch (c) {
            case 'd':
                if (r <= 2) {
                    AppendPadded(out, day, r);
                } else {
                    std::string_view name = kDayNames[static_cast<size_t>(DayOfWeek())];
                    out.append(r == 3 ? name.substr(0, 3) : name);
                }
                break;
            case 'M':
                if (r <= 2) {
                    AppendPadded(out, month, r);
                } else {
                    std::string_view name = kMonthNames[static_cast<size_t>(month - 1)];
                    out.append(r == 3 ? name.substr(0, 3) : name);
                }
                break;
            case 'y':
                // One or two letters write the year within its century, so 2005 is "5" or "05".
                // Longer runs write the full year, padded to the run length.
                if (r <= 2) {
                    AppendPadded(out, year % 100, r);
                } else {
                    AppendPadded(out, year, r);
                }
                break;
            case 'h':
                // Hours 0 and 12 are both written as 12, and 13 as 1.
                AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, r >= 2 ? 2 : 1);
                break;
            case 'H':
                AppendPadded(out, hour, r >= 2 ? 2 : 1);
                break;
            case 'm':
                AppendPadded(out, Minute(), r >= 2 ? 2 : 1);
                break;
            case 's':
                AppendPadded(out, Second(), r >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                if (r > 7) ok = false;
                std::string digits;
                // Padding to seven digits before cutting keeps the leading zeros: 50000 ticks
                // become "0050000", and "fff" takes "005". Cutting truncates, so .1239999 is
                // written as 123.
                AppendPadded(digits, fraction, 7);
                digits.resize(static_cast<size_t>(std::min(r, 7)));
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0')
                        digits.pop_back();
                    // An empty "F" part takes a point written just before it with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out.append(digits);
                break;
            }
            case 't':
                if (r == 1) {
                    out.push_back(hour < 12 ? 'A' : 'P');
                } else {
                    out.append(hour < 12 ? "AM" : "PM");
                }
                break;
            case 'K':
                // The offset of a local time is not known here; UTC writes its marker.
                if (kind_ == DateTimeKind::Utc) out.push_back('Z');
                break;
            case 'z':
                // No time zone data in this layer.
                ok = false;
                break;
            case '\\':
                if (i + 1 < format.size()) {
                    out.push_back(format[i + 1]);
                    run = 2;
                } else {
                    ok = false;
                }
                break;
            case '\'':
            case '"': {
                // Only the same quote character closes the literal, so the other kind can appear
                // inside it. Without a closing quote the rest of the format is written as text and
                // the call reports false.
                size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos) {
                    ok = false;
                    out.append(format.substr(i + 1));
                    run = format.size() - i;
                } else {
                    out.append(format.substr(i + 1, close - i - 1));
                    run = close + 1 - i;
                }
                break;
            }
            case '%':
                run = 1;
                break;
            // Other characters, including '/', ':' and '.', are copied as they stand and do not
            // vary with the locale.
            default:
                out.append(format.substr(i, run));
                break;
        }
        i += run;
    }
    return ok;
}

// The whole text must be consumed, apart from surrounding blanks; anything left over gives
// nullopt. Nothing is logged on failure.
std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Scanner sc{text, 0};
    sc.SkipBlanks();
    int32_t year = 0, month = 0, day = 0;
    if (!ParseDate(sc, &year, &month, &day)) return std::nullopt;
    ParsedTime time;
    size_t afterDate = sc.i;
    // Stops at the first separator that matches, so a 'T' or one comma or blanks may stand between
    // date and time.
    bool separated = sc.Accept('T') || sc.Accept(',') || sc.SkipBlanks();
    sc.SkipBlanks();
    if (separated && !sc.AtEnd()) {
        size_t beforeTime = sc.i;
        if (!ParseTime(sc, time)) {
            // The remainder may be a zone instead of a time, as in "2025-01-02 +02:00", so
            // ParseZone gets its turn from here.
            sc.i = beforeTime;
        }
    } else {
        // Goes back to the end of the date, so a dangling "T" or comma remains unread and makes
        // the text invalid.
        sc.i = afterDate;
    }
    if (!ParseZone(sc, time)) return std::nullopt;
    sc.SkipBlanks();
    if (!sc.AtEnd()) return std::nullopt;
    // Milliseconds are passed as 0 because the fraction is already in ticks and is added
    // afterwards at full precision.
    auto ticks = TicksFromParts(year, month, day, time.hour, time.minute, time.second, 0);
    if (!ticks) return std::nullopt;
    int64_t total = *ticks + time.fraction;
    if (time.hasZone) {
        // The offset is local minus UTC, so it is subtracted: 2025-01-01T00:30+02:00 becomes
        // 2024-12-31 22:30 UTC. If that leaves the calendar, the text is refused, not clamped.
        total -= time.zoneTicks;
        if (total < 0 || total > MaxTicks) return std::nullopt;
        return DateTime(total, DateTimeKind::Utc);
    }
    return DateTime(total, DateTimeKind::Unspecified);
}

// `out` keeps its old value when parsing fails.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
    auto parsed = TryParse(text);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace engine
