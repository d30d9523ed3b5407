#pragma once
// A boxed value as the game's message bus carries it: one of int, float, double, bool, string, an enumeration
// value (number, type name and enumerator name), a handle to an engine object, or any other copyable value
// (a 3D point, a pointer to a game record) boxed with its exact type.
//
// The kinds stay distinct: a float is never read as a double or an int, an enum of one type never as another.
// Readers ask with `Is<T>()` / `TryGet<T>()` (silent) or `ReadArg<T>(args, i, context)` (logs an error naming
// the context, the position and what was found), so a handler given a missing or mistyped argument can ignore
// the message instead of crashing.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class ArgKind : int32_t {
    None = 0,
    Int = 1,
    Float = 2,
    Double = 3,
    Bool = 4,
    String = 5,
    Enum = 6,
    Object = 7,
    Value = 8
};

std::string_view ArgKindName(ArgKind kind);

// An enumeration the bus can box: its name table answers `EnumName(e)` (the enumerator's name) and
// `EnumTypeName(e)` (the type's name, without namespace), found next to the enum by argument-dependent
// lookup.
template <class E>
concept ArgNamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string_view>;
    { EnumTypeName(e) } -> std::convertible_to<std::string_view>;
};

// Integral types other than int32_t and bool are refused at compile time, so a size_t or an int64_t never
// slips silently into a message whose readers expect an int.
template <class T>
concept ArgOtherIntegral =
    std::is_integral_v<std::remove_cvref_t<T>> && !std::is_same_v<std::remove_cvref_t<T>, int32_t> &&
    !std::is_same_v<std::remove_cvref_t<T>, bool>;

namespace detail {
// Called from outside the class, so that Arg's own accessors of the same names do not hide the enum's table.
template <ArgNamedEnum E>
std::string_view ArgEnumName(E e) {
    return EnumName(e);
}
template <ArgNamedEnum E>
std::string_view ArgEnumTypeName(E e) {
    return EnumTypeName(e);
}

template <class T>
struct ArgRefTraits : std::false_type {};
template <class T>
struct ArgRefTraits<Ref<T>> : std::true_type {
    using Target = T;
};
}  // namespace detail

class Arg {
public:
    Arg() = default;                                       // ArgKind::None
    Arg(int32_t v) : kind_(ArgKind::Int), int_(v) {}       // NOLINT(google-explicit-constructor)
    Arg(float v) : kind_(ArgKind::Float), float_(v) {}     // NOLINT(google-explicit-constructor)
    Arg(double v) : kind_(ArgKind::Double), double_(v) {}  // NOLINT(google-explicit-constructor)
    Arg(bool v) : kind_(ArgKind::Bool), bool_(v) {}        // NOLINT(google-explicit-constructor)
    Arg(std::string v)
        : kind_(ArgKind::String), text_(std::move(v)) {}             // NOLINT(google-explicit-constructor)
    Arg(std::string_view v) : Arg(std::string(v)) {}                 // NOLINT(google-explicit-constructor)
    Arg(const char* v) : Arg(std::string(v != nullptr ? v : "")) {}  // NOLINT(google-explicit-constructor)
    template <ArgOtherIntegral T>
    Arg(T) = delete;

    template <ArgNamedEnum E>
    Arg(E value)  // NOLINT(google-explicit-constructor)
        : kind_(ArgKind::Enum),
          int_(static_cast<int32_t>(value)),
          text_(std::string(detail::ArgEnumName(value))),
          typeName_(std::string(detail::ArgEnumTypeName(value))),
          type_(typeid(E)) {}

    // A 3D point or direction (the camera's look-at target, for one), boxed with its type.
    Arg(const Vector3& v) : Arg(Box(v, "Vector3")) {}  // NOLINT(google-explicit-constructor)

    // An engine object (a component, a game object). A null or destroyed handle is still an object argument.
    Arg(const Ref<Object>& object)  // NOLINT(google-explicit-constructor)
        : kind_(ArgKind::Object), object_(object) {}
    template <class T>
    requires std::is_base_of_v<Object, T> Arg(const Ref<T>& object)
        : Arg(Ref<Object>(object)) {}  // NOLINT(google-explicit-constructor)
    template <class T>
    requires std::is_base_of_v<Object, T> Arg(T* object)
        : Arg(Ref<Object>(object)) {}  // NOLINT(google-explicit-constructor)

    // An enumeration value known only by its number and names (for enums built at run time, or from text).
    static Arg Enum(int32_t value, std::string typeName, std::string enumeratorName);

    // Any other copyable value, boxed with its exact type: `TryGet<T>` answers only for that same T.
    // `typeLabel` names the type in log lines (the C++ type's own name when left empty).
    template <class T>
    static Arg Box(T value, std::string typeLabel = {}) {
        static_assert(!std::is_same_v<T, Arg>, "an Arg does not box another Arg");
        Arg a;
        a.kind_ = ArgKind::Value;
        a.boxed_ = std::make_shared<const T>(std::move(value));
        a.type_ = typeid(T);
        a.typeName_ = typeLabel.empty() ? std::string(typeid(T).name()) : std::move(typeLabel);
        return a;
    }

    ArgKind kind() const { return kind_; }
    bool IsNone() const { return kind_ == ArgKind::None; }

