#pragma once
// Names of the enumerations that tables, save keys and logs print and read.
//
// Each enumeration used by a table column specialises `RefEnumInfo<E>` with its type name and its constants
// in declaration order. Parsing accepts a constant's name (exactly, or ignoring case) or the number of a
// defined constant; anything else fails, so a mistyped cell never turns into an undefined value.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/RefValueParse.h"

template <class E>
struct RefEnumInfo;  // specialised per enumeration: typeName, entries (array of {value, name})

template <class E>
struct RefEnumEntry {
    E value;
    std::string_view name;
};

template <class E>
concept RefEnum = std::is_enum_v<E> && requires {
    RefEnumInfo<E>::entries;
};

template <RefEnum E>
constexpr std::string_view RefEnumTypeName() {
    return RefEnumInfo<E>::typeName;
}

// The constant's name, or its number as text for a value outside the declared constants.
template <RefEnum E>
std::string RefEnumName(E value) {
    for (const auto& entry : RefEnumInfo<E>::entries) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<int32_t>(value));
}

template <RefEnum E>
bool RefEnumDefined(int32_t number) {
    for (const auto& entry : RefEnumInfo<E>::entries) {
        if (static_cast<int32_t>(entry.value) == number) return true;
    }
    return false;
}

// Parses a constant by name (case-sensitive unless `ignoreCase`) or by number; surrounding blanks are
// ignored.
template <RefEnum E>
std::optional<E> RefEnumParse(std::string_view text, bool ignoreCase) {
    std::string_view t = refparse::Trim(text);
    if (t.empty()) return std::nullopt;
    for (const auto& entry : RefEnumInfo<E>::entries) {
        if (ignoreCase ? refparse::EqualsIgnoreCase(entry.name, t) : entry.name == t) return entry.value;
    }
    if (auto number = refparse::TryParseInt32(t)) {
        if (RefEnumDefined<E>(*number)) return static_cast<E>(*number);
    }
    return std::nullopt;
}

#define REF_ENUM_ENTRY(E, name) \
    RefEnumEntry<E> {           \
        E::name, #name          \
    }
