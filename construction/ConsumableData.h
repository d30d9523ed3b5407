#pragma once
// Records derived from the material columns of the building-part and facility tables. The table row keeps
// its own copy; a buildable unit owns a copy it may scale.
#include <cstdint>

#include "construction/EnumCurrencyType.h"

class ConsumableData {
public:
    ConsumableData() = default;
    ConsumableData(::EnumCurrencyType type, int32_t base, int32_t add)
        : EnumCurrencyType(type), ConsumableBase(base), ConsumableAdd(add) {}
    ConsumableData(const ConsumableData& other) = default;
    ConsumableData& operator=(const ConsumableData& other) = default;

    // A part's cost is its per-step amount times its number of steps.
    void MulValue(int32_t mul) { ConsumableBase *= mul; }

    ::EnumCurrencyType EnumCurrencyType = ::EnumCurrencyType::None;
    int32_t ConsumableBase = 0;
    int32_t ConsumableAdd = 0;
};

struct RawMaterialData {
    ::EnumCurrencyType EnumCurrencyType = ::EnumCurrencyType::None;
    int32_t num = 0;
};

struct ProdctionData {  // spelled so
    ::EnumCurrencyType EnumCurrencyType = ::EnumCurrencyType::None;
    int32_t num = 0;
};
