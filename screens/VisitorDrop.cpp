/*
 * Turns units of a material into flights and credits them to a lift's stock on landing. Begin must
 * run first, as it finds the lifts that Fly needs. Fly then records each flight per material, and
 * its landing callback adds the units, redraws the view and removes the record. LandAll completes
 * the recorded flights, which takes them through that same callback.
 */
#include "screens/VisitorDrop.h"

#include <algorithm>
#include <string>

#include "construction/FacilityData.h"
#include "construction/FacilityStorageData.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryViewMgr.h"
#include "construction/FlyItemMgr.h"
#include "construction/LiftPlatformView.h"
#include "construction/RefFacilityData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

// A flight can outlast this object. Its callback holds only a weak_ptr to the flag, so it finds it
// expired or false and returns before using `this`; such units reach no stock.
VisitorDrop::~VisitorDrop() {
    *alive_ = false;
}

void VisitorDrop::Begin(int32_t alloy, int32_t chip, int32_t energy) {
    for (size_t i = 0; i < Materials.size(); ++i)
        lifts_[i] = dynamic_cast<LiftPlatformView*>(
            FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(Materials[i]));
    // Negative amounts count as nothing: Begin(-3, 5, 0) leaves {0, 5, 0}. Landed totals and
    // flights in the air are kept.
    left_ = {std::max(0, alloy), std::max(0, chip), std::max(0, energy)};
    for (size_t i = 0; i < Materials.size(); ++i)
        if (left_[i] > 0 && (lifts_[i] == nullptr || lifts_[i]->liftFacilityData == nullptr))
            engine::Log::Warning("VisitorDrop: no " + std::string(EnumName(Materials[i])) +
                                 " lift in this world; its units are not dropped");
}

void VisitorDrop::Fly(EnumCurrencyType material, int32_t units, engine::Transform* from, float apex) {
    const size_t i = Index(material);
    LiftPlatformView* view = lifts_[i];
    if (view == nullptr || view->liftFacilityData == nullptr || from == nullptr || units <= 0) return;
    const int32_t factory = FactoryMgr::Instance().CurFactoryID();
    EnumCurrencyType product = material;
    // The model is named after the first product the facility lists, or after the material itself
    // without such a list. Flights and totals stay filed under `material` either way.
    if (view->facilityData != nullptr && view->facilityData->RefData != nullptr &&
        !view->facilityData->RefData->ListProdction.empty())
        product = view->facilityData->RefData->ListProdction[0].EnumCurrencyType;
    const std::string name = std::string(EnumName(product)) + "_w" + std::to_string(factory);
    const std::string folder = "World_" + std::to_string(factory) + "/Mat";
    // Units in the air are not in stock yet, so the number of flights is passed along: with two
    // flying, the call gets 2.
    engine::Transform* end = view->GetLastStorageTrans(static_cast<int32_t>(flights_[i].size()));
    const float scale = material == EnumCurrencyType::Alloy ? 1.4f : 1.5f;
    std::weak_ptr<bool> alive = alive_;
    engine::Sequence flight = FlyItemMgr::Instance().FlyThing(
        from, end, engine::Vector3(scale, scale, scale), flyTime, name, folder,
        [this, alive, i, view, units](engine::Sequence self) {
            if (alive.expired() || !*alive.lock()) return;
            if (view->liftFacilityData != nullptr) {
                view->liftFacilityData->AddStorage(units, false);
                view->RefreshView();
                // Counted only when the stock has really taken the units.
                landed_[i] += units;
            }
            auto& list = flights_[i];
            auto it = std::find(list.begin(), list.end(), self);
            if (it != list.end()) list.erase(it);
        },
        apex);
    flights_[i].push_back(flight);
}

void VisitorDrop::LandAll() {
    for (auto& list : flights_) {
        std::vector<engine::Sequence> copy = list;  // each landing takes its flight out of the list
        for (auto& flight : copy)
            flight.Complete();
        list.clear();
    }
}
