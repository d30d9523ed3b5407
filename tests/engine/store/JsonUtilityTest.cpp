/*
 * Writes records to JSON and reads them back, checking the exact text, the defaults that survive
 * bad input and the hooks around both steps. Each record names its serialised fields in
 * ENGINE_JSON_FIELDS, and that list sets the output order. FromJson returns a new record or
 * nothing, while FromJsonOverwrite changes an existing one and leaves it alone on failure. Fields
 * that are missing or cannot be read keep the value they had, so the defaults in the records below
 * are part of what is tested.
 */
#include "engine/store/JsonUtility.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Written as its number, so Rewarded appears as 3 in the text. Renumbering a member would change
// the meaning of saved records.
enum class Format : int32_t { Inter = 0, Rewarded = 3 };

struct Revenue {
    // A non-zero default lets a test tell a field that was left alone from one that was read as
    // zero.
    int32_t SchemaVersion = 3;
    int32_t RequiredPlatforms = 0;
    std::string EventName;
    double TotalRevenue = 0.0;
    bool FirebaseSent = false;
    bool AppsFlyerSent = false;
    // The names are also the JSON keys, so renaming a field changes the text that is written and
    // the text that can be read.
    ENGINE_JSON_FIELDS(SchemaVersion, RequiredPlatforms, EventName, TotalRevenue, FirebaseSent, AppsFlyerSent)
};

struct RevenueQueue {
    std::vector<Revenue> Events;
    ENGINE_JSON_FIELDS(Events)
};

struct Impression {
    std::string country;
    float revenue = 0.0f;
    ENGINE_JSON_FIELDS(country, revenue)
};

struct Fill {
    int64_t sequence = 0;
    std::string unitId;
    double valueEcpm = 0.0;
    int64_t timestampMs = 0;
    ENGINE_JSON_FIELDS(sequence, unitId, valueEcpm, timestampMs)
};

struct History {
    int32_t schemaVersion = 1;
    int64_t nextSequence = 1;
    // Optional, so that a missing list stays distinct from one that is present but empty.
    std::optional<std::vector<Fill>> records;
    Format format = Format::Inter;
    std::vector<float> floats;
    std::vector<std::vector<int32_t>> grid;
    ENGINE_JSON_FIELDS(schemaVersion, nextSequence, records, format, floats, grid)
};

// A dictionary kept as two parallel lists, rebuilt after reading.
struct Dictionary {
    std::vector<std::string> keys;
    std::vector<int32_t> values;
    // Not in the field list, so it never reaches the JSON itself. The two hooks carry its contents
    // to and from the lists.
    std::map<std::string, int32_t> target;
    // Clears first, so that writing twice does not append the pairs again. The map iterates in key
    // order, which makes the output order predictable.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    void OnAfterDeserialize() {
        target.clear();
        // Stops at the shorter list, so lists of unequal length are never read past their end. If
        // a key occurs twice, the later value wins.
        for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
            target[keys[i]] = values[i];
    }
    ENGINE_JSON_FIELDS(keys, values)
};

TEST(JsonUtilityWrite, FieldsInDeclaredOrderWithShortestNumberText) {
    RevenueQueue queue;
    // Filled by position, so this line depends on the order in which Revenue declares its members.
    queue.Events.push_back({3, 1, "Total_Ads_Revenue_001", 0.0104, false, false});
    EXPECT_EQ(JsonUtility::ToJson(queue),
              R"({"Events":[{"SchemaVersion":3,"RequiredPlatforms":1,"EventName":"Total_Ads_Revenue_001",)"
              R"("TotalRevenue":0.0104,"FirebaseSent":false,"AppsFlyerSent":false}]})");
    // The text is the shortest that identifies the float. Widening 0.0021f to a double and
    // printing that in full would show many more digits.
    EXPECT_EQ(JsonUtility::ToJson(Impression{"US", 0.0021f}), R"({"country":"US","revenue":0.0021})");
}

TEST(JsonUtilityWrite, FloatsPrintAsTheirShortestText) {
    struct Case {
        float value;
        const char* text;
    };
    // A third needs eight digits to come back as the same float, 0.1 needs one. Whole values keep
    // a ".0", and very small or large ones switch to an exponent.
    const Case cases[] = {
        {0.0104f, "0.0104"},         {0.0021f, "0.0021"}, {0.1f, "0.1"},    {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216.0"}, {-2.5f, "-2.5"},     {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"},
    };
    for (const Case& c : cases) {
        const std::string json = JsonUtility::ToJson(Impression{"", c.value});
        EXPECT_EQ(json, std::string(R"({"country":"","revenue":)") + c.text + "}") << c.text;
        // And the text reads back as the very same float.
        auto back = JsonUtility::FromJson<Impression>(json);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->revenue, c.value) << c.text;
    }
    // JSON has no text for these; null reads back as the default.
    EXPECT_EQ(JsonUtility::ToJson(Impression{"", std::numeric_limits<float>::quiet_NaN()}),
              R"({"country":"","revenue":null})");
    EXPECT_EQ(JsonUtility::FromJson<Impression>(R"({"revenue":null})")->revenue, 0.0f);
}

