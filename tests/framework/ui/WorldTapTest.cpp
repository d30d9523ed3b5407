// Taps on the world, through the event system as a player's finger goes: the world camera's physics
// raycaster finds colliders along the screen ray (its query comes with the physics module), the screen's UI
// lies over the world, and the main screen's touch surface passes its presses down to the world.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "framework/BasePassEventTriggerSend.h"
#include "framework/ClickProxy.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// An orthographic camera looking down +z from z = -10; the screen's 1334 pixels are 13.34 units, so a pixel
// is 0.01 units and the screen centre (375, 667) looks at x = y = 0.
class WorldTapTest : public UiTestScene {
protected:
    WorldTapTest() {
        PhysicsModule::RegisterComponents();  // as the boot object does
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(6.67f);
        raycaster = camGo->AddComponent<PhysicsRaycaster>();
    }

    // A box collider of `size` at `position` whose event trigger records what reaches it.
    GameObject* WorldBox(const std::string& name, Vector3 position, float size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize({size, size, size});
        Record(go->AddComponent<EventTrigger>(), name);
        return go;
    }
    void Record(EventTrigger* trigger, const std::string& name) {
        for (auto [kind, what] :
             {std::pair{EventKind::PointerDown, "down"}, std::pair{EventKind::PointerUp, "up"},
              std::pair{EventKind::PointerClick, "click"}}) {
            trigger->AddListener(kind,
                                 [this, n = name + " " + what](PointerEventData&) { seen.push_back(n); });
        }
    }
    // Screen point over world point (x, y).
    static Vector2 Over(float x, float y) { return {375.0f + x * 100.0f, 667.0f + y * 100.0f}; }

    PhysicsRaycaster* raycaster = nullptr;
    Names seen;
};

TEST_F(WorldTapTest, ATapReachesTheNearestColliderAlongTheRayAndOnlyIt) {
    WorldBox("Front", {0, 0, 0}, 2);
    WorldBox("Back", {0, 0, 5}, 6);
    Tap(Over(0, 0));
    EXPECT_EQ(seen, (Names{"Front down", "Front up", "Front click"}));
    seen.clear();
    Tap(Over(2, 0));  // beside the front box, still over the back one
    EXPECT_EQ(seen, (Names{"Back down", "Back up", "Back click"}));
    seen.clear();
    Tap(Over(4, 0));  // beside both
    EXPECT_TRUE(seen.empty());
}

TEST_F(WorldTapTest, TheEventMaskAndAnInactiveColliderLetTheTapThrough) {
    GameObject* front = WorldBox("Front", {0, 0, 0}, 2);
    WorldBox("Back", {0, 0, 5}, 6);
    front->SetLayer(LayerMask::NameToLayer("People"));
    raycaster->eventMask = LayerMask::Everything & ~LayerMask::GetMask({"People"});
    Tap(Over(0, 0));
    EXPECT_EQ(seen, (Names{"Back down", "Back up", "Back click"}));
    seen.clear();
    raycaster->eventMask = LayerMask::Everything;
    front->SetActive(false);
    Tap(Over(0, 0));
    EXPECT_EQ(seen, (Names{"Back down", "Back up", "Back click"}));
}

TEST_F(WorldTapTest, AClickProxyOnAColliderRunsOnATap) {
    GameObject* go = GameObject::Create("Door");
    go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    int32_t runs = 0;
    go->AddComponent<TK::Util::ClickProxy>()->ClickEvent = [&runs] { ++runs; };
    Tap(Over(0, 0));
    EXPECT_EQ(runs, 2);  // the press runs it, and so does the click
}

TEST_F(WorldTapTest, AButtonOverAWorldObjectTakesTheTapAlone) {
    WorldBox("Building", {0, 0, 0}, 4);
    GameObject* button = Box("Button", Over(0, 0), {100, 100});
    auto* b = button->AddComponent<Button>();
    int32_t clicks = 0;
    b->onClick().AddListener([&clicks] { ++clicks; });
    Tap(Over(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(seen.empty());
    Tap(Over(1.5f, 0));  // off the button, still over the building
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, (Names{"Building down", "Building up", "Building click"}));
}

TEST_F(WorldTapTest, TheTouchSurfacePassesItsPressesDownToTheWorld) {
    WorldBox("Building", {0, 0, 0}, 4);
    GameObject* surfaceGo = Box("Surface", {375, 667}, {750, 1334});
    TK::Util::BasePassEventTriggerSend surface(surfaceGo->AddComponent<EventTrigger>());
    surface.InitMsg();
    Tap(Over(0, 0));
    EXPECT_EQ(seen, (Names{"Building down", "Building up", "Building click"}));
    // A drag over the world pans the camera: the building gets its down and up, no click.
    seen.clear();
    Down(Over(0, 0));
    MoveTo(Over(0, 1));
    Up();
    EXPECT_EQ(seen, (Names{"Building down", "Building up"}));
    surface.ClearMsg();
}

}  // namespace
