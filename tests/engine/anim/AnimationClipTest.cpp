// Keyed clips: an animator built from a template moves its children over their keys while its states play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Json.h"

using namespace engine;

namespace {

// A door whose leaf swings open (smoothly, with an event when it is fully open) and shut again, and a
// window that slides up; both on the bool "Open".
const char* kDoor = R"({
  "name": "Door",
  "components": [ { "type": "Animator", "controller": {
      "name": "Door", "defaultState": "Shut",
      "parameters": [ { "name": "Open", "type": "Bool" } ],
      "clips": {
        "open": { "loop": false, "interpolation": "smooth",
                  "children": { "Frame/Leaf": { "rotation": [ [0, 0, 0, 0], [1, 0, 90, 0] ] },
                                "Pane": { "position": [ [0, 0, 0, 0], [1, 0, 2, 0] ], "interpolation": "linear" } },
                  "events": [ { "time": 1, "function": "OnOpened", "string": "door" } ] },
        "close": { "loop": false,
                   "children": { "Frame/Leaf": { "rotation": [ [0, 0, 90, 0], [0.5, 0, 0, 0] ] } } }
      },
      "states": [ { "name": "Shut", "length": 1 },
                  { "name": "Opening", "clip": "open" },
                  { "name": "Closing", "clip": "close" } ],
      "transitions": [ { "from": "Shut", "to": "Opening", "conditions": [ { "mode": "If", "parameter": "Open" } ] },
                       { "from": "Opening", "to": "Closing", "conditions": [ { "mode": "IfNot", "parameter": "Open" } ] },
                       { "from": "Closing", "to": "Opening", "conditions": [ { "mode": "If", "parameter": "Open" } ] } ] } } ],
  "children": [ { "name": "Frame", "children": [ { "name": "Leaf", "transform": { "localPosition": [1, 0, 0] } } ] },
                { "name": "Pane" } ]
})";

// A walker: two legs swing in a looping one-second cycle whose pace follows the float "Pace".
const char* kWalker = R"({
  "name": "Walker",
  "components": [ { "type": "Animator", "controller": {
      "name": "Walker",
      "parameters": [ { "name": "Pace", "type": "Float", "default": 1 } ],
      "clips": { "walk": { "length": 1,
                           "children": { "LegL": { "rotation": [ [0, 30, 0, 0], [0.5, -30, 0, 0], [1, 30, 0, 0] ] },
                                         "LegR": { "rotation": [ [0, -30, 0, 0], [0.5, 30, 0, 0], [1, -30, 0, 0] ] },
                                         "": { "position": [ [0, 0, 0, 0], [0.25, 0, 0.1, 0], [0.5, 0, 0, 0],
                                                             [0.75, 0, 0.1, 0], [1, 0, 0, 0] ] } },
                           "events": [ { "time": 0.25, "function": "OnStep", "string": "left" },
                                       { "time": 0.75, "function": "OnStep", "string": "right" } ] } },
      "states": [ { "name": "Walk", "clip": "walk", "speedParameter": "Pace" } ] } } ],
  "children": [ { "name": "LegL" }, { "name": "LegR" } ]
})";

class Receiver : public Behaviour {
public:
    std::vector<std::string> calls;

protected:
    void Awake() override {
        RegisterMessage("OnOpened", [this](const std::string& s) { calls.push_back("OnOpened " + s); });
        RegisterMessage("OnStep", [this](const std::string& s) { calls.push_back("OnStep " + s); });
    }
};

