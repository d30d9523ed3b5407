// The scene helpers of Util, Tarvik::Util and TK::Util on a live runtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/D2TableMgr.h"
#include "framework/LangProxy.h"
#include "framework/LanguageMgr.h"
#include "framework/ListUtil.h"
#include "framework/RefDataMgr.h"
#include "framework/RefLanguage.h"
#include "framework/TarvikUtil.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "tests/support/KernelFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Counts the enable and disable callbacks, so a test can see switches that activeSelf alone would
// hide.
class EnableCounter : public engine::Behaviour {
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class Marker : public engine::Behaviour {};

class SceneHelpersTest : public KernelFixture {};

TEST_F(SceneHelpersTest, SetActiveExpendLeavesAnObjectInTheRequestedStateAlone) {
    GameObject* go = GameObject::Create("Panel");
    auto* counter = go->AddComponent<EnableCounter>();
    Tarvik::Util::SetActiveExpend(go, true);
    // The one enable comes from adding the component to an active object. A second would mean that
    // the helper had switched the object although it was already on.
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(counter->disables, 0);
    Tarvik::Util::SetActiveExpend(go, false);
    Tarvik::Util::SetActiveExpend(go, false);
    // Two requests to switch off, but one callback: the second found the object already inactive.
    EXPECT_EQ(counter->disables, 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(SceneHelpersTest, ChildLookupsByPath) {
    GameObject* root = GameObject::Create("Win");
    GameObject* button = GameObject::Create("BtnFac");
    GameObject* middle = GameObject::Create("Button");
    // Builds the chain Win, Button, BtnFac. Lookup paths start below the object passed in, so they
    // leave out "Win", while GetScenePath includes it.
    middle->transform()->SetParent(root->transform());
    button->transform()->SetParent(middle->transform());
    button->AddComponent<Marker>();

    EXPECT_NE(Util::GetChildControl<Marker>(root, "Button/BtnFac"), nullptr);
    EXPECT_EQ(Util::GetChildControl<Marker>(root, "Button"), nullptr);          // no such component
    EXPECT_EQ(Util::GetChildControl<Marker>(root, "Button/Nothing"), nullptr);  // no such child
    EXPECT_EQ(Tarvik::Util::GetScenePath(button), "Win/Button/BtnFac");
    EXPECT_EQ(Tarvik::Util::GetScenePath(nullptr), "Null");

    Marker* added = Util::AddMissingComponent<Marker>(middle);
    // The second call finds the component added by the first and returns it. The path form below
    // reaches the same one from the root, so no duplicate appears on the object.
    EXPECT_EQ(Util::AddMissingComponent<Marker>(middle), added);
    EXPECT_EQ(Tarvik::Util::AddMissingComponent<Marker>(root, "Button"), added);
    // The cast states that the component overload is meant, since a bare nullptr does not say
    // which pointer type it is. A null component gives null and, as checked below, no error.
    EXPECT_EQ(Util::AddMissingComponent<EnableCounter>(static_cast<engine::Component*>(nullptr)), nullptr);
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u);
}

TEST_F(SceneHelpersTest, LookAtDurationGrowsWithTheAngleToTurn) {
    GameObject* go = GameObject::Create("Worker");
    struct Case {
        Vector3 target;
        float duration;
    };
    // The worker faces +z; at most 2 s for a half turn.
    for (const Case c : {Case{{0, 0, 5}, 0.0f}, Case{{0, 0, -5}, 2.0f}, Case{{5, 0, 0}, 1.0f}}) {
        // Identity faces +z, which makes the angles 0, 180 and 90 degrees for the three targets.
        // The duration is the share of a half turn times 2 s, so the target on the x axis takes 90
        // / 180 * 2 = 1 s.
        go->transform()->SetRotation(engine::Quaternion::identity());
        engine::Tween tween =
            Tarvik::Util::DOLookAtDynamic(go->transform(), c.target, 2.0f, engine::AxisConstraint::Y);
        EXPECT_NEAR(tween.Duration(), c.duration, 1e-3f) << c.target.ToString();
        // Killed at once, so that no tween goes on turning the worker into the next case.
        tween.Kill();
    }
}

TEST_F(SceneHelpersTest, AnimatorClipLengthByExactName) {
    GameObject* go = GameObject::Create("Mask");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJsonText(
        R"({"name": "Mask", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "idle", "length": 1},
            {"name": "Wipe", "clip": "WorldMask_Wipe", "length": 0.75}]})"));
    // The lookup goes by clip name and not by state name: the state here is called "Wipe". Letter
    // case matters, and an unknown clip or a null animator gives 0 instead of an error.
    EXPECT_FLOAT_EQ(Tarvik::Util::GetAnimatorLength(animator, "WorldMask_Wipe"), 0.75f);
    EXPECT_EQ(Tarvik::Util::GetAnimatorLength(animator, "worldmask_wipe"), 0.0f);
    EXPECT_EQ(Tarvik::Util::GetAnimatorLength(nullptr, "idle"), 0.0f);
}

