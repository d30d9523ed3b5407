/*
 * Checks how typed values pass through the local save store: flags, doubles, enums, lists and
 * dictionaries are written, inspected as the raw number or text beneath, then read back typed.
 * Many tests plant raw text with SetString and read it through a typed getter, which shows what
 * damaged or foreign data turns into. The error count in the fixture's log separates a quiet
 * default from a reported one. ReopenStore loads the store afresh, so values must go through
 * SaveAll first to be found again.
 */
#include "framework/LocalSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/support/KernelFixture.h"

namespace {

// The fixed underlying type lets any int32_t be cast to this enum with a defined result, which the
// undeclared number 9 in the enum test relies on.
enum class MeteoriteState : int32_t { Lock = 0, Building = 1, Research = 2 };

class LocalSaveTest : public KernelFixture {};

TEST_F(LocalSaveTest, FlagIsTrueOnlyForStoredOne) {
    struct Row {
        int32_t stored;
        bool expected;
    };
    // The default passed is true, so each false in the table comes from the stored number and not
    // from a fallback.
    for (Row r : {Row{1, true}, Row{0, false}, Row{2, false}, Row{-1, false}}) {
        LocalSave::SetInt("flag", r.stored);
        EXPECT_EQ(LocalSave::GetBool("flag", true), r.expected) << r.stored;
    }
    LocalSave::SetBool("flag", true);
    EXPECT_EQ(LocalSave::GetInt("flag"), 1);
    EXPECT_TRUE(LocalSave::GetBool("flag", false));
    LocalSave::SetBool("flag", false);
    // The default 7 would show up if SetBool(false) had removed the key instead of storing 0.
    EXPECT_EQ(LocalSave::GetInt("flag", 7), 0);
    EXPECT_TRUE(LocalSave::GetBool("absent", true));
    EXPECT_FALSE(LocalSave::GetBool("absent", false));
}

TEST_F(LocalSaveTest, DoubleIsSavedAsGeneralTextWithFifteenDigits) {
    struct Row {
        double value;
        const char* text;
    };
    // Fifteen significant digits decide these texts. 0.1 + 0.2 is 0.30000000000000004 in memory
    // and shortens to 0.3. 1234567890123456 has sixteen digits, so it is rounded and moves to
    // exponent form, while the fifteen-digit number above it stays plain. On the small side 0.0001
    // is still written out and 1e-5 is not.
    const Row rows[] = {{0.1 + 0.2, "0.3"},
                        {1e20, "1E+20"},
                        {1e-5, "1E-05"},
                        {0.0001, "0.0001"},
                        {123456789012345.0, "123456789012345"},
                        {1234567890123456.0, "1.23456789012346E+15"},
                        {-1.5, "-1.5"},
                        {0.0, "0"},
                        {2.0 / 3.0, "0.666666666666667"}};
    for (const Row& r : rows) {
        LocalSave::SetDouble("d", r.value);
        EXPECT_EQ(LocalSave::GetString("d"), r.text);
        // Compared with the number the text stands for, not with r.value: 2.0 / 3.0 loses its
        // digits past the fifteenth when saved.
        EXPECT_EQ(LocalSave::GetDouble("d"), std::stod(r.text)) << r.text;
    }
    // 0.1 + 0.2 is not 0.3 in memory, but reads back as exactly 0.3.
    LocalSave::SetDouble("sum", 0.1 + 0.2);
    EXPECT_EQ(LocalSave::GetDouble("sum"), 0.3);
    // The default goes through the same form.
    EXPECT_EQ(LocalSave::GetDouble("absent", 0.1 + 0.2), 0.3);
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u);
}

