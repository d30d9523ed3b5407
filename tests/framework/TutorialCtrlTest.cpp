#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/BuildingData.h"
#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/BuildingType.h"
#include "construction/CameraViewMgr.h"
#include "construction/CurrencyMgr.h"
#include "construction/FacilityItemView.h"
#include "construction/FacilityWindow.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/LiftPlatformView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "framework/TutorialMgr.h"
#include "framework/WindowMgr.h"
#include "screens/ADRewardMgr.h"
#include "screens/MainWindow.h"
#include "tests/support/GameFixture.h"

namespace {

using S = BaseTutorialState;

class TutorialCtrlTest : public GameFixture {
protected:
    TutorialCtrlTest() { firstRunGuide = true; }
    TutorialCtrl& Tutorial() { return TutorialMgr::Instance().tutorialCtrl; }
    MainWindow& Main() { return *MainWindow::Instance(); }
    void Seconds(float s) {
        for (float t = 0.0f; t < s - 1e-4f; t += Frame)
            runtime->Step(Frame);
    }
    void Press() {
        engine::Input::FeedMouseButton(0, true);
        runtime->Step(Frame);
        engine::Input::FeedMouseButton(0, false);
        runtime->Step(Frame);
    }
    // Steps until the guide leaves `step` (at most `limit` seconds); true when it did.
    bool StepUntilLeaves(S step, float limit) {
        for (float t = 0.0f; t < limit; t += Frame) {
            if (Tutorial().GetCurFeatureType() != step) return true;
            runtime->Step(Frame);
        }
        return Tutorial().GetCurFeatureType() != step;
    }
    // What the next run of the game finds: the process quits, everything starts anew on the same store.
    void Restart() {
        runtime->SendApplicationQuit();
        NextRun();
    }
    // The player's builds of every infrastructure part of the cloister, compressed.
    void FinishCloisterInfrastructure() {
        BuildingInfo* buildings = FactoryMgr::Instance().curFactoryInfo->buildingInfo.get();
        for (BuildingItemData* part : buildings->BuildingItemDataList) {
            if (part->RefData->BuildingType == BuildingType::Cloister && part->RefData->IsInfrastructure &&
                !part->IsMax())
                part->BuildAll();
        }
        ASSERT_TRUE(buildings->IsBuildingTypeUnlockAll(BuildingType::Cloister, true));
    }
    // A pointer is shown when it exists and is active in the scene.
    static bool Shown(const engine::Ref<engine::Transform>& pointer) {
        return pointer.Get() != nullptr && pointer->gameObject()->activeInHierarchy();
    }
    // The player presses the first build button the open facility window shows.
    void StartFacilityBuild() {
        for (int32_t i = 0; i < 3; ++i)  // the window lays out its rows over its first frames
            runtime->Step(Frame);
        GamePlay::UI::FacilityWindow* w = GamePlay::UI::FacilityWindow::Instance();
        ASSERT_NE(w, nullptr) << "the facility-list button opens the facility window";
        CurrencyMgr::Instance().AddCoin(100000.0f);  // what the base has earned by now
        runtime->Step(Frame);
        const size_t rows = w->scrollRect->Data()->List().size();
        for (size_t i = 0; i < rows; ++i) {
            w->scrollRect->ScrollTo(static_cast<int32_t>(i));
            runtime->Step(Frame);
            auto* row = dynamic_cast<FacilityItemView*>(
                w->scrollRect->GetItemViewsHolderIfVisible(static_cast<int32_t>(i)));
            if (row == nullptr || !row->btnBuildView) continue;
            engine::Button* button = row->btnBuildView->btn.Get();
            if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->interactable())
                continue;
            button->Press();
            return;
        }
        FAIL() << "no facility row offers a build";
    }
};

TEST_F(TutorialCtrlTest, AFreshGameStartsAtTheFirstStepFollowingTheAlloyLift) {
    Boot();
    TutorialCtrl& t = Tutorial();
    EXPECT_TRUE(t.IsInFeature());
    EXPECT_EQ(t.GetCurFeatureType(), S::FollowUp);
    EXPECT_EQ(LocalSave::GetInt("GameCount"), 1);
    EXPECT_FALSE(LocalSave::GetBool("IsEnd_BaseTutorialState"));
    EXPECT_EQ(t.GetSaveKey("IsEnd"), "IsEnd_BaseTutorialState");

    ASSERT_NE(t.liftPlatformView, nullptr);
    engine::Transform* lift = t.liftPlatformView->transLift.Get();
    ASSERT_NE(lift, nullptr);
    runtime->Step(Frame);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 30.0f);
    // Every frame the camera jumps to 14 back from the lift along its view (the camera steps before the
    // world, so it stands where the lift was when the frame began).
    const engine::Vector3 liftStart = lift->position();
    for (int i = 0; i < 3; ++i) {
        const engine::Vector3 liftBefore = lift->position();
        runtime->Step(Frame);
        const engine::Vector3 expected = liftBefore - cam->transform()->forward() * 14.0f;
        EXPECT_LT(engine::Vector3::Distance(cam->transform()->position(), expected), 1e-3f);
    }
    EXPECT_GT(engine::Vector3::Distance(lift->position(), liftStart), 0.1f) << "the lift rises at once";
    EXPECT_FALSE(Shown(t.transUI));
    EXPECT_FALSE(Shown(t.transScale));
    // The main screen shows neither build-list button yet, and the offers wait.
    EXPECT_FALSE(Main().broSS->IsActive());
    EXPECT_FALSE(Main().broFac->IsActive());
}