TEST_F(SceneHelpersTest, DelayedCallRunsAfterGameTimeOnTheRoutineHost) {
    int calls = 0;
    ToolMgr::Instance().DelayCallBack(0.5f, [&] { ++calls; });
    // 20 frames of 0.02 s are 0.4 s, still short of the 0.5 s delay. The ten frames after that
    // bring it to 0.6 s, and the call must have run exactly once.
    runtime->StepFrames(20, 0.02f);
    EXPECT_EQ(calls, 0);
    runtime->StepFrames(10, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneHelpersTest, TextBindingFollowsTheLanguageAndKeepsEarlierArguments) {
    // The table has a CN column but no English one, so in English the key itself is the text
    // shown.
    D2TableMgr::LoadByTable(RefLanguage::cacheMap, D2TableMgr::LoadTableByText("language",
                                                                               "t\nKey\tCN\n"
                                                                               "Gift: {0}\t礼物：{0}\n"
                                                                               "Queue Max\t队列已满\n",
                                                                               2, 3));
    LanguageMgr::Instance().SetCurLang(LanguageMgr::English);
    GameObject* go = GameObject::Create("Label");
    auto* text = go->AddComponent<engine::Text>();

    Util::SetTextFormat(text, "Gift: {0}", {"Mug"});
    EXPECT_EQ(text->text(), "Gift: Mug");
    // SetText passes no arguments, and the proxy keeps "Mug" from the format call before it, as
    // the checks below show. The new text has no placeholder, so the kept argument does not
    // appear.
    Util::SetText(text, "Queue Max");
    EXPECT_EQ(text->text(), "Queue Max");
    auto* proxy = go->GetComponent<LangProxy>();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->isDynamic);
    EXPECT_EQ(proxy->langKey, "Queue Max");
    ASSERT_TRUE(proxy->langValue.has_value());
    EXPECT_EQ(*proxy->langValue, std::vector<std::string>{"Mug"});

    LanguageMgr::Instance().SetCurLang(LanguageMgr::ChineseSimplified);
    // No setter was called after the language switch: the binding on the label replaced the text
    // by itself.
    EXPECT_EQ(text->text(), "队列已满");
    Util::SetText(nullptr, "Queue Max");  // no text: nothing
    // The language rows sit in a static map and would otherwise still be there for later tests.
    RefDataMgr::ClearAll();
}

TEST_F(SceneHelpersTest, PreferredSizeTakesTheMinimumOnlyOnAMinimumFitAxis) {
    GameObject* go = GameObject::CreateWithTransform<engine::RectTransform>("List");
    auto* rect = go->GetComponent<engine::RectTransform>();
    auto* element = go->AddComponent<engine::LayoutElement>();
    element->minWidth = 100.0f;
    element->minHeight = 40.0f;
    element->SetPreferredWidth(300.0f);
    element->SetPreferredHeight(500.0f);
    auto* fitter = go->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::FitMode::MinSize;
    fitter->verticalFit = engine::FitMode::PreferredSize;
    // Each axis is decided alone. The width is fitted to the minimum and gives 100, not the
    // preferred 300; the height is fitted to the preferred size and gives 500.
    EXPECT_EQ(Tarvik::Util::GetContentSizeFitterPreferredSize(rect, fitter), engine::Vector2(100.0f, 500.0f));
    fitter->horizontalFit = engine::FitMode::Unconstrained;
    fitter->verticalFit = engine::FitMode::MinSize;
    // An unconstrained axis also reports the preferred size, so the width is 300 here, while the
    // height drops to its minimum of 40.
    EXPECT_EQ(Tarvik::Util::GetContentSizeFitterPreferredSize(rect, fitter), engine::Vector2(300.0f, 40.0f));
}

