/*
 * Binds each component class to the name that templates use for it, and lists the members a
 * template may fill in. The interaction points share one helper for their common fields, and a
 * kind with more to set chains onto the builder it returns. State that changes during play, such
 * as a point's user or cooldown, is left out.
 */
#include "research/ResearchRegistration.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "research/CollectionWindow.h"
#include "research/NewGiftWindow.h"
#include "research/NewResearchersWindow.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearchRoomSpots.h"
#include "research/ResearchShipCtrl.h"
#include "research/ResearchShipView.h"
#include "research/ResearcherTalkPromptView.h"
#include "research/TalkWindow.h"
#include "research/UpgradeWindow.h"

namespace {

// The fields every kind of point carries in a template.
template <class K>
engine::ComponentRegistry::Builder<K> RegisterPoint(const std::string& name) {
    // These members belong to the base class, so a pointer to one has a base-class type. The casts
    // turn them into pointers to members of K, matching the Builder<K> they are given to. A field
    // added here becomes available to all eight kinds.
    return engine::ComponentRegistry::Register<K>(name)
        .Field("IsMeteorite", static_cast<bool K::*>(&ResearchInterCtrl::IsMeteorite))
        .Field("InterMul", static_cast<float K::*>(&ResearchInterCtrl::InterMul))
        .Reference("meshRenderer",
                   static_cast<engine::Ref<engine::MeshRenderer> K::*>(&ResearchInterCtrl::meshRenderer));
}

}  // namespace

void RegisterResearchComponents() {
    RegisterPoint<DazeCtrl>("DazeCtrl").Field("radius", &DazeCtrl::radius);
    RegisterPoint<ComputerCtrl>("ComputerCtrl");
    // The sleep point needs no field here, since BedCtrl looks up its child by name in Awake.
    RegisterPoint<BedCtrl>("BedCtrl");
    RegisterPoint<PlantCultivationCtrl>("PlantCultivationCtrl");
    RegisterPoint<BoxCtrl>("BoxCtrl");
    RegisterPoint<CabinetCtrl>("CabinetCtrl");
    RegisterPoint<BatteryCtrl>("BatteryCtrl");
    RegisterPoint<WorkbenchCtrl>("WorkbenchCtrl");
    engine::ComponentRegistry::Register<UpgradeWindow>("UpgradeWindow");
    engine::ComponentRegistry::Register<TalkWindow>("TalkWindow");
    engine::ComponentRegistry::Register<CollectionWindow>("CollectionWindow");
    engine::ComponentRegistry::Register<NewGiftWindow>("NewGiftWindow");
    engine::ComponentRegistry::Register<NewResearchersWindow>("NewResearchersWindow");
    engine::ComponentRegistry::Register<ResearcherTalkPromptView>("ResearcherTalkPromptView");
    engine::ComponentRegistry::Register<ResearchRoomSpots>("ResearchRoomSpots");
    // Only the tuning values are fields; the model root and the routes are found by child name
    // when the ship builds itself.
    engine::ComponentRegistry::Register<ResearchShipCtrl>("ResearchShipCtrl")
        .Field("model", &ResearchShipCtrl::model)
        .Field("speed", &ResearchShipCtrl::speed)
        .Field("maxResearchersPerTransport", &ResearchShipCtrl::maxResearchersPerTransport);
    // The ship looks for this component on its model after creating it, and logs an error if it is
    // absent.
    engine::ComponentRegistry::Register<ResearchShipView>("ResearchShipView")
        .Field("doorOpenTime", &ResearchShipView::doorOpenTime)
        .Field("doorUpDownTime", &ResearchShipView::doorUpDownTime);
}
