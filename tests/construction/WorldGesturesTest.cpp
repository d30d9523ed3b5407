// The world camera under the player's hand in the booted game, as the desktop feeds it: a mouse drag on the
// main screen's background pans the camera (within its bounds), the wheel zooms it (within its range), and
// a click on a world object reaches the object's click proxy through the camera's physics raycaster.
#include <gtest/gtest.h>

#include "construction/CameraViewMgr.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Input.h"
#include "framework/ClickProxy.h"
#include "framework/TutorialMgr.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

class WorldGesturesTest : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        runtime->Step(Frame);
        // Let the start-up flight (if any) end.
        for (int32_t i = 0; i < 60; ++i)
            runtime->Step(Frame);
    }
    void MouseDown(Vector2 p) {
        Input::FeedMousePosition(p);
        Input::FeedMouseButton(0, true);
        runtime->Step(Frame);
    }
    void MouseTo(Vector2 p) {
        Input::FeedMousePosition(p);
        runtime->Step(Frame);
    }
    void MouseUp() {
        Input::FeedMouseButton(0, false);
        runtime->Step(Frame);
    }
    static CameraCtrl& Ctrl() { return *CameraViewMgr::Instance().cameraCtrl; }
    static engine::Transform& Cam() { return *CameraViewMgr::Instance().transCamera(); }
};

TEST_F(WorldGesturesTest, AMouseDragPansTheCameraWithTheGroundAndStopsAtTheBounds) {
    const Vector3 start = Cam().position();
    // A short drag to the left: the ground follows the pointer, the camera goes right.
    MouseDown({300.0f, 700.0f});
    MouseTo({250.0f, 700.0f});
    MouseTo({200.0f, 700.0f});
    MouseUp();
    EXPECT_GT(Cam().position().x, start.x + 0.5f);
    EXPECT_NEAR(Cam().position().y, start.y, 1e-4f) << "the height stays";
    // Long drags to the right end at the left bound of the current zoom.
    for (int32_t i = 0; i < 3; ++i) {
        MouseDown({100.0f, 700.0f});
        MouseTo({700.0f, 700.0f});
        MouseTo({740.0f, 700.0f});
        MouseUp();
    }
    EXPECT_FLOAT_EQ(Cam().position().x, Ctrl().GetxMin(Ctrl().GetRate()));
    // Up the screen and far: the camera stops at the near bound.
    for (int32_t i = 0; i < 4; ++i) {
        MouseDown({375.0f, 200.0f});
        MouseTo({375.0f, 1300.0f});
        MouseUp();
    }
    EXPECT_FLOAT_EQ(Cam().position().z, Ctrl().GetzMin(Ctrl().GetRate()));
}

TEST_F(WorldGesturesTest, TheWheelZoomsInStepsWithinTheRange) {
    engine::Camera* cam = CameraViewMgr::Instance().camera();
    ASSERT_FLOAT_EQ(cam->fieldOfView(), 45.0f);
    Input::FeedWheel({0.0f, 1.0f});
    runtime->Step(Frame);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 42.0f);
    for (int32_t i = 0; i < 12; ++i) {
        Input::FeedWheel({0.0f, 1.0f});
        runtime->Step(Frame);
    }
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 20.0f);
    Input::FeedWheel({0.0f, -1.0f});
    runtime->Step(Frame);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 23.0f);
    // Zoomed in, the camera stays inside the tighter bounds.
    EXPECT_LE(Cam().position().z, Ctrl().GetzMax(Ctrl().GetRate()) + 1e-4f);
}

TEST_F(WorldGesturesTest, AClickOnAWorldObjectReachesItsClickProxy) {
    // An object in the middle of the base, in front of everything else along the view ray.
    const Vector3 at(-2.5f, 15.0f, -10.0f);
    engine::GameObject* go = engine::GameObject::Create("Tappable");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 3.0f, 3.0f});
    int32_t runs = 0;
    go->AddComponent<TK::Util::ClickProxy>()->ClickEvent = [&runs] { ++runs; };
    const Vector3 screen = CameraViewMgr::Instance().camera()->WorldToScreenPoint(at);
    const Vector2 p(screen.x, screen.y);
    MouseDown(p);
    MouseUp();
    EXPECT_EQ(runs, 2) << "the press and the click both reach it";
    // Away from it nothing runs.
    MouseDown({20.0f, 20.0f});
    MouseUp();
    EXPECT_EQ(runs, 2);
}

TEST_F(WorldGesturesTest, SpreadingTwoFingersZoomsInAndTellsTheTutorial) {
    TutorialMgr::Instance().tutorialCtrl.SetProgress(true, BaseTutorialState::DragWin);
    engine::Camera* cam = CameraViewMgr::Instance().camera();
    Input::FeedTouchDown(0, {325.0f, 667.0f});
    Input::FeedTouchDown(1, {425.0f, 667.0f});
    runtime->Step(Frame);
    Input::FeedTouchMove(0, {225.0f, 667.0f});
    Input::FeedTouchMove(1, {525.0f, 667.0f});
    runtime->Step(Frame);
    // (300² - 100²) × 0.0001 = 8 degrees narrower.
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 37.0f);
    Input::FeedTouchUp(0);
    Input::FeedTouchUp(1);
    runtime->Step(Frame);
    // The pinch ends the drag step at once; the next step's pointer shows a second of real time later.
    EXPECT_EQ(TutorialMgr::Instance().tutorialCtrl.GetCurFeatureType(), BaseTutorialState::BuildBuildingMain);
}

}  // namespace
