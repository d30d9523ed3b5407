/*
 * Checks how numbers become text, how they are rounded, and that neither depends on the locale of
 * the process. Tables of doubles share one test body, while integers, floats and rounding have
 * loops of their own. Bad formats and digit counts must log an error and still give a usable
 * result. The locale test changes global state and has to put it back, or later tests would run
 * under it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace engine {
namespace {

struct DoubleCase {
    double value;
    // An empty format means the default form. In custom patterns, a comma at the end of the
    // integer part divides by a thousand, so two turn 1234567890 into "1,235", and a percent sign
    // multiplies by 100, so 0.256 becomes "26%".
    const char* format;
    // The sign and the section are chosen after rounding: -0.4 as "F0" gives "0" without a minus,
    // and 0.01 with "0.0;(0.0);zero" gives "zero". A pattern made only of # writes nothing for
    // zero.
    const char* expected;
};

// Holds no state; it only ties the tables below to the one test body, so a new case is just a new
// row.
class DoubleFormatTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleFormatTest, WritesEnUsText) {
    const DoubleCase& c = GetParam();
    LogCapture capture;
    EXPECT_EQ(ToString(c.value, c.format), c.expected)
        << "value " << c.value << " format \"" << c.format << "\"";
    // A format that is not understood could still give the expected text through the default form;
    // the empty log rules that out.
    EXPECT_EQ(capture.CountOf(LogType::Error), 0u);
}

// Default and "G": 15 significant digits, exponent form from 1E+15 up and below 1E-04.
INSTANTIATE_TEST_SUITE_P(
    General, DoubleFormatTest,
    ::testing::Values(
        DoubleCase{1.5, "", "1.5"}, DoubleCase{1e20, "", "1E+20"}, DoubleCase{0.1 + 0.2, "", "0.3"},
        DoubleCase{1.0 / 3, "", "0.333333333333333"}, DoubleCase{2.0 / 3, "", "0.666666666666667"},
        DoubleCase{123456789012345680.0, "", "1.23456789012346E+17"}, DoubleCase{1e15, "", "1E+15"},
        DoubleCase{1e14, "", "100000000000000"}, DoubleCase{0.0001, "", "0.0001"},
        DoubleCase{0.00001, "", "1E-05"}, DoubleCase{-2.5e-7, "", "-2.5E-07"}, DoubleCase{100.0, "", "100"},
        DoubleCase{-0.0, "", "0"}, DoubleCase{0.0, "G", "0"}, DoubleCase{1e300 * 10, "", "1E+301"},
        DoubleCase{12345.678, "G4", "1.235E+04"}, DoubleCase{123.456, "G5", "123.46"},
        DoubleCase{1e-7, "g3", "1e-07"}, DoubleCase{0.1 + 0.2, "G17", "0.30000000000000004"}));

// "R": the shortest text that reads back as the same double.
INSTANTIATE_TEST_SUITE_P(RoundTrip, DoubleFormatTest,
                         ::testing::Values(DoubleCase{0.1 + 0.2, "R", "0.30000000000000004"},
                                           DoubleCase{1.0 / 3, "R", "0.3333333333333333"},
                                           DoubleCase{12.5, "R", "12.5"}, DoubleCase{0.0, "R", "0"},
                                           DoubleCase{1e20, "R", "1E+20"},
                                           DoubleCase{1e14, "R", "100000000000000"},
                                           DoubleCase{123456789012345.67, "R", "123456789012345.67"},
                                           DoubleCase{1.7976931348623157e308, "R", "1.7976931348623157E+308"},
                                           DoubleCase{5e-324, "R", "5E-324"}, DoubleCase{-60.0, "R", "-60"}));

// Fixed, grouped and scientific; the last digit rounds half away from zero on the exact binary value.
INSTANTIATE_TEST_SUITE_P(
    Standard, DoubleFormatTest,
    ::testing::Values(DoubleCase{1.25, "F1", "1.3"}, DoubleCase{0.125, "F2", "0.13"},
                      DoubleCase{2.5, "F0", "3"}, DoubleCase{1.005, "F2", "1.00"},
                      DoubleCase{1234.5678, "F2", "1234.57"}, DoubleCase{-1.5, "F0", "-2"},
                      DoubleCase{-0.4, "F0", "0"}, DoubleCase{3.0, "F", "3.00"},
                      DoubleCase{59.999, "F2", "60.00"}, DoubleCase{1234567.891, "N2", "1,234,567.89"},
                      DoubleCase{1234.5, "N0", "1,235"}, DoubleCase{999.9, "N0", "1,000"},
                      DoubleCase{-1234.5, "N1", "-1,234.5"}, DoubleCase{0.5, "N", "0.50"},
                      DoubleCase{12345.678, "E2", "1.23E+004"}, DoubleCase{0.0, "E", "0.000000E+000"},
                      DoubleCase{1.5e-10, "e3", "1.500e-010"}));

// Custom patterns of the game's texts.
INSTANTIATE_TEST_SUITE_P(
    Custom, DoubleFormatTest,
    ::testing::Values(
        DoubleCase{2.5, "#0", "3"}, DoubleCase{0.4, "#0", "0"}, DoubleCase{1234.4, "#0", "1234"},
        DoubleCase{12.34, "#0.0", "12.3"}, DoubleCase{999.95, "#0.0", "1000.0"},
        DoubleCase{0.3, "#0.0", "0.3"}, DoubleCase{12.0, "##.#", "12"}, DoubleCase{1.25, "##.#", "1.3"},
        DoubleCase{0.04, "##.#", ""}, DoubleCase{0.0, "##", ""}, DoubleCase{15.55, "##", "16"},
        DoubleCase{0.1234567, "0.######", "0.123457"}, DoubleCase{2.0, "0.######", "2"},
        DoubleCase{1.5, "0.######", "1.5"}, DoubleCase{1e-7, "0.######", "0"}, DoubleCase{1.25, "0.#", "1.3"},
        DoubleCase{3.0, "0.#", "3"}, DoubleCase{1.0 / 3, "0.###", "0.333"}, DoubleCase{5.0, "00", "05"},
        DoubleCase{123.0, "00", "123"}, DoubleCase{1234567.0, "#,##0", "1,234,567"},
        DoubleCase{12.0, "#,##0", "12"}, DoubleCase{0.5, ".00", ".50"}, DoubleCase{12.3, ".00", "12.30"},
        DoubleCase{-0.001, "0.00", "0.00"}, DoubleCase{-1.5, "0.0", "-1.5"},
        DoubleCase{1234567890.0, "#,##0,,", "1,235"}, DoubleCase{0.256, "0%", "26%"},
        DoubleCase{-1.25, "0.0;(0.0);zero", "(1.3)"}, DoubleCase{0.01, "0.0;(0.0);zero", "zero"},
        DoubleCase{0.0, "0.0;(0.0);zero", "zero"}, DoubleCase{-0.001, "#0.##;(#0.##)", "0"},
        DoubleCase{-5.0, "#0;minus #0", "minus 5"}, DoubleCase{12345.0, "0.00E+00", "1.23E+04"},
        DoubleCase{0.00012, "0.0e0", "1.2e-4"}, DoubleCase{5.0, "'#'0", "#5"}, DoubleCase{5.0, "\\#0", "#5"},
        DoubleCase{1234.0, "00-00", "12-34"}));

// Values that are not finite have no digits to lay out, so the format is ignored and the word is
// written.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, DoubleFormatTest,
    ::testing::Values(DoubleCase{std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
                      DoubleCase{std::numeric_limits<double>::infinity(), "F2", "Infinity"},
                      DoubleCase{-std::numeric_limits<double>::infinity(), "#0", "-Infinity"}));

TEST(IntegerFormatTest, StandardAndCustomFormats) {
    struct Case {
        int64_t value;
        // Selects the 32-bit or 64-bit overload. The width matters for hex: -1 gives 8 digits f in
        // one and 16 in the other.
        int bits;
        const char* format;
        const char* expected;
    };
    // The number after D or X is a minimum count of digits, and the sign comes on top: -5 as "D3"
    // is "-005". INT64_MIN is included because its positive counterpart does not fit in int64_t.
    const Case cases[] = {
        {0, 32, "", "0"},
        {-42, 32, "", "-42"},
        {INT64_MIN, 64, "", "-9223372036854775808"},
        {255, 32, "x", "ff"},
        {255, 32, "X4", "00FF"},
        {-1, 32, "x", "ffffffff"},
        {-1, 64, "x", "ffffffffffffffff"},
        {42, 32, "x8", "0000002a"},
        {5, 32, "D3", "005"},
        {-5, 32, "D3", "-005"},
        {1234567, 32, "N0", "1,234,567"},
        {12, 32, "F1", "12.0"},
        {1234, 32, "#,##0", "1,234"},
        {7, 32, "00", "07"},
        {1234, 32, "G2", "1.2E+03"},
        {1500, 32, "##.#", "1500"},
    };
    for (const Case& c : cases) {
        std::string out =
            c.bits == 32 ? ToString(static_cast<int32_t>(c.value), c.format) : ToString(c.value, c.format);
        EXPECT_EQ(out, c.expected) << c.value << " \"" << c.format << "\"";
    }
    // The value is above the int32_t maximum, so it must be handled as unsigned.
    EXPECT_EQ(ToString(uint32_t{3735928559u}, "x8"), "deadbeef");
    EXPECT_EQ(ToString(UINT64_MAX), "18446744073709551615");
    // The 16-bit type keeps its own width and gives four digits, not the eight it would have after
    // promotion to int.
    EXPECT_EQ(ToString(int16_t{-1}, "x"), "ffff");
    // On some platforms long long and int64_t are different types, so this call needs an overload
    // that takes it without ambiguity.
    EXPECT_EQ(ToString(1234567LL, "N0"), "1,234,567");
    EXPECT_EQ(ToString(size_t{42}), "42");
}

TEST(FloatFormatTest, UsesTheFloatsOwnSevenDigitsByDefaultAndShortestForR) {
    EXPECT_EQ(ToString(0.1f), "0.1");
    EXPECT_EQ(ToString(1.0f / 3), "0.3333333");
    // The value has eight digits and the default keeps seven, so the last one is rounded away and
    // the exponent form appears.
    EXPECT_EQ(ToString(16777216.0f), "1.677722E+07");
    // Seven digits are not enough to read back the same float here, so R writes an eighth.
    EXPECT_EQ(ToString(1.0f / 3, "R"), "0.33333334");
    EXPECT_EQ(ToString(0.1f, "R"), "0.1");
    EXPECT_EQ(ToString(1e10f, "R"), "1E+10");
    // A float keeps its exact binary value in fixed formats.
    EXPECT_EQ(ToString(0.1f, "F10"), "0.1000000015");
    EXPECT_EQ(ToString(2.5f, "#0"), "3");
}

TEST(NumberFormatTest, BadFormatLogsOnceAndWritesTheDefaultForm) {
    // Each of the three calls fails in its own way: D is for integers, Q is unknown, and R does
    // not apply to an integer. The value is still written.
    LogCapture capture;
    EXPECT_EQ(ToString(1.5, "D"), "1.5");
    EXPECT_EQ(ToString(1.5, "Q2"), "1.5");
    EXPECT_EQ(ToString(int32_t{5}, "R"), "5");
    EXPECT_EQ(capture.CountOf(LogType::Error), 3u);
    EXPECT_TRUE(capture.Contains("\"Q2\""));
}

TEST(RoundTest, MidpointRules) {
    struct Case {
        double value;
        int digits;
        MidpointRounding mode;
        double expected;
    };
    // A tie exists only if the stored double is exactly halfway. 0.125 is exact, so the mode
    // decides between 0.12 and 0.13. 1.005 is stored slightly below, so even AwayFromZero gives
    // 1.0. With ToEven, 2.5 goes to 2 and 3.5 to 4. 1e300 has no fraction and must come back
    // unchanged.
    const Case cases[] = {
        {2.5, 0, MidpointRounding::ToEven, 2.0},
        {3.5, 0, MidpointRounding::ToEven, 4.0},
        {-2.5, 0, MidpointRounding::ToEven, -2.0},
        {0.5, 0, MidpointRounding::ToEven, 0.0},
        {2.4999999999999996, 0, MidpointRounding::ToEven, 2.0},
        {0.125, 2, MidpointRounding::ToEven, 0.12},
        {0.375, 2, MidpointRounding::ToEven, 0.38},
        {2.675, 2, MidpointRounding::ToEven, 2.67},  // stored just below 2.675
        {1.005, 2, MidpointRounding::AwayFromZero, 1.0},
        {2.5, 0, MidpointRounding::AwayFromZero, 3.0},
        {-2.5, 0, MidpointRounding::AwayFromZero, -3.0},
        {0.125, 2, MidpointRounding::AwayFromZero, 0.13},
        {-0.125, 2, MidpointRounding::AwayFromZero, -0.13},
        {1.25, 1, MidpointRounding::ToZero, 1.2},
        {-1.25, 1, MidpointRounding::ToNegativeInfinity, -1.3},
        {1.21, 1, MidpointRounding::ToPositiveInfinity, 1.3},
        {123.456, 15, MidpointRounding::ToEven, 123.456},
        {1e300, 2, MidpointRounding::ToEven, 1e300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Round(c.value, c.digits, c.mode), c.expected)
            << c.value << " to " << c.digits << " mode " << static_cast<int>(c.mode);
    }
    // Without a mode, ties go to the even neighbour, for float as for double.
    EXPECT_EQ(Round(2.5f), 2.0f);
    EXPECT_EQ(Round(0.125f, 2), 0.12f);
    EXPECT_EQ(Round(2.5, MidpointRounding::AwayFromZero), 3.0);
    // NaN is not equal to itself, so this needs isnan instead of an equality check.
    EXPECT_TRUE(std::isnan(Round(std::nan(""), 2)));
}

TEST(RoundTest, DigitsOutsideRangeAreClampedWithAnError) {
    LogCapture capture;
    // -1 is raised to 0 digits, so 1.25 rounds to a whole number.
    EXPECT_EQ(Round(1.25, -1), 1.0);
    EXPECT_EQ(capture.CountOf(LogType::Error), 1u);
}

// A process locale with a comma decimal (as a German device has) must not change any game text.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits; together with the two methods
    // above, a C++ stream would write 1234.5 as "1.234,5".
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberLocaleTest, TextIsEnUsWhateverTheProcessLocale) {
    // A null name only asks for the current locale. The answer is copied into a string because
    // later setlocale calls may overwrite the buffer it points to.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Not every machine has a German locale installed; the global C++ locale below always applies.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German"}) {
        // setlocale returns null and changes nothing when the name is not installed, so the loop
        // tries the next spelling and stops at the first that works.
        if (std::setlocale(LC_ALL, name)) break;
    }
    // The new locale takes ownership of the facet and deletes it with its last reference, so there
    // is no delete here.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));

    // The checks from here to the restore are EXPECT, not ASSERT: a failing ASSERT would return
    // early and leave the changed locales behind for other tests.
    EXPECT_EQ(ToString(1.5), "1.5");
    EXPECT_EQ(ToString(1234.5, "N2"), "1,234.50");
    EXPECT_EQ(ToString(1.5f, "F1"), "1.5");
    EXPECT_EQ(ToString(0.1 + 0.2, "R"), "0.30000000000000004");
    EXPECT_EQ(Format("{0} {1:F1}", 1.5, 2.25), "1.5 2.3");
    // Under a comma locale, a parser that follows the locale would stop at the point and read 1.
    EXPECT_EQ(TryParseDouble("1.5"), 1.5);
    EXPECT_EQ(TryParseFloat("1.5"), 1.5f);

    std::locale::global(previous);
    // This comes after the C++ locale is restored, because setting a named global C++ locale also
    // sets the C locale and would undo this line.
    std::setlocale(LC_ALL, previousC.c_str());
}

}  // namespace
}  // namespace engine
