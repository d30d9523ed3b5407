// The world camera: its zoom range and pan bounds, the look-out view near the far edge of the second theme
// (with its hysteresis), the meteorite line, requested flights (one at a time, none left pending when the
// camera refuses), the timed move, and the planet screen that holds the camera still.
#include <gtest/gtest.h>

#include <vector>

#include "construction/CameraViewMgr.h"
#include "construction/HideCtrl.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "framework/LocalSave.h"
#include "tests/construction/ViewFixture.h"

namespace {

using engine::Vector3;

// The accessors dereference what the camera manager holds, so a test calls BootWorld before it
// uses them. Tests that need the camera to run frames also add a CameraDriver after the boot.
class CameraCtrlTest : public ViewFixture {
protected:
    // Both ids go into the store before BootViews, since the boot picks its world and theme from
    // there. The theme id is derived from the world id, so the pair agrees.
    void BootWorld(int32_t world) {
        LocalSave::SetInt(FactoryMgr::CUR_WORLD_ID_KEY, world);
        LocalSave::SetInt(FactoryMgr::CURRENT_FACTORY_ID_KEY, FactoryMgr::GetFactoryIDFromWorldID(world));
        BootViews();
        Step(0.02f);
    }
    static CameraViewMgr& Mgr() { return CameraViewMgr::Instance(); }
    static CameraCtrl& Ctrl() { return *Mgr().cameraCtrl; }
    static engine::Transform& Cam() { return *Mgr().transCamera(); }
    // Puts the camera at depth z (and keeps it there), then lets a check run.
    void HoldAt(float z) {
        Vector3 p = Cam().position();
        p.z = z;
        Cam().SetPosition(p);
        // The target moves together with the camera. With the old target left in place, the
        // controller would ease the camera back towards it during the steps below.
        Ctrl().TargetPos = p;
        Step(0.05f, 6);
    }
    // The camera base's frame runs inside the world view's frame driver in the game; here the manager is
    // stepped by the test's own driver below.
    void SetUp() override {}
};

// Forwards each engine frame to the camera manager. It has to be created after the views are
// booted, and once per boot.
class CameraDriver : public engine::Behaviour {
protected:
    void Update() override { CameraViewMgr::Instance().Update(); }
};

TEST_F(CameraCtrlTest, TheControllerSetsTheBaseZoomRangeAndBounds) {
    BootWorld(1);
    EXPECT_TRUE(Mgr().HasWorldCamera());
    EXPECT_EQ(Ctrl().CAMERA_MIN_VIEW, 20.0f);
    EXPECT_EQ(Ctrl().CAMERA_MAX_VIEW, 45.0f);
    EXPECT_FLOAT_EQ(Ctrl().GetRate(), 1.0f) << "the start view is the widest";
    // The far limit depends on the zoom rate: it falls from 10.8 at rate 0 to 6.7 at rate 1, so
    // the widest view may pan 4.1 less far.
    EXPECT_FLOAT_EQ(Ctrl().GetzMax(0.0f), 10.8f);
    EXPECT_FLOAT_EQ(Ctrl().GetzMax(1.0f), 6.7f);
    EXPECT_FLOAT_EQ(Ctrl().GetzMin(0.5f), -22.04f);
    EXPECT_FLOAT_EQ(Ctrl().GetxMin(1.0f), -17.6f);
    EXPECT_NE(Cam().gameObject()->GetComponent<engine::PhysicsRaycaster>(), nullptr);
}

TEST_F(CameraCtrlTest, TheLookOutViewWidensNearTheFarEdgeOfThemeTwoWithHysteresis) {
    BootWorld(2);
    engine::GameObject::Create("CameraDriver")->AddComponent<CameraDriver>();
    Buildings().Grade = 7;
    // Taken once, before the look-out view can change the zoom, so that all distances below are
    // measured from the same line.
    const float edge = Ctrl().GetzMax(Ctrl().GetRate());
    struct Case {
        float distance;
        bool lookOut;
    };
    // The order matters, as each case starts from the state the one before it left. Distance 3.0
    // gives false at the start, true after 1.0 and false again after 5.0. Between the two
    // thresholds the earlier state decides; 4.9 still keeps the view and 5.0 ends it.
    const std::vector<Case> walk = {{3.0f, false}, {1.0f, true},  {3.0f, true}, {4.9f, true},
                                    {5.0f, false}, {3.0f, false}, {0.5f, true}, {6.0f, false}};
    for (const Case& c : walk) {
        SCOPED_TRACE(c.distance);
        HoldAt(edge - c.distance);
        EXPECT_EQ(Ctrl().isLookOut, c.lookOut);
    }
    HoldAt(edge - 0.5f);
    // The flag flips first and the field of view follows over several frames, so it gets ten more
    // steps to arrive at its final value.
    Step(0.05f, 10);
    EXPECT_FLOAT_EQ(Mgr().camera()->fieldOfView(), 60.0f);
    HoldAt(edge - 6.0f);
    Step(0.05f, 10);
    EXPECT_FLOAT_EQ(Mgr().camera()->fieldOfView(), 45.0f);
}

TEST_F(CameraCtrlTest, NoLookOutBelowGradeSevenOrInAnotherTheme) {
    // Each call breaks just one condition: world 1 with grade 9 has the grade but not the theme,
    // and theme 2 with grade 6 has the theme but not the grade. The camera stands right on the
    // edge, so distance can't be the reason for the refusal.
    auto atFarEdge = [this](int32_t grade) {
        engine::GameObject::Create("CameraDriver")->AddComponent<CameraDriver>();
        Buildings().Grade = grade;
        HoldAt(Ctrl().GetzMax(Ctrl().GetRate()));
        EXPECT_FALSE(Ctrl().isLookOut);
        EXPECT_FLOAT_EQ(Mgr().camera()->fieldOfView(), 45.0f);
    };
    BootWorld(1);
    atFarEdge(9);
    LocalSave::SetInt(FactoryMgr::CUR_WORLD_ID_KEY, 2);
    LocalSave::SetInt(FactoryMgr::CURRENT_FACTORY_ID_KEY, 2);
    RestartViews();
    // Without this check the second half could pass merely because the restart had come up in
    // another theme.
    ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    atFarEdge(6);
}

TEST_F(CameraCtrlTest, CrossingTheMeteoriteLineIsReportedOncePerCrossingOnceTheMineHasStarted) {
    BootWorld(1);
    engine::GameObject::Create("CameraDriver")->AddComponent<CameraDriver>();
    Counter reports(SendType::RefreshLookMeteoriteView);
    HoldAt(-16.0f);
    // Goes back across the line before the mine is shown, so that the next move to -16 is a new
    // crossing.
    HoldAt(-5.0f);
    EXPECT_EQ(reports.count, 0) << "the mine has not started";
    MeteoriteMgr::Instance().SetState(MeteoriteState::Show);
    HoldAt(-16.0f);
    // Still on the same side of the line, so the count stays at 1.
    HoldAt(-17.0f);
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(reports.last[0].TryGet<bool>(), std::optional<bool>(true));
    HoldAt(-13.0f);
    EXPECT_EQ(reports.count, 2);
    EXPECT_EQ(reports.last[0].TryGet<bool>(), std::optional<bool>(false));
}

TEST_F(CameraCtrlTest, ARequestWhileAFlightRunsIsDroppedAndARefusedOneLeavesNonePending) {
    BootWorld(1);
    engine::GameObject::Create("CameraDriver")->AddComponent<CameraDriver>();
    const Vector3 first(0.0f, 0.0f, 0.0f);
    // A flight ends at the looked-at point plus an offset that depends on the point's height, not
    // at the point itself.
    const Vector3 firstAt = first + Ctrl().GetCameraLookYPos(first.y);
    Send::SendMsg(SendType::MoveCameraLook, first, std::string("WorkerView"));
    Send::SendMsg(SendType::MoveCameraLook, Vector3(5.0f, 0.0f, 5.0f), std::string("GoldStatue"));
    EXPECT_TRUE(Mgr().isMoveCameraLook);
    Step(0.05f, 10);
    // Sent after ten steps, while the first flight is still running. The twelve steps that follow
    // let that flight finish.
    Send::SendMsg(SendType::MoveCameraLook, Vector3(-5.0f, 0.0f, -5.0f), std::string("AlienCtrl"));
    Step(0.05f, 12);
    EXPECT_FALSE(Mgr().isMoveCameraLook);
    EXPECT_LT(Vector3::Distance(Cam().position(), firstAt), 1e-3f) << "both later requests were dropped";

    // Scripted moves off (the planet screen's rule): the request is refused and nothing stays pending.
    Mgr().CanMove = false;
    Send::SendMsg(SendType::MoveCameraLook, Vector3(3.0f, 0.0f, 0.0f), std::string("FighterCtrl"));
    // Both flags matter: a request left pending would make the manager drop the next one, and Wait
    // would keep the gestures held.
    EXPECT_FALSE(Mgr().isMoveCameraLook);
    EXPECT_FALSE(Ctrl().Wait);
    Mgr().CanMove = true;
    const Vector3 later(3.0f, 0.0f, 0.0f);
    const Vector3 laterAt = later + Ctrl().GetCameraLookYPos(later.y);
    Send::SendMsg(SendType::MoveCameraLook, later, std::string("FighterCtrl"));
    EXPECT_TRUE(Mgr().isMoveCameraLook);
    Step(0.05f, 22);
    EXPECT_LT(Vector3::Distance(Cam().position(), laterAt), 1e-3f);
}

TEST_F(CameraCtrlTest, TheTimedMoveHoldsGesturesAndThePlanetScreenHoldsTheCameraStill) {
    BootWorld(1);
    engine::GameObject::Create("CameraDriver")->AddComponent<CameraDriver>();
    // The requested y of 15 is ignored by the move, so the expected position uses the camera's own
    // height.
    const float height = Cam().position().y;
    Ctrl().SetTargetPos(Vector3(-3.445f, 15.0f, 3.374f), 2.0f);
    EXPECT_TRUE(Ctrl().Wait);
    // After 12 steps of 0.05 the camera has arrived, but gestures stay held; after 30 more, 2.1 in
    // total, the hold of 2.0 is over.
    Step(0.05f, 12);
    EXPECT_LT(Vector3::Distance(Cam().position(), Vector3(-3.445f, height, 3.374f)), 1e-3f);
    EXPECT_TRUE(Ctrl().Wait) << "still held";
    Step(0.05f, 30);
    EXPECT_FALSE(Ctrl().Wait);

    BattleMgr::Instance().state = BattleState::Planet;
    const Vector3 before = Cam().position();
    Ctrl().SetTargetPos(Vector3(5.0f, 15.0f, 5.0f), 1.0f);
    EXPECT_FALSE(Ctrl().Wait);
    // Writes the target directly, past the refusal in SetTargetPos, to check that the frame update
    // itself also leaves the camera alone.
    Ctrl().TargetPos = Vector3(0.0f, height, 0.0f);
    Step(0.05f, 10);
    EXPECT_EQ(Cam().position(), before) << "no easing on the planet screen";
}

}  // namespace
