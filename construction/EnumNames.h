#pragma once
// Gives an enumeration with a table name list (`RefEnumInfo<E>`) the `EnumName` / `EnumTypeName` pair the
// message bus reads, so construction messages carry facility types and states by name in logs.
#include <string_view>

#include "framework/RefEnum.h"

template <RefEnum E>
constexpr std::string_view RefEnumView(E value) {
    for (const auto& entry : RefEnumInfo<E>::entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

#define GAME_ENUM_NAMES(E)                      \
    inline std::string_view EnumName(E value) { \
        return RefEnumView(value);              \
    }                                           \
    inline std::string_view EnumTypeName(E) {   \
        return RefEnumInfo<E>::typeName;        \
    }
