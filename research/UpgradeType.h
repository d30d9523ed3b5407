#pragma once
// The four coin-bought upgrades.
#include <array>
#include <cstdint>

#include "framework/RefEnum.h"

enum class UpgradeType : int32_t {
    WorkerSpeed = 1,
    WorkerCapacity = 2,
    ResearcherIncome = 3,
    ResearcherSpeed = 4,
};

template <>
struct RefEnumInfo<UpgradeType> {
    static constexpr std::string_view typeName = "UpgradeType";
    static constexpr std::array<RefEnumEntry<UpgradeType>, 4> entries{{
        REF_ENUM_ENTRY(UpgradeType, WorkerSpeed),
        REF_ENUM_ENTRY(UpgradeType, WorkerCapacity),
        REF_ENUM_ENTRY(UpgradeType, ResearcherIncome),
        REF_ENUM_ENTRY(UpgradeType, ResearcherSpeed),
    }};
};
