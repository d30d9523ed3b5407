/*
 * Checks calendar dates and durations from three sides: their parts, their arithmetic and their
 * text. Values come from calendar parts, Unix times or parsed text, and subtracting two dates
 * leads over to the duration tests. Text is checked in both directions, so the general form
 * written for a date must parse back to the same date. Tests of bad input watch the log as well as
 * the result, because some calls report an error while the Try calls answer with an empty
 * optional.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace engine {
namespace {

TEST(DateTimeTest, TicksAndUnixTime) {
    // A tick is 100 ns, so a millisecond is 10'000 ticks, and ticks count from the start of year
    // 1. Unix time 0 therefore already stands at a large tick value, which is added to any Unix
    // time.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'735'689'600'123).Ticks(),
              1'735'689'600'123 * 10'000 + 621'355'968'000'000'000);
    DateTime d = DateTime::FromUnixSeconds(1'735'689'600);  // 2025-01-01 00:00 UTC
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2025);
    EXPECT_EQ(d.Month(), 1);
    EXPECT_EQ(d.Day(), 1);
    EXPECT_EQ(d.ToUnixSeconds(), 1'735'689'600);
    // 0.6 has no exact double, yet the sum must land on 600 ms and not on 599.
    EXPECT_EQ(d.AddSeconds(0.6).ToUnixMilliseconds(), 1'735'689'600'600);
    // Before 1970 the seconds round towards the past.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixSeconds(), -1);
    // The constructor takes the parts as they stand, with no time zone applied: 03:04:05.006 is
    // 11'045'006 ms after midnight, the same instant as the Unix value below.
    EXPECT_EQ(DateTime(2025, 1, 2, 3, 4, 5, 6).Ticks(),
              DateTime::FromUnixMilliseconds(1'735'787'045'006).Ticks());
}

TEST(DateTimeTest, CalendarParts) {
    DateTime d(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    // January gives 31 days and February 29 more, so the leap day itself is day 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // The first and last years are the ends of the range, where day arithmetic is most likely to
    // slip by one.
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Year(), 9999);
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // A century year is a leap year only when 400 divides it, so 2000 is one and 1900 is not.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
}

TEST(DateTimeTest, ArithmeticAndComparison) {
    DateTime d(2024, 1, 31, 23, 0, 0);
    EXPECT_EQ(d.AddHours(1), DateTime(2024, 2, 1));
    EXPECT_EQ(d.AddDays(-31), DateTime(2023, 12, 31, 23, 0, 0));
    // Adding months keeps the day when it exists and otherwise takes the last day of the target
    // month: January 31 becomes February 29 in 2024.
    EXPECT_EQ(d.AddMonths(1), DateTime(2024, 2, 29, 23, 0, 0));
    // The year is added first and gives 2025-01-31; the month step then stops at February 28, as
    // 2025 has no leap day.
    EXPECT_EQ(d.AddYears(1).AddMonths(1), DateTime(2025, 2, 28, 23, 0, 0));
    EXPECT_EQ((DateTime(2024, 2, 1) - DateTime(2024, 1, 31, 12, 0, 0)).TotalHours(), 12.0);
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    EXPECT_EQ(d + TimeSpan::FromMinutes(30), DateTime(2024, 1, 31, 23, 30, 0));
    // Whole days between two midnights, as the day change counts them.
    EXPECT_EQ(static_cast<int>((DateTime(2024, 3, 1) - DateTime(2024, 2, 27)).TotalDays()), 3);
}

TEST(DateTimeTest, LocalTimeComesFromTheGivenOffset) {
    DateTime utc = DateTime::FromUnixSeconds(0);
    // The caller hands in the offset, so the result does not depend on the time zone of the
    // machine that runs the test.
    DateTime local = utc.ToLocalTime(TimeSpan(8, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 8);
    EXPECT_EQ(local.ToUniversalTime(TimeSpan(8, 0, 0)), utc);
    EXPECT_EQ(local.ToUniversalTime(TimeSpan(8, 0, 0)).Kind(), DateTimeKind::Utc);
    // The kind decides here, not the offset: a Local value is returned unchanged, and the three
    // hours are not applied on top of the eight.
    EXPECT_EQ(local.ToLocalTime(TimeSpan(3, 0, 0)), local);  // already local
}

TEST(DateTimeTest, ImpossibleValuesLogAndGiveANeutralDate) {
    // The capture must exist before the calls below, since the count at the end covers what was
    // logged during its life.
    LogCapture capture;
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime());
    EXPECT_FALSE(DateTime::TryCreate(2024, 13, 1).has_value());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // The default date is also the lowest one, so going below it stays there, just as going above
    // MaxValue stays at MaxValue.
    EXPECT_EQ(DateTime().AddSeconds(-1), DateTime());
    // Four bad requests but three errors: TryCreate reports failure through its empty optional
    // instead of the log.
    EXPECT_EQ(capture.CountOf(LogType::Error), 3u);
}

TEST(DateTimeTextTest, WritesEnUsGeneralForm) {
    struct Case {
        DateTime value;
        const char* expected;
    };
    // On the 12-hour clock both hour 0 and hour 12 are written as 12, and only AM or PM tells them
    // apart. The year is padded to four digits, while month, day and hour are not padded.
    const Case cases[] = {
        {DateTime(2025, 1, 2, 15, 4, 5), "1/2/2025 3:04:05 PM"},
        {DateTime(2025, 1, 2, 0, 0, 0), "1/2/2025 12:00:00 AM"},
        {DateTime(2025, 1, 2, 12, 30, 0), "1/2/2025 12:30:00 PM"},
        {DateTime(2025, 1, 2, 0, 30, 0), "1/2/2025 12:30:00 AM"},
        {DateTime(2024, 12, 31, 23, 59, 59), "12/31/2024 11:59:59 PM"},
        {DateTime(2025, 1, 2, 11, 59, 59), "1/2/2025 11:59:59 AM"},
        {DateTime(1, 1, 1), "1/1/0001 12:00:00 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.expected);
        // The values hold whole seconds because this text has no place for a fraction; with one,
        // the way back could not give an equal date.
        auto back = DateTime::TryParse(c.expected);
        // ASSERT ends the test here, because the next lines dereference the optional.
        ASSERT_TRUE(back.has_value()) << c.expected;
        EXPECT_EQ(*back, c.value) << c.expected;
        EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified);
    }
}

TEST(DateTimeTextTest, PatternsThatTheGameWrites) {
    // 67 ms needs a leading zero, so a writer that forgets the padding would show .67 instead of
    // .067. A lone "d" is the short date, but within a longer pattern it is the day number.
    DateTime d(2025, 1, 2, 15, 4, 5, 67);
    const std::pair<const char*, const char*> cases[] = {
        {"d", "1/2/2025"},
        {"D", "Thursday, January 2, 2025"},
        {"t", "3:04 PM"},
        {"T", "3:04:05 PM"},
        {"g", "1/2/2025 3:04 PM"},
        {"s", "2025-01-02T15:04:05"},
        {"o", "2025-01-02T15:04:05.0670000"},
        {"yyyy-MM-dd HH:mm:ss.fff", "2025-01-02 15:04:05.067"},
        {"ddd MMM d yy", "Thu Jan 2 25"},
        {"hh:mm tt", "03:04 PM"},
        {"yyyyMMdd", "20250102"},
        {"HH:mm:ss.FFF", "15:04:05.067"},
        {"'day' d", "day 2"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(d.ToString(format), expected) << format;
    // F digits drop trailing zeros, and when nothing remains the decimal point before them goes
    // too.
    EXPECT_EQ(DateTime(2025, 1, 2, 1, 2, 3).ToString("HH:mm:ss.FFF"), "01:02:03");
    // The "o" form ends in Z only because the kind is Utc; the same form of the unspecified date
    // above has no suffix.
    EXPECT_EQ(DateTime(2025, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc).ToString("o"),
              "2025-01-02T00:00:00.0000000Z");
}

TEST(DateTimeTextTest, ParsesWhatEnUsParsingCommonlyAccepts) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    const DateTimeKind U = DateTimeKind::Unspecified;
    // Two-digit years are spread over two centuries: 25 becomes 2025 and 99 becomes 1999. An
    // offset is subtracted to reach UTC, so 03:04:05+02:00 becomes 01:04:05 with kind Utc. One row
    // has a narrow no-break space before PM instead of a plain one.
    const Case cases[] = {
        {"1/2/2025", DateTime(2025, 1, 2), U},
        {" 01/02/2025 15:04:05 ", DateTime(2025, 1, 2, 15, 4, 5), U},
        {"1/2/2025 3:04 pm", DateTime(2025, 1, 2, 15, 4, 0), U},
        {"1/2/2025 3 PM", DateTime(2025, 1, 2, 15, 0, 0), U},
        {"1/2/25 3:04:05 AM", DateTime(2025, 1, 2, 3, 4, 5), U},
        {"1/2/99", DateTime(1999, 1, 2), U},
        {"1-2-2025", DateTime(2025, 1, 2), U},
        {"1/2/2025 3:04:05\xE2\x80\xAFPM", DateTime(2025, 1, 2, 15, 4, 5), U},
        {"1/2/2025 3:04:05.5 PM", DateTime(2025, 1, 2, 15, 4, 5, 500), U},
        {"2025-01-02", DateTime(2025, 1, 2), U},
        {"2025-01-02T03:04:05", DateTime(2025, 1, 2, 3, 4, 5), U},
        {"2025-01-02T03:04:05.0670000", DateTime(2025, 1, 2, 3, 4, 5, 67), U},
        {"2025-01-02T03:04:05Z", DateTime(2025, 1, 2, 3, 4, 5), DateTimeKind::Utc},
        {"2025-01-02T03:04:05+02:00", DateTime(2025, 1, 2, 1, 4, 5), DateTimeKind::Utc},
        {"January 2, 2025", DateTime(2025, 1, 2), U},
        {"Thursday, January 2, 2025 3:04:05 PM", DateTime(2025, 1, 2, 15, 4, 5), U},
        {"2 Jan 2025", DateTime(2025, 1, 2), U},
    };
    for (const Case& c : cases) {
        auto parsed = DateTime::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text << " read as " << parsed->ToString("o");
        // Equality of dates does not look at the kind: the same expected date matches both the
        // text with Z and the one without. The kind therefore needs its own check.
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
}

TEST(DateTimeTextTest, RefusesImpossibleOrIncompleteText) {
    LogCapture capture;
    // An hour alone is refused, though "3 PM" after a date is accepted, since the marker makes it
    // a time. A time without a date and a date without a year are incomplete, and 13 does not go
    // with PM.
    for (const char* text :
         {"", "garbage", "2/29/2023", "13/1/2025", "1/2/2025 13:00:00 PM", "1/2/2025 25:00", "1/2/2025 3:61",
          "3:04 PM", "1/2", "1/2/2025 3", "1/2/2025 junk"}) {
        EXPECT_FALSE(DateTime::TryParse(text).has_value()) << text;
    }
    // Text that cannot be read is an expected outcome for the caller to handle, so nothing is
    // logged.
    EXPECT_EQ(capture.CountOf(LogType::Error), 0u);
}

TEST(TimeSpanTest, PartsAndTotals) {
    TimeSpan s(1, 2, 3, 4, 500);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 500);
    // The total covers the whole span: 86400 + 7200 + 180 + 4 + 0.5 seconds, whereas Seconds()
    // gives just the part left after the minutes.
    EXPECT_DOUBLE_EQ(s.TotalSeconds(), 93784.5);
    EXPECT_EQ(TimeSpan::FromSeconds(0.6).Ticks(), 6'000'000);
    // Parts are cut towards zero and carry the sign: -65 s is -1 minute and -5 seconds, not -2
    // minutes and 55 seconds.
    EXPECT_EQ(TimeSpan::FromSeconds(-65).Minutes(), -1);
    EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan(1, 12, 0, 0));
}

TEST(TimeSpanTest, Patterns) {
    // Three constructor arguments mean hours, minutes and seconds; with four, days come first.
    // Separators need a backslash, doubled here for C++. Fractions the pattern does not ask for
    // are cut, so 3725.5 s ends in 5s. The percent sign makes a single letter a custom pattern.
    const std::tuple<TimeSpan, const char*, const char*> cases[] = {
        {TimeSpan(23, 59, 59), "hh\\:mm\\:ss", "23:59:59"},
        {TimeSpan(2, 3, 4, 5), "hh\\:mm\\:ss", "03:04:05"},  // no days
        {TimeSpan::FromSeconds(245), "mm\\:ss", "04:05"},
        {TimeSpan::FromSeconds(-65), "mm\\:ss", "01:05"},  // no sign
        {TimeSpan::FromSeconds(3725.5), "h\\h\\ m'm'\\ s\\s", "1h 2m 5s"},
        {TimeSpan(1, 2, 3, 4, 500), "d\\.hh\\:mm\\:ss\\.fff", "1.02:03:04.500"},
        {TimeSpan(1, 2, 3, 4, 500), "c", "1.02:03:04.5000000"},
        {TimeSpan(1, 2, 3, 4, 500), "g", "1:2:03:04.5"},
        {TimeSpan(0, 0, 5), "G", "0:00:00:05.0000000"},
        {TimeSpan::FromSeconds(-5), "c", "-00:00:05"},
        {TimeSpan(0, 30, 0), "%m", "30"},
    };
    for (const auto& [span, format, expected] : cases)
        EXPECT_EQ(span.ToString(format), expected) << format;
    EXPECT_EQ(TimeSpan(0, 0, 5).ToString(), "00:00:05");
}

TEST(TimeSpanTest, TimeLeftUntilMidnight) {
    DateTime lastDay(2025, 1, 1);
    DateTime now(2025, 1, 2, 0, 0, 1);
    // Two days after January 1 is midnight of January 3, and one second of January 2 has passed,
    // which leaves 23:59:59.
    EXPECT_EQ((lastDay.AddDays(1).AddDays(1) - now).ToString("hh\\:mm\\:ss"), "23:59:59");
}

TEST(TimeSpanTest, BadPatternOrValueLogs) {
    LogCapture capture;
    // The colon lacks its backslash, which is an error for the log, but the text still comes out
    // readable.
    EXPECT_EQ(TimeSpan(1, 2, 0).ToString("hh:mm"), "01:02");
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    // A value too large for the tick range stops at the maximum instead of wrapping, and NaN above
    // becomes zero.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(capture.CountOf(LogType::Error), 3u);
}

}  // namespace
}  // namespace engine