TEST(ListHelpersTest, RandomPicksAndWeights) {
    // There is nothing to pick from an empty list, so the result is the type's zero value.
    EXPECT_EQ(TK::Util::ListUtil::RandomValue(std::vector<Vector3>{}), Vector3::zero());
    const std::vector<char> items{'a', 'b', 'c'};
    for (int i = 0; i < 50; ++i) {
        // The whole weight lies on the third item, so the pick is certain. With weights 1, 0, 1
        // below, b must not turn up in any round.
        EXPECT_EQ(TK::Util::ListUtil::RandomWithWeight(items, {0, 0, 5}), 'c');
        const char pick = TK::Util::ListUtil::RandomWithWeight(items, {1, 0, 1});
        EXPECT_NE(pick, 'b');
    }
    // Two weights for three items do not match, and the answer is the zero character rather than a
    // pick from the first two. The ToolMgr version below returns the same and also logs an error.
    EXPECT_EQ(TK::Util::ListUtil::RandomWithWeight(items, {1, 1}), '\0');

    engine::LogCapture capture;
    EXPECT_EQ(ToolMgr::Instance().RandomWithWeight(items, {1, 1}), '\0');
    EXPECT_TRUE(capture.Contains("list and weight count is unique", engine::LogType::Error));

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6};
    TK::Util::ListUtil::Shuffle(shuffled);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // A request for 10 of 6 is cut to the 6 there are.
    EXPECT_EQ(TK::Util::ListUtil::GetRandomSubList(shuffled, 10).size(), 6u);
    std::vector<int> sub = TK::Util::ListUtil::GetRandomSubList(shuffled, 3);
    std::sort(sub.begin(), sub.end());
    // On a sorted list, unique returns the end just when no value repeats, so this proves that the
    // three picks are different elements.
    EXPECT_EQ(std::unique(sub.begin(), sub.end()), sub.end());
}

TEST(ListHelpersTest, ReshapingLists) {
    using TK::Util::ListUtil;
    // Each weight is mirrored between the smallest and the largest: new = min + max - old. For 1,
    // 2, 4 that is 5 - 1 = 4, 5 - 2 = 3 and 5 - 4 = 1. Equal weights stay as they are, since 3 + 3
    // - 3 = 3.
    EXPECT_EQ(ListUtil::AdjustWeights(std::vector<float>{1, 2, 4}), (std::vector<float>{4, 3, 1}));
    EXPECT_EQ(ListUtil::AdjustWeights(std::vector<int32_t>{10, 25, 40}), (std::vector<int32_t>{40, 25, 10}));
    EXPECT_EQ(ListUtil::AdjustWeights(std::vector<float>{3, 3}), (std::vector<float>{3, 3}));
    // Zeros are cut from the end only; the one between 1 and 2 holds its position.
    EXPECT_EQ(ListUtil::RemoveEndZero({1, 0, 2, 0, 0}), (std::vector<int32_t>{1, 0, 2}));

    std::vector<int32_t> counters(3);
    // The vector's length sets the number of shares: 10 over 3 is 3 each, with the remainder of 1
    // added to the first.
    Tarvik::Util::AssignValues(counters, 10);
    EXPECT_EQ(counters, (std::vector<int32_t>{4, 3, 3}));
    // In ascending order the values go in turn to the front and the back: 1 front, 2 back, 3
    // front, 4 back. The largest, 5, ends up in the middle.
    EXPECT_EQ(Tarvik::Util::SortListForMid(std::vector<int>{5, 1, 4, 2, 3}, [](int v) { return v; }),
              (std::vector<int>{1, 3, 5, 4, 2}));

    const auto curve = ToolMgr::Bezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 4);
    ASSERT_EQ(curve.size(), 4u);
    // The count of 4 is the number of points returned, and the last one is exactly the end point,
    // so a path built from them arrives there.
    EXPECT_EQ(curve.back(), Vector3(2, 0, 0));
}

}  // namespace
