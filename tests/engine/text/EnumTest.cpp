/*
 * Checks the name tables that macros attach to enums, and the lookups built on them. Values are
 * turned into names, and names or numbers back into values, for enums declared by the macro,
 * beforehand, inside a class, or with no names at all. The last test does the lookup from a
 * foreign namespace, where the enum value alone must lead to its names.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/text/DateTime.h"
#include "engine/text/Enum.h"

namespace game_enums {

// Bell continues from Coin and is 4. Alias repeats the value 3 on purpose, to test two names for
// one value.
ENGINE_ENUM(TestSound, Click = 0, Coin = 3, Bell, Alias = 3)

enum class Declared : int32_t { First = 1, Second = -2 };
// The enum already exists, so this only adds names; the values are repeated and must stay equal to
// those of the enum.
ENGINE_ENUM_NAMES(Declared, First = 1, Second = -2)

struct Worker {
    ENGINE_NESTED_ENUM(State, Idle, Walk = 5)
};

// Left without names on purpose: lookups must still compile for it and fall back to numbers.
enum class Unnamed : int32_t { A = 5 };

}  // namespace game_enums

namespace engine {
namespace {

using game_enums::Declared;
using game_enums::TestSound;
using game_enums::Unnamed;
using State = game_enums::Worker::State;

TEST(EnumTest, NamesAndTypeNames) {
    EXPECT_EQ(EnumName(TestSound::Click), "Click");
    EXPECT_EQ(EnumName(TestSound::Bell), "Bell");
    EXPECT_EQ(static_cast<int>(TestSound::Bell), 4);
    EXPECT_EQ(EnumName(TestSound::Alias), "Coin");  // the first name of a value wins
    EXPECT_EQ(EnumName(static_cast<TestSound>(9)), "9");
    EXPECT_EQ(EnumName(Declared::Second), "Second");
    EXPECT_EQ(EnumName(State::Walk), "Walk");
    EXPECT_EQ(EnumName(Unnamed::A), "5");
    EXPECT_EQ(EnumTypeName<TestSound>(), "TestSound");
    EXPECT_EQ(EnumTypeName<State>(), "State");
    EXPECT_EQ(EnumTypeName<Unnamed>(), "");
    EXPECT_EQ(EnumTypeName(TestSound::Bell), "TestSound");
    // Names of unnamed values are kept, so a view taken now is still good after other lookups.
    std::string_view nine = EnumName(static_cast<TestSound>(9));
    EXPECT_EQ(EnumName(static_cast<TestSound>(10)), "10");
    EXPECT_EQ(nine, "9");
    EXPECT_TRUE(EnumIsDefined(TestSound::Coin));
    EXPECT_FALSE(EnumIsDefined(static_cast<TestSound>(2)));
    static_assert(HasEnumNames<TestSound> && HasEnumNames<State> && !HasEnumNames<Unnamed>);
    // Alias has its own entry although it shares a value with Coin, so the table counts names, not
    // distinct values.
    static_assert(kEnumTable<TestSound>.entries.size() == 4);
}

TEST(EnumTest, ParseByNameOrNumber) {
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<TestSound> expected;
    };
    // Spaces around the text are ignored and one sign is allowed. The whole text must match, so
    // neither "Bells" nor "3x" is accepted for its valid beginning.
    const Case cases[] = {
        {"Coin", false, TestSound::Coin},
        {"coin", false, std::nullopt},
        {"coin", true, TestSound::Coin},
        {" Bell ", false, TestSound::Bell},
        {"3", false, TestSound::Coin},
        {"+4", false, TestSound::Bell},
        {"-7", false, static_cast<TestSound>(-7)},
        {"99", false, static_cast<TestSound>(99)},  // numbers convert without range check
        {"Bells", true, std::nullopt},
        {"", false, std::nullopt},
        {"3x", false, std::nullopt},
        {"++3", false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnumParse<TestSound>(c.text, c.ignoreCase), c.expected) << c.text;
    EXPECT_EQ(EnumParse<State>("walk", true), State::Walk);
    EXPECT_EQ(EnumParse<Unnamed>("5"), Unnamed::A);
    // With no table the name A is unknown, while the number 5 above still converts.
    EXPECT_EQ(EnumParse<Unnamed>("A"), std::nullopt);
    TestSound out = TestSound::Click;
    EXPECT_FALSE(EnumTryParse("nope", out));
    // A failed parse leaves the output variable as it was, so callers can preset a default.
    EXPECT_EQ(out, TestSound::Click);
    EXPECT_TRUE(EnumTryParse("Bell", out));
    EXPECT_EQ(out, TestSound::Bell);
}

}  // namespace
}  // namespace engine

namespace elsewhere {

// Code in another namespace that only looks the names up through the value, as boxed bus arguments do.
template <class E>
std::string Describe(E value) {
    // The calls are unqualified, so the compiler searches the namespace of the enum's type when
    // the template is instantiated. Without that, code outside the engine namespace would not find
    // the names.
    return std::string(EnumTypeName(value)) + "." + std::string(EnumName(value));
}

TEST(EnumTest, NamesAreFoundThroughTheValueFromAnyNamespace) {
    EXPECT_EQ(Describe(game_enums::TestSound::Coin), "TestSound.Coin");
    EXPECT_EQ(Describe(game_enums::Worker::State::Idle), "State.Idle");
    EXPECT_EQ(Describe(engine::DayOfWeek::Friday), "DayOfWeek.Friday");
}

}  // namespace elsewhere
