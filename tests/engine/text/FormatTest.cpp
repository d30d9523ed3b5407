/*
 * Checks text built from a format string with numbered items, from plain arguments or from a list
 * made at run time. Good input must give the exact text and log nothing. Faulty input must still
 * give as much text as possible and log a single error for the whole call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Enum.h"
#include "engine/text/Format.h"

namespace engine {
namespace {

ENGINE_ENUM(FormatSound, Click = 0, Coin = 3)

struct Tier {
    // Having this method is enough for a type of its own to be used as an argument.
    std::string ToString() const { return "tier#2"; }
};

TEST(FormatTest, ArgumentsAlignmentAndEscapes) {
    // The texts are made while the array below is filled, so the capture has to be declared before
    // it to see their errors.
    LogCapture capture;
    struct Case {
        std::string actual;
        const char* expected;
    };
    // The width after the comma is a minimum: longer text is never cut, and a negative width
    // aligns left. It counts characters, not bytes, so two characters of three bytes each get two
    // spaces to reach 4. Null pointers and empty optionals write nothing. An enum prints its name
    // by default and its number with D or x.
    const Case cases[] = {
        {Format("{0} {1:F1}", "speed", 1.25), "speed 1.3"},
        {Format("{1}-{0}-{1}", 1, 2), "2-1-2"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", "ab"), "[ab   ]"},
        {Format("[{0,3}]", "abcdef"), "[abcdef]"},
        {Format("[{0,4}]", "\xE6\xBC\xA2\xE5\xAD\x97"), "[  \xE6\xBC\xA2\xE5\xAD\x97]"},
        {Format("[{0,6:F2}]", 3.14159), "[  3.14]"},
        {Format("[{0 , -4 :00}]", 7), "[07  ]"},
        {Format("{{{0}}}", 3), "{3}"},
        {Format("}}{{"), "}{"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("<{0}><{1}><{2}>", std::nullopt, static_cast<const char*>(nullptr), std::optional<int>()),
         "<><><>"},
        {Format("{0}", std::optional<int>(5)), "5"},
        {Format("{0}{1}", 'x', std::string("y")), "xy"},
        {Format("{0} {0:D} {0:x}", FormatSound::Coin), "Coin 3 00000003"},
        {Format("{0}", static_cast<FormatSound>(9)), "9"},
        {Format("{0}", Tier{}), "tier#2"},
        {Format("{0:x8}", -1), "ffffffff"},
        {Format("{0:x8}", int64_t{255}), "000000ff"},
        {Format("{0}", int64_t{1099511627781}), "1099511627781"},
        {Format("c{0}-r{1}-n{2}-g{3}", 3, 2, 4, int64_t{1099511627781}), "c3-r2-n4-g1099511627781"},
        {Format("FPS: {0:.00} ({1:.00} ms)", 59.999, 16.66666), "FPS: 60.00 (16.67 ms)"},
        {Format("{0:00}:{1:00}", 4, 5), "04:05"},
        {Format("{0}", 0.1 + 0.2), "0.3"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", DateTime(2025, 1, 2, 15, 4, 5)), "1/2/2025 3:04:05 PM"},
        {Format("{0:yyyy-MM-dd}", DateTime(2025, 1, 2)), "2025-01-02"},
        {Format("{0:hh\\:mm\\:ss}", TimeSpan(1, 2, 3, 4)), "02:03:04"},
        {Format("no items"), "no items"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(capture.CountOf(LogType::Error), 0u);
}

TEST(FormatTest, RuntimeArgumentList) {
    std::vector<FormatArg> args{FormatArg(1), FormatArg("two"), FormatArg(3.5)};
    // The list gives the same result as separate arguments would, for code that knows the count
    // only at run time.
    EXPECT_EQ(FormatList("{0},{1},{2}", args), "1,two,3.5");
}

TEST(FormatTest, BadInputLogsOneErrorAndShowsWhatItCould) {
    auto run = [](const char* format, auto... args) { return Format(format, args...); };
    auto check = [&](const char* format, const char* expected, const char* logged, auto... args) {
        // A fresh capture for each check keeps the count at one; a shared one would add up the
        // errors of earlier checks.
        LogCapture capture;
        std::string actual = run(format, args...);
        EXPECT_EQ(actual, expected) << format;
        EXPECT_EQ(capture.CountOf(LogType::Error), 1u) << format;
        EXPECT_TRUE(capture.Contains(logged)) << format;
    };
    // A missing argument leaves its item in the output as written, while the items that can be
    // filled are filled.
    check("{0} and {2}", "a and {2}", "argument 2 is missing (1 given)", "a");
    check("{0", "{0", "unclosed '{'");
    check("a}b", "a}b", "unmatched '}'");
    check("{x} {0}", "{x} 1", "malformed item \"{x}\"", 1);
    check("{0,} {0}", "{0,} 1", "malformed item", 1);
    // When the format does not suit the value, the default form is written, so the number still
    // appears.
    check("{0:D}", "1.5", "format \"D\" does not suit argument 0", 1.5);
    check("{0:hh:mm}", "02:03", "does not suit argument 0", TimeSpan(2, 3, 0));
    // Several faults in one call still give one line.
    check("{5}{6}}", "{5}{6}}", "argument 5 is missing");
}

}  // namespace
}  // namespace engine