class AnimationClipTest : public ::testing::Test {
protected:
    AnimationClipTest() { AnimModule::RegisterComponents(); }
    GameObject* Build(const char* json) {
        templates.push_back(GameObjectTemplate::Parse("Prefab/Test", "test.json", json));
        GameObject* go = templates.back() ? Instantiate(templates.back().get()) : nullptr;
        if (go) receiver = go->AddComponent<Receiver>();
        return go;
    }
    void Frames(int32_t n, float dt = 0.0625f) {
        for (int32_t i = 0; i < n; ++i)
            rt.Step(dt);
    }
    static float Yaw(Transform* t) {
        float y = t->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    static float Pitch(Transform* t) {
        float x = t->localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }

    LogCapture log;
    Runtime rt;
    std::vector<std::unique_ptr<GameObjectTemplate>> templates;
    Receiver* receiver = nullptr;
};

TEST_F(AnimationClipTest, TheDoorSwingsOverItsKeysFiresItsEventOnceAndSwingsBack) {
    GameObject* door = Build(kDoor);
    ASSERT_NE(door, nullptr);
    auto* animator = door->GetComponent<Animator>();
    Transform* leaf = door->transform()->Find("Frame/Leaf");
    Transform* pane = door->transform()->Find("Pane");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(animator->currentClipLength(), 1.0f);  // the shut state keeps its own length

    Frames(4);  // shut: nothing is keyed, nothing moves
    EXPECT_NEAR(Yaw(leaf), 0.0f, 1e-3f);
    animator->SetBool("Open", true);
    Frames(1);  // enters Opening: one frame in
    EXPECT_EQ(animator->currentStateName(), "Opening");
    EXPECT_FLOAT_EQ(animator->currentClipLength(), 1.0f);  // taken from the clip
    Frames(3);  // 0.25 s: smooth is 0.15625 of the way, the linear pane a quarter
    EXPECT_NEAR(Yaw(leaf), 90.0f * 0.15625f, 0.05f);
    EXPECT_NEAR(pane->localPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(leaf->localPosition(), Vector3(1, 0, 0));  // not keyed: left where the template put it
    EXPECT_TRUE(receiver->calls.empty());

    Frames(20);  // long past the end: held open, the event fired once
    EXPECT_NEAR(Yaw(leaf), 90.0f, 0.05f);
    EXPECT_NEAR(pane->localPosition().y, 2.0f, 1e-4f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnOpened door"}));

    animator->SetBool("Open", false);
    Frames(4);  // Closing, 0.25 s of its 0.5 s (linear: halfway)
    EXPECT_EQ(animator->currentStateName(), "Closing");
    EXPECT_NEAR(Yaw(leaf), 45.0f, 0.05f);
    EXPECT_NEAR(pane->localPosition().y, 2.0f, 1e-4f);  // the closing clip leaves the pane alone
    Frames(8);
    EXPECT_NEAR(Yaw(leaf), 0.0f, 0.05f);
    EXPECT_EQ(receiver->calls.size(), 1u);
}

// A held pose keeps being the clip's: whatever moves a posed child in between, or takes it away and puts
// another of the same path in its place, the next step poses it again; a child moved out from under the
// animator is no longer posed.
TEST_F(AnimationClipTest, AHeldPoseIsSetAgainAfterTheChildIsMovedReplacedOrTakenAway) {
    GameObject* door = Build(kDoor);
    ASSERT_NE(door, nullptr);
    door->GetComponent<Animator>()->SetBool("Open", true);
    Frames(24);  // held open
    Transform* leaf = door->transform()->Find("Frame/Leaf");
    Transform* pane = door->transform()->Find("Pane");
    ASSERT_NE(leaf, nullptr);
    ASSERT_NE(pane, nullptr);
    const Quaternion open = leaf->localRotation();
    EXPECT_NEAR(Yaw(leaf), 90.0f, 0.05f);

    leaf->SetLocalEulerAngles({0, 10, 0});
    pane->SetLocalPosition({0, 7, 0});
    Frames(1);
    EXPECT_EQ(leaf->localRotation(), open);
    EXPECT_NEAR(pane->localPosition().y, 2.0f, 1e-4f);

    Object::DestroyImmediate(leaf->gameObject());
    GameObject* newLeaf = GameObject::Create("Leaf");
    newLeaf->transform()->SetParent(door->transform()->Find("Frame"), false);
    Frames(1);
    EXPECT_NEAR(Yaw(newLeaf->transform()), 90.0f, 0.05f);

    GameObject* elsewhere = GameObject::Create("Elsewhere");
    pane->SetParent(elsewhere->transform(), false);
    pane->SetLocalPosition({0, 7, 0});
    GameObject* newPane = GameObject::Create("Pane");
    newPane->transform()->SetParent(door->transform(), false);
    Frames(1);
    EXPECT_NEAR(pane->localPosition().y, 7.0f, 1e-4f);
    EXPECT_NEAR(newPane->transform()->localPosition().y, 2.0f, 1e-4f);
}

TEST_F(AnimationClipTest, AWalkLoopsItsKeysAndItsStepsAtThePaceParameter) {
    GameObject* walker = Build(kWalker);
    ASSERT_NE(walker, nullptr);
    auto* animator = walker->GetComponent<Animator>();
    Transform* left = walker->transform()->Find("LegL");
    Transform* right = walker->transform()->Find("LegR");
    Frames(4);  // 0.25 s: legs crossing, body up
    EXPECT_NEAR(Pitch(left), 0.0f, 0.05f);
    EXPECT_NEAR(walker->transform()->localPosition().y, 0.1f, 1e-4f);
    Frames(4);  // 0.5 s
    EXPECT_NEAR(Pitch(left), -30.0f, 0.05f);
    EXPECT_NEAR(Pitch(right), 30.0f, 0.05f);
    Frames(12);  // 1.25 s: the second pass, as at 0.25 s
    EXPECT_NEAR(Pitch(left), 0.0f, 0.05f);
    EXPECT_NEAR(walker->transform()->localPosition().y, 0.1f, 1e-4f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnStep left", "OnStep right", "OnStep left"}));

    animator->SetFloat("Pace", 2.0f);
    Frames(4);  // 0.25 s at double pace: half a cycle more, to 1.75
    EXPECT_NEAR(Pitch(left), 0.0f, 0.05f);
    EXPECT_EQ(receiver->calls.size(), 4u);
    animator->SetFloat("Pace", 0.0f);
    Frames(8);  // a standing walker keeps its pose
    EXPECT_NEAR(Pitch(left), 0.0f, 0.05f);
    EXPECT_EQ(receiver->calls.size(), 4u);
}

TEST_F(AnimationClipTest, ACopyOfAnAnimatedObjectKeepsTheWholeControllerAndAnimatesAsTheOriginal) {
    GameObject* door = Build(kDoor);
    ASSERT_NE(door, nullptr);
    GameObject* copy = Instantiate(door);  // as pools copy their originals
    ASSERT_NE(copy, nullptr);
    auto* receiver2 = copy->AddComponent<Receiver>();
    const auto& original = door->GetComponent<Animator>()->runtimeAnimatorController();
    const auto& copied = copy->GetComponent<Animator>()->runtimeAnimatorController();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ToJsonText(), original->ToJsonText());  // transitions, events, clips and defaults
    copy->GetComponent<Animator>()->SetBool("Open", true);
    Frames(24);
    EXPECT_NEAR(Yaw(copy->transform()->Find("Frame/Leaf")), 90.0f, 0.05f);
    EXPECT_NEAR(Yaw(door->transform()->Find("Frame/Leaf")), 0.0f, 0.05f);  // the original stayed shut
    EXPECT_EQ(receiver2->calls, (std::vector<std::string>{"OnOpened door"}));
    EXPECT_TRUE(receiver->calls.empty());
    // A child's curves may each have their own interpolation; that survives the copy too.
    auto c = AnimatorController::FromJsonText(R"({"clips": {"wave": {"children": {"Arm": {
        "rotation": {"interpolation": "smooth", "keys": [[0, 0, 0, 0], [1, 0, 0, 80]]},
        "position": [[0, 0, 0, 0], [1, 0, 4, 0]]}}}}, "states": [{"name": "wave"}]})");
    ASSERT_NE(c, nullptr);
    auto again = AnimatorController::FromJsonText(c->ToJsonText());
    for (const auto* ctrl : {c.get(), again.get()}) {
        const AnimationClip* wave = ctrl->FindClip("wave");
        ASSERT_NE(wave, nullptr);
        ASSERT_EQ(wave->curves.size(), 2u);
        for (const ClipCurve& curve : wave->curves) {
            EXPECT_EQ(curve.interpolation, curve.property == ClipProperty::Rotation
                                               ? ClipInterpolation::Smooth
                                               : ClipInterpolation::Linear);
        }
        EXPECT_FLOAT_EQ(ctrl->FindState("wave")->length, 1.0f);
    }
}

