/*
 * Implements the non-template half of the boxed argument: building an enum from plain names,
 * comparing two arguments and turning one into log text. The kind tag decides which fields hold
 * the value, so each switch reads only what its kind filled in. When a typed read fails, ReadArg
 * in the header hands the argument to LogArgMismatch, which joins its kind name and value text
 * into one error line.
 */
#include "engine/core/Arg.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shortest text that reads back to the same value; std::to_chars ignores the process locale, so logs show
// "1.5" on every machine.
template <class F>
std::string NumberText(F value) {
    // The shortest form of a double needs at most 24 characters, so 64 always suffice and the
    // error code goes unchecked. to_chars writes no terminator, hence the end pointer below.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "None";
        case ArgKind::Int:
            return "Int";
        case ArgKind::Float:
            return "Float";
        case ArgKind::Double:
            return "Double";
        case ArgKind::Bool:
            return "Bool";
        case ArgKind::String:
            return "String";
        case ArgKind::Enum:
            return "Enum";
        case ArgKind::Object:
            return "Object";
        case ArgKind::Value:
            return "Value";
    }
    return "Unknown";
}

Arg Arg::Enum(int32_t value, std::string typeName, std::string enumeratorName) {
    // type_ stays empty here, so Is<E>() falls back to comparing typeName_ with the name table of
    // E.
    Arg a;
    a.kind_ = ArgKind::Enum;
    a.int_ = value;
    a.text_ = std::move(enumeratorName);
    a.typeName_ = std::move(typeName);
    return a;
}

const std::string& Arg::Empty() {
    static const std::string empty;
    return empty;
}

std::string Arg::ToString() const {
    switch (kind_) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return std::to_string(int_);
        case ArgKind::Float:
            return NumberText(float_);
        case ArgKind::Double:
            return NumberText(double_);
        case ArgKind::Bool:
            return bool_ ? "True" : "False";
        case ArgKind::String:
            return "\"" + text_ + "\"";
        case ArgKind::Enum:
            // An undefined number has no enumerator name; show the number as the game's logs do.
            return typeName_ + "." + (text_.empty() ? std::to_string(int_) : text_);
        case ArgKind::Object: {
            Object* o = object_.Get();
            return o != nullptr ? "object '" + o->name() + "'" : std::string("object (null)");
        }
        case ArgKind::Value:
            return "<" + typeName_ + ">";
    }
    return "?";
}

// Floats follow IEEE rules, so an argument holding NaN differs even from itself. Copies of a boxed
// value share the box and are equal, while two Box calls with the same point are not.
bool Arg::operator==(const Arg& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case ArgKind::None:
            return true;
        case ArgKind::Int:
            return int_ == other.int_;
        case ArgKind::Float:
            return float_ == other.float_;
        case ArgKind::Double:
            return double_ == other.double_;
        case ArgKind::Bool:
            return bool_ == other.bool_;
        case ArgKind::String:
            return text_ == other.text_;
        case ArgKind::Enum:
            // The enumerator name and type_ are left out, so an enum built from names equals the
            // typed one with the same number and type name.
            return int_ == other.int_ && typeName_ == other.typeName_;
        case ArgKind::Object:
            return object_ == other.object_;
        case ArgKind::Value:
            return boxed_ == other.boxed_;
    }
    return false;
}

namespace detail {

// A null found means the index was past the end of the list. With context "Play", index 1 and a
// float 1.5 where an int was wanted, the line reads: Play: argument 1 is Float 1.5, expected int.
void LogArgMismatch(std::string_view context, size_t index, const Arg* found, std::string_view expected) {
    std::string line(context);
    line += ": argument ";
    line += std::to_string(index);
    if (found == nullptr) {
        line += " is missing";
    } else {
        line += " is ";
        line += ArgKindName(found->kind());
        line += " ";
        line += found->ToString();
    }
    line += ", expected ";
    line += expected;
    Log::Error(line);
}

}  // namespace detail
}  // namespace engine
