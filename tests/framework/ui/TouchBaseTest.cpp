// The touch surface over the main screen and the camera base it steers: what a press passes on to the
// buttons beneath, and how pans, pinches and scripted moves move the camera.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventTrigger.h"
#include "framework/BaseCameraMsgDoubleFinger.h"
#include "framework/BaseCameraMsgSurround.h"
#include "framework/BaseEventTriggerGet.h"
#include "framework/BasePassEventTriggerSend.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using TK::Util::BaseCameraMsgDoubleFinger;
using TK::Util::BaseEventTriggerGet;
using TK::Util::BasePassEventTriggerSend;

namespace {

using Names = std::vector<std::string>;

class TouchSurfaceTest : public UiTestScene {
protected:
    TouchSurfaceTest() {
        // A button beneath, recording what reaches it, and the full-screen surface over it.
        GameObject* under = Box("Under", {375, 600}, {200, 200});
        auto* recorder = under->AddComponent<EventTrigger>();
        for (auto [kind, name] :
             {std::pair{EventKind::PointerDown, "down"}, std::pair{EventKind::PointerUp, "up"},
              std::pair{EventKind::PointerClick, "click"}}) {
            recorder->AddListener(kind,
                                  [this, n = std::string(name)](PointerEventData&) { under_.push_back(n); });
        }
        GameObject* surfaceGo = Box("Surface", {375, 667}, {750, 1334});
        surface.emplace(surfaceGo->AddComponent<EventTrigger>());
        surface->InitMsg();
        listener.OnOnCtrlDownCallBack = [this](PointerEventData&) { ctrl.push_back("down"); };
        listener.OnOnCtrlDragCallBack = [this](PointerEventData&) {
            if (ctrl.empty() || ctrl.back() != "drag") ctrl.push_back("drag");
        };
        listener.OnCtrlUpCallBack = [this](PointerEventData&) { ctrl.push_back("up"); };
    }
    std::optional<BasePassEventTriggerSend> surface;
    BaseEventTriggerGet listener;
    Names under_;
    Names ctrl;
};

TEST_F(TouchSurfaceTest, ATapReachesTheButtonBeneathAsDownUpAndClick) {
    Tap({375, 600});
    EXPECT_EQ(under_, (Names{"down", "up", "click"}));
    EXPECT_EQ(ctrl, (Names{"down", "up"}));
    EXPECT_FALSE(surface->oncePointDown);
}

TEST_F(TouchSurfaceTest, ADragReachesItAsDownAndUpOnly) {
    Down({375, 600});
    MoveTo({375, 700});
    MoveTo({375, 640});
    Up();
    EXPECT_EQ(under_, (Names{"down", "up"}));
    EXPECT_EQ(ctrl, (Names{"down", "drag", "up"}));
    // The next press starts clean: a tap after a drag clicks again.
    under_.clear();
    Tap({375, 600});
    EXPECT_EQ(under_, (Names{"down", "up", "click"}));
}

TEST_F(TouchSurfaceTest, NothingBeneathMeansNothingPassedAndAStrayUpIsIgnored) {
    Tap({375, 1200});  // only the surface lies there
    EXPECT_TRUE(under_.empty());
    EXPECT_EQ(ctrl, (Names{"down", "up"}));
    PointerEventData stray;
    surface->OnPointUp(stray);
    EXPECT_EQ(ctrl, (Names{"down", "up"}));
}

TEST_F(TouchSurfaceTest, ReopeningDoesNotDoubleAndClosingStopsTheEvents) {
    surface->InitMsg();  // the window opened again
    Tap({375, 1200});
    EXPECT_EQ(ctrl, (Names{"down", "up"}));
    surface->ClearMsg();
    Tap({375, 600});
    EXPECT_EQ(ctrl, (Names{"down", "up"}));
    // A closed surface passes nothing on either.
    EXPECT_TRUE(under_.empty());
}

TEST_F(TouchSurfaceTest, AListenerThatIsGoneIsNoLongerCalled) {
    int32_t calls = 0;
    {
        BaseEventTriggerGet shortLived;
        shortLived.OnOnCtrlDownCallBack = [&calls](PointerEventData&) { ++calls; };
        Tap({375, 1200});
    }
    Tap({375, 1200});
    EXPECT_EQ(calls, 1);
}

// The camera base over an orthographic camera looking straight down, driven through the control events.
class CameraBaseTest : public UiTestScene {
protected:
    CameraBaseTest() {
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->SetPosition({0, 20, 0});
        go->transform()->SetEulerAngles({90, 0, 0});
        cam = go->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(13);  // zoom rate 0.5
        base.emplace(cam);
    }
    void Raise(Event<PointerEventData&>& event, Vector2 p) {
        PointerEventData data;
        data.position = p;
        event.Invoke(data);
    }
    void Step() {
        rt.Step(1.0f / 60.0f);
        base->Update();
    }
    Vector3 Pos() const { return cam->transform()->position(); }
    Camera* cam = nullptr;
    std::optional<BaseCameraMsgDoubleFinger> base;
};

TEST_F(CameraBaseTest, PanFollowsTheFingerAndStopsAtTheBoundsOfTheZoom) {
    using Send = TK::Util::BaseEventTriggerSend;
    Raise(Send::OnCtrlDownEvent, {375, 600});
    Raise(Send::OnCtrlDragEvent, {375 - 667, 600});  // half a screen height to the left
    Step();
    // The ground moves with the finger: the camera goes right by the visible half-height.
    EXPECT_NEAR(Pos().x, 13.0f, 1e-3f);
    EXPECT_NEAR(base->TargetPos.x, 13.0f, 1e-3f);
    Raise(Send::OnCtrlDragEvent, {375 - 2000, 600 - 3000});
    Step();
    EXPECT_NEAR(Pos().x, base->GetxMax(0.5f), 1e-4f);  // 15 halfway between 17 and 13
    EXPECT_NEAR(Pos().x, 15.0f, 1e-4f);
    EXPECT_NEAR(Pos().z, 7.75f, 1e-4f);
    EXPECT_FLOAT_EQ(Pos().y, 20.0f);
    Raise(Send::OnCtrlUpEvent, {0, 0});
    EXPECT_FALSE(base->isDrag);
}

TEST_F(CameraBaseTest, TwoFingersLandingTogetherDoNotZoomAndSpreadingZoomsIn) {
    Input::FeedTouchDown(0, {275, 600});
    Input::FeedTouchDown(1, {475, 600});  // 200 apart
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 13.0f);
    EXPECT_TRUE(base->wasScaling);
    Input::FeedTouchMove(0, {250, 600});
    Input::FeedTouchMove(1, {500, 600});  // 250 apart: (62500 - 40000) / 10000
    Step();
    EXPECT_NEAR(cam->orthographicSize(), 13.0f - 2.25f, 1e-4f);
    EXPECT_TRUE(base->IsScale);
    Input::FeedTouchMove(0, {0, 600});
    Input::FeedTouchMove(1, {750, 600});
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), base->CAMERA_MIN_ORTHSIZE);
}