TEST_F(TutorialCtrlTest, AFreshGameRunsToItsEndByPressingWhatTheGuidePointsAt) {
    Boot();
    TutorialCtrl& t = Tutorial();
    engine::Camera* cam = engine::Camera::main();

    // The first load arrives at the top: the camera is let go and the arrow tip shows over the main screen.
    ASSERT_TRUE(StepUntilLeaves(S::FollowUp, 60.0f)) << "the alloy lift never came up";
    EXPECT_EQ(t.GetCurFeatureType(), S::DragWin);
    EXPECT_EQ(LocalSave::GetInt("FeaturesOpenID_BaseTutorialState"), 1);
    ASSERT_TRUE(Shown(t.transScale));
    EXPECT_EQ(t.transScale->parent(), Main().transform());
    EXPECT_EQ(CameraViewMgr::Instance().cameraCtrl->transFollow.Get(), nullptr);
    const engine::Vector3 released = cam->transform()->position();
    Seconds(0.5f);
    // Free again, the camera may settle a little into its pan bounds, but the lift no longer drags it along.
    EXPECT_LT(engine::Vector3::Distance(cam->transform()->position(), released), 0.05f)
        << "the lift no longer drags the camera along";

    // Presses in the first 2 s do nothing; the first one after moves on to the building list.
    Press();
    EXPECT_EQ(t.GetCurFeatureType(), S::DragWin);
    Seconds(2.0f);
    Press();
    ASSERT_EQ(t.GetCurFeatureType(), S::BuildBuildingMain);
    EXPECT_FALSE(Shown(t.transScale));
    ASSERT_TRUE(Shown(t.transUI));
    EXPECT_EQ(t.transUI->parent(), Main().btnSS->transform());
    EXPECT_LT(engine::Vector3::Distance(t.transUI->position(), Main().btnSS->transform()->position()), 1e-3f);
    EXPECT_TRUE(Main().broSS->IsActive());
    EXPECT_FALSE(Main().broFac->IsActive());

    // The building-list button: the facility step, with no finger until the cloister stands.
    Main().btnSS->Press();
    ASSERT_EQ(t.GetCurFeatureType(), S::BuildFacilityMain);
    EXPECT_FALSE(Shown(t.transUI));
    EXPECT_FALSE(t.IsWaitingForTarget());
    WindowMgr::Instance().CloseGroupWindow(1);
    FinishCloisterInfrastructure();
    ASSERT_TRUE(Shown(t.transUI)) << "every finished part looks again";
    EXPECT_EQ(t.transUI->parent(), Main().btnFac->transform());
    EXPECT_TRUE(Main().broFac->IsActive());

    // The facility-list button: the last step shows no pointer; the first facility build ends the guide.
    Main().btnFac->Press();
    ASSERT_EQ(t.GetCurFeatureType(), S::BuildFacility);
    EXPECT_FALSE(Shown(t.transUI));
    StartFacilityBuild();
    EXPECT_FALSE(t.IsInFeature());
    EXPECT_TRUE(LocalSave::GetBool("IsEnd_BaseTutorialState"));
    EXPECT_FALSE(Shown(t.transUI) || Shown(t.transScale) || Shown(t.transWorld));

    // A later start: the count stays, nothing runs, the main screen shows every button.
    Restart();
    EXPECT_FALSE(Tutorial().IsInFeature());
    EXPECT_EQ(LocalSave::GetInt("GameCount"), 1);
    EXPECT_TRUE(Main().broSS->IsActive());
    EXPECT_TRUE(Main().broFac->IsActive());
}

TEST_F(TutorialCtrlTest, QuittingMidwayEndsTheGuideAtTheNextStart) {
    Boot();
    ASSERT_TRUE(StepUntilLeaves(S::FollowUp, 60.0f));
    Seconds(2.0f);
    Press();
    ASSERT_EQ(Tutorial().GetCurFeatureType(), S::BuildBuildingMain);

    Restart();
    TutorialCtrl& t = Tutorial();
    EXPECT_EQ(LocalSave::GetInt("GameCount"), 2);
    EXPECT_FALSE(t.IsInFeature());
    EXPECT_TRUE(LocalSave::GetBool("IsEnd_BaseTutorialState"));
    EXPECT_FALSE(Shown(t.transUI));
    EXPECT_TRUE(Main().broSS->IsActive());
    EXPECT_TRUE(Main().broFac->IsActive());
    // The camera is free (nothing follows) and the timed offers count again.
    EXPECT_EQ(CameraViewMgr::Instance().cameraCtrl->transFollow.Get(), nullptr);
    EXPECT_FLOAT_EQ(engine::Camera::main()->fieldOfView(), CameraViewMgr::StartFieldOfView);
    // Triggers after the end do nothing.
    t.CheckFeatureNext(S::BuildBuildingMain);
    EXPECT_EQ(t.GetCurFeatureType(), S::BuildBuildingMain);
    EXPECT_FALSE(t.IsInFeature());
}