TEST_F(LocalSaveTest, UnreadableOrMistypedDoubleGivesTheDefault) {
    // The whole text has to be a number with a decimal point. "1.5x" is refused rather than read
    // as 1.5, "1,5" is not taken as a local spelling, and "inf" is not the word the store uses for
    // infinity.
    for (const char* text : {"", "abc", "1.5x", "1,5", "inf"}) {
        LocalSave::SetString("d", text);
        EXPECT_EQ(LocalSave::GetDouble("d", 2.5), 2.5) << text;
    }
    // One error for each of the five texts, the empty one included.
    EXPECT_EQ(log.Count("LocalSave: saved double under \"d\" does not read", engine::LogType::Error), 5u);

    // A key of another native kind is the store's default, silently.
    log.Clear();
    LocalSave::SetInt("i", 5);
    EXPECT_EQ(LocalSave::GetDouble("i", 2.5), 2.5);
    EXPECT_EQ(LocalSave::GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(LocalSave::GetString("i", "none"), "none");
    LocalSave::SetString("s", "12");
    // The text "12" is not converted: a string key asked for as an int gives the default.
    EXPECT_EQ(LocalSave::GetInt("s", -1), -1);
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u);
}

TEST_F(LocalSaveTest, EnumIsItsNumberWithoutRangeCheck) {
    LocalSave::SetEnum("MeteoriteState_1_1", MeteoriteState::Research);
    EXPECT_EQ(LocalSave::GetInt("MeteoriteState_1_1"), 2);
    EXPECT_EQ(LocalSave::GetEnum("MeteoriteState_1_1", MeteoriteState::Lock), MeteoriteState::Research);
    LocalSave::SetInt("MeteoriteState_1_1", 9);
    // 9 has no enumerator, yet it comes back as it is and the default Lock is not used. Callers
    // that switch on the result must expect such values.
    EXPECT_EQ(LocalSave::GetEnum("MeteoriteState_1_1", MeteoriteState::Lock), static_cast<MeteoriteState>(9));
    EXPECT_EQ(LocalSave::GetEnum("absent", MeteoriteState::Building), MeteoriteState::Building);
}

TEST_F(LocalSaveTest, ListsAreSavedUnderTarget) {
    LocalSave::SetList<int32_t>("BUILDING_BUILDID_1", {3, 1, 2});
    // A list is wrapped in an object under "target", so a bare array is not a valid saved list.
    EXPECT_EQ(LocalSave::GetString("BUILDING_BUILDID_1"), R"({"target":[3,1,2]})");
    EXPECT_EQ(LocalSave::GetList<int32_t>("BUILDING_BUILDID_1"), (std::vector<int32_t>{3, 1, 2}));

    const std::vector<float> left{0.1f, 2.5f, 300.0f, -1e-7f};
    LocalSave::SetList("BUILDING_LEFTTIME_1", left);
    // Each float is written with the few digits that bring the same float back, so 0.1f is 0.1 and
    // not its longer double expansion. Whole numbers keep a ".0". The exact comparison below
    // depends on this.
    EXPECT_EQ(LocalSave::GetString("BUILDING_LEFTTIME_1"), R"({"target":[0.1,2.5,300.0,-1e-07]})");
    EXPECT_EQ(LocalSave::GetList<float>("BUILDING_LEFTTIME_1"), left);

    LocalSave::SetList<std::string>("names", {"a", "b\"c"});
    EXPECT_EQ(LocalSave::GetList<std::string>("names"), (std::vector<std::string>{"a", "b\"c"}));

    LocalSave::SetList<int32_t>("empty", {});
    EXPECT_TRUE(LocalSave::GetList<int32_t>("empty").empty());
    // A blank text counts as an empty list without an error, unlike a blank double, which is
    // logged.
    LocalSave::SetString("blank", "");
    EXPECT_TRUE(LocalSave::GetList<int32_t>("blank").empty());
    EXPECT_TRUE(LocalSave::GetList<int32_t>("absent").empty());
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u);
}

