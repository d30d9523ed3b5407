#pragma once
// Names of enumerations. Saved keys, analytics events, bus messages and log lines print enumerations by name,
// so every game enum declares its name table once, next to the enum:
//
//   ENGINE_ENUM(SoundType, Click = 0, Coin = 1, Bell)
//       declares enum class SoundType : int32_t and its names (namespace scope);
//   ENGINE_ENUM_NAMES(ExistingEnum, A, B = 5, C)
//       names for an enum declared elsewhere (namespace scope, in the enum's own namespace);
//   struct Worker { ENGINE_NESTED_ENUM(State, Idle, Walk) };
//       an enum declared inside a class.
//
// The list may repeat the enumerators with their "= value" parts; values always come from the enum itself.
// Lookups then work by name and by number:
//   EnumName(SoundType::Coin) is "Coin"; a value without a name prints as its number ("7"). The result is a
//       std::string_view that stays valid for the whole process.
//   EnumParse<SoundType>("coin", true) is SoundType::Coin: by name, or by number text such as "1" or "-3".
//   EnumTypeName<SoundType>() and EnumTypeName(value) are "SoundType".
// An enum without a table still prints as its number and parses numbers only.
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E, size_t N>
struct EnumTable {
    std::string_view typeName;
    std::array<EnumEntry<E>, N> entries;
};

namespace detail {

// Lets "Name = 5" inside the declaration list evaluate to the enumerator's value: the cast makes a temporary
// whose assignment is a no-op.
template <class E>
struct EnumIgnoreAssign {
    E value;
    constexpr EnumIgnoreAssign(E v) : value(v) {}  // NOLINT(google-explicit-constructor)
    template <class Any>
    constexpr const EnumIgnoreAssign& operator=(const Any&) const {
        return *this;
    }
};

// "Coin = 1" -> "Coin"; "ns::Outer::Kind" -> "Kind".
constexpr std::string_view EnumEntryName(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && (text[b] == ' ' || text[b] == '\t' || text[b] == '\n'))
        ++b;
    size_t e = b;
    while (e < text.size() && text[e] != ' ' && text[e] != '\t' && text[e] != '\n' && text[e] != '=')
        ++e;
    return text.substr(b, e - b);
}
constexpr std::string_view EnumTypeShortName(std::string_view text) {
    text = EnumEntryName(text);
    size_t p = text.rfind("::");
    return p == std::string_view::npos ? text : text.substr(p + 2);
}

constexpr char EnumAsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr bool EnumNameEquals(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ignoreCase ? EnumAsciiLower(a[i]) != EnumAsciiLower(b[i]) : a[i] != b[i]) return false;
    }
    return true;
}

template <class E, class... Holders>
constexpr auto MakeEnumTable(std::string_view typeName, std::string_view names, const Holders&... values) {
    EnumTable<E, sizeof...(Holders)> table{EnumTypeShortName(typeName), {}};
    size_t i = 0;
    size_t pos = 0;
    // `names` is the stringised list "A, B = 5, C"; values never contain commas in game enums.
    ((table.entries[i++] = EnumEntry<E>{values.value,
                                        [&] {
                                            size_t comma = names.find(',', pos);
                                            std::string_view piece = names.substr(
                                                pos,
                                                comma == std::string_view::npos ? names.npos : comma - pos);
                                            pos = comma == std::string_view::npos ? names.size() : comma + 1;
                                            return EnumEntryName(piece);
                                        }()}),
     ...);
    return table;
}

}  // namespace detail

// True when E has a name table (declared with one of the macros below).
template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires {
    EngineEnumTable(static_cast<E*>(nullptr));
};

template <class E>
requires HasEnumNames<E>
inline constexpr auto kEnumTable = EngineEnumTable(static_cast<E*>(nullptr));

// The enum's own name ("SoundType"); for an enum without a table, the empty text.
template <class E>
constexpr std::string_view EnumTypeName() {
    if constexpr (HasEnumNames<E>) {
        return kEnumTable<E>.typeName;
    } else {
        return {};
    }
}

// The name of a value, or nothing when the value has no name (or E has no table).
template <class E>
requires std::is_enum_v<E>
constexpr std::optional<std::string_view> TryEnumName(E value) {
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : kEnumTable<E>.entries) {
            if (entry.value == value) return entry.name;
        }
    }
    return std::nullopt;
}

template <class E>
requires std::is_enum_v<E>
constexpr bool EnumIsDefined(E value) {
    return TryEnumName(value).has_value();
}

namespace detail {
// The decimal text of a number, kept for the whole process so that a view of it stays valid (only values
// without a name reach it, so the set stays small).
std::string_view InternEnumNumber(long long number);
}  // namespace detail