TEST_F(TutorialCtrlTest, TriggersMoveOnlyFromTheStepTheyName) {
    Boot();
    TutorialCtrl& t = Tutorial();
    struct Case {
        S at;
        S trigger;
        S after;
    };
    const std::vector<Case> cases = {
        {S::FollowUp, S::DragWin, S::FollowUp},
        {S::DragWin, S::BuildBuildingMain, S::DragWin},
        {S::BuildBuildingMain, S::BuildFacilityMain, S::BuildBuildingMain},  // the facility button too early
        {S::BuildBuildingMain, S::BuildBuildingMain, S::BuildFacilityMain},
        {S::BuildFacilityMain, S::BuildFacilityMain, S::BuildFacility},
    };
    for (const Case& c : cases) {
        t.OpenFeatures(c.at);
        t.CheckFeatureNext(c.trigger);
        EXPECT_EQ(t.GetCurFeatureType(), c.after) << EnumName(c.at) << " / " << EnumName(c.trigger);
    }
    // A facility build before the facility step leaves the guide running.
    t.OpenFeatures(S::BuildFacilityMain);
    FinishCloisterInfrastructure();
    WindowMgr::Instance().OpenWindow<GamePlay::UI::FacilityWindow>();
    StartFacilityBuild();
    EXPECT_TRUE(t.IsInFeature());
    // Jumping ahead goes forward only.
    t.CheckFeatureOpen(S::DragWin);
    EXPECT_EQ(t.GetCurFeatureType(), S::BuildFacilityMain);
    t.CheckFeatureOpen(S::BuildFacility);
    EXPECT_EQ(t.GetCurFeatureType(), S::BuildFacility);
}

TEST_F(TutorialCtrlTest, AZoomShowsTheNextStepOneRealSecondLaterEvenWhileTheGameIsPaused) {
    Boot();
    TutorialCtrl& t = Tutorial();
    ASSERT_TRUE(StepUntilLeaves(S::FollowUp, 60.0f));
    ASSERT_TRUE(Shown(t.transScale));
    engine::Time::SetTimeScale(0.0f);
    t.CheckFeatureNextDelay(S::DragWin, 1.0f);
    EXPECT_EQ(t.GetCurFeatureType(), S::BuildBuildingMain) << "the step is taken at once";
    EXPECT_EQ(LocalSave::GetInt("FeaturesOpenID_BaseTutorialState"), 2);
    Seconds(0.9f);
    EXPECT_TRUE(Shown(t.transScale)) << "the old step's pointer stays meanwhile";
    EXPECT_FALSE(Shown(t.transUI));
    Seconds(0.2f);
    EXPECT_FALSE(Shown(t.transScale));
    EXPECT_TRUE(Shown(t.transUI));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TutorialCtrlTest, AStepWhoseTargetIsMissingWaitsForItAndShowsWhenItIsThere) {
    Boot();
    TutorialCtrl& t = Tutorial();
    WindowMgr::Instance().CloseWindow<MainWindow>();
    runtime->Step(Frame);
    log.Clear();
    t.OpenFeatures(S::BuildBuildingMain);
    t.RefreshFeature(false);
    EXPECT_TRUE(t.IsWaitingForTarget());
    EXPECT_FALSE(Shown(t.transUI));
    Seconds(0.5f);
    EXPECT_EQ(log.Count("Tutorial: step BuildBuildingMain waits for the building-list button"), 1)
        << "logged once, not every frame";

    WindowMgr::Instance().OpenWindow<MainWindow>();
    Seconds(0.1f);
    EXPECT_FALSE(t.IsWaitingForTarget());
    ASSERT_TRUE(Shown(t.transUI));
    EXPECT_EQ(t.transUI->parent(), Main().btnSS->transform());
}

TEST_F(TutorialCtrlTest, APointerDestroyedWithWhatItWasShownOnIsMadeAgain) {
    Boot();
    TutorialCtrl& t = Tutorial();
    t.OpenFeatures(S::BuildBuildingMain);
    t.RefreshFeature(false);
    ASSERT_TRUE(Shown(t.transUI));
    engine::Object::DestroyImmediate(t.transUI->gameObject());
    ASSERT_EQ(t.transUI.Get(), nullptr);
    t.HideAll();  // nothing to hide is no fault
    t.RefreshFeature(false);
    ASSERT_TRUE(Shown(t.transUI));
    EXPECT_EQ(t.transUI->parent(), Main().btnSS->transform());
}

}  // namespace
