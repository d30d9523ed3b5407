#pragma once
// A date and time of day in 100-nanosecond ticks since 0001-01-01 00:00 (proleptic Gregorian), with a kind
// (unspecified, UTC or local). Unix time in ms x 10,000 + 621,355,968,000,000,000 gives the ticks.
//
// This type never reads the system clock or the system time zone: "now" comes from the engine clock, and a
// local time is made from a UTC one with an offset the caller supplies (ToLocalTime(offset)).
//
// Text is en-US whatever the process locale: ToString() writes "M/d/yyyy h:mm:ss tt" ("1/2/2025 3:04:05 PM",
// "1/2/2025 12:00:00 AM"); TryParse reads that form and the other forms en-US parsing commonly accepts.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Enum.h"
#include "engine/text/TimeSpan.h"

namespace engine {

ENGINE_ENUM(DateTimeKind, Unspecified = 0, Utc = 1, Local = 2)
ENGINE_ENUM(DayOfWeek, Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5,
            Saturday = 6)

class DateTime {
public:
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // 0001-01-01 00:00, unspecified.
    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped into range with an error line.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Calendar parts; an impossible date or time logs an error and gives 0001-01-01 00:00 (see TryCreate).
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
             int32_t second = 0, int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryCreate(int32_t year, int32_t month, int32_t day, int32_t hour = 0,
                                             int32_t minute = 0, int32_t second = 0, int32_t millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t DayOfYear() const;
    ::engine::DayOfWeek DayOfWeek() const;
    int32_t Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int32_t Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int32_t Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int32_t Millisecond() const {
        return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Unix time of the value as it stands (no zone conversion); seconds and milliseconds round towards the
    // past.
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;

    // Additions are rounded to the nearest tick; a result outside the calendar is clamped with an error line.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Whole months and years; the day is cut to the length of the target month (Jan 31 + 1 month = Feb
    // 28/29).
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;

    DateTime SpecifyKind(DateTimeKind kind) const;
    // UTC -> local with the given offset of local time from UTC (kind Local); a local value stays as it is.
    DateTime ToLocalTime(TimeSpan utcOffset) const;
    // Local -> UTC with the given offset (kind Utc); a UTC value stays as it is.
    DateTime ToUniversalTime(TimeSpan utcOffset) const;

    // Comparisons look at the ticks only, as the game compares dates of one kind.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(const DateTime& a, TimeSpan s) { return a.Add(s); }
    friend DateTime operator-(const DateTime& a, TimeSpan s) { return a.Subtract(s); }

    // en-US general form "M/d/yyyy h:mm:ss tt".
    std::string ToString() const;
    // Standard en-US patterns "d" (M/d/yyyy), "D" (dddd, MMMM d, yyyy), "t" (h:mm tt), "T" (h:mm:ss tt),
    // "f", "F", "g", "G", "M"/"m" (MMMM d), "Y"/"y" (MMMM yyyy), "s" (yyyy-MM-ddTHH:mm:ss),
    // "u" (yyyy-MM-dd HH:mm:ssZ), "o"/"O" (round trip), or a custom pattern of d, dd, ddd, dddd, M, MM, MMM,
    // MMMM, y, yy, yyy, yyyy, h, hh, H, HH, m, mm, s, ss, f.., F.., t, tt, K, ':', '/', 'literal' and \x
    // escapes.
    std::string ToString(std::string_view format) const;
    bool AppendTo(std::string& out, std::string_view format) const;

    // en-US parsing: "M/d/yyyy h:mm:ss tt" and its relatives (with or without seconds, 24-hour time without
    // the designator, date only for midnight, "-" or "." between the date numbers, two-digit years 00-49 as
    // 20xx and 50-99 as 19xx), ISO "yyyy-MM-dd[THH:mm[:ss[.fffffff]]]", month names ("January 2, 2025",
    // "Thursday, January 2, 2025", "2 Jan 2025"). AM/PM in any letter case. A trailing "Z" or "+hh:mm" zone
    // converts the time to UTC (kind Utc); otherwise the kind is Unspecified. A time without a date, or
    // anything else, gives nothing.
    static std::optional<DateTime> TryParse(std::string_view text);
    static bool TryParse(std::string_view text, DateTime& out);

private:
    void Parts(int32_t* year, int32_t* month, int32_t* day) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