TEST(AnimatorControllerJsonTest, ControllersNestedPastTheJsonDepthLimitAreRefusedWithALine) {
    struct Case {
        int depth;  // the outer object counting as one level
        bool reads;
    };
    for (const Case& c :
         {Case{Json::kMaxDepth, true}, Case{Json::kMaxDepth + 1, false}, Case{100000, false}}) {
        SCOPED_TRACE(c.depth);
        const std::string text = R"({"name": "Deep", "states": [{"name": "Idle"}], "pad": )" +
                                 std::string(static_cast<size_t>(c.depth - 1), '[') +
                                 std::string(static_cast<size_t>(c.depth - 1), ']') + "}";
        LogCapture log;
        auto controller = AnimatorController::FromJsonText(text);
        EXPECT_EQ(controller != nullptr, c.reads);
        if (controller) {
            EXPECT_NE(controller->FindState("Idle"), nullptr);
        }
        EXPECT_EQ(
            log.Contains("AnimatorController is not valid JSON: document nested deeper than", LogType::Error),
            !c.reads);
    }
}

TEST(ClipCurveTest, SamplesHoldAtTheEndsAndInterpolateBetweenKeys) {
    AnimationClip clip;
    ClipCurve& c =
        clip.AddCurve("Arm", ClipProperty::Rotation, {{1, {10, 0, 0}}, {0, {0, 0, 0}}, {3, {30, 0, 0}}});
    ASSERT_EQ(c.keys.front().time, 0.0f);  // given out of order, kept in time order
    struct Case {
        ClipInterpolation interpolation;
        float time;
        float x;
    } cases[] = {
        {ClipInterpolation::Linear, -1.0f, 0.0f},
        {ClipInterpolation::Linear, 0.5f, 5.0f},
        {ClipInterpolation::Linear, 2.0f, 20.0f},
        {ClipInterpolation::Linear, 9.0f, 30.0f},
        {ClipInterpolation::Smooth, 0.25f, 10.0f * 0.15625f},
        {ClipInterpolation::Smooth, 0.5f, 5.0f},
        {ClipInterpolation::Smooth, 1.0f, 10.0f},
        {ClipInterpolation::Smooth, 2.9f, 29.855f},
    };
    for (const Case& k : cases) {
        c.interpolation = k.interpolation;
        EXPECT_NEAR(c.Sample(k.time).x, k.x, 1e-3f) << "t=" << k.time << " smooth=" << (int)k.interpolation;
    }
    clip.length = 3.0f;
    EXPECT_FLOAT_EQ(clip.LocalTime(4.0f), 1.0f);
    clip.loop = false;
    EXPECT_FLOAT_EQ(clip.LocalTime(4.0f), 3.0f);
}

