/*
 * Checks the JSON layer's parsing, writing and typed reading, mostly at the edges: number limits,
 * broken text, deep nesting and invalid UTF-8. Parse reports trouble in its result and does not
 * throw, so tests look at ok() before they use the value. The typed readers take a fallback, which
 * they return for a missing member or one of the wrong kind.
 */
#include "engine/store/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonParse, KeepsMemberOrderAndValueKinds) {
    const JsonParseResult r = Json::Parse(R"({"z":1,"a":-2,"m":1.5,"s":"x","t":true,"n":null,"l":[3,"4"]})");
    ASSERT_TRUE(r.ok()) << r.error;
    // The output must equal the input character for character. An object that sorted its members
    // would put "a" before "z" and fail here.
    EXPECT_EQ(Json::Dump(r.value), R"({"z":1,"a":-2,"m":1.5,"s":"x","t":true,"n":null,"l":[3,"4"]})");
    EXPECT_TRUE(r.value["z"].is_number_integer());
    EXPECT_TRUE(r.value["m"].is_number_float());
}

TEST(JsonParse, SixtyFourBitIntegersAreExact) {
    // 2^53 + 1 is the first integer a double cannot hold.
    const JsonParseResult r =
        Json::Parse(R"({"a":9007199254740993,"min":-9223372036854775808,"max":9223372036854775807,)"
                    R"("over":9223372036854775808,"whole":12.0,"part":12.5})");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(Json::GetInt64(r.value, "a"), 9007199254740993LL);
    EXPECT_EQ(Json::GetInt64(r.value, "min"), INT64_MIN);
    EXPECT_EQ(Json::GetInt64(r.value, "max"), INT64_MAX);
    EXPECT_EQ(Json::AsInt64(r.value["over"]), std::nullopt);  // above the signed range: no silent wrap
    // A number written as a float is accepted when it is whole, so 12.0 reads as 12, while 12.5
    // gives the fallback and is not cut to 12.
    EXPECT_EQ(Json::GetInt64(r.value, "whole"), 12);
    EXPECT_EQ(Json::GetInt64(r.value, "part", -1), -1);
    EXPECT_EQ(Json::Dump(r.value["a"]), "9007199254740993");
}

TEST(JsonParse, BadTextGivesNullAndAnErrorWithoutThrowing) {
    // Besides broken structure, the list holds text after a complete value, a trailing comma, and
    // 1e999, which is well-formed but too large for a double.
    const char* bad[] = {"",    "{",        "{\"a\":}", "[1,2",       "{\"a\":1} trailing",
                         "nul", "'single'", "1e999",    "{\"a\":1,}", "\"unterminated"};
    for (const char* text : bad) {
        const JsonParseResult r = Json::Parse(text);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_FALSE(r.error.empty()) << text;
        EXPECT_TRUE(r.value.is_null()) << text;
    }
}

TEST(JsonParse, NestingBeyondTheLimitIsRefused) {
    // A parser that recursed once per bracket could run out of stack at this depth, so the limit
    // has to stop it long before the end.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const JsonParseResult r = Json::Parse(deep);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("nested deeper"), std::string::npos) << r.error;

    // The limit is inclusive: exactly kMaxDepth nested arrays still parse.
    const int ok = Json::kMaxDepth;
    EXPECT_TRUE(Json::Parse(std::string(ok, '[') + std::string(ok, ']')).ok());
}

TEST(JsonUtf8, InvalidBytesAreReplacedOnReadAndOnWrite) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    // A cut-off but so far valid sequence becomes one replacement, while bytes that can never
    // belong together get one each. E2 82 is a proper start and gives one; ED may not be followed
    // by A0, so ED A0 80 gives three.
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\xFFz", "a" + r + "z"},
        {"cut \xE2\x82", "cut " + r},  // a euro sign missing its last byte: one replacement
        {"\xC0\xAF", r + r},           // overlong form
        {"\xED\xA0\x80", r + r + r},   // a surrogate half
        {"\xF0\x9F\x98\x80 ok", "\xF0\x9F\x98\x80 ok"},
    };
    for (const Case& c : cases) {
        // Text is valid exactly when sanitising leaves it unchanged, so one expected column serves
        // both checks.
        EXPECT_EQ(Json::SanitizeUtf8(c.input), c.expected) << c.input;
        EXPECT_EQ(Json::IsValidUtf8(c.input), c.input == c.expected) << c.input;

        // The raw bytes are pasted between the quotes. This works because no input holds a quote
        // or a backslash, so only the encoding is under test.
        const JsonParseResult parsed = Json::Parse("{\"k\":\"" + c.input + "\"}");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(Json::GetString(parsed.value, "k"), c.expected);

        JsonValue v = JsonValue::object();
        // The value holds the invalid bytes in memory; they are replaced when Dump writes them
        // out.
        v["k"] = c.input;
        EXPECT_EQ(Json::Dump(v), "{\"k\":\"" + c.expected + "\"}");
    }
}

TEST(JsonRead, TypedReadersGiveTheFallbackForOtherKinds) {
    const JsonValue v = Json::Parse(R"({"n":3,"s":"3","b":true,"o":{}})").value;
    // Nothing is converted between kinds: the string "3" is no integer, and below the number 3 is
    // neither a string nor a bool. The one widening allowed is an integer read as a double.
    EXPECT_EQ(Json::GetInt64(v, "s", -1), -1);
    EXPECT_EQ(Json::GetString(v, "n", "fb"), "fb");
    EXPECT_EQ(Json::GetBool(v, "n", false), false);
    EXPECT_EQ(Json::GetBool(v, "b", false), true);
    EXPECT_EQ(Json::GetDouble(v, "n", 0.0), 3.0);
    EXPECT_EQ(Json::GetDouble(v, "missing", 7.0), 7.0);
    EXPECT_EQ(Json::Find(v, "missing"), nullptr);
    EXPECT_EQ(Json::Find(v["n"], "n"), nullptr);  // not an object
    EXPECT_EQ(Json::GetString(JsonValue(), "k", "fb"), "fb");
}

}  // namespace
}  // namespace engine
