#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/BaseRevealObj.h"
#include "framework/ButtonExtension.h"
#include "framework/FxCoinProxy.h"
#include "framework/GainCoinCtrl.h"
#include "framework/GlobalExceptionHandler.h"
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

class UiHelpersTest : public UiFrameworkFixture {};

GameObject* UiObject(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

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
    b->Press();  // starts a new count
    EXPECT_EQ(doubles, 1);
    StepSeconds(0.4f);
    b->Press();  // too late for a double with the previous one
    EXPECT_EQ(doubles, 1);
    StepSeconds(0.1f);
    b->Press();
    EXPECT_EQ(doubles, 2);
    EXPECT_EQ(clicks, 5);
}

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
    b->OnPointerDown(d);
    StepSeconds(0.5f);
    b->OnPointerUp(d);
    EXPECT_EQ(seen, (std::vector<std::string>{"long", "release"}));
    b->OnPointerDown(d);
    StepSeconds(0.2f);
    go->SetActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"long", "release", "long", "release"}));
}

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
    EXPECT_NEAR(ranAt, 1.52f, 0.03f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("WorldMaskWindow"));
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"Rebind", "SetTrigger Close", "SetTrigger Open"}));

    // A second move starts from the uncovered look and again runs its own action once.
    anim->ClearHistory();
    Tarvik::WorldMaskWindow::OpenWindow([&] { ++runs; });
    StepSeconds(4.0f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"Rebind", "SetTrigger Close", "SetTrigger Open"}));
}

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
    StepSeconds(1.4f);
    EXPECT_EQ(runs, 0);  // still waits the default cover time
    StepSeconds(0.2f);
    EXPECT_EQ(runs, 1);
    StepSeconds(2.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("WorldMaskWindow"));
}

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
    TK::Util::BaseRevealObj reveal(slot);
    EXPECT_FALSE(slot->activeSelf());
    EXPECT_EQ(le->preferredHeight(), 0.0f);

    Time::SetTimeScale(0.0f);  // reveals run on real time
    int32_t done = 0;
    reveal.SetActive(true, [&] { ++done; });
    float maxScale = 0.0f;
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
    EXPECT_EQ(le->preferredHeight(), 80.0f);
    EXPECT_EQ(slot->transform()->localScale().x, 1.0f);
    // Idle spring: still at 0.45 s after showing, pulsing at 0.6 s, back at rest by 1.42 s, pulsing again
    // one period (0.917 s) after the first.
    StepSeconds(0.14f);
    EXPECT_EQ(slot->transform()->localScale().x, 1.0f);
    StepSeconds(0.16f);
    EXPECT_GT(slot->transform()->localScale().x, 1.0f);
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
    EXPECT_EQ(points.GetPointProxy("UFOHome"), nullptr);
    EXPECT_EQ(points.GetPointProxy("UFOHome"), nullptr);
    EXPECT_EQ(log.Count("找不到名为:<color=red>UFOHome</color>的路径节点", LogType::Error), 2u);
}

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
        Application::SetOperatingSystem(c.os);
        Application::SetScreenSize(c.w, c.h);
        GameObject* panel = GameObject::CreateWithTransform<RectTransform>("Panel");
        panel->AddComponent<SafeAdapt>();
        EXPECT_EQ(static_cast<RectTransform*>(panel->transform())->anchoredPosition().y, c.expectedY);
    }
    Application::SetOperatingSystem("Android OS 8.1.0 / API-27 (OPM1)");
    Application::SetScreenSize(750, 1624);
    GameObject::Create("NoRect")->AddComponent<SafeAdapt>();
    EXPECT_TRUE(log.Contains("RectTransfrom is null!", LogType::Error));
}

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

TEST_F(UiHelpersTest, CoinBurstScattersThenFliesAndReturnsToThePool) {
    GainCoinCtrl& ctrl = GainCoinCtrl::Instance();
    ctrl.ShowFlyEffect({-100, 0, 0}, {1, 2, 0}, 3, 0.0f, "icon_gold", 10.0f);
    ctrl.ShowFlyEffect({0, 0, 0}, {1, 1, 0}, 0, 1.0f, "icon_gold", 10.0f);  // nothing
    auto coins = Object::FindObjectsOfType<FxCoinProxy>();
    ASSERT_EQ(coins.size(), 3u);
    // The start outside the screen is pulled to its left edge (750 px at 100 per unit: -3.75).
    EXPECT_NEAR(coins[0]->transform()->position().x, -3.75f, 1e-4f);
    EXPECT_EQ(coins[0]->GetComponent<Image>()->sprite(), "icon_gold");
    StepSeconds(1.0f);  // 4.8 units at 10 per second
    EXPECT_EQ(ctrl.freeCoins(), 3u);
    EXPECT_TRUE(Object::FindObjectsOfType<FxCoinProxy>().empty());
    ctrl.ShowFlyEffect({0, 0, 0}, {1, 1, 0}, 2, 0.5f, "icon_gold", 10.0f);
    EXPECT_EQ(ctrl.freeCoins(), 1u);  // reused from the pool
}

TEST_F(UiHelpersTest, ErrorHookRepeatsErrorsOnceWithTheirStack) {
    GameObject::Create("Hook")->AddComponent<GlobalExceptionHandler>();
    Ref<GameObject> second(GameObject::Create("Hook2"));
    second->AddComponent<GlobalExceptionHandler>();
    runtime->Step(0.02f);
    EXPECT_FALSE(second);  // the second handler removed its own object
    Log::Write(LogType::Error, "boom", "at Frame()");
    EXPECT_EQ(log.Count("An exception occurred: boom", LogType::Error), 1u);
    EXPECT_EQ(log.Count("Stack Trace: at Frame()", LogType::Error), 1u);
    EXPECT_EQ(log.CountOf(LogType::Error), 3u);
    Log::Warning("just a warning");
    EXPECT_EQ(log.CountOf(LogType::Error), 3u);
}

TEST_F(UiHelpersTest, LangProxyShowsItsKeyAgainOnLanguageChangeAndOutlivesItsText) {
    GameObject* go = UiObject("Label");
    auto* text = go->AddComponent<Text>();
    text->SetText("Settings");
    go->AddComponent<LangProxy>();
    text->SetText("scribble");
    Send::SendMsg(SendType::LangChange);
    EXPECT_EQ(text->text(), "Settings");
    GameObject* dyn = UiObject("Dyn");
    auto* t2 = dyn->AddComponent<Text>();
    LangProxy::SetTextFormat(t2, "Level {0}", {"3"});
    EXPECT_EQ(t2->text(), "Level 3");
    Object::DestroyImmediate(t2);  // the text goes, its proxy stays
    Send::SendMsg(SendType::LangChange);
    EXPECT_EQ(text->text(), "Settings");
}

}  // namespace
