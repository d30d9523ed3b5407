// The facility views of the world view: which views exist when, the kind of view each facility gets, where
// its model is placed, which views tick, and which construction events reach them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "construction/ChipMachineView.h"
#include "construction/MachineStorageData.h"
#include "construction/PortalView.h"
#include "framework/Send.h"
#include "tests/construction/ViewFixture.h"

namespace {

// Adds no helpers of its own; everything the tests call without declaring it comes from
// ViewFixture, and the class only gives them their own suite name.
class FacilityViewCtrlTest : public ViewFixture {};

// Walks a table of facility kinds, each with a predicate that tests the runtime class of the view
// by dynamic_cast. A new facility kind needs a row here to be covered.
TEST_F(FacilityViewCtrlTest, EachFacilityGetsTheViewOfItsKind) {
    BootViews();
    struct Case {
        FacilityType type;
        std::function<bool(FacilityView*)> is;
        const char* kind;
    };
    const std::vector<Case> cases = {
        {FacilityType::AlloyPoint,
         [](FacilityView* v) { return dynamic_cast<LiftPlatformView*>(v) != nullptr; }, "lift"},
        {FacilityType::ChipPoint,
         [](FacilityView* v) { return dynamic_cast<LiftPlatformView*>(v) != nullptr; }, "lift"},
        {FacilityType::EnergyBarPoint,
         [](FacilityView* v) { return dynamic_cast<LiftPlatformView*>(v) != nullptr; }, "lift"},
        {FacilityType::PressingMachine,
         [](FacilityView* v) {
             // A cast to MachineView also accepts any class derived from it, so the chip machine
             // view is ruled out by a second cast. Without that, a plain machine that was given
             // the chip view would still pass.
             return dynamic_cast<MachineView*>(v) != nullptr && dynamic_cast<ChipMachineView*>(v) == nullptr;
         },
         "machine"},
        {FacilityType::PunchingMachine,
         [](FacilityView* v) {
             return dynamic_cast<MachineView*>(v) != nullptr && dynamic_cast<ChipMachineView*>(v) == nullptr;
         },
         "machine"},
        {FacilityType::FortifyMachine,
         [](FacilityView* v) {
             return dynamic_cast<MachineView*>(v) != nullptr && dynamic_cast<ChipMachineView*>(v) == nullptr;
         },
         "machine"},
        {FacilityType::Portal, [](FacilityView* v) { return dynamic_cast<PortalView*>(v) != nullptr; },
         "portal"},
        {FacilityType::PackagingMachine,
         [](FacilityView* v) { return dynamic_cast<ChipMachineView*>(v) != nullptr; }, "chip machine"},
        {FacilityType::UpdaterMachine,
         [](FacilityView* v) { return dynamic_cast<ChipMachineView*>(v) != nullptr; }, "chip machine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " as a " + c.kind);
        FacilityView* view = View(c.type);
        // Has to be an ASSERT: the lines below read through the pointer, so a missing view ends
        // the test here.
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(c.is(view));
        EXPECT_EQ(view->facilityData, &Facility(c.type));
        EXPECT_EQ(view->BuildData, &Facility(c.type));
        // Asks a second time and expects the same pointer, so asking for a view that exists must
        // not build another one.
        EXPECT_EQ(View(c.type), view) << "made once";
    }
    // An unknown kind gets the plain view.
    engine::GameObject* go = engine::GameObject::Create("Other");
    FacilityData& alloy = Facility(FacilityType::AlloyPoint);
    // A separate controller, on which CreateView is called directly, keeps this trial apart from
    // the controller that the other checks go through.
    FacilityViewCtrl loose(go, nullptr);
    const FacilityType saved = alloy.RefData->FacilityType;
    // The kind is read from the facility's table row, so the row itself is changed for the one
    // call. It is put back before the ASSERT below, which leaves the test on failure and would
    // otherwise leave the row altered.
    const_cast<RefFacilityData*>(alloy.RefData)->FacilityType = FacilityType::None;
    FacilityView* plain = loose.CreateView(&alloy, go);
    const_cast<RefFacilityData*>(alloy.RefData)->FacilityType = saved;
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<LiftPlatformView*>(plain), nullptr);
    EXPECT_EQ(dynamic_cast<MachineView*>(plain), nullptr);
}

TEST_F(FacilityViewCtrlTest, ALockedFacilityGetsItsViewOnlyWhenAskedAndIsPlacedAtItsPoint) {
    BootViews();
    // A new world: the points and the portal (unlocked by default) have views, the machines none.
    for (FacilityType type : {FacilityType::AlloyPoint, FacilityType::ChipPoint, FacilityType::EnergyBarPoint,
                              FacilityType::Portal})
        EXPECT_TRUE(Views().DicView().contains(type)) << EnumName(type);
    // Has to come before the first View call for this machine, because View makes a missing view.
    // Both the view and the placed object must be absent at this stage.
    EXPECT_FALSE(Views().DicView().contains(FacilityType::FortifyMachine));
    EXPECT_FALSE(Views().DicFacilityObj.contains(FacilityType::FortifyMachine));

    FacilityView* view = View(FacilityType::FortifyMachine);
    ASSERT_NE(view, nullptr);
    // The point is looked up by name, and the name is the same word as the facility kind. The
    // model must stand exactly at that point, yet hang under the world's own transform and not
    // under the point.
    Tarvik::PointProxy* point =
        FactoryViewMgr::Instance().currentFactoryView->pointMgr->GetPointProxy("FortifyMachine");
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(view->transform->position() == point->Position());
    EXPECT_EQ(view->transform->parent(), FactoryViewMgr::Instance().currentFactoryView->transform.Get());
    // The placed object is recorded next to the view, and its entry is the very transform the view
    // uses.
    EXPECT_EQ(Views().DicFacilityObj.at(FacilityType::FortifyMachine).Get(), view->transform.Get());
    // Locked and never started: nothing of it shows yet.
    EXPECT_FALSE(view->facilityViewItem->transModel->gameObject()->activeSelf());
    EXPECT_FALSE(view->facilityViewItem->transParent->gameObject()->activeSelf());
}

TEST_F(FacilityViewCtrlTest, AFacilityWhosePointIsMissingGetsNoViewAndNoModel) {
    BootViews();
    engine::Transform* point =
        FactoryViewMgr::Instance().currentFactoryView->transform->Find("Point/PunchingMachine");
    ASSERT_NE(point, nullptr);
    // Takes the point away at once. The view is asked for on the next line with no frame in
    // between, so a delayed destruction could come too late.
    engine::Object::DestroyImmediate(point->gameObject());
    EXPECT_EQ(View(FacilityType::PunchingMachine), nullptr);
    EXPECT_TRUE(log.Contains("no point \"PunchingMachine\" to place the facility at; no view"));
    EXPECT_EQ(engine::GameObject::Find("PunchingMachine_1(Clone)"), nullptr) << "nothing taken from the pool";
    // A failed attempt leaves no entry behind, not even a null one, so code that walks the
    // dictionary does not meet an empty view.
    EXPECT_FALSE(Views().DicView().contains(FacilityType::PunchingMachine));
}

TEST_F(FacilityViewCtrlTest, OnlyStartedFacilitiesTickAndOnlyWhileTheGameIsPlayed) {
    BootViews();
    Build(FacilityType::PressingMachine);
    MachineView& press = Machine(FacilityType::PressingMachine);
    MachineView& fortify = Machine(FacilityType::FortifyMachine);  // locked
    // Both machines get something in their store before any step. When the fortify machine then
    // stays at None, the reason is its lock and not an empty store.
    press.machineStorageData->AddTempStorage(2);
    fortify.machineStorageData->AddTempStorage(3);
    BattleMgr::Instance().state = BattleState::Wait;
    // Four steps while waiting must change nothing, although a single step of the same length is
    // enough to reach Work on the planet screen below. Too little time therefore cannot explain
    // the first result.
    Step(0.25f, 4);
    EXPECT_EQ(press.fsm.ActiveStateId(), MachineState::None) << "not in play";
    BattleMgr::Instance().state = BattleState::Planet;
    Step(0.25f);
    EXPECT_EQ(press.fsm.ActiveStateId(), MachineState::Work) << "the planet screen still plays";
    EXPECT_EQ(fortify.fsm.ActiveStateId(), MachineState::None) << "a locked facility never ticks";
}

TEST_F(FacilityViewCtrlTest, ConstructionEventsReachTheFacilitysViewAndBuildingEventsAreIgnored) {
    BootViews();
    FacilityData& energy = Facility(FacilityType::EnergyBarPoint);
    LiftPlatformView& lift = Lift(FacilityType::EnergyBarPoint);
    BuildItemData* unit = energy.buildItemData();
    GiveCoins(energy.GetCoinCost());
    // Its building must stand before it can be started; the unit is started directly here.
    unit->SetState(BuildingState::Building);
    // The message carries the unit, not the facility, so the receiver has to find the right view
    // from the unit.
    Send::SendMsg(SendType::RefreshBuildStateView, BuildItemData::AsArg(unit));
    // Level 0 under construction: only its ghost shows.
    EXPECT_FALSE(lift.facilityViewItem->transModel->gameObject()->activeSelf());
    EXPECT_TRUE(lift.facilityViewItem->transParent->gameObject()->activeSelf());
    EXPECT_FALSE(lift.transLostContact->gameObject()->activeSelf());

    FactoryViewMgr::Instance().ShowBuildUI(&energy);
    BuildUI& panel = *lift.buildUI();
    // Sets the starting point for the two messages below. Without a panel in state Res, the later
    // change to None would prove nothing.
    EXPECT_EQ(panel.buildUIShowState, BuildUIShowState::Res);
    // A building part's unit goes to the building views, not here.
    BuildingItemData& part = Part(BuildingUnlockedItem::Cloister_Frame);
    // The same kind of message is sent twice and only the unit differs. The panel must stay at Res
    // for the part's unit and go to None for the facility's own, so the unit alone decides.
    Send::SendMsg(SendType::BuildTaskFinish, BuildItemData::AsArg(part.buildItemData()));
    EXPECT_EQ(panel.buildUIShowState, BuildUIShowState::Res);
    // The facility's own completion hides its panel.
    Send::SendMsg(SendType::BuildTaskFinish, BuildItemData::AsArg(unit));
    EXPECT_EQ(panel.buildUIShowState, BuildUIShowState::None);
}

TEST_F(FacilityViewCtrlTest, HidingEveryPanelMakesTheMissingViewsFirst) {
    BootViews();
    // Confirms that at least one view is missing beforehand; otherwise the loop below could pass
    // without anything having been made.
    EXPECT_FALSE(Views().DicView().contains(FacilityType::UpdaterMachine));
    FactoryViewMgr::Instance().currentFactoryView->HideBuildUI();
    // Goes through the whole facility dictionary, locked ones included, because hiding the panels
    // is expected to leave no facility without a view.
    for (const auto& [type, facility] : Facilities().FacilityDataDic)
        EXPECT_TRUE(Views().DicView().contains(type)) << EnumName(type);
}

TEST_F(FacilityViewCtrlTest, ClearingGivesThePlacedModelsBackAndKeepsThePoints) {
    BootViews();
    View(FacilityType::PressingMachine);
    // The transform is taken before clearing. Asking for the lift afterwards would go through the
    // emptied dictionary and could make a new view.
    engine::Transform* alloy = Lift(FacilityType::AlloyPoint).transform.Get();
    Views().ClearData();
    EXPECT_TRUE(Views().DicView().empty());
    EXPECT_TRUE(Views().DicFacilityObj.empty());
    // One free copy in the pool shows that the model was handed back and not destroyed. The press
    // was placed by the View call above, the portal already by the boot.
    EXPECT_EQ(ObjectPool::Instance().FreeCount("PressingMachine_1(Clone)"), 1u);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Portal_1(Clone)"), 1u);
    ASSERT_NE(alloy, nullptr);
    EXPECT_TRUE(alloy->gameObject()->activeSelf()) << "a point's object belongs to the world";
}

TEST_F(FacilityViewCtrlTest, ScanRequestsOfOneFrameMakeOneScanOneFrameLater) {
    BootViews();
    FactoryViewMgr& mgr = FactoryViewMgr::Instance();
    // Lets the scans asked for during the boot run first, so that the count read next is settled.
    Step(0.02f, 2);
    const int32_t before = mgr.scanCount;
    mgr.Scan();
    Send::SendMsg(SendType::Scan);
    mgr.Scan();
    // Three requests, two direct and one by message, have been made and none has scanned yet:
    // asking only marks the work as due.
    EXPECT_EQ(mgr.scanCount, before);
    Step(0.02f);
    EXPECT_EQ(mgr.scanCount, before + 1);
    // Three more frames add nothing, so a request is used up by the scan that serves it. The count
    // ends at before + 1, not before + 3.
    Step(0.02f, 3);
    EXPECT_EQ(mgr.scanCount, before + 1);
}

}  // namespace
