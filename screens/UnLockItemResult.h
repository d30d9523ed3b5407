#pragma once
// The unlock state of a planet.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class UnLockItemResult : int32_t {
    Unlocked = 0,
    Fail = 1,
    Success = 2,
};

template <>
struct RefEnumInfo<UnLockItemResult> {
    static constexpr std::string_view typeName = "UnLockItemResult";
    static constexpr std::array<RefEnumEntry<UnLockItemResult>, 3> entries{{
        REF_ENUM_ENTRY(UnLockItemResult, Unlocked),
        REF_ENUM_ENTRY(UnLockItemResult, Fail),
        REF_ENUM_ENTRY(UnLockItemResult, Success),
    }};
};
