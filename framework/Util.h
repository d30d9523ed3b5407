#pragma once
// The game's own lookups that construction and the workers ask: a material's level, the raw material a
// product is made from and the facility whose stock holds a material. Alloy parts come from the punching
// machine and alloy plates from the pressing machine.
#include <cstdint>

#include "construction/EnumCurrencyType.h"
#include "construction/FacilityType.h"

class Util {
public:
    static int32_t GetMatLevel(EnumCurrencyType mat);
    static EnumCurrencyType GetLowLvMat(EnumCurrencyType mat);
    static FacilityType GetFacilityType(EnumCurrencyType mat);
};