    // Enumeration details (0 and empty texts for other kinds).
    int32_t EnumValue() const { return kind_ == ArgKind::Enum ? int_ : 0; }
    const std::string& EnumTypeName() const { return kind_ == ArgKind::Enum ? typeName_ : Empty(); }
    const std::string& EnumValueName() const { return kind_ == ArgKind::Enum ? text_ : Empty(); }

    template <class T>
    bool Is() const;

    template <class T>
    std::optional<T> TryGet() const;

    // The value for logs: 5, 1.5, True, "text", SoundType.Ding, object 'Name', object (null), <Vector3>.
    std::string ToString() const;

    // Same kind and value; objects compare by identity, boxed values only by their box.
    bool operator==(const Arg& other) const;

private:
    static const std::string& Empty();

    ArgKind kind_ = ArgKind::None;
    int32_t int_ = 0;  // Int, and the number of an Enum
    float float_ = 0.0f;
    double double_ = 0.0;
    bool bool_ = false;
    std::string text_;                     // String, and the enumerator name of an Enum
    std::string typeName_;                 // type name of an Enum or a boxed Value
    std::optional<std::type_index> type_;  // exact C++ type of a typed Enum or a boxed Value
    Ref<Object> object_;
    std::shared_ptr<const void> boxed_;
};

using ArgList = std::vector<Arg>;

// The name of what a reader of T expects, for log lines ("int", "float", "SoundType", "object", ...).
template <class T>
std::string ArgExpectedName();

// Reads args[index] as T. A missing argument or one of another kind logs
// "<context>: argument <index> is missing, expected <T>" or "<context>: argument <index> is <found>, expected
// <T>" as an error and gives nullopt.
template <class T>
std::optional<T> ReadArg(const ArgList& args, size_t index, std::string_view context);

// ---- implementation
// ------------------------------------------------------------------------------------------

namespace detail {
void LogArgMismatch(std::string_view context, size_t index, const Arg* found, std::string_view expected);
}

template <class T>
bool Arg::Is() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, int32_t>) {
        return kind_ == ArgKind::Int;
    } else if constexpr (std::is_same_v<U, float>) {
        return kind_ == ArgKind::Float;
    } else if constexpr (std::is_same_v<U, double>) {
        return kind_ == ArgKind::Double;
    } else if constexpr (std::is_same_v<U, bool>) {
        return kind_ == ArgKind::Bool;
    } else if constexpr (std::is_same_v<U, std::string>) {
        return kind_ == ArgKind::String;
    } else if constexpr (std::is_enum_v<U>) {
        if (kind_ != ArgKind::Enum) return false;
        if (type_) return *type_ == std::type_index(typeid(U));
        // Built from number and names: the type name decides, when the enum has a name table.
        if constexpr (ArgNamedEnum<U>) {
            return typeName_ == detail::ArgEnumTypeName(U{});
        } else {
            return false;
        }
    } else if constexpr (detail::ArgRefTraits<U>::value) {
        using Target = typename detail::ArgRefTraits<U>::Target;
        if (kind_ != ArgKind::Object) return false;
        // A destroyed object reads as a null handle of any object type, as engine handles do.
        Object* o = object_.Get();
        return o == nullptr || dynamic_cast<Target*>(o) != nullptr;
    } else {
        return kind_ == ArgKind::Value && type_ && *type_ == std::type_index(typeid(U));
    }
}

template <class T>
std::optional<T> Arg::TryGet() const {
    using U = std::remove_cvref_t<T>;
    if (!Is<U>()) return std::nullopt;
    if constexpr (std::is_same_v<U, int32_t>) {
        return int_;
    } else if constexpr (std::is_same_v<U, float>) {
        return float_;
    } else if constexpr (std::is_same_v<U, double>) {
        return double_;
    } else if constexpr (std::is_same_v<U, bool>) {
        return bool_;
    } else if constexpr (std::is_same_v<U, std::string>) {
        return text_;
    } else if constexpr (std::is_enum_v<U>) {
        return static_cast<U>(int_);
    } else if constexpr (detail::ArgRefTraits<U>::value) {
        using Target = typename detail::ArgRefTraits<U>::Target;
        return U(dynamic_cast<Target*>(object_.Get()));
    } else {
        return *static_cast<const U*>(boxed_.get());
    }
}

template <class T>
std::string ArgExpectedName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, int32_t>) {
        return "int";
    } else if constexpr (std::is_same_v<U, float>) {
        return "float";
    } else if constexpr (std::is_same_v<U, double>) {
        return "double";
    } else if constexpr (std::is_same_v<U, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<U, std::string>) {
        return "string";
    } else if constexpr (ArgNamedEnum<U>) {
        return std::string(detail::ArgEnumTypeName(U{}));
    } else if constexpr (detail::ArgRefTraits<U>::value) {
        return "object";
    } else if constexpr (std::is_same_v<U, Vector3>) {
        return "Vector3";
    } else {
        return typeid(U).name();
    }
}

template <class T>
std::optional<T> ReadArg(const ArgList& args, size_t index, std::string_view context) {
    if (index >= args.size()) {
        detail::LogArgMismatch(context, index, nullptr, ArgExpectedName<T>());
        return std::nullopt;
    }
    std::optional<T> value = args[index].TryGet<T>();
    if (!value) detail::LogArgMismatch(context, index, &args[index], ArgExpectedName<T>());
    return value;
}

}  // namespace engine
