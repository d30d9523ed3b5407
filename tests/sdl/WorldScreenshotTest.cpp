// Pictures of the base as the desktop backend draws it offscreen: the world of each scene theme, made the
// current world before the game's first frame, and world 1 after a scripted stretch of play in which the
// lifts unload, the machines work and a facility is under construction.
//
// Also: a building half built in world 1, and the first world of theme 2 reached by a world change.
//
// Set GAME_SCREENSHOT_DIR to keep the pictures (world_1.png ... world_3.png, world_1_working.png,
// building_half_built.png, world_2_after_change.png).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "construction/BuildingInfo.h"
#include "construction/BuildingViewCtrl.h"
#include "construction/CurrencyMgr.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryViewMgr.h"
#include "construction/LiftPlatformView.h"
#include "construction/MachineStorageData.h"
#include "construction/MachineView.h"
#include "construction/MeteoriteMgr.h"
#include "construction/MeteoritesCUI.h"
#include "engine/render/Camera.h"
#include "engine/render/PngImage.h"
#include "engine/ui/Input.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/Send.h"
#include "framework/SingletonRegistry.h"
#include "screens/AdsWindow.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenCapture.h"

namespace {

class WorldScreenshotTest : public GameFixture {
protected:
    // Draws `frames` frames of 1/30 s through the offscreen backend and reads the last one back.
    engine::PngImage Capture(const std::string& name, int32_t frames = 2) {
        return screen_capture::Capture(
            *runtime, screen_capture::ShotFile::InFolder("GAME_SCREENSHOT_DIR", name), frames);
    }

    // The next run of the game on an empty store, with the given world current.
    void BootWorld(int32_t world) {
        if (launch != nullptr) EndRun();
        LocalSave::SetInt(FactoryMgr::CUR_WORLD_ID_KEY, world);
        LocalSave::SetInt(FactoryMgr::CURRENT_FACTORY_ID_KEY, FactoryMgr::GetFactoryIDFromWorldID(world));
        Boot();
    }

    static uint32_t Rgb(uint32_t pixel) { return pixel >> 8; }
    // How many of a grid of sample points differ from the picture's top-left colour: a picture of the base
    // is busy, an empty one is flat.
    static int32_t Busy(const engine::PngImage& img) {
        int32_t differing = 0;
        const uint32_t first = Rgb(img.Pixel(0, 0));
        for (int32_t y = 20; y < img.height; y += 40) {
            for (int32_t x = 20; x < img.width; x += 40)
                differing += Rgb(img.Pixel(x, y)) != first ? 1 : 0;
        }
        return differing;
    }
};

TEST_F(WorldScreenshotTest, EachSceneThemeShowsItsOwnBase) {
    std::map<int32_t, uint32_t> deck;
    for (int32_t world : {1, 2, 3}) {
        SCOPED_TRACE("world " + std::to_string(world));
        BootWorld(world);
        ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), world);
        ASSERT_NE(FactoryViewMgr::Instance().currentFactoryView, nullptr);
        for (int32_t i = 0; i < 30; ++i)
            runtime->Step(Frame);
        engine::PngImage img = Capture("world_" + std::to_string(world));
        ASSERT_EQ(img.width, 750);
        ASSERT_EQ(img.height, 1334);
        EXPECT_GT(Busy(img), 200) << "the base fills the picture";
        // The deck between the machines and the buildings, in the middle of the picture.
        deck[world] = Rgb(img.Pixel(375, 560));
    }
    EXPECT_NE(deck[1], deck[2]);
    EXPECT_NE(deck[2], deck[3]);
    EXPECT_NE(deck[1], deck[3]);
}

TEST_F(WorldScreenshotTest, WorldOneAtWorkWithLiftsUnloadingAndMachinesRunning) {
    BootWorld(1);
    FacilityInfo& facilities = *FactoryMgr::Instance().curFactoryInfo->facilityInfo;
    FactoryViewMgr& views = FactoryViewMgr::Instance();
    // The energy-bar lift and three machines built; the machines fed with four batches each and some
    // products on their piles.
    for (FacilityType type :
         {FacilityType::EnergyBarPoint, FacilityType::PressingMachine, FacilityType::PunchingMachine,
          FacilityType::FortifyMachine, FacilityType::PackagingMachine})
        facilities.GetFacilityDataByFacilityType(type)->BuildAll();
    for (FacilityType type : {FacilityType::PressingMachine, FacilityType::PunchingMachine,
                              FacilityType::FortifyMachine, FacilityType::PackagingMachine}) {
        auto* machine = dynamic_cast<MachineView*>(views.GetViewFromFacilityType(type));
        ASSERT_NE(machine, nullptr);
        machine->machineStorageData->SetStorage(3);
        machine->machineStorageData->AddTempStorage(40);
        machine->RefreshView();
    }
    // The updater's first level under construction, its panel shown with some material in.
    FacilityData* updater = facilities.GetFacilityDataByFacilityType(FacilityType::UpdaterMachine);
    updater->buildItemData()->SetState(BuildingState::Building);
    views.GetViewFromFacilityType(FacilityType::UpdaterMachine)->RefreshView();
    views.ShowBuildUI(updater);
    for (EnumCurrencyType type : updater->buildItemData()->BuildCurrencyTypeList)
        updater->buildItemData()->AddCurrency(type, 3);
    // The lifts sink and come back up (20 s), then unload.
    for (int32_t i = 0; i < 1030; ++i)
        runtime->Step(Frame);
    auto* alloy = dynamic_cast<LiftPlatformView*>(views.GetViewFromFacilityType(FacilityType::AlloyPoint));
    ASSERT_NE(alloy, nullptr);
    EXPECT_EQ(alloy->liftPlatCtrl->fsm.ActiveStateId(), LiftPlatState::WaitDown);
    EXPECT_FALSE(alloy->sequencesGet.empty()) << "units in the air";
    EXPECT_GT(alloy->liftFacilityData->Storage(), 0);
    auto* press = dynamic_cast<MachineView*>(views.GetViewFromFacilityType(FacilityType::PressingMachine));
    EXPECT_GT(press->machineStorageData->Storage(), 3) << "the machine has worked";
    engine::PngImage img = Capture("world_1_working", 3);
    EXPECT_GT(Busy(img), 200);
}

