#pragma once
// One world: its number, its scene theme, its buildings and its facilities, and whether it has been entered.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "construction/BuildingInfo.h"
#include "construction/FacilityInfo.h"

class FactoryInfo {
public:
    static constexpr std::string_view ISUNLOCK_KEY = "ISUNLOCK_KEY";

    // Builds the world's buildings, then its facilities (both restore their saved jobs), reads the unlock
    // flag, and unlocks world 1 on the first start.
    FactoryInfo(int32_t worldID, int32_t factoryID);
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    // Saves the flag and announces UnlockWorld once per world.
    void UnLockWorld();
    void Update(float deltaTime);

    bool IsUnlock() const { return m_isUnlock; }
    void SetIsUnlock(bool value);

    int32_t WorldID;
    int32_t FactoryID;
    std::unique_ptr<BuildingInfo> buildingInfo;
    std::unique_ptr<FacilityInfo> facilityInfo;

private:
    std::string UnlockKey() const;
    bool m_isUnlock = false;
};
