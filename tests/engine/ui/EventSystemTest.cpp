/*
 * Feeds mouse, touch and wheel input into a UI scene and checks which objects hear about it. Many
 * tests place boxes on a canvas, give them a ClickCounter and act with Tap, or with Down, MoveTo
 * and Up for a longer gesture. The tags collected in clicks then show who was clicked and in what
 * order. Other tests feed Input directly and step the runtime, because fed input shows up in the
 * next frame. The last two watch how often the scene is hit-tested and what a resting mouse still
 * notices.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class EventSystemTest : public UiTestScene {
protected:
    // The listener copies the tag, since the caller's string may be gone by the time of a tap, and
    // reaches clicks through the fixture.
    Button* ClickCounter(GameObject* go, const std::string& tag) {
        auto* b = go->AddComponent<Button>();
        b->onClick().AddListener([this, tag] { clicks.push_back(tag); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickOnOverlappingGraphicsReachesOnlyTheTopMost) {
    // Boxes are given by centre and size: Under spans x 200 to 400 and Over 250 to 450, so x = 340
    // lies in both and x = 210 in Under alone.
    ClickCounter(Box("Under", {300, 600}, {200, 200}), "under");
    ClickCounter(Box("Over", {350, 600}, {200, 200}), "over");
    Tap({340, 600});  // inside both
    Tap({210, 600});  // inside the lower one only
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
}

TEST_F(EventSystemTest, ChildIsOnTopOfItsParentAndLaterCanvasOrderWins) {
    GameObject* parent = Box("Parent", {300, 600}, {300, 300});
    ClickCounter(parent, "parent");
    ClickCounter(Box("Child", {300, 600}, {100, 100}, parent->transform()), "child");
    // A second canvas with a higher sorting order covers the first.
    GameObject* top = GameObject::CreateWithTransform<RectTransform>("TopCanvas");
    top->AddComponent<Canvas>()->SetSortingOrder(10);
    top->AddComponent<GraphicRaycaster>();
    Canvas::ForceUpdateCanvases();
    // The higher canvas is still empty and must not swallow this tap, which reaches the child.
    Tap({300, 600});
    ClickCounter(Box("Cover", {300, 600}, {50, 50}, top->transform()), "cover");
    Tap({300, 600});
    // At y = 700 the point is outside the cover and the child (550 to 650) but inside the parent
    // (450 to 750).
    Tap({300, 700});
    EXPECT_EQ(clicks, (std::vector<std::string>{"child", "cover", "parent"}));
}

TEST_F(EventSystemTest, CanvasGroupThatBlocksNoRaysLetsTapsThrough) {
    ClickCounter(Box("Under", {300, 600}, {200, 200}), "under");
    GameObject* group = GameObject::CreateWithTransform<RectTransform>("Group");
    group->transform()->SetParent(canvasGo->transform(), false);
    auto* cg = group->AddComponent<CanvasGroup>();
    ClickCounter(Box("Over", {300, 600}, {200, 200}, group->transform()), "over");

    // The flag is set on the group but decides for the graphics below it, here Over.
    cg->blocksRaycasts = false;
    Tap({300, 600});
    cg->blocksRaycasts = true;
    Tap({300, 600});
    // Not interactable: the top-most still takes the ray, but its button does nothing.
    cg->interactable = false;
    Tap({300, 600});
    // Three taps give two entries: the last one is absorbed by Over and does not fall through to
    // Under.
    EXPECT_EQ(clicks, (std::vector<std::string>{"under", "over"}));
}

TEST_F(EventSystemTest, NonRaycastTargetAndInactiveGraphicsTakeNoRays) {
    ClickCounter(Box("Under", {300, 600}, {200, 200}), "under");
    GameObject* label = Box("Label", {300, 600}, {200, 200});
    // The label is added later and covers Under completely, so the tap gets through just because
    // this flag is off.
    label->GetComponent<Image>()->raycastTarget = false;
    GameObject* hidden = Box("Hidden", {300, 600}, {200, 200});
    ClickCounter(hidden, "hidden");
    hidden->SetActive(false);
    Tap({300, 600});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
}

TEST_F(EventSystemTest, DragRaisesNoClickAndMovesTheScrollRect) {
    GameObject* view = Box("View", {375, 600}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    // Vertical movement alone, no limits and no inertia: the content then moves exactly as far as
    // the pointer, which the distance check below needs.
    scroll->horizontal = false;
    scroll->movementType = MovementType::Unrestricted;
    scroll->inertia = false;
    GameObject* contentGo = GameObject::CreateWithTransform<RectTransform>("Content");
    contentGo->transform()->SetParent(view->transform(), false);
    auto* content = Rect(contentGo);
    content->SetSizeDelta({400, 2000});
    scroll->content = Ref<RectTransform>(content);
    ClickCounter(Box("Row", {375, 600}, {300, 80}, contentGo->transform()), "row");

    float before = content->anchoredPosition().y;
    Down({375, 600});
    MoveTo({375, 620});
    MoveTo({375, 660});
    Up();
    EXPECT_TRUE(clicks.empty());
    // The drag starts where the threshold was crossed (620), so the content follows the last 40 pixels.
    EXPECT_NEAR(content->anchoredPosition().y - before, 40.0f, 0.01f);
    // A small wobble below the drag threshold is still a click.
    Down({375, 650});
    // The drag moved the row up by 40, from 560..640 to 600..680, so a press at 650 hits it. These
    // 4 pixels stay below the threshold.
    MoveTo({375, 654});
    Up();
    EXPECT_EQ(clicks, (std::vector<std::string>{"row"}));
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedButtonIsNoClick) {
    ClickCounter(Box("A", {200, 600}, {100, 100}), "a");
    ClickCounter(Box("B", {500, 600}, {100, 100}), "b");
    // A spans x 150 to 250 and B 450 to 550. The press belongs to one and the release to the
    // other, so neither may report a click.
    Down({200, 600});
    // Jump without intermediate frames past the threshold: no drag handler, still not a click.
    MoveTo({500, 600});
    Up();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ExecuteEventsRunsOneObjectWithoutBubbling) {
    GameObject* parent = Box("Parent", {300, 600}, {300, 300});
    ClickCounter(parent, "parent");
    GameObject* child = Box("Child", {300, 600}, {100, 100}, parent->transform());
    PointerEventData data;
    // Execute tries the given object alone, and the child has no click handler, so it returns
    // false and the parent hears nothing.
    EXPECT_FALSE(ExecuteEvents::Execute(child, data, EventKind::PointerClick));
    EXPECT_TRUE(clicks.empty());
    // ExecuteHierarchy climbs from the child until an object handles the event and returns that
    // object.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child, data, EventKind::PointerClick), parent);
    EXPECT_EQ(clicks, (std::vector<std::string>{"parent"}));
    EXPECT_TRUE(ExecuteEvents::Execute(parent, data, EventKind::PointerClick));
    EXPECT_EQ(clicks.size(), 2u);
    // A tap on the child bubbles to the parent's button.
    Tap({300, 600});
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(EventSystemTest, EventTriggerEntriesAreRemovable) {
    GameObject* go = Box("Trigger", {300, 600}, {100, 100});
    auto* trigger = go->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // The handle takes away this one listener, while RemoveEntries further down works by event
    // type.
    EventHandle down = trigger->AddListener(EventTriggerType::PointerDown,
                                            [&](PointerEventData&) { seen.push_back("down"); });
    trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { seen.push_back("up"); });
    trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) { seen.push_back("click"); });
    Tap({300, 600});
    down.Remove();
    Tap({300, 600});
    trigger->RemoveEntries(EventTriggerType::PointerClick);
    Tap({300, 600});
    // The three taps give down, up, click, then up, click, then up. Within a tap the release is
    // reported before the click.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click", "up", "click", "up"}));
}

TEST_F(EventSystemTest, ButtonListenersRemovedByHandleAndNotInteractable) {
    GameObject* go = Box("Button", {300, 600}, {100, 100});
    auto* b = go->AddComponent<Button>();
    int32_t n = 0;
    EventHandle h = b->onClick().AddListener([&] { ++n; });
    Tap({300, 600});
    b->SetInteractable(false);
    Tap({300, 600});
    // Switched back on before the listener is removed, so that the third tap tests the removal and
    // not the disabled state.
    b->SetInteractable(true);
    h.Remove();
    Tap({300, 600});
    EXPECT_EQ(n, 1);
}

TEST_F(EventSystemTest, InputPhasesFollowTheFeed) {
    // Feeding does not change the visible touches by itself; the next step does. The 3 is the
    // finger's id, while GetTouch takes a position in the list.
    Input::FeedTouchDown(3, {10, 10});
    rt.Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // A step without new input turns Began into Stationary, so a phase describes one frame.
    rt.Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FeedTouchMove(3, {20, 10});
    rt.Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 10.0f);
    // A lifted finger stays listed for one more frame as Ended, so code that polls can see the
    // release, and is gone in the frame after.
    Input::FeedTouchUp(3);
    rt.Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    rt.Step(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::FeedMouseButton(0, true);
    Input::FeedWheel({0, 2});
    rt.Step(0.016f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2.0f);
    // GetMouseButtonDown is true for one frame, GetMouseButton for as long as the button is held.
    // The wheel's movement also lasts a single frame.
    rt.Step(0.016f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

TEST_F(EventSystemTest, WorldSpaceCanvasIsHitThroughTheScreenRay) {
    GameObject* world = GameObject::CreateWithTransform<RectTransform>("World");
    auto* wc = world->AddComponent<Canvas>();
    wc->SetRenderMode(RenderMode::WorldSpace);
    world->AddComponent<GraphicRaycaster>();
    Rect(world)->SetSizeDelta({10, 10});
    world->transform()->SetPosition({0, 0, 5});
    GameObject* img = GameObject::CreateWithTransform<RectTransform>("Sign");
    img->transform()->SetParent(world->transform(), false);
    // The sign reaches 2 units to each side and the canvas 5. The second tap, 3 units off, is thus
    // inside the canvas but beside the sign.
    Rect(img)->SetSizeDelta({4, 4});
    img->AddComponent<Image>();
    ClickCounter(img, "sign");
    // A camera at the origin looking down +z; one screen pixel is 0.01 world units.
    UIService::Current()->SetScreenPointToRay([](const Object*, Vector2 s, Ray& out) {
        // Screen point (375, 667) becomes a ray through the middle of the sign, and 300 pixels to
        // the right become 3 units.
        out = Ray({(s.x - 375.0f) * 0.01f, (s.y - 667.0f) * 0.01f, 0.0f}, {0, 0, 1});
        return true;
    });
    Tap({375, 667});
    Tap({375 + 300, 667});  // 3 units off: beside the sign
    EXPECT_EQ(clicks, (std::vector<std::string>{"sign"}));
}

}  // namespace

namespace {

// Counts how often the event system asks what lies under a pointer; it hits nothing itself.
class CountingRaycaster : public BaseRaycaster {
public:
    int32_t casts = 0;
    // Leaves the result list as it is, so counting does not change what the other raycasters
    // report.
    void Raycast(const PointerEventData&, std::vector<RaycastResult>&) override { ++casts; }
};

// Notes the pointer entering and leaving it.
class Hover : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    // Shared by all instances and used without a null check, so a test must set it before a
    // pointer can reach a Hover, and clear it before the vector goes away.
    static std::vector<std::string>* log;
    void OnPointerEnter(PointerEventData&) override { log->push_back("enter " + name()); }
    void OnPointerExit(PointerEventData&) override { log->push_back("exit " + name()); }
};
std::vector<std::string>* Hover::log = nullptr;

}  // namespace

// A resting pointer keeps its last hit; a new, moved, pressed or lifted one (the mouse also on the wheel) is
// tested again.
TEST_F(EventSystemTest, PointersAreTestedOnlyWhenSomethingHappens) {
    auto* counter = GameObject::Create("Counter")->AddComponent<CountingRaycaster>();
    // One frame of a single running session. The rows build on each other: "it goes up" needs the
    // press two rows before it, so they cannot be reordered freely.
    struct Step {
        const char* what;
        std::function<void()> feed;
        int32_t casts;  // hit tests in that frame
    };
    const std::vector<Step> steps = {
        {"the mouse appears",
         [] {
             Input::FeedMousePosition({100, 100});
         },
         1},
        {"it rests", [] {}, 0},
        {"it moves",
         [] {
             Input::FeedMousePosition({120, 100});
         },
         1},
        {"it rests again", [] {}, 0},
        {"a button goes down", [] { Input::FeedMouseButton(0, true); }, 1},
        {"it is held still", [] {}, 0},
        {"it goes up", [] { Input::FeedMouseButton(0, false); }, 1},
        {"the wheel turns",
         [] {
             Input::FeedWheel({0, 1});
         },
         1},
        {"a finger goes down",
         [] {
             // The mouse is still there but rests, so the one test expected in this frame belongs
             // to the finger.
             Input::FeedTouchDown(3, {50, 50});
         },
         1},
        {"it is held still", [] {}, 0},
        {"it moves",
         [] {
             Input::FeedTouchMove(3, {60, 50});
         },
         1},
        {"it is held still again", [] {}, 0},
        {"it is lifted", [] { Input::FeedTouchUp(3); }, 1},
    };
    for (const Step& s : steps) {
        s.feed();
        // The counter keeps growing, so the difference across the step gives the tests of this
        // frame.
        const int32_t before = counter->casts;
        rt.Step(1.0f / 60.0f);
        EXPECT_EQ(counter->casts - before, s.casts) << s.what;
    }
}

// What a resting mouse was over going away is noticed: it enters what lies below. Something
// new moved under it is found at the next press.
TEST_F(EventSystemTest, ARestingMouseNoticesItsObjectGoingAway) {
    std::vector<std::string> log;
    Hover::log = &log;
    Box("Under", {300, 600}, {200, 200})->AddComponent<Hover>();
    GameObject* over = Box("Over", {300, 600}, {100, 100});
    over->AddComponent<Hover>();
    GameObject* later = Box("Later", {700, 600}, {100, 100});
    ClickCounter(later, "later");
    later->AddComponent<Hover>();
    Input::FeedMousePosition({300, 600});
    rt.Step(1.0f / 60.0f);
    // A second frame at rest must not report the enter again.
    rt.Step(1.0f / 60.0f);
    over->SetActive(false);
    rt.Step(1.0f / 60.0f);
    // Later now lies under the resting mouse, but nothing triggers a new hit test, so no "enter
    // Later" may be in the log checked below.
    Rect(later)->SetPosition({300, 600, 0});
    rt.Step(1.0f / 60.0f);
    // An inactive object hears nothing, so Over's exit is not heard.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Over", "enter Under"}));
    // The press makes the event system test again; it finds Later, so the click goes there and not
    // to Under.
    Input::FeedMouseButton(0, true);
    rt.Step(1.0f / 60.0f);
    Input::FeedMouseButton(0, false);
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"later"}));
    // The log is a local vector, so the static pointer is cleared before it goes out of scope.
    Hover::log = nullptr;
}
