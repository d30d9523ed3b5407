// The desktop mouse as a phone's touches, without a window: what the mapper hands over each frame, and what
// the UI's Input then reports.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlTouchMapper.h"
#include "engine/ui/Input.h"

namespace {

using namespace engine;

// Plays mouse, wheel and screen finger events into SdlTouchMapper and checks the touches that come
// out. Events gather in the mapper until TakeFrame turns them into one frame of touches, button
// flags and wheel movement. Some tests inspect that frame directly; others pass it through
// SdlApp::FeedInput, step the runtime and read Input as the UI would. Events carry window pixels
// with y down while touches have y up, so expected heights are this window height minus the
// event's y: 200 becomes 1134.
constexpr float kHeight = 1334.0f;

class SdlTouchMapperTest : public ::testing::Test {
protected:
    SdlTouchMapperTest() : rt(std::make_shared<ManualClock>()) {
        rt.MakeCurrent();
        // The flip to y up depends on this height, so it is set before any event arrives.
        mapper.SetWindowHeight(static_cast<int32_t>(kHeight));
    }
    // One frame as the app runs it: the mapped frame fed to Input, then the frame stepped.
    void Frame() {
        // TakeFrame also moves the touches on to their next phase, so it must run once per frame;
        // a second call would lose a Began or a wheel step.
        SdlApp::FeedInput(mapper.TakeFrame());
        rt.Step(1.0f / 30.0f);
    }

    Runtime rt;
    SdlTouchMapper mapper;
};

TEST_F(SdlTouchMapperTest, OneFingerGoesThroughItsPhasesWithYUp) {
    mapper.MouseDown(100, 200, false);
    SdlTouchMapper::Frame f = mapper.TakeFrame();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    EXPECT_EQ(f.touches[0].phase, SdlTouchPhase::Began);
    EXPECT_EQ(f.touches[0].position, Vector2(100, kHeight - 200));
    EXPECT_TRUE(f.mouseDown && f.mouseHeld);

    mapper.MouseMove(130, 180);
    f = mapper.TakeFrame();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, SdlTouchPhase::Moved);
    // The delta is in y-up units too: x goes from 100 to 130, and y from 1134 to 1154 because the
    // pointer moved 20 rows up the window.
    EXPECT_EQ(f.touches[0].deltaPosition, Vector2(30, 20));
    EXPECT_FALSE(f.mouseDown);

    // No event came in between, so the held finger is reported again, as Stationary.
    f = mapper.TakeFrame();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, SdlTouchPhase::Stationary);

    mapper.MouseUp(130, 180);
    // The released finger is still listed for this one frame, so that its Ended phase can be seen,
    // and is gone in the next.
    f = mapper.TakeFrame();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, SdlTouchPhase::Ended);
    EXPECT_TRUE(f.mouseUp);
    EXPECT_FALSE(f.mouseHeld);
    EXPECT_TRUE(mapper.TakeFrame().touches.empty());
}

TEST_F(SdlTouchMapperTest, InputSeesTheFingerAndTheButtonInTheFrameAfterTheEvent) {
    mapper.MouseDown(100, 200, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, kHeight - 200));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, kHeight - 200, 0));

    mapper.MouseMove(110, 200);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The down flag marks the press frame alone, while the held flag stays set during the drag.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    mapper.MouseUp(110, 200);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Both events arrive before the first frame. The mapper holds the release back by one frame, since
// a press and release merged into one would leave no frame in which the button is seen going down.
TEST_F(SdlTouchMapperTest, AClickShorterThanAFrameIsPressedOneFrameAndReleasedTheNext) {
    mapper.MouseDown(50, 60, false);
    mapper.MouseUp(50, 60);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // No new event is fed here; the Ended phase comes from the release kept from the frame before.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// The third argument of MouseDown selects the pinch, and moves and releases carry no such flag, so
// the mode chosen at the press holds for the whole drag. The second finger is the first one
// mirrored through the press point.
TEST_F(SdlTouchMapperTest, ModifierDragIsATwoFingerPinchMirroredAroundThePress) {
    mapper.MouseDown(300, 600, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Began);
        // The mirror of the press point is the point itself, so both fingers begin at the same
        // place.
        EXPECT_EQ(Input::GetTouch(i).position, Vector2(300, kHeight - 600));
    }

    mapper.MouseMove(350, 640);  // spreading: the other finger goes the opposite way
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.position, Vector2(350, kHeight - 640));
    // Mirrored in window pixels: 2 × 300 - 350 = 250 and 2 × 600 - 640 = 560.
    EXPECT_EQ(b.position, Vector2(250, kHeight - 560));
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_EQ(b.phase, TouchPhase::Moved);
    EXPECT_EQ(a.deltaPosition, b.deltaPosition * -1.0f);
    // Each finger is (50, 40) away from the press on opposite sides, so they are about 128 pixels
    // apart.
    EXPECT_NEAR(Vector2::Distance(a.position, b.position), 2.0f * std::hypot(50.0f, 40.0f), 1e-3f);

    mapper.MouseUp(350, 640);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    // The next plain press is one finger again.
    Frame();
    mapper.MouseDown(10, 10, false);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(SdlTouchMapperTest, WheelAddsUpWithinAFrameAndLastsOneFrame) {
    mapper.Wheel(1.5f);
    mapper.Wheel(-0.5f);
    SdlTouchMapper::Frame f = mapper.TakeFrame();
    EXPECT_FLOAT_EQ(f.wheel, 1.0f);
    EXPECT_TRUE(f.touches.empty());
    // The frame was already taken above, so it is fed by hand; calling Frame() would take a new
    // one without the wheel movement.
    SdlApp::FeedInput(f);
    rt.Step(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1.0f);
    EXPECT_EQ(Input::touchCount(), 0);

    // No wheel event came since, so the axis must fall back to 0 instead of keeping the last sum.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(SdlTouchMapperTest, ScreenFingersTakeTheLowestFreeIdBesideTheMouse) {
    mapper.MouseDown(10, 10, false);
    // 7 is the id given by the event, not the one the UI sees: the mouse holds 0, so this finger
    // gets 1.
    mapper.FingerDown(7, 400, 500);
    SdlTouchMapper::Frame f = mapper.TakeFrame();
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    EXPECT_EQ(f.touches[1].fingerId, 1);
    EXPECT_EQ(f.touches[1].position, Vector2(400, kHeight - 500));
    mapper.MouseUp(10, 10);
    // This takes the frame in which the mouse's touch ends; its result is not needed, but without
    // it that touch would still be in the next frame.
    mapper.TakeFrame();
    // The mouse's id is free again; the screen finger keeps its own.
    mapper.FingerDown(8, 1, 1);
    f = mapper.TakeFrame();
    ASSERT_EQ(f.touches.size(), 2u);
    // Touches are not sorted by id: the older finger with id 1 stays ahead of the new one that
    // took 0, so a touch must be followed by its fingerId and not its index.
    EXPECT_EQ(f.touches[0].fingerId, 1);
    EXPECT_EQ(f.touches[0].phase, SdlTouchPhase::Stationary);
    EXPECT_EQ(f.touches[1].fingerId, 0);
    EXPECT_EQ(f.touches[1].phase, SdlTouchPhase::Began);
}

}  // namespace
#endif
