/*
 * Runs a timer that picks one of three materials, flies one unit from the airship to that
 * material's lift and adds it to the stock on landing. Update drives FlyMat, which refreshes the
 * cached lift pointers, chooses the material and files the flight in that material's list. The
 * landing callback later finds the lift through the same pointers, so flights have to be landed
 * before those are cleared.
 */
#include "screens/AirportCtrl.h"

#include <algorithm>
#include <string>

#include "construction/FacilityData.h"
#include "construction/FacilityStorageData.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryViewMgr.h"
#include "construction/FlyItemMgr.h"
#include "construction/LiftPlatformView.h"
#include "construction/RefFacilityData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/ObjectPool.h"

// Without a template both references stay empty, and FlyMat tests `transform` before it sends
// anything.
AirportCtrl::AirportCtrl() {
    engine::GameObject* go = ObjectPool::Instance().Get("Worker", "Airship", true);
    if (go == nullptr) {
        engine::Log::Error("AirportCtrl: no airship template Worker/Airship; the airship sends nothing");
        return;
    }
    gameObject = engine::Ref<engine::GameObject>(go);
    transform = engine::Ref<engine::Transform>(go->transform());
    go->transform()->SetPosition(engine::Vector3(-3.0f, 1.5f, -5.25f));
    go->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 105.0f, 0.0f));
}

// A landing callback may outlive this object; it tests this flag before it touches a member.
AirportCtrl::~AirportCtrl() {
    *alive_ = false;
}

void AirportCtrl::OnStart() {
    // The cast gives null when the view is missing or of another kind, and CanFlyMaterialType then
    // treats the lift as unable to take units.
    auto lift = [](EnumCurrencyType type) {
        return dynamic_cast<LiftPlatformView*>(FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(type));
    };
    liftPlatformViewAlloy = lift(EnumCurrencyType::Alloy);
    liftPlatformViewChip = lift(EnumCurrencyType::Chip);
    liftPlatformViewEnergy = lift(EnumCurrencyType::EnergyBar);
}

LiftPlatformView* AirportCtrl::View(EnumCurrencyType type) const {
    switch (type) {
        case EnumCurrencyType::Alloy:
            return liftPlatformViewAlloy;
        case EnumCurrencyType::Chip:
            return liftPlatformViewChip;
        case EnumCurrencyType::EnergyBar:
            return liftPlatformViewEnergy;
        default:
            return nullptr;
    }
}

// Callers use the result without a null test. That holds because their type has passed
// CanFlyMaterialType, which fails for everything but these three.
std::vector<engine::Sequence>* AirportCtrl::Flights(EnumCurrencyType type) {
    switch (type) {
        case EnumCurrencyType::Alloy:
            return &sequencesGetAlloy;
        case EnumCurrencyType::Chip:
            return &sequencesGetChip;
        case EnumCurrencyType::EnergyBar:
            return &sequencesGetEnergy;
        default:
            return nullptr;
    }
}

void AirportCtrl::Update() {
    checkTime += engine::Time::deltaTime();
    if (checkTime > sendInterval) {
        // Subtracting keeps the surplus: at 3.02 s one unit goes and 0.02 s counts towards the
        // next. One call sends at most one unit, so after a 7 s frame the second follows on the
        // next Update.
        checkTime -= sendInterval;
        FlyMat();
    }
}

bool AirportCtrl::CanFlyMaterialType(EnumCurrencyType type) const {
    const LiftPlatformView* view = View(type);
    if (view == nullptr || view->liftFacilityData == nullptr) return false;
    const FacilityStorageData* stock = view->liftFacilityData;
    // The limit itself still passes: at 500 a unit is sent, at 501 none. Units still in the air
    // are not counted.
    return stock->maxNum >= 1 && stock->Storage() <= maxStock;
}

