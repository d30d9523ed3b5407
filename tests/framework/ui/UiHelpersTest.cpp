/*
 * Drives the UI helpers through a stepped runtime and checks what they leave behind: transforms,
 * callback counts, window state, pool sizes and log lines. Time moves only when a test steps the
 * runtime, so the waits are chosen to fall just before or just after a known duration. Several
 * tests first rewrite or delete a template in the fixture's private resource root, which has to
 * happen before the window or effect that loads it is opened. Tests that place things in screen
 * pixels bring up the UI root and step once, so that the canvas is fitted before positions are
 * read.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIService.h"
#include "framework/BaseRevealObj.h"
#include "framework/ButtonExtension.h"
#include "framework/CoDelegator.h"
#include "framework/EMath.h"
#include "framework/EMathUIPos.h"
#include "framework/FxCoinProxy.h"
#include "framework/GainCoinCtrl.h"
#include "framework/GlobalExceptionHandler.h"
#include "framework/KVGraphicRaycaster.h"
#include "framework/LangProxy.h"
#include "framework/LoadingWindow.h"
#include "framework/PointMgr.h"
#include "framework/SafeAdapt.h"
#include "framework/Send.h"
#include "framework/UIRootTwoD.h"
#include "framework/WindowMgr.h"
#include "framework/WorldMaskWindow.h"
#include "tests/framework/ui/UiFrameworkFixture.h"

using namespace engine;

namespace {

class UiHelpersTest : public UiFrameworkFixture {
protected:
    // An atlas "Atlas/UI" holding these sprites, so the UI sprite lookup finds them.
    void WriteSprites(const std::vector<std::string>& names) {
        // The names go into the JSON unescaped, so they must not contain quotes or backslashes.
        // Each sprite gets the same 8 by 8 rect, since the tests look sprites up by name and don't
        // draw them.
        RegisterRenderModule();
        std::string sprites;
        for (const std::string& name : names)
            sprites += (sprites.empty() ? "" : ", ") + std::string(R"({"name": ")") + name +
                       R"(", "rect": [0, 0, 8, 8]})";
        WriteTemplate("Atlas/UI", R"({"sprites": [)" + sprites + "]}");
    }
};

// Passing false to SetParent keeps the local values, so a child starts at its parent's origin with
// scale 1 instead of keeping its old world pose. The tests that read positions or scales
// afterwards count on that.
GameObject* UiObject(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

// The presses fall at 0.1, 0.3, 0.4, 0.8 and 0.9 s. Gaps of 0.2 and 0.1 s make a double click and
// a gap of 0.4 s does not. A single click is counted for every press, also for the one that
// completes a double.
TEST_F(UiHelpersTest, DoubleClickCountsOnUnscaledTime) {
    Time::SetTimeScale(0.0f);  // a paused game must not change how clicks feel
    auto* b = UiObject("Btn")->AddComponent<ButtonExtension>();
    b->doubleClickEnabled = true;
    int32_t clicks = 0, doubles = 0;
    b->onClick().AddListener([&] { ++clicks; });
    b->onDoubleClick().AddListener([&] { ++doubles; });
    runtime->Step(0.1f);
    b->Press();
    StepSeconds(0.2f);
    b->Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubles, 1);
    StepSeconds(0.1f);
    // Only 0.1 s after the previous press, yet no double: that press was used up by the pair it
    // completed. Without this rule three quick presses would give two doubles.
    b->Press();  // starts a new count
    EXPECT_EQ(doubles, 1);
    StepSeconds(0.4f);
    b->Press();  // too late for a double with the previous one
    EXPECT_EQ(doubles, 1);
    StepSeconds(0.1f);
    // The late press at 0.8 s was not lost. It became the first of a new pair, which this one
    // completes.
    b->Press();
    EXPECT_EQ(doubles, 2);
    EXPECT_EQ(clicks, 5);
}

// The press and release handlers are called directly, so no raycast or event system takes part.
// Both callbacks write to one list, which checks their order as well as their number.
TEST_F(UiHelpersTest, LongPressFiresOnceAfterTheMinimumAndReleasesOnUpOrDisable) {
    GameObject* go = UiObject("Btn");
    auto* b = go->AddComponent<ButtonExtension>();
    b->longPressEnabled = true;
    std::vector<std::string> seen;
    b->onLongPress().AddListener([&] { seen.push_back("long"); });
    b->onLongPressReleaseEvent().AddListener([&] { seen.push_back("release"); });
    PointerEventData d;
    runtime->Step(0.02f);
    b->OnPointerDown(d);
    StepSeconds(0.06f);
    b->OnPointerUp(d);
    EXPECT_TRUE(seen.empty());  // under 0.1 s: nothing
    // Held for 0.5 s, five times the minimum, and still a single "long" is expected: the event
    // must not repeat while the button stays down.
    b->OnPointerDown(d);
    StepSeconds(0.5f);
    b->OnPointerUp(d);
    EXPECT_EQ(seen, (std::vector<std::string>{"long", "release"}));
    b->OnPointerDown(d);
    StepSeconds(0.2f);
    // No pointer-up follows and no step runs before the check, so the release has to be sent from
    // within the deactivation itself. Otherwise a listener that started something on "long" would
    // never hear that it ended.
    go->SetActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"long", "release", "long", "release"}));
}

// Follows one opening from cover to close. The action must wait until the appear clip has covered
// the screen, because it changes what lies behind the mask, and the window must stay open until
// the disappear clip is through.
TEST_F(UiHelpersTest, WorldMaskRunsItsActionExactlyOnceWhileCoveredThenCloses) {
    int32_t runs = 0;
    float ranAt = -1.0f;
    Tarvik::WorldMaskWindow::OpenWindow([&] {
        ++runs;
        ranAt = Time::time();
    });
    auto* w = Tarvik::WorldMaskWindow::Instance();
    ASSERT_NE(w, nullptr);
    Animator* anim = w->animFarmMask.Get();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(w->animMaskTime, 1.5f);  // the template's "worldMaskUI_appear" clip
    StepSeconds(1.0f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(anim->currentStateName(), "worldMaskUI_appear");  // the cover is closing over the screen
    StepSeconds(1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(anim->currentStateName(), "worldMaskUI_disappear");
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("WorldMaskWindow"));
    StepSeconds(2.0f);
    EXPECT_EQ(runs, 1);
    // The cover takes 1.5 s and the steps are 0.02 s long, so the action can come a step or so
    // late. The tolerance allows for that, but not for a run that starts with the first half of
    // the clip.
    EXPECT_NEAR(ranAt, 1.52f, 0.03f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("WorldMaskWindow"));
    EXPECT_FALSE(w->gameObject()->activeSelf());
    // The trigger names describe the cover as a shutter: "Close" plays worldMaskUI_appear and
    // shuts the view, "Open" plays worldMaskUI_disappear. Rebind comes first, so that an animator
    // left in its last state starts over.
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"Rebind", "SetTrigger Close", "SetTrigger Open"}));

    // A second move starts from the uncovered look and again runs its own action once.
    anim->ClearHistory();
    // The animator pointer from the first opening is read again below, so the second opening has
    // to reuse the same window object. A rebuilt window would leave this history empty.
    Tarvik::WorldMaskWindow::OpenWindow([&] { ++runs; });
    StepSeconds(4.0f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"Rebind", "SetTrigger Close", "SetTrigger Open"}));
}

// The replacement template has the worldMask child but puts no Animator on it. The timing must
// then come from the default cover time rather than from a clip length.
TEST_F(UiHelpersTest, WorldMaskWithoutItsAnimatorStillWaitsRunsOnceAndCloses) {
    WriteTemplate("ui/Win_WorldMaskWindow", R"({"name": "Win_WorldMaskWindow",
        "transform": {"type": "RectTransform"},
        "components": [{"type": "WindowInfo", "windowType": 3, "group": 9}, {"type": "CanvasGroup"},
                       {"type": "WorldMaskWindow"}],
        "children": [{"name": "Root", "transform": {"type": "RectTransform"},
                      "children": [{"name": "worldMask", "transform": {"type": "RectTransform"}}]}]})");
    int32_t runs = 0;
    Tarvik::WorldMaskWindow::OpenWindow([&] { ++runs; });
    auto* w = Tarvik::WorldMaskWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->animFarmMask);
    // 1.4 s lies just before the default 1.5 s and the 1.6 s reached next just after it, so the
    // two checks pin the moment of the action from both sides.
    StepSeconds(1.4f);
    EXPECT_EQ(runs, 0);  // still waits the default cover time
    StepSeconds(0.2f);
    EXPECT_EQ(runs, 1);
    StepSeconds(2.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("WorldMaskWindow"));
}

TEST_F(UiHelpersTest, WorldMaskWithoutItsTemplateCoversTheScreenWithAPlainCover) {
    // Has to be deleted before the first OpenWindow, since that call is what asks for the
    // template.
    std::filesystem::remove(root / "resources" / "ui" / "Win_WorldMaskWindow.json");
    runtime->Step(0.02f);
    int32_t runs = 0;
    bool coveredWhileRunning = false;
    // The action looks for the cover itself, because the cover must still be up while the world
    // changes. It also stops the CoDelegator routines from inside, so taking the cover down must
    // not depend on a routine that runs there.
    Tarvik::WorldMaskWindow::OpenWindow([&] {
        ++runs;
        coveredWhileRunning = Tarvik::WorldMaskWindow::PlainCover() != nullptr;
        // The world change stops every routine of the routine host; the cover must still go away.
        CoDelegator::Instance().StopAllCoroutines();
    });
    EXPECT_EQ(runs, 0);  // not at once, uncovered
    EXPECT_TRUE(log.Contains("WorldMaskWindow: no window template", LogType::Warning));
    GameObject* cover = Tarvik::WorldMaskWindow::PlainCover();
    ASSERT_NE(cover, nullptr);
    // The cover hangs on the System canvas, the same layer the flying coins use, and not at the
    // scene root.
    EXPECT_EQ(cover->transform()->parent(), UIRootTwoD::Ensure()->systemCanvas.Get());
    runtime->Step(0.02f);
    // It fills the screen and takes the taps.
    const auto corners = static_cast<RectTransform*>(cover->transform())->GetWorldCorners();
    // Corner 0 gives the left edge and corner 2 the top edge. With the default screen they must
    // lie at 0 and 1334 pixels.
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1334.0f, 1e-3f);
    EXPECT_TRUE(cover->GetComponent<Image>()->raycastTarget);
    StepSeconds(1.4f);
    EXPECT_EQ(runs, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(coveredWhileRunning);
    // By now about 3.2 s have passed since the opening, enough for the cover to leave after its
    // action at 1.5 s.
    StepSeconds(1.6f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Tarvik::WorldMaskWindow::PlainCover(), nullptr);
}

TEST_F(UiHelpersTest, WorldMaskWithoutItsTemplateOrAUiRootChangesTheWorldAtOnceLogged) {
    // With the UI root template gone as well there is no canvas to carry a cover. The action then
    // runs inside OpenWindow, which is why the count is checked without a step. Dropping the
    // action would leave the caller waiting for a world change that never comes.
    std::filesystem::remove(root / "resources" / "ui" / "Win_WorldMaskWindow.json");
    std::filesystem::remove(root / "resources" / "ui" / "UIRootTwoD.json");
    int32_t runs = 0;
    Tarvik::WorldMaskWindow::OpenWindow([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains("no window and no UI root", LogType::Error));
    EXPECT_EQ(Tarvik::WorldMaskWindow::PlainCover(), nullptr);
}

// The raycaster keeps the first camera it used, even after the canvas is given another one. The
// two cameras stand so far apart that the hit count alone shows which one cast the ray.
TEST_F(UiHelpersTest, WorldSpaceCanvasesRaycastThroughTheCameraTheRaycasterKept) {
    GameObject* world = GameObject::CreateWithTransform<RectTransform>("WorldCanvas");
    auto* canvas = world->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    auto* caster = world->AddComponent<KVGraphicRaycaster>();
    static_cast<RectTransform*>(world->transform())->SetSizeDelta({10, 10});
    world->transform()->SetPosition({0, 0, 5});
    GameObject* sign = UiObject("Sign", world->transform());
    static_cast<RectTransform*>(sign->transform())->SetSizeDelta({4, 4});
    sign->AddComponent<Image>();
    // Cameras looking down +z from where they stand; one screen pixel is 0.01 units.
    UIService::Current()->SetScreenPointToRay([](const Object* camera, Vector2 s, Ray& out) {
        const auto* go = dynamic_cast<const GameObject*>(camera);
        if (go == nullptr) return false;
        const Vector3 at = go->transform()->position();
        out = Ray(at + Vector3((s.x - 375.0f) * 0.01f, (s.y - 667.0f) * 0.01f, 0.0f), {0, 0, 1});
        return true;
    });
    GameObject* first = GameObject::Create("FirstCamera");
    GameObject* second = GameObject::Create("SecondCamera");
    // The sign spans x from -2 to 2. A centre ray from this camera starts at x = 100 and misses
    // it, while one from the first camera at x = 0 hits it.
    second->transform()->SetPosition({100, 0, 0});  // the sign is far outside its view
    canvas->SetWorldCamera(first);
    // Builds new event data and an empty result list for each call, so hits of an earlier cast are
    // not counted again.
    auto hits = [&] {
        PointerEventData data;
        data.position = {375, 667};
        std::vector<RaycastResult> results;
        caster->Raycast(data, results);
        return results.size();
    };
    EXPECT_EQ(hits(), 1u);
    EXPECT_EQ(caster->eventCamera(), first);
    canvas->SetWorldCamera(second);
    EXPECT_EQ(hits(), 1u);  // still through the kept camera
    EXPECT_EQ(caster->eventCamera(), first);
    // Once the kept camera is gone, the canvas's camera is taken.
    Object::DestroyImmediate(first);
    // A miss is the proof here: the ray now starts at x = 100, so the canvas's current camera has
    // taken over from the destroyed one.
    EXPECT_EQ(hits(), 0u);
    EXPECT_EQ(caster->eventCamera(), second);
}

// Walks one element through build, show, idle, hide and a repeated hide. Scale and layout height
// are read side by side, since the slot must open in the list while the element grows in it.
TEST_F(UiHelpersTest, RevealShowScalesWithOvershootWhileTheSlotOpensAndSpringIdlePulses) {
    GameObject* list = UiObject("List");
    GameObject* slot = UiObject("Slot", list->transform());
    static_cast<RectTransform*>(slot->transform())->SetSizeDelta({100, 80});
    auto* info = slot->AddComponent<TK::Util::RevealInfo>();
    info->openAnimType = TK::Util::OpenAnimType::Scale;
    info->closeAnimType = TK::Util::OpenAnimType::Scale;
    info->staticAnimType = TK::Util::StaticAnimType::Spring;
    auto* le = slot->AddComponent<LayoutElement>();
    le->SetPreferredHeight(80.0f);
    // RevealInfo and LayoutElement are attached before this line because the constructor already
    // acts on them: right after it the slot is inactive and its preferred height has gone from 80
    // to 0.
    TK::Util::BaseRevealObj reveal(slot);
    EXPECT_FALSE(slot->activeSelf());
    EXPECT_EQ(le->preferredHeight(), 0.0f);

    Time::SetTimeScale(0.0f);  // reveals run on real time
    int32_t done = 0;
    reveal.SetActive(true, [&] { ++done; });
    float maxScale = 0.0f;
    // All 14 samples lie inside the opening, so the height must be strictly between 0 and 80. The
    // scale may pass 1 in the same span; the overshoot must not reach the height, or the list
    // below would jump back.
    for (int32_t i = 0; i < 14; ++i) {  // 0.28 s
        runtime->Step(0.02f);
        maxScale = std::max(maxScale, slot->transform()->localScale().x);
        float h = le->preferredHeight();
        EXPECT_GT(h, 0.0f);
        EXPECT_LT(h, 80.0f);
    }
    EXPECT_GT(maxScale, 1.0f);  // out-back overshoot
    StepSeconds(0.04f);
    EXPECT_EQ(done, 1);
    // Compared exactly, as is the scale after it: the animation has to end on its final values,
    // not merely close to them.
    EXPECT_EQ(le->preferredHeight(), 80.0f);
    EXPECT_EQ(slot->transform()->localScale().x, 1.0f);
    // Idle spring: still at 0.45 s after showing, pulsing at 0.6 s, back at rest by 1.42 s, pulsing again
    // one period (0.917 s) after the first.
    StepSeconds(0.14f);
    EXPECT_EQ(slot->transform()->localScale().x, 1.0f);
    StepSeconds(0.16f);
    EXPECT_GT(slot->transform()->localScale().x, 1.0f);
    // Counted from the show, the clock goes from 0.62 s to 1.54 s. One period of 0.917 s after
    // 0.62 s is 1.537 s, so this looks at nearly the same phase of the next pulse.
    StepSeconds(0.92f);
    EXPECT_GT(slot->transform()->localScale().x, 1.0f);
    // A hide stops the idle at once (scale reset) before shrinking.
    reveal.SetActive(false);
    EXPECT_EQ(slot->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(reveal.staticAnimSequence.IsActive());
    StepSeconds(0.32f);
    // The element is its own layout root here: it ends in the closed look (scale 0) with no height.
    EXPECT_EQ(slot->transform()->localScale().x, 0.0f);
    EXPECT_EQ(le->preferredHeight(), 0.0f);
    // Asking for the current state snaps and calls back at once.
    int32_t snaps = 0;
    reveal.SetActive(false, [&] { ++snaps; });
    EXPECT_EQ(snaps, 1);
}

// The proxies are collected at the first lookup, so the order of the steps matters. Among children
// of the same name the first in child order wins, on repeated calls too.
TEST_F(UiHelpersTest, PointLookupsByName) {
    GameObject* parent = GameObject::Create("Point");
    auto add = [&](const std::string& name, bool active) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        g->AddComponent<Tarvik::PointProxy>();
        g->SetActive(active);
        return g;
    };
    GameObject* first = add("Portal", true);
    add("Portal", true);
    GameObject* late = add("UFOHome", false);
    Tarvik::PointMgr points(parent->transform());
    EXPECT_EQ(points.GetPointProxy("Portal")->gameObject(), first);
    EXPECT_EQ(points.GetPointProxy("Portal")->gameObject(), first);
    late->SetActive(true);  // inactive at the first lookup: never found
    // Asked twice on purpose. Each failed lookup logs its own error, which the count of 2 below
    // confirms, and the answer stays null although the object is active by now.
    EXPECT_EQ(points.GetPointProxy("UFOHome"), nullptr);
    EXPECT_EQ(points.GetPointProxy("UFOHome"), nullptr);
    EXPECT_EQ(log.Count("找不到名为:<color=red>UFOHome</color>的路径节点", LogType::Error), 2u);
}

// The panel moves down by 88 only if the API level parsed from the system name is below 28 and the
// screen is narrow for its height. 750 by 1624 gives 0.46 and counts as tall; 700 by 1000 gives
// 0.7 and does not.
TEST_F(UiHelpersTest, SafeAdaptMovesOnlyTallPhonesWithOldApiLevels) {
    struct Case {
        const char* os;
        int32_t w, h;
        float expectedY;
    };
    const Case cases[] = {
        {"Android OS 8.1.0 / API-27 (OPM1)", 750, 1500, -88.0f},  // aspect 0.5: the tall phone layout
        {"Android OS 8.1.0 / API-27 (OPM1)", 700, 1000, 0.0f},    // aspect 0.7: a normal phone
        {"Android OS 9 / API-28 (PPR1)", 750, 1624, 0.0f},        // new enough to keep out of the notch
        {"Android OS 7 / API- 24", 750, 1624, -88.0f},            // blanks around the number
        {"Linux 6.1", 750, 1624, 0.0f},                           // no "-": left where it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        // System name and screen size must be set before the component is added: the position is
        // checked right after AddComponent, with no step in between.
        Application::SetOperatingSystem(c.os);
        Application::SetScreenSize(c.w, c.h);
        GameObject* panel = GameObject::CreateWithTransform<RectTransform>("Panel");
        panel->AddComponent<SafeAdapt>();
        EXPECT_EQ(static_cast<RectTransform*>(panel->transform())->anchoredPosition().y, c.expectedY);
    }
    Application::SetOperatingSystem("Android OS 8.1.0 / API-27 (OPM1)");
    Application::SetScreenSize(750, 1624);
    // A plain Transform has no anchored position to move, so the component must report this
    // instead of casting blindly.
    GameObject::Create("NoRect")->AddComponent<SafeAdapt>();
    EXPECT_TRUE(log.Contains("RectTransfrom is null!", LogType::Error));
}

// Guards the names shared between JSON and code. Renaming a child in a template breaks the lookup
// only at run time, so a child name that code starts to rely on belongs in this table.
TEST_F(UiHelpersTest, EveryUiTemplateBuildsWithTheChildrenTheCodeLooksUp) {
    struct Case {
        const char* path;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"ui/UIRootTwoD", {"NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel"}},
        {"ui/Prefab/WindowClose", {}},
        {"ui/Prefab/WindowMask", {}},
        {"ui/Win_LoadingWindow", {}},
        {"ui/Win_WorldMaskWindow", {"Root/worldMask"}},
        {"Prefab/Particle/MoneyFx", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto* tpl = Resources::Load<GameObjectTemplate>(c.path);
        ASSERT_NE(tpl, nullptr);
        GameObject* go = Instantiate(tpl);
        ASSERT_NE(go, nullptr);
        EXPECT_NE(dynamic_cast<RectTransform*>(go->transform()), nullptr);
        for (const char* child : c.children)
            EXPECT_NE(go->transform()->Find(child), nullptr) << child;
        // Destroyed at once, so that one template's copy cannot be found while the next is checked
        // or when the real UI root is brought up below.
        Object::DestroyImmediate(go);
    }
    EXPECT_EQ(log.CountOf(LogType::Error), 0u);
    EXPECT_EQ(log.CountOf(LogType::Warning), 0u);
    // The pieces the code takes from them.
    EXPECT_NE(Resources::Load<GameObjectTemplate>("ui/Prefab/WindowClose")->json().dump().find("Button"),
              std::string::npos);
    UIRootTwoD* root = UIRootTwoD::Ensure();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->systemCanvas);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_NE(LoadingWindow::Instance(), nullptr);
}

// The coin counter of a top bar: a rect at the top-left corner of the System layer, as the game's canvas
// places it on this screen.
Vector3 CounterOnTheSystemCanvas(const std::string& name) {
    // The canvas must already be fitted to the screen, since a world position is returned. With
    // both anchors at the top-left corner and a canvas scale of 1 on a 1334 pixel high screen, the
    // result is (120, 1274).
    UIRootTwoD* root = UIRootTwoD::Ensure();
    GameObject* counter = UiObject(name, root->systemCanvas.Get());
    auto* rect = static_cast<RectTransform*>(counter->transform());
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetAnchoredPosition({120, -60});
    return rect->position();
}

TEST_F(UiHelpersTest, CoinsLandOnTheirTargetOnTheGamesCanvas) {
    WriteSprites({"icon_gold"});
    GainCoinCtrl& ctrl = GainCoinCtrl::Instance();
    struct Case {
        const char* name;
        int32_t width, height;
        Vector3 start;
        Vector3 shownFrom;  // where the coin appears: the start pulled inside the screen
    };
    const Case cases[] = {
        {"reference screen", 750, 1334, {375, 1200, 0}, {375, 1200, 0}},
        {"start above and left of the screen", 750, 1334, {-100, 1500, 0}, {0, 1334, 0}},
        {"tall phone, start right of the screen", 1080, 2400, {1200, 50, 0}, {1080, 50, 0}},
        {"tablet", 1536, 2048, {700, 900, 0}, {700, 900, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::SetScreenSize(c.width, c.height);
        UIRootTwoD::Ensure();
        runtime->Step(0.02f);  // the canvas is fitted to the screen
        const Vector3 target = CounterOnTheSystemCanvas(c.name);
        ASSERT_GT(target.y, static_cast<float>(c.height) - 200.0f);  // near the top, in screen pixels
        ctrl.ShowFlyEffect(c.start, target, "icon_gold", 10.0f);
        auto coins = Object::FindObjectsOfType<FxCoinProxy>();
        // One coin in every round, although each round launches one: the coin from the round
        // before is taken out of the pool again rather than a new one built.
        ASSERT_EQ(coins.size(), 1u);
        FxCoinProxy* coin = coins[0];
        EXPECT_EQ(coin->transform()->parent(), UIRootTwoD::Ensure()->systemCanvas.Get());
        EXPECT_NEAR(Vector3::Distance(coin->transform()->position(), c.shownFrom), 0.0f, 1e-3f);
        EXPECT_EQ(coin->GetComponent<Image>()->sprite(), "icon_gold");
        // Speed 10 is 1,000 screen pixels a second.
        const float flight = Vector3::Distance(c.shownFrom, target) / 1000.0f;
        StepSeconds(flight * 0.5f);
        EXPECT_GT(Vector3::Distance(coin->transform()->position(), target), 1.0f);
        StepSeconds(flight * 0.5f + 0.06f);
        EXPECT_EQ(ctrl.freeCoins(), 1u) << "back in the pool";
        // A pooled coin stays where it landed, so its last position can still be read after it has
        // gone back.
        EXPECT_NEAR(Vector3::Distance(coin->transform()->position(), target), 0.0f, 1e-2f);
    }
    Application::SetScreenSize(750, 1334);
    EXPECT_EQ(log.Count("Sprite is null", LogType::Error), 0u);
}

TEST_F(UiHelpersTest, CoinBurstScattersOnItsRadiusThenFliesToTheTargetAndReturnsToThePool) {
    WriteSprites({"icon_gold"});
    UIRootTwoD::Ensure();
    runtime->Step(0.02f);
    GainCoinCtrl& ctrl = GainCoinCtrl::Instance();
    const Vector3 target = CounterOnTheSystemCanvas("Counter");
    const Vector3 start(375, 600, 0);
    ctrl.ShowFlyEffect(start, target, 0, 1.0f, "icon_gold", 10.0f);  // nothing
    EXPECT_TRUE(Object::FindObjectsOfType<FxCoinProxy>().empty());
    // The radius is in units of 100 pixels, while start, target and flyPos are in pixels.
    ctrl.ShowFlyEffect(start, target, 5, 0.75f, "icon_gold", 10.0f);
    auto coins = Object::FindObjectsOfType<FxCoinProxy>();
    ASSERT_EQ(coins.size(), 5u);
    for (FxCoinProxy* coin : coins)
        EXPECT_NEAR(Vector3::Distance(coin->flyPos, start), 75.0f, 1e-2f);  // 0.75 units of 100 pixels
    // 75 pixels scattered five times slower (0.375 s), then at most 75 + the distance straight on.
    StepSeconds(0.375f + (Vector3::Distance(start, target) + 75.0f) / 1000.0f + 0.06f);
    EXPECT_EQ(ctrl.freeCoins(), 5u);
    for (FxCoinProxy* coin : coins)
        EXPECT_NEAR(Vector3::Distance(coin->transform()->position(), target), 0.0f, 1e-2f);
    // Radius 0: the coins wait out a zero-length scatter on the start, then fly.
    ctrl.ShowFlyEffect(start, target, 2, 0.0f, "icon_gold", 10.0f);
    EXPECT_EQ(ctrl.freeCoins(), 3u);  // reused from the pool
    // The three coins still in the pool rest on the target, hundreds of pixels away. The check
    // holds only because the search returns the two active coins and skips the pooled ones.
    for (FxCoinProxy* coin : Object::FindObjectsOfType<FxCoinProxy>())
        EXPECT_NEAR(Vector3::Distance(coin->transform()->position(), start), 0.0f, 1e-3f);
}

// Checks the size and point conversions against the real canvas, on screens both narrower and
// wider than the 750 by 1334 reference. A conversion that scaled by width alone or by height alone
// could pass on one shape and fail on another.
TEST_F(UiHelpersTest, CanvasPointsAreThePointsOfTheGamesCanvasOnEveryScreenShape) {
    struct Case {
        int32_t width, height;
    };
    for (Case c : {Case{750, 1334}, Case{1080, 2400}, Case{1536, 2048}, Case{2048, 1536}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Application::SetScreenSize(c.width, c.height);
        UIRootTwoD* root = UIRootTwoD::Ensure();
        runtime->Step(0.02f);
        const Vector2 size = static_cast<RectTransform*>(root->transform())->rect().size();
        const Vector2 fitted = TK::Util::EMathUIPos::CanvasSize();
        EXPECT_NEAR(fitted.x, size.x, 1e-2f);
        EXPECT_NEAR(fitted.y, size.y, 1e-2f);
        // A point placed on the canvas, seen on the screen and turned back into a canvas point.
        GameObject* mark = UiObject("Mark", root->transform());
        mark->transform()->SetLocalPosition({100, -200, 0});
        const Vector3 screen = mark->transform()->position();
        // The round trip must give back (100, -200), the local position set above. The older
        // conversion below has to agree with it.
        const Vector2 back = TK::Util::EMathUIPos::ScreenPosToUILocalPos({screen.x, screen.y});
        EXPECT_NEAR(back.x, 100.0f, 1e-2f);
        EXPECT_NEAR(back.y, -200.0f, 1e-2f);
        const Vector2 legacy = Tarvik::EMath::ScreenToUI({screen.x, screen.y});
        EXPECT_NEAR(legacy.x, 100.0f, 1e-2f);
        EXPECT_NEAR(legacy.y, -200.0f, 1e-2f);
        EXPECT_NEAR(Tarvik::EMath::GetScreenRect().width, size.x, 1e-2f);
        Object::DestroyImmediate(mark);
    }
    Application::SetScreenSize(750, 1334);
}

TEST_F(UiHelpersTest, ACoinWithAMissingIconIsLoggedAndFliesWithoutIt) {
    WriteSprites({"icon_gold"});
    UIRootTwoD::Ensure();
    runtime->Step(0.02f);
    GainCoinCtrl::Instance().ShowFlyEffect({375, 600, 0}, {375, 1200, 0}, "icon_gone", 10.0f);
    auto coins = Object::FindObjectsOfType<FxCoinProxy>();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_TRUE(log.Contains("Sprite is null icon_gone", LogType::Error));
    EXPECT_EQ(coins[0]->GetComponent<Image>()->sprite(), "");
    // The way is 600 pixels, or 0.6 s at speed 10. The coin must come back to the pool even
    // without its icon, or each missing sprite would leave one more coin outside it.
    StepSeconds(0.7f);
    EXPECT_EQ(GainCoinCtrl::Instance().freeCoins(), 1u);
}

TEST_F(UiHelpersTest, ErrorHookRepeatsErrorsOnceWithTheirStack) {
    GameObject::Create("Hook")->AddComponent<GlobalExceptionHandler>();
    // Held in a Ref because the object is about to be destroyed: the Ref then tests false, where a
    // raw pointer would dangle.
    Ref<GameObject> second(GameObject::Create("Hook2"));
    second->AddComponent<GlobalExceptionHandler>();
    runtime->Step(0.02f);
    EXPECT_FALSE(second);  // the second handler removed its own object
    Log::Write(LogType::Error, "boom", "at Frame()");
    EXPECT_EQ(log.Count("An exception occurred: boom", LogType::Error), 1u);
    EXPECT_EQ(log.Count("Stack Trace: at Frame()", LogType::Error), 1u);
    // One written error makes three: the original, its repeated message and its stack. The hook's
    // own two lines must not be repeated in turn, or a single error would feed itself without end.
    EXPECT_EQ(log.CountOf(LogType::Error), 3u);
    Log::Warning("just a warning");
    EXPECT_EQ(log.CountOf(LogType::Error), 3u);
}

TEST_F(UiHelpersTest, LangProxyShowsItsKeyAgainOnLanguageChangeAndOutlivesItsText) {
    GameObject* go = UiObject("Label");
    auto* text = go->AddComponent<Text>();
    text->SetText("Settings");
    // Added after SetText on purpose: the proxy takes the text it finds, "Settings", as its key.
    // Added after the "scribble" line it would bring that back instead.
    go->AddComponent<LangProxy>();
    text->SetText("scribble");
    Send::SendMsg(SendType::LangChange);
    EXPECT_EQ(text->text(), "Settings");
    GameObject* dyn = UiObject("Dyn");
    auto* t2 = dyn->AddComponent<Text>();
    LangProxy::SetTextFormat(t2, "Level {0}", {"3"});
    EXPECT_EQ(t2->text(), "Level 3");
    Object::DestroyImmediate(t2);  // the text goes, its proxy stays
    // The second proxy still gets the message although its Text is gone. It must cope with that,
    // and the first label must still be served.
    Send::SendMsg(SendType::LangChange);
    EXPECT_EQ(text->text(), "Settings");
}

}  // namespace
