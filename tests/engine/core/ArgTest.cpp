/*
 * Checks Arg, a value that remembers its kind and exact type, and ReadArg, which takes a typed
 * value out of an argument list. Reading never converts: a wrong type gives an empty optional, and
 * ReadArg also logs what it found and what it expected. Enums are identified by type name and
 * objects are held by handle, so an argument can outlive the object it names. The types in
 * arg_test stand in for those a caller would define.
 */
#include "engine/core/Arg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace arg_test {

enum class Sound : int32_t { Pop = 0, Ding = 1, Do = 2 };
// Lives in the enum's namespace so that argument-dependent lookup finds it from engine code. A
// number without an enumerator falls out of the switch and gives an empty name.
std::string_view EnumName(Sound s) {
    switch (s) {
        case Sound::Pop:
            return "Pop";
        case Sound::Ding:
            return "Ding";
        case Sound::Do:
            return "Do";
    }
    return {};
}
std::string_view EnumTypeName(Sound) {
    return "SoundType";
}

// Mars shares the number 1 with Sound::Ding, so a check that compared only numbers would confuse
// the two types.
enum class Planet : int32_t { Mars = 1 };
std::string_view EnumName(Planet) {
    return "Mars";
}
std::string_view EnumTypeName(Planet) {
    return "PlanetType";
}

struct Point {
    float x, y, z;
};

class Window : public engine::Object {
public:
    using Object::Object;
};
// Shares only the Object base with Window, which lets a test tell a check of the real class from a
// check that accepts any object.
class OtherWindow : public engine::Object {
public:
    using Object::Object;
};

}  // namespace arg_test