EnumCurrencyType AirportCtrl::GetNextValidMaterialType(EnumCurrencyType type) const {
    int32_t value = static_cast<int32_t>(type);
    for (int i = 0; i < 3; ++i) {
        // Steps round 1, 2, 3. From 1 it tries 2, 3 and then 1 itself, so the current material
        // comes up again only when the other two cannot take a unit.
        value = value % 3 + 1;
        if (CanFlyMaterialType(static_cast<EnumCurrencyType>(value)))
            return static_cast<EnumCurrencyType>(value);
    }
    return EnumCurrencyType::None;
}

void AirportCtrl::FlyMat() {
    // The lifts are looked up for every unit, so a unit never aims at the lifts of a world that has gone.
    OnStart();
    // The material was chosen at the end of the last call and may have become unfit since. None
    // fails the test as well, so the search is repeated on each call until some lift can take a
    // unit.
    if (!CanFlyMaterialType(curflyType)) curflyType = GetNextValidMaterialType(curflyType);
    if (!CanFlyMaterialType(curflyType) || !transform) return;

    LiftPlatformView* view = View(curflyType);
    std::vector<engine::Sequence>* flights = Flights(curflyType);
    const int32_t factory = FactoryMgr::Instance().CurFactoryID();
    // The flown item is named after the first product of the lift's facility, with the current
    // type as fallback. For factory 2 the name ends in "_w2" and the folder is "World_2/Mat".
    EnumCurrencyType material = curflyType;
    if (view->facilityData != nullptr && view->facilityData->RefData != nullptr &&
        !view->facilityData->RefData->ListProdction.empty())
        material = view->facilityData->RefData->ListProdction[0].EnumCurrencyType;
    const std::string name = std::string(EnumName(material)) + "_w" + std::to_string(factory);
    const std::string folder = "World_" + std::to_string(factory) + "/Mat";
    // The size is read before this flight is added, so with two units of the material in the air
    // the lift is asked for position 2.
    engine::Transform* end = view->GetLastStorageTrans(static_cast<int32_t>(flights->size()));

    std::weak_ptr<bool> alive = alive_;
    const EnumCurrencyType type = curflyType;
    engine::Sequence flight = FlyItemMgr::Instance().FlyThing(
        transform.Get(), end, engine::Vector3(1.4f, 1.4f, 1.4f), flyTime, name, folder,
        [this, alive, type](engine::Sequence self) {
            if (alive.expired() || !*alive.lock()) return;
            // The lift is looked up at landing instead of being captured at the start, so a lift
            // forgotten in between gives null here and not a stale pointer.
            LiftPlatformView* lift = View(type);
            if (lift != nullptr && lift->liftFacilityData != nullptr) {
                lift->liftFacilityData->AddStorage(1, false);
                lift->RefreshView();
            }
            std::vector<engine::Sequence>* list = Flights(type);
            auto it = std::find(list->begin(), list->end(), self);
            if (it != list->end()) list->erase(it);
        },
        0.0f);
    flights->push_back(flight);
    curflyType = GetNextValidMaterialType(curflyType);
}

// Emptying `transform` also keeps FlyMat from sending more. The landing callbacks do not need the
// airship, so the flights can be completed after it has gone back.
void AirportCtrl::Clear() {
    if (gameObject) ObjectPool::Instance().Recycle(gameObject.Get(), true);
    gameObject = {};
    transform = {};
    LandFlights();
}

// Completing a flight runs its landing callback early, so units in the air reach the stock instead
// of being dropped.
void AirportCtrl::LandFlights() {
    for (std::vector<engine::Sequence>* list : {&sequencesGetAlloy, &sequencesGetChip, &sequencesGetEnergy}) {
        std::vector<engine::Sequence> copy = *list;  // each landing takes its flight out of the list
        for (auto& flight : copy)
            flight.Complete();
        list->clear();
    }
}

void AirportCtrl::OnWorldReset() {
    // This must come before the pointers are cleared: the landing callback gets its lift from
    // View(), and with null there the unit would not be added.
    LandFlights();
    liftPlatformViewAlloy = nullptr;
    liftPlatformViewChip = nullptr;
    liftPlatformViewEnergy = nullptr;
}