TEST(JsonUtilityRoundTrip, NestedListsOptionalsEnumsAnd64BitValues) {
    History h;
    h.nextSequence = 9007199254740993LL;
    // The sequence numbers run 2, 1 to show that list order is kept and nothing is sorted.
    h.records = std::vector<Fill>{{2, "unit-b", 12.75, 1700000000123LL}, {1, "unit-a", -0.5, 0}};
    h.format = Format::Rewarded;
    h.floats = {0.0104f, 1.5f};
    // The empty inner list must survive as [], or the rows after it would shift.
    h.grid = {{1, 2}, {}, {3}};
    const std::string json = JsonUtility::ToJson(h);
    EXPECT_EQ(json, R"({"schemaVersion":1,"nextSequence":9007199254740993,"records":[)"
                    R"({"sequence":2,"unitId":"unit-b","valueEcpm":12.75,"timestampMs":1700000000123},)"
                    R"({"sequence":1,"unitId":"unit-a","valueEcpm":-0.5,"timestampMs":0}],)"
                    R"("format":3,"floats":[0.0104,1.5],"grid":[[1,2],[],[3]]})");

    auto back = JsonUtility::FromJson<History>(json);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->nextSequence, 9007199254740993LL);
    ASSERT_TRUE(back->records.has_value());
    ASSERT_EQ(back->records->size(), 2u);
    EXPECT_EQ((*back->records)[0].unitId, "unit-b");
    EXPECT_EQ((*back->records)[0].timestampMs, 1700000000123LL);
    EXPECT_EQ(back->format, Format::Rewarded);
    EXPECT_EQ(back->floats, h.floats);
    EXPECT_EQ(back->grid, h.grid);
    // Writing the result again covers the fields that have no check of their own above.
    EXPECT_EQ(JsonUtility::ToJson(*back), json);
}

TEST(JsonUtilityRead, MissingOrMistypedFieldsKeepTheirDefaults) {
    const std::string json = R"({"nextSequence":"7","schemaVersion":2.5,"unknown":1,"floats":{},)"
                             R"("grid":[[1,"x",3]],"format":99})";
    auto h = JsonUtility::FromJson<History>(json);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->nextSequence, 1);         // a string is not a number
    EXPECT_EQ(h->schemaVersion, 1);        // not a whole number
    EXPECT_FALSE(h->records.has_value());  // absent, which a caller can tell from an empty list
    EXPECT_TRUE(h->floats.empty());
    // A mistyped element becomes zero and is not dropped, so the 3 stays at index 2.
    EXPECT_EQ(h->grid, (std::vector<std::vector<int32_t>>{{1, 0, 3}}));
    EXPECT_EQ(static_cast<int32_t>(h->format), 99);  // numbers outside the enumeration pass through

    // Out of range for the field's type.
    auto r =
        JsonUtility::FromJson<Revenue>(R"({"SchemaVersion":4294967296,"RequiredPlatforms":-2147483648})");
    ASSERT_TRUE(r.has_value());
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits; the field keeps its default of 3
    // instead.
    EXPECT_EQ(r->SchemaVersion, 3);
    EXPECT_EQ(r->RequiredPlatforms, INT32_MIN);

    // Overwrite keeps what the text does not mention.
    Revenue existing;
    existing.EventName = "kept";
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"FirebaseSent":true})", existing));
    EXPECT_EQ(existing.EventName, "kept");
    EXPECT_TRUE(existing.FirebaseSent);
}

TEST(JsonUtilityRead, BadJsonGivesNoRecordAndOneErrorLine) {
    // Some of these are valid JSON, but a record must be an object, so a list, a string or null at
    // the top level is refused. A null inside a record only leaves its field at the default.
    const char* bad[] = {"", "{", "[1,2]", "null", "\"text\"", "{\"Events\":[}"};
    for (const char* text : bad) {
        LogCapture log;
        EXPECT_FALSE(JsonUtility::FromJson<RevenueQueue>(text).has_value()) << text;
        Revenue untouched;
        untouched.EventName = "same";
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(text, untouched));
        EXPECT_EQ(untouched.EventName, "same");
        // Two reads of the same bad text give two errors, one each. The capture is created inside
        // the loop, so counts do not add up across inputs.
        EXPECT_EQ(log.CountOf(LogType::Error), 2u) << text;
        EXPECT_TRUE(log.Contains("JsonUtility: cannot read the record")) << text;
    }
}

TEST(JsonUtilityHooks, DictionaryThroughParallelLists) {
    Dictionary d;
    d.target = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(JsonUtility::ToJson(d), R"({"keys":["a","b"],"values":[1,2]})");
    EXPECT_TRUE(d.keys.empty());  // writing works on a copy

    // A short values list pairs only what it can.
    auto back = JsonUtility::FromJson<Dictionary>(R"({"keys":["a","b","c"],"values":[5]})");
    ASSERT_TRUE(back.has_value());
    // "b" and "c" have no partner in the values list and are left out; they do not appear with a
    // zero.
    EXPECT_EQ(back->target, (std::map<std::string, int32_t>{{"a", 5}}));
}

TEST(JsonUtilityWrite, InvalidUtf8InStringsIsReplaced) {
    // The hex escape ends at S, which is no hex digit, so the string holds one bad byte between
    // two letters. That byte becomes the three bytes of U+FFFD.
    EXPECT_EQ(JsonUtility::ToJson(Impression{"U\xFFS", 0.0f}),
              "{\"country\":\"U\xEF\xBF\xBDS\",\"revenue\":0.0}");
}

}  // namespace
}  // namespace engine
