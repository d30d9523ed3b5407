/*
 * Checks the conversions between UTF-8 and UTF-16 and the helpers that work on UTF-8 strings. Text
 * outside ASCII is written as escapes, so the expected bytes can be read directly. Malformed input
 * is expected to come out with U+FFFD in place of the bad bytes, while the text around it
 * survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/StringUtil.h"
#include "engine/text/Unicode.h"

namespace engine {
namespace {

TEST(UnicodeTest, RoundTripsValidText) {
    const std::string text = "Coin \xE9\x87\x91\xE5\xB8\x81 \xF0\x9F\x98\x80 \xC3\xA9";
    std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"Coin \u91d1\u5e01 \U0001F600 \u00e9");
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    EXPECT_TRUE(IsValidUtf8(text));
    // Counts code points, not bytes: 5 for "Coin ", 2 ideographs, a space, the emoji, a space and
    // the accented letter make 11. The emoji alone takes two units in the UTF-16 form.
    EXPECT_EQ(Utf8Length(text), 11u);
}

TEST(UnicodeTest, InvalidSequencesBecomeReplacementCharacters) {
    // Some literals are cut in two because a \x escape swallows every hex digit that follows:
    // "\xFFb" would be read as one escape.
    const std::pair<std::string, std::string> cases[] = {
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},  // truncated
        {"\xE6\x87"
         "x",
         "\xEF\xBF\xBD"
         "x"},                                                     // one replacement for the maximal part
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // encoded surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"ok \xEF\xBF\xBD", "ok \xEF\xBF\xBD"},                                    // a real U+FFFD stays
    };
    for (const auto& [input, expected] : cases) {
        // Both routes, direct clean-up and the trip through UTF-16, have to place the same number
        // of replacements.
        EXPECT_EQ(SanitizeUtf8(input), expected);
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(input)), expected);
    }
    EXPECT_FALSE(IsValidUtf8("a\xFF"));
    EXPECT_TRUE(IsValidUtf8("ok \xEF\xBF\xBD"));
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"),
              "\xEF\xBF\xBD"
              "a");
}

TEST(StringUtilTest, InvariantCase) {
    EXPECT_EQ(ToLowerInvariant("Coin ABC xyz"), "coin abc xyz");
    EXPECT_EQ(ToUpperInvariant("coin \xC3\xA9\xC3\xA0"), "COIN \xC3\x89\xC3\x80");
    EXPECT_EQ(ToLowerInvariant("\xD0\x9C\xD0\x98\xD0\xA0"), "\xD0\xBC\xD0\xB8\xD1\x80");  // Cyrillic
    EXPECT_EQ(ToUpperInvariant("\xE9\x87\x91\xE5\xB8\x81"), "\xE9\x87\x91\xE5\xB8\x81");  // no case
    EXPECT_TRUE(EqualsIgnoreCase("Quill", "qUILL"));
    EXPECT_FALSE(EqualsIgnoreCase("Quill", "Quil"));
}

TEST(StringUtilTest, TrimSplitJoinReplace) {
    EXPECT_EQ(Trim("  \t cell \r\n"), "cell");
    EXPECT_EQ(Trim("\xE3\x80\x80wide\xC2\xA0"), "wide");  // ideographic and no-break spaces
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(TrimStart("  a "), "a ");
    EXPECT_EQ(TrimEnd("  a "), "  a");
    EXPECT_EQ(Trim("##E9CCFF#", "#"), "E9CCFF");
    // Empty fields are kept, so the result has one element more than there are separators: three
    // here give four fields, and an empty text gives one empty field.
    EXPECT_EQ(Split("a;;b;", ';'), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Split("", ';'), (std::vector<std::string>{""}));
    EXPECT_EQ(Split("k=1, k=2", ", "), (std::vector<std::string>{"k=1", "k=2"}));
    EXPECT_EQ(Join(";", {"1", "2", "3"}), "1;2;3");
    EXPECT_EQ(Replace("ca-app-pub-x ca-app-pub", "ca-app-pub", "id"), "id-x id");
    EXPECT_TRUE(Contains("unit ca-app-pub-1", "ca-app-pub"));
}

}  // namespace
}  // namespace engine
