#pragma once
// Names of the enumerations that tables, save keys and logs print and read.
//
// An enumeration used by a table column declares its one name table next to it with the engine's
// ENGINE_ENUM (or ENGINE_ENUM_NAMES for an enum declared elsewhere). The helpers here are the table's view of
// that table, with one rule of their own: a cell may name a constant (exactly, or ignoring case) or give the
// number of a defined constant; any other number fails, so a mistyped cell never turns into an undefined
// value. Save keys and the bus use the engine lookups (`EnumName`, `EnumParse`) directly.
//
// `RefEnumInfo<E>` reads the same table (`typeName`, `entries` with `value` and `name`, in declaration
// order) for code that walks every constant.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/Enum.h"
#include "framework/RefValueParse.h"

template <class E>
struct RefEnumInfo;

template <class E>
requires engine::HasEnumNames<E>
struct RefEnumInfo<E> {
    static constexpr std::string_view typeName = engine::EnumTypeName<E>();
    static constexpr const auto& entries = engine::kEnumTable<E>.entries;
};

template <class E>
concept RefEnum = engine::HasEnumNames<E>;

template <RefEnum E>
constexpr std::string_view RefEnumTypeName() {
    return engine::EnumTypeName<E>();
}

// The constant's name, or its number as text for a value outside the declared constants.
template <RefEnum E>
std::string RefEnumName(E value) {
    return std::string(engine::EnumName(value));
}

template <RefEnum E>
bool RefEnumDefined(int32_t number) {
    return engine::EnumIsDefined(static_cast<E>(number));
}

// Parses a constant by name (case-sensitive unless `ignoreCase`) or by the number of a defined constant;
// surrounding blanks, including the no-break and ideographic spaces of spreadsheet exports, are ignored.
template <RefEnum E>
std::optional<E> RefEnumParse(std::string_view text, bool ignoreCase) {
    const std::string_view name = refparse::Trim(text);
    // A name is a declared constant as it stands; only a number needs the check that it is one.
    for (const auto& entry : engine::kEnumTable<E>.entries) {
        if (engine::detail::EnumNameEquals(entry.name, name, ignoreCase)) return entry.value;
    }
    std::optional<E> value = engine::EnumParse<E>(name, ignoreCase);
    if (value && !engine::EnumIsDefined(*value)) return std::nullopt;
    return value;
}
