#pragma once
// The planet backdrops and their unlock state at the start of a game.
#include <cstdint>
#include <string>

#include "framework/RefBase.h"
#include "screens/PlanetType.h"
#include "screens/UnLockItemResult.h"

class RefPlanet : public RefBase {
    REF_ROW_CLASS(RefPlanet, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    static const RefPlanet* GetRefPlanet(::PlanetType planetType);
    static const RefPlanet* GetRef(int32_t index);

    int32_t Index = 0;
    ::PlanetType PlanetType = ::PlanetType::Earth;
    std::string Icon;
    ::UnLockItemResult UnLockItemResult = ::UnLockItemResult::Unlocked;
};