namespace engine {
namespace {

using arg_test::Planet;
using arg_test::Point;
using arg_test::Sound;

// Which readers accept each kind of argument: every kind answers only to its own type.
TEST(ArgTest, EachKindAnswersOnlyToItsOwnType) {
    // One argument, its expected kind, and one flag for each reader that should accept it.
    struct Row {
        Arg arg;
        ArgKind kind;
        bool asInt, asFloat, asDouble, asBool, asString, asSound;
    };
    // Even lossless conversions are refused: 3 does not read as a float, and 1.5f does not read as
    // a double.
    const Row rows[] = {
        {Arg(3), ArgKind::Int, true, false, false, false, false, false},
        {Arg(1.5f), ArgKind::Float, false, true, false, false, false, false},
        {Arg(1.5), ArgKind::Double, false, false, true, false, false, false},
        {Arg(true), ArgKind::Bool, false, false, false, true, false, false},
        {Arg("text"), ArgKind::String, false, false, false, false, true, false},
        {Arg(Sound::Ding), ArgKind::Enum, false, false, false, false, false, true},
        {Arg(), ArgKind::None, false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.arg.ToString());
        EXPECT_EQ(r.arg.kind(), r.kind);
        EXPECT_EQ(r.arg.TryGet<int32_t>().has_value(), r.asInt);
        EXPECT_EQ(r.arg.TryGet<float>().has_value(), r.asFloat);
        EXPECT_EQ(r.arg.TryGet<double>().has_value(), r.asDouble);
        EXPECT_EQ(r.arg.TryGet<bool>().has_value(), r.asBool);
        EXPECT_EQ(r.arg.TryGet<std::string>().has_value(), r.asString);
        EXPECT_EQ(r.arg.Is<Sound>(), r.asSound);
        // Holds for the Sound::Ding row too, although Ding and Mars have the same number.
        EXPECT_FALSE(r.arg.Is<Planet>());
    }
    EXPECT_EQ(Arg(1.5f).TryGet<float>(), 1.5f);
    EXPECT_EQ(Arg(-7).TryGet<int32_t>(), -7);
    EXPECT_EQ(Arg(std::string_view("a")).TryGet<std::string>(), "a");
}

TEST(ArgTest, EnumKeepsNumberTypeAndEnumeratorName) {
    Arg a(Sound::Do);
    EXPECT_EQ(a.EnumValue(), 2);
    EXPECT_EQ(a.EnumTypeName(), "SoundType");
    EXPECT_EQ(a.EnumValueName(), "Do");
    EXPECT_EQ(a.TryGet<Sound>(), Sound::Do);
    EXPECT_EQ(a.TryGet<Planet>(), std::nullopt);

    // Built from number and names, an enum is recognised by its type name.
    Arg byName = Arg::Enum(1, "SoundType", "Ding");
    EXPECT_EQ(byName.TryGet<Sound>(), Sound::Ding);
    EXPECT_FALSE(byName.Is<Planet>());
    EXPECT_EQ(byName, Arg(Sound::Ding));

    // A number outside the enumeration still travels; the log text shows the number.
    Arg odd(static_cast<Sound>(9));
    EXPECT_EQ(odd.TryGet<Sound>(), static_cast<Sound>(9));
    // With no enumerator name for 9, the text falls back to type name and number.
    EXPECT_EQ(odd.ToString(), "SoundType.9");
}

TEST(ArgTest, ObjectHandleReadsNullOnceDestroyedAndChecksType) {
    auto* window = new arg_test::Window("MainWindow");
    Arg a(window);
    EXPECT_EQ(a.kind(), ArgKind::Object);
    EXPECT_EQ(a.TryGet<Ref<arg_test::Window>>()->Get(), window);
    // A handle can also be read as a base class of the object's real type.
    EXPECT_EQ(a.TryGet<Ref<Object>>()->Get(), window);
    EXPECT_FALSE(a.Is<Ref<arg_test::OtherWindow>>());
    EXPECT_EQ(a.ToString(), "object 'MainWindow'");
    delete window;
    // Destroyed: still an object argument, read as a null handle, never a dangling pointer.
    ASSERT_TRUE(a.TryGet<Ref<arg_test::Window>>().has_value());
    EXPECT_EQ(*a.TryGet<Ref<arg_test::Window>>(), nullptr);
    EXPECT_EQ(a.ToString(), "object (null)");
    EXPECT_FALSE(a.Is<int32_t>());
}

TEST(ArgTest, BoxedValueAnswersOnlyToItsExactType) {
    // The second argument is only a label for ToString. Matching goes by the C++ type, so this
    // reads as Point although it prints as Vector3.
    Arg a = Arg::Box(Point{1, 2, 3}, "Vector3");
    EXPECT_EQ(a.kind(), ArgKind::Value);
    ASSERT_TRUE(a.Is<Point>());
    EXPECT_EQ(a.TryGet<Point>()->z, 3.0f);
    EXPECT_FALSE(a.Is<int32_t>());
    EXPECT_FALSE(a.Is<Point*>());
    EXPECT_EQ(a.ToString(), "<Vector3>");
    Arg copy = a;
    // Copying an Arg shares its box, so the copy is equal; the separately boxed Point with the
    // same numbers is not.
    EXPECT_EQ(copy, a);
    EXPECT_NE(Arg::Box(Point{1, 2, 3}), a);  // boxes compare by identity

    // Vector3 converts directly, with no explicit Box call or label.
    Arg look(Vector3(-2.5f, 15.0f, -10.0f));
    EXPECT_EQ(look.TryGet<Vector3>()->y, 15.0f);
    EXPECT_EQ(look.ToString(), "<Vector3>");
    EXPECT_EQ(ArgExpectedName<int32_t>(), "int");
}

TEST(ArgTest, ToStringIsLocaleFreeAndReadable) {
    EXPECT_EQ(Arg(1.5f).ToString(), "1.5");
    // The shortest text that identifies the number is expected, not a long run of digits.
    EXPECT_EQ(Arg(0.1).ToString(), "0.1");
    EXPECT_EQ(Arg(false).ToString(), "False");
    EXPECT_EQ(Arg("hi").ToString(), "\"hi\"");
    EXPECT_EQ(Arg(Sound::Pop).ToString(), "SoundType.Pop");
    EXPECT_EQ(Arg().ToString(), "none");
}

TEST(ArgTest, ReadArgLogsMissingAndMistypedArguments) {
    LogCapture capture;
    ArgList args{Arg(2.0f)};
    EXPECT_EQ(ReadArg<float>(args, 0, "Send CoinChange"), 2.0f);
    EXPECT_EQ(capture.CountOf(LogType::Error), 0u);

    EXPECT_EQ(ReadArg<int32_t>(args, 0, "Send CoinChange"), std::nullopt);
    // The list holds one argument, so index 1 is past its end and has to be reported as missing
    // rather than read.
    EXPECT_EQ(ReadArg<Sound>(args, 1, "Send PlaySound"), std::nullopt);
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"Send CoinChange: argument 0 is Float 2, expected int",
                                        "Send PlaySound: argument 1 is missing, expected SoundType"}));
    // The successful read at the start added nothing, so the two failures are the whole count.
    EXPECT_EQ(capture.CountOf(LogType::Error), 2u);
}

}  // namespace
}  // namespace engine