// The name of a value; a value without a name prints as its number. The view stays valid for the whole
// process.
template <class E>
requires std::is_enum_v<E> std::string_view EnumName(E value) {
    if (auto name = TryEnumName(value)) return *name;
    return detail::InternEnumNumber(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The same as EnumTypeName<E>(), found from a value (for code that only has the value, such as boxed
// arguments).
template <class E>
requires std::is_enum_v<E>
constexpr std::string_view EnumTypeName(E) {
    return EnumTypeName<E>();
}

// Parses a name (optionally ignoring ASCII letter case) or a decimal number (any number, named or not, as the
// saved numbers of an enum are converted without range check). Surrounding blanks are allowed.
template <class E>
requires std::is_enum_v<E> std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false) {
    auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    if constexpr (HasEnumNames<E>) {
        for (const auto& entry : kEnumTable<E>.entries) {
            if (detail::EnumNameEquals(entry.name, text, ignoreCase)) return entry.value;
        }
    }
    using U = std::underlying_type_t<E>;
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    U number{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<E>(number);
}

template <class E>
requires std::is_enum_v<E>
bool EnumTryParse(std::string_view text, E& out, bool ignoreCase = false) {
    auto parsed = EnumParse<E>(text, ignoreCase);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace engine

// ---- declaration macros
// ------------------------------------------------------------------------------------- A for-each over up to
// 256 list items (C++20 __VA_OPT__).
#define ENGINE_ENUM_PARENS ()
#define ENGINE_ENUM_EXPAND(...) \
    ENGINE_ENUM_EXPAND4(ENGINE_ENUM_EXPAND4(ENGINE_ENUM_EXPAND4(ENGINE_ENUM_EXPAND4(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND4(...) \
    ENGINE_ENUM_EXPAND3(ENGINE_ENUM_EXPAND3(ENGINE_ENUM_EXPAND3(ENGINE_ENUM_EXPAND3(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND3(...) \
    ENGINE_ENUM_EXPAND2(ENGINE_ENUM_EXPAND2(ENGINE_ENUM_EXPAND2(ENGINE_ENUM_EXPAND2(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND2(...) \
    ENGINE_ENUM_EXPAND1(ENGINE_ENUM_EXPAND1(ENGINE_ENUM_EXPAND1(ENGINE_ENUM_EXPAND1(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND1(...) __VA_ARGS__
#define ENGINE_ENUM_FOR_EACH(macro, type, ...) \
    __VA_OPT__(ENGINE_ENUM_EXPAND(ENGINE_ENUM_FOR_EACH_HELPER(macro, type, __VA_ARGS__)))
#define ENGINE_ENUM_FOR_EACH_HELPER(macro, type, a1, ...) \
    macro(type, a1) __VA_OPT__(ENGINE_ENUM_FOR_EACH_AGAIN ENGINE_ENUM_PARENS(macro, type, __VA_ARGS__))
#define ENGINE_ENUM_FOR_EACH_AGAIN() ENGINE_ENUM_FOR_EACH_HELPER
#define ENGINE_ENUM_VALUE(type, item) , ((::engine::detail::EnumIgnoreAssign<type>)type::item)

#define ENGINE_ENUM_TABLE_BODY(type, ...)                                                    \
    {                                                                                        \
        return ::engine::detail::MakeEnumTable<type>(                                        \
            #type, #__VA_ARGS__ ENGINE_ENUM_FOR_EACH(ENGINE_ENUM_VALUE, type, __VA_ARGS__)); \
    }

// Name table for an enum declared elsewhere; use at namespace scope, in the enum's own namespace.
// Next to the table, EnumName(value) and EnumTypeName(value) are declared in the enum's own scope, so code in
// any namespace finds them through the value (argument-dependent lookup), whatever the include order.
#define ENGINE_ENUM_NAMES(type, ...)                                                                 \
    [[maybe_unused]] constexpr auto EngineEnumTable(type*) ENGINE_ENUM_TABLE_BODY(type, __VA_ARGS__) \
        [[maybe_unused]] inline std::string_view                                                     \
        EnumName(type value) {                                                                       \
        return ::engine::EnumName<type>(value);                                                      \
    }                                                                                                \
    [[maybe_unused]] inline std::string_view EnumTypeName(type) {                                    \
        return ::engine::EnumTypeName<type>();                                                       \
    }

// Declares `enum class type : int32_t { ... }` with its name table, at namespace scope.
#define ENGINE_ENUM(type, ...)                 \
    enum class type : int32_t { __VA_ARGS__ }; \
    ENGINE_ENUM_NAMES(type, __VA_ARGS__)

// The same inside a class body (the table and the lookups are friends found through the enum).
#define ENGINE_NESTED_ENUM(type, ...)                                     \
    enum class type : int32_t { __VA_ARGS__ };                            \
    friend constexpr auto EngineEnumTable(type*)                          \
        ENGINE_ENUM_TABLE_BODY(type, __VA_ARGS__) friend std::string_view \
        EnumName(type value) {                                            \
        return ::engine::EnumName<type>(value);                           \
    }                                                                     \
    friend std::string_view EnumTypeName(type) {                          \
        return ::engine::EnumTypeName<type>();                            \
    }