TEST_F(CameraBaseTest, PinchingOutPullsTheCameraInsideTheWiderZoomsBounds) {
    cam->transform()->SetPosition({16.5f, 20, 0});  // inside the closest zoom's bounds only
    base->TargetPos = Pos();
    cam->SetOrthographicSize(10);
    Input::FeedTouchDown(0, {0, 600});
    Input::FeedTouchDown(1, {750, 600});
    Step();
    Input::FeedTouchMove(0, {375, 600});
    Input::FeedTouchMove(1, {376, 600});
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 16.0f);
    EXPECT_FLOAT_EQ(Pos().x, 13.0f);
    EXPECT_EQ(base->TargetPos, Pos());
}

TEST_F(CameraBaseTest, LiftingOneFingerOfAPinchPansOnWithoutAJump) {
    using Send = TK::Util::BaseEventTriggerSend;
    Input::FeedTouchDown(0, {275, 600});
    Input::FeedTouchDown(1, {475, 600});
    Step();
    Input::FeedTouchMove(1, {600, 600});
    Step();
    const Vector3 before = Pos();
    Input::FeedTouchUp(0);
    Input::FeedTouchMove(1, {650, 600});
    Step();  // finger 0 ends: still two touches this frame
    Input::FeedTouchMove(1, {700, 600});
    Step();  // one finger left: the press restarts from it
    EXPECT_FALSE(base->wasScaling);
    EXPECT_EQ(base->MouseDrag, Vector3(700, 600, 0));
    // The remaining finger drags on; the camera moves only by what it moved since.
    Raise(Send::OnCtrlDragEvent, {700 - 133.4f, 600});
    Step();
    const float scale = cam->orthographicSize();
    EXPECT_NEAR(Pos().x - before.x, scale * 133.4f / 1334.0f * 2.0f, 1e-3f);
}

