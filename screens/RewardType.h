#pragma once
// What a daily sign-in day pays.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class RewardType : int32_t {
    Coin = 0,
    Item = 1,
    Diamond = 2,
    Worker = 3,
    MaterialShip = 4,
    GoldStatue = 5,
};

template <>
struct RefEnumInfo<RewardType> {
    static constexpr std::string_view typeName = "RewardType";
    static constexpr std::array<RefEnumEntry<RewardType>, 6> entries{{
        REF_ENUM_ENTRY(RewardType, Coin),
        REF_ENUM_ENTRY(RewardType, Item),
        REF_ENUM_ENTRY(RewardType, Diamond),
        REF_ENUM_ENTRY(RewardType, Worker),
        REF_ENUM_ENTRY(RewardType, MaterialShip),
        REF_ENUM_ENTRY(RewardType, GoldStatue),
    }};
};