TEST_F(AnimationClipTest, MalformedClipsAreSkippedWithAWarningAndTheRestStillPlays) {
    const char* json = R"({
      "name": "Odd",
      "components": [ { "type": "Animator", "controller": {
          "clips": { "wave": { "interpolation": "bouncy",
                               "children": { "Arm": { "rotation": [ [0, 0, 0], [1, 0, 0, 90] ],
                                                      "scale": [ [0, 1, 1, 1], [1, 2, 2, 2] ] },
                                             "Gone": { "position": [ [0, 0, 0, 0], [1, 5, 5, 5] ] },
                                             "Bad": 3 } },
                     "junk": 1 },
          "states": [ { "name": "Wave", "clip": "wave" }, { "name": "Other", "clip": "missing" } ] } } ],
      "children": [ { "name": "Arm" } ]
    })";
    GameObject* go = Build(json);
    ASSERT_NE(go, nullptr);
    Transform* arm = go->transform()->Find("Arm");
    Frames(8);  // 0.5 s of the one-second clip (its keys' length), looping
    EXPECT_NEAR(arm->localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(arm->localEulerAngles(), Vector3());  // the bad rotation keys were dropped
    for (const char* expected : {"bouncy", "rotation keys", "\"Bad\"", "junk", "missing"}) {
        EXPECT_TRUE(log.Contains(expected)) << expected;
    }
}

}  // namespace