TEST_F(LocalSaveTest, DamagedListTextReadsAsEmptyWithAnError) {
    struct Row {
        const char* text;
        const char* why;
    };
    // One bad element costs the whole list: [1,"x"] reads as empty and not as [1]. The last row is
    // valid JSON, but 3000000000 is above the int32_t limit of 2147483647 and must not wrap
    // around.
    const Row rows[] = {{R"({"target":[1,2)", "cut short"},
                        {"[1,2,3]", "not an object"},
                        {R"({"other":[1]})", "no target"},
                        {R"({"target":5})", "target not an array"},
                        {R"({"target":[1,"x"]})", "element of another type"},
                        {R"({"target":[1.5]})", "fraction in an int list"},
                        {R"({"target":[3000000000]})", "out of int range"}};
    for (const Row& r : rows) {
        // Cleared for each row, so that the count of one below belongs to this text alone.
        log.Clear();
        LocalSave::SetString("BUILDING_RECORD_LIST_1", r.text);
        EXPECT_TRUE(LocalSave::GetList<int32_t>("BUILDING_RECORD_LIST_1").empty()) << r.why;
        EXPECT_EQ(log.Count("LocalSave: saved value under \"BUILDING_RECORD_LIST_1\" does not read",
                            engine::LogType::Error),
                  1u)
            << r.why;
    }
    // Reading did not touch the saved text: a fix in a later version can still recover it.
    EXPECT_EQ(LocalSave::GetString("BUILDING_RECORD_LIST_1"), R"({"target":[3000000000]})");
}

TEST_F(LocalSaveTest, DictionaryReadsPairsUpToTheShorterArray) {
    LocalSave::SetDic<int32_t, float>("dic", {{1, 0.5f}, {2, 1.5f}});
    EXPECT_EQ(LocalSave::GetString("dic"), R"({"keys":[1,2],"values":[0.5,1.5]})");
    EXPECT_EQ((LocalSave::GetDic<int32_t, float>("dic")), (std::map<int32_t, float>{{1, 0.5f}, {2, 1.5f}}));

    // Keys and values are paired by position. Three keys against two values give a and b, and c is
    // dropped without an error; a surplus value is dropped in the same way.
    LocalSave::SetString("dic", R"({"keys":["a","b","c"],"values":[10,20]})");
    EXPECT_EQ((LocalSave::GetDic<std::string, int32_t>("dic")),
              (std::map<std::string, int32_t>{{"a", 10}, {"b", 20}}));
    LocalSave::SetString("dic", R"({"keys":["a"],"values":[10,20]})");
    EXPECT_EQ((LocalSave::GetDic<std::string, int32_t>("dic")), (std::map<std::string, int32_t>{{"a", 10}}));
    LocalSave::SetString("dic", R"({"keys":["a","a"],"values":[1,2]})");
    // For a repeated key the first pair wins, so "a" keeps 1 and the later 2 is ignored.
    EXPECT_EQ((LocalSave::GetDic<std::string, int32_t>("dic")), (std::map<std::string, int32_t>{{"a", 1}}));
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u);

    EXPECT_TRUE((LocalSave::GetDic<int32_t, int32_t>("absent").empty()));
    LocalSave::SetString("dic", R"({"keys":[1]})");
    EXPECT_TRUE((LocalSave::GetDic<int32_t, int32_t>("dic").empty()));
    // The single error belongs to the text without a "values" array. The absent key before it gave
    // an empty map quietly.
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 1u);
}