// The mine beside the base with its base stage built: ores on the belt and on the lift platform, then the
// platform back up with its money sign and the money panel waiting for the player.
TEST_F(WorldScreenshotTest, MineWithItsOreLift) {
    BootWorld(1);
    MeteoriteMgr& mine = MeteoriteMgr::Instance();
    mine.SetState(MeteoriteState::BaseBuild);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    ASSERT_TRUE(mine.objMeteoriteProject->activeInHierarchy());
    // Look at the institute, as the main screen's mine button does: the world camera flies there.
    const engine::Vector3 at = mine.objMeteoriteProject->transform()->position();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    Send::SendMsg(SendType::MoveCameraLook, at, std::string("MineView"));
    auto look = [] {};
    // 13 s: four or five ores landed, more on the belt.
    for (int32_t i = 0; i < 650; ++i)
        runtime->Step(Frame);
    MeteoriteLiftView& lift = *mine.meteoriteLiftView;
    EXPECT_GE(lift.oreList.size(), 4u);
    EXPECT_GE(lift.OresInFlight(), 1);
    look();
    engine::PngImage img = Capture("mine_ore_lift", 2);
    EXPECT_GT(Busy(img), 200);

    for (int32_t i = 0; i < 2000 && lift.State() != MeteoriteLiftState::WaitCollect; ++i)
        runtime->Step(0.25f);
    ASSERT_EQ(lift.State(), MeteoriteLiftState::WaitCollect);
    look();
    engine::PngImage money = Capture("mine_ore_money", 2);
    EXPECT_GT(Busy(money), 200);

    // A finger on the panel's button opens the ore sale; the advert pays the waiting money fivefold.
    look();
    runtime->Step(Frame);
    const double waiting = mine.GetOreMoney();
    const float coins = CurrencyMgr::Instance().Coin();
    const engine::Vector3 button =
        camera->WorldToScreenPoint(mine.meteoritesCUI->btnCollect->transform()->position());
    engine::Input::FeedTouchDown(0, {button.x, button.y});
    runtime->Step(Frame);
    engine::Input::FeedTouchUp(0);
    runtime->Step(Frame);
    ASSERT_TRUE(AdsWindow::IsOpenOn(ADRewardType::OreSale));
    AdsWindow::GrantReward();
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), coins + static_cast<float>(waiting * 5.0));
    EXPECT_EQ(lift.State(), MeteoriteLiftState::WaitOre);
}

TEST_F(WorldScreenshotTest, ABuildingHalfBuilt) {
    BootWorld(1);
    BuildingInfo& buildings = *FactoryMgr::Instance().curFactoryInfo->buildingInfo;
    FactoryViewMgr& views = FactoryViewMgr::Instance();
    // The cloister's frame stands; its floor has half its material in, its wall a quarter.
    BuildingItemData* frame = buildings.GetBuildingDataFromUnlockedItem(BuildingUnlockedItem::Cloister_Frame);
    frame->BuildAll();
    struct Share {
        BuildingUnlockedItem part;
        float share;
    };
    for (Share s : {Share{BuildingUnlockedItem::Cloister_Floor, 0.5f},
                    Share{BuildingUnlockedItem::Cloister_Wall, 0.25f}}) {
        BuildingItemData* part = buildings.GetBuildingDataFromUnlockedItem(s.part);
        part->buildItemData()->SetState(BuildingState::Building);
        for (const auto& [type, requirement] : part->buildItemData()->BuildDataDic)
            requirement->SetBuildCount(
                static_cast<int32_t>(static_cast<float>(requirement->CostCount) * s.share));
        BuildingView* view = views.GetViewFromBuildingItemType(s.part);
        ASSERT_NE(view, nullptr);
        view->RefreshView();
    }
    views.ShowBuildUI(buildings.GetBuildingDataFromUnlockedItem(BuildingUnlockedItem::Cloister_Floor));
    BuildingView* floor = views.GetViewFromBuildingItemType(BuildingUnlockedItem::Cloister_Floor);
    EXPECT_EQ(floor->AnchorIndex(), 1);
    // The camera looks at the cloister.
    Send::SendMsg(SendType::MoveCameraLook, floor->GetLevelPos(1), std::string("WorkerView"));
    for (int32_t i = 0; i < 70; ++i)
        runtime->Step(Frame);
    engine::PngImage img = Capture("building_half_built", 3);
    EXPECT_GT(Busy(img), 200);
}

TEST_F(WorldScreenshotTest, TheFirstWorldOfThemeTwoAfterAWorldChange) {
    BootWorld(1);
    runtime->Step(Frame);
    Send::SendMsg(SendType::NextWorld);
    ASSERT_EQ(FactoryMgr::Instance().CurWorldID(), 2);
    ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    for (int32_t i = 0; i < 70; ++i)
        runtime->Step(Frame);
    engine::PngImage img = Capture("world_2_after_change", 3);
    EXPECT_GT(Busy(img), 200);
}

}  // namespace