TEST_F(CameraBaseTest, EqualZoomBoundsGiveRateZeroAndTheBoundsHoldTheirValue) {
    cam->SetOrthographic(false);
    cam->SetFieldOfView(39);
    BaseCameraMsgDoubleFinger perspective(cam);
    EXPECT_FLOAT_EQ(perspective.GetRate(), 0.0f);
    EXPECT_FALSE(std::isnan(perspective.GetxMin(perspective.GetRate())));
    perspective.zMinLow = perspective.zMinHigh = -66.0f;
    EXPECT_FLOAT_EQ(perspective.GetzMin(0.7f), -66.0f);
    EXPECT_FLOAT_EQ(perspective.GetxMax(2.0f), perspective.xMaxHigh);  // the rate is clamped
}

TEST_F(CameraBaseTest, ALevelCameraHasNoLookOffset) {
    cam->transform()->SetEulerAngles({0, 30, 0});
    const Vector3 offset = base->GetCameraLookYPos(0.0f);
    EXPECT_EQ(offset, Vector3::zero());
    cam->transform()->SetEulerAngles({45, 0, 0});
    // Looking down at 45 degrees from height 20: back by 20 along z and up by 20.
    EXPECT_EQ(base->GetCameraLookYPos(0.0f), Vector3(0, 20, -20));
}

TEST_F(CameraBaseTest, AScriptedMoveIsRefusedToItsCallerWhileMovesAreOff) {
    bool done = false;
    base->SetCanMove(false);
    EXPECT_FALSE(base->MoveCameraLook({5, 0, 5}, 0.5f, [&done] { done = true; }).has_value());
    EXPECT_FALSE(base->Wait);
    base->SetCanMove(true);
    std::optional<Tween> move = base->MoveCameraLook({5, 0, 5}, 0.5f, [&done] { done = true; });
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(base->Wait);
    // A follow target is not pursued while the move runs, and is afterwards.
    GameObject* ship = GameObject::Create("Ship");
    ship->transform()->SetPosition({-4, 0, -4});
    base->SetFollow(ship->transform(), TK::Util::CameraFollowType::FixedDistance, TK::Util::Urgency::Ease, 0);
    EXPECT_FALSE(base->UpdateExtend());
    for (int i = 0; i < 40; ++i)
        rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(base->Wait);
    EXPECT_EQ(Pos(), Vector3(5, 20, 5));
    EXPECT_FALSE(base->UpdateExtend());
    EXPECT_EQ(Pos(), Vector3(-4, 20, -4));
    // Dropping the follow leaves free control aiming where the ship was.
    ship->transform()->SetPosition({2, 0, 3});
    base->RemoveFollow();
    EXPECT_EQ(base->TargetPos, Vector3(2, 20, 3));
    EXPECT_TRUE(base->UpdateExtend());
}

// The showcase turner: horizontal drags turn the object within its range, wrapping or stopping at the ends.
class SurroundTest : public CameraBaseTest {
protected:
    void Drag(float fromX, float toX) {
        Raise(TK::Util::BaseEventTriggerSend::OnCtrlDownEvent, {fromX, 600});
        Raise(TK::Util::BaseEventTriggerSend::OnCtrlDragEvent, {toX, 600});
    }
    float Settle(TK::Util::BaseCameraMsgSurround& s, Transform* t) {
        for (int i = 0; i < 300; ++i)
            s.Update();
        return t->localEulerAngles().y;
    }
};

TEST_F(SurroundTest, DragsStopAtTheEndsUnlessTheRangeCycles) {
    struct Case {
        bool cycle;
        float dragPixels;
        float expected;
    };
    for (const Case& c : {Case{false, 200, 50}, Case{false, 1000, 135}, Case{false, -100, 0},
                          Case{true, 600, 15}, Case{true, -20, 130}}) {
        GameObject* showcase = GameObject::Create("Showcase");
        TK::Util::BaseCameraMsgSurround surround(showcase->transform(), cam, c.cycle);
        Drag(100, 100 + c.dragPixels);
        EXPECT_NEAR(Settle(surround, showcase->transform()), c.expected, 0.05f)
            << "cycle " << c.cycle << " drag " << c.dragPixels;
    }
}

}  // namespace