// A NaN or an infinity among saved numbers: it comes back in its place and nothing else is lost, through a
// reopen of the store too; a list saved by an older version with null in that place reads NaN there.
TEST_F(LocalSaveTest, NonFiniteNumbersKeepTheirPlaceAndTheOtherEntries) {
    const float nanf = std::numeric_limits<float>::quiet_NaN(), inff = std::numeric_limits<float>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    // Equal as saved numbers: NaN matches NaN.
    auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    // Plain vector equality would fail on any list with a NaN, since NaN is unequal to itself.
    // Sizes are compared first because the loop indexes both lists by the length of a.
    auto sameList = [&](const auto& a, const auto& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    };

    const std::vector<float> floats{1.0f, nanf, 3.0f, inff, -inff};
    const std::vector<double> doubles{-inf, 0.25, nan};
    const std::map<int32_t, double> dic{{1, inf}, {2, 0.5}, {3, nan}};
    const std::map<int32_t, float> dicF{{4, -inff}, {5, 2.5f}};
    LocalSave::SetList("BUILDING_LEFTTIME_1", floats);
    LocalSave::SetList("doubles", doubles);
    LocalSave::SetDic("dic", dic);
    LocalSave::SetDic("dicF", dicF);
    LocalSave::SetDouble("dNan", nan);
    LocalSave::SetDouble("dInf", inf);
    LocalSave::SetDouble("dNegInf", -inf);
    // JSON has no number form for NaN or infinity, so they are saved as quoted words inside the
    // array, which keeps 3.0 at index 2.
    EXPECT_EQ(LocalSave::GetString("BUILDING_LEFTTIME_1"),
              R"({"target":[1.0,"NaN",3.0,"Infinity","-Infinity"]})");
    // Without this save, the reopen on the next line would lose all the values set above.
    ASSERT_TRUE(LocalSave::SaveAll());
    ASSERT_TRUE(ReopenStore());

    EXPECT_TRUE(sameList(LocalSave::GetList<float>("BUILDING_LEFTTIME_1"), floats));
    EXPECT_TRUE(sameList(LocalSave::GetList<double>("doubles"), doubles));
    const auto dicBack = LocalSave::GetDic<int32_t, double>("dic");
    // An assertion rather than an expectation, because at() throws when a key is missing.
    ASSERT_EQ(dicBack.size(), 3u);
    EXPECT_EQ(dicBack.at(1), inf);
    EXPECT_EQ(dicBack.at(2), 0.5);
    EXPECT_TRUE(std::isnan(dicBack.at(3)));
    // Plain map equality works here, as this dictionary holds an infinity but no NaN.
    EXPECT_EQ((LocalSave::GetDic<int32_t, float>("dicF")), dicF);
    EXPECT_TRUE(std::isnan(LocalSave::GetDouble("dNan", 1.0)));
    EXPECT_EQ(LocalSave::GetDouble("dInf", 1.0), inf);
    EXPECT_EQ(LocalSave::GetDouble("dNegInf", 1.0), -inf);

    // What an older version wrote for a NaN element or value.
    LocalSave::SetString("old", R"({"target":[1.0,null,3.0]})");
    EXPECT_TRUE(sameList(LocalSave::GetList<float>("old"), std::vector<float>{1.0f, nanf, 3.0f}));
    LocalSave::SetString("oldDic", R"({"keys":[1,2],"values":[null,7.5]})");
    const auto oldDic = LocalSave::GetDic<int32_t, float>("oldDic");
    ASSERT_EQ(oldDic.size(), 2u);
    EXPECT_TRUE(std::isnan(oldDic.at(1)));
    EXPECT_EQ(oldDic.at(2), 7.5f);
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u);

    // Text that is not one of the non-finite words is still a damaged element, and an int list has no NaN.
    for (const char* text : {R"({"target":[1.0,"1.5"]})", R"({"target":[1.0,"abc"]})"}) {
        LocalSave::SetString("bad", text);
        EXPECT_TRUE(LocalSave::GetList<float>("bad").empty()) << text;
    }
    LocalSave::SetString("bad", R"({"target":[1,null]})");
    EXPECT_TRUE(LocalSave::GetList<int32_t>("bad").empty());
    // Two float lists with a quoted word that is not accepted, and the int list with null, make
    // three errors.
    EXPECT_EQ(log.Count("LocalSave: saved value under \"bad\" does not read", engine::LogType::Error), 3u);
}

TEST_F(LocalSaveTest, SavedValuesSurviveAReopenOnlyAfterSaveAll) {
    LocalSave::SetInt("CUR_WORLD_ID_KEY", 3);
    LocalSave::SetDouble("d", 0.25);
    LocalSave::SetList<int32_t>("l", {4});
    ASSERT_TRUE(LocalSave::SaveAll());
    // Set after SaveAll on purpose: the reopen below must forget it.
    LocalSave::SetInt("unsaved", 1);
    ASSERT_TRUE(ReopenStore());
    EXPECT_EQ(LocalSave::GetInt("CUR_WORLD_ID_KEY"), 3);
    EXPECT_EQ(LocalSave::GetDouble("d"), 0.25);
    EXPECT_EQ(LocalSave::GetList<int32_t>("l"), std::vector<int32_t>{4});
    EXPECT_FALSE(LocalSave::HasKey("unsaved"));
    LocalSave::DeleteKey("d");
    EXPECT_FALSE(LocalSave::HasKey("d"));
    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("CUR_WORLD_ID_KEY"));
}

}  // namespace
