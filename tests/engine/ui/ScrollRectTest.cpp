// A scrolled list under a finger: pulling past its ends, letting go of a flick, and scrolling by code.
#include <cmath>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// A 400 × 400 view (screen y 400 to 800) over a 2000-tall content whose top starts at the view's top.
class ScrollRectTest : public UiTestScene {
protected:
    ScrollRectTest() {
        GameObject* view = Box("View", {375, 600}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentGo = GameObject::CreateWithTransform<RectTransform>("Content");
        contentGo->transform()->SetParent(view->transform(), false);
        content = Rect(contentGo);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = Ref<RectTransform>(content);
        scroll->onValueChanged().AddListener([this](Vector2 v) { reported.push_back(v.y); });
    }
    float Y() const { return content->anchoredPosition().y; }
    // A drag from `from` by `step` pixels a frame for `frames` frames, then held still for `hold` frames.
    void Drag(float from, float step, int32_t frames, int32_t hold = 0) {
        Down({375, from});
        MoveTo({375, from + (step > 0 ? 11.0f : -11.0f)});  // past the drag threshold
        float y = from + (step > 0 ? 11.0f : -11.0f);
        for (int32_t i = 0; i < frames; ++i) {
            y += step;
            MoveTo({375, y});
        }
        for (int32_t i = 0; i < hold; ++i)
            MoveTo({375, y});
        Up();
    }
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            rt.Step(1.0f / 60.0f);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, PullingPastTheTopStretchesLessThanTheFingerAndSpringsBack) {
    scroll->movementType = MovementType::Elastic;
    scroll->inertia = false;
    Down({375, 700});
    MoveTo({375, 689});
    for (int32_t i = 0; i < 10; ++i)
        MoveTo({375, 689.0f - 20.0f * static_cast<float>(i + 1)});  // 200 down: past the top
    const float pulled = -Y();
    EXPECT_GT(pulled, 20.0f);
    EXPECT_LT(pulled, 150.0f);  // rubber: well short of the finger's 200
    Up();
    float last = pulled;
    for (int32_t i = 0; i < 60; ++i) {
        rt.Step(1.0f / 60.0f);
        EXPECT_LE(-Y(), last + 1e-3f) << "frame " << i;  // only ever back towards the top
        EXPECT_GE(-Y(), -1e-3f) << "frame " << i;        // and never past it
        last = -Y();
    }
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 1.0f, 1e-5f);
}

TEST_F(ScrollRectTest, AClampedListNeverLeavesItsEnds) {
    scroll->movementType = MovementType::Clamped;
    Drag(700, -20, 10);  // down, past the top
    Frames(30);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom: content bottom on the view's bottom
    EXPECT_NEAR(Y(), 1600.0f, 1e-3f);
    Drag(450, 40, 8);  // a flick up, past the bottom
    Frames(120);
    EXPECT_NEAR(Y(), 1600.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, AFlickGlidesOnSlowingDownAndAHeldFingerOrNoInertiaStopsAtOnce) {
    struct Case {
        const char* what;
        bool inertia;
        int32_t hold;  // frames the finger rests before it lifts
        bool glides;
    } cases[] = {
        {"a flick", true, 0, true},
        {"a flick held still before lifting", true, 30, false},
        {"no inertia", false, 0, false},
    };
    for (const Case& c : cases) {
        scroll->movementType = MovementType::Elastic;
        scroll->inertia = c.inertia;
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(0.75f);
        Frames(2);
        const float start = Y();
        Drag(450, 15, 6, c.hold);  // 15 px a frame upwards: the content moves up
        const float released = Y();
        EXPECT_GT(released, start + 80) << c.what;
        Frames(1);
        const float v0 = scroll->velocity().y;
        Frames(10);
        const float v1 = scroll->velocity().y;
        Frames(600);
        const float rested = Y();
        if (c.glides) {
            EXPECT_GT(v0, 100.0f) << c.what;
            EXPECT_LT(v1, v0) << c.what;  // slowing down
            EXPECT_GT(rested, released + 50) << c.what;
        } else {
            EXPECT_NEAR(rested, released, 1.0f) << c.what;
        }
        EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f) << c.what;  // at rest in the end
        EXPECT_LE(rested, 1600.0f + 1e-3f) << c.what;
    }
}

TEST_F(ScrollRectTest, AFlickIntoTheEndOvershootsElasticallyAndSettlesOnTheEnd) {
    scroll->movementType = MovementType::Elastic;
    scroll->SetVerticalNormalizedPosition(0.05f);  // 80 above the bottom
    Frames(2);
    Drag(450, 30, 5);
    float furthest = Y();
    for (int32_t i = 0; i < 120; ++i) {
        rt.Step(1.0f / 60.0f);
        furthest = std::max(furthest, Y());
    }
    EXPECT_GT(furthest, 1600.0f + 1.0f);  // it went past the end...
    EXPECT_NEAR(Y(), 1600.0f, 1e-3f);     // ...and came back to rest on it
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, TheWheelScrollsAndCodeMovesByNormalisedPosition) {
    scroll->movementType = MovementType::Clamped;
    scroll->scrollSensitivity = 10.0f;
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 800.0f, 1e-3f);
    EXPECT_NEAR(reported.back(), 0.5f, 1e-5f);
    Input::FeedMousePosition({375, 600});
    Input::FeedWheel({0, -3});  // wheel down shows what lies below
    rt.Step(1.0f / 60.0f);
    rt.Step(1.0f / 60.0f);
    EXPECT_NEAR(Y(), 830.0f, 1e-3f);
    Input::FeedWheel({0, 1000});  // far up: held at the top
    rt.Step(1.0f / 60.0f);
    rt.Step(1.0f / 60.0f);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    // Content shorter than the view cannot scroll: both ends are the same place.
    content->SetSizeDelta({0, 300});
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

}  // namespace
