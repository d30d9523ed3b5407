#pragma once
// The material airship: hovers over the base for the rest of the day the sign-in granted it and sends one
// raw-material unit every 3 s into the lift stocks, Alloy, Chip and EnergyBar in turn. A lift that is not
// built (capacity 0) or holds more than 500 units is skipped; while all three are skipped nothing flies, and
// the next unit goes to the first of the three that can take it again. Units land without the stock's
// capacity stop. `SatelliteMgr` creates, ticks and removes it.
#include <cstdint>
#include <memory>
#include <vector>

#include "construction/EnumCurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"

class LiftPlatformView;

class AirportCtrl {
public:
    static constexpr float sendInterval = 3.0f;
    static constexpr int32_t maxStock = 500;

    // Takes "Worker/Airship" from the pool and places it over the base.
    AirportCtrl();
    ~AirportCtrl();
    AirportCtrl(const AirportCtrl&) = delete;
    AirportCtrl& operator=(const AirportCtrl&) = delete;

    // Looks up the current world's three lifts again.
    void OnStart();
    void Update();
    // Lands every unit still in the air and gives the airship back to the pool.
    void Clear();
    // Before a world change: lands the units in the air on the old world's lifts and forgets those lifts.
    void OnWorldReset();
    void LandFlights();

    bool CanFlyMaterialType(EnumCurrencyType type) const;
    EnumCurrencyType GetNextValidMaterialType(EnumCurrencyType type) const;
    void FlyMat();

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    LiftPlatformView* liftPlatformViewAlloy = nullptr;
    LiftPlatformView* liftPlatformViewChip = nullptr;
    LiftPlatformView* liftPlatformViewEnergy = nullptr;
    std::vector<engine::Sequence> sequencesGetAlloy;
    std::vector<engine::Sequence> sequencesGetChip;
    std::vector<engine::Sequence> sequencesGetEnergy;
    float checkTime = 0.0f;
    float flyTime = 0.6f;
    EnumCurrencyType curflyType = EnumCurrencyType::Alloy;

private:
    LiftPlatformView* View(EnumCurrencyType type) const;
    std::vector<engine::Sequence>* Flights(EnumCurrencyType type);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
