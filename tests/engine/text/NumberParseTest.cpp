/*
 * Pins down which texts the number and bool parsers accept and what value comes out, with an empty
 * optional standing for a refusal. Table tests loop over pairs of text and expected result and
 * print the quoted text on a mismatch, so a new case is one more row. Another test feeds ToString
 * output back into the parsers, so a change in the formatter can fail here too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace engine {
namespace {

TEST(NumberParseTest, Int32) {
    // Blanks around the number are dropped, blanks inside it are refused. 2147483648 is one past
    // INT32_MAX and gives nullopt; it neither wraps nor clamps.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"42", 42},
        {" -17 ", -17},
        {"+5", 5},
        {"\t7\n", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"007", 7},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TryParseInt(text), expected) << '"' << text << '"';
}

TEST(NumberParseTest, Int64AndUnsigned) {
    EXPECT_EQ(TryParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(TryParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(TryParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(TryParseInt64(" 1577836800 "), 1577836800);
    EXPECT_EQ(TryParseUInt("4294967295"), UINT32_MAX);
    // A minus sign is refused and does not wrap round to 4294967295.
    EXPECT_EQ(TryParseUInt("-1"), std::nullopt);
    EXPECT_EQ(TryParseUInt64("18446744073709551615"), UINT64_MAX);
    // Hex digits of either case are read bare. A leading '#' makes the parse fail, so a caller
    // holding such text must strip it first.
    EXPECT_EQ(TryParseHex("E9ccFF"), 0xE9CCFFu);
    EXPECT_EQ(TryParseHex("#E9"), std::nullopt);
}

TEST(NumberParseTest, Double) {
    const double inf = std::numeric_limits<double>::infinity();
    // Unlike the integers, a value out of range still parses: too large gives a signed infinity,
    // too small gives 0.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1.5", 1.5},
        {" -0.25 ", -0.25},
        {"1E+20", 1e20},
        {"1e-5", 1e-5},
        {"1,234.5", 1234.5},
        {"1,5", 15.0},  // the comma is grouping in en-US
        {".5", 0.5},
        {"5.", 5.0},
        {"+3", 3.0},
        {"0.30000000000000004", 0.1 + 0.2},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"Infinity", inf},
        {"-infinity", -inf},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {",5", std::nullopt},
        {"0x1p3", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TryParseDouble(text), expected) << '"' << text << '"';
    // NaN is unequal even to itself, so it cannot be a row in the table above.
    auto nan = TryParseDouble("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(NumberParseTest, WrittenTextReadsBackToTheSameValue) {
    const double values[] = {0.1 + 0.2, 1.0 / 3, 1e20, 5e-324, 1.7976931348623157e308, -123.456, 0.0104};
    for (double v : values)
        EXPECT_EQ(TryParseDouble(ToString(v, "R")), v) << v;
    const float floats[] = {0.1f, 1.0f / 3, 3.4028235e38f, 1e-45f};
    for (float f : floats)
        EXPECT_EQ(TryParseFloat(ToString(f, "R")), f) << f;
    // General-15 text cuts the value to 15 significant digits, the way saved doubles are kept.
    EXPECT_EQ(TryParseDouble(ToString(0.1 + 0.2)), 0.3);
}

TEST(NumberParseTest, FloatAndBool) {
    EXPECT_EQ(TryParseFloat("0.1"), 0.1f);
    // The largest float is about 3.4028e38, so 3.5e38 becomes infinity.
    EXPECT_EQ(TryParseFloat("3.5e38"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(TryParseFloat("x"), std::nullopt);
    const std::pair<const char*, std::optional<bool>> flags[] = {
        {"True", true},        {"false", false},    {" TRUE ", true},
        {"yes", std::nullopt}, {"1", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, expected] : flags)
        EXPECT_EQ(TryParseBool(text), expected) << '"' << text << '"';
}

TEST(NumberParseTest, OutFormLeavesTheTargetAloneOnFailure) {
    // Starts at a value other than 0, so that a failed parse which cleared its target would show.
    int32_t i = 9;
    EXPECT_FALSE(TryParseInt("nine", i));
    EXPECT_EQ(i, 9);
    EXPECT_TRUE(TryParseInt("10", i));
    EXPECT_EQ(i, 10);
    double d = 2.0;
    EXPECT_FALSE(TryParseDouble("", d));
    EXPECT_EQ(d, 2.0);
}

}  // namespace
}  // namespace engine
