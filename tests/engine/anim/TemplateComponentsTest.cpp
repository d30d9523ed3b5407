/*
 * Builds a whole character from a JSON template and checks that the values written there arrive in
 * the live components. The text is parsed into a template, instantiated into an object with
 * children, and then read back part by part: animator, path agent, trigger capsule with its body,
 * and effect. The component types have to be registered before this, since the template names them
 * by string. One transition is malformed on purpose, to show that it doesn't spoil the rest of the
 * controller.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// A character template as the game ships them: an animator with its clips, a trigger capsule with a
// kinematic body on the "Col" child, a completion effect, and a path agent.
const char* kCharacter = R"({
  "name": "Astronaut",
  "components": [
    { "type": "Animator", "speed": 1.5, "controller": {
        "name": "Worker", "defaultState": "Idle",
        "parameters": [ { "name": "Walk", "type": "Trigger" }, { "name": "Ground", "type": "Float", "default": 1 } ],
        "states": [ { "name": "Idle", "clip": "idle_01", "length": 2.5 }, { "name": "Walk", "length": 0.8 } ],
        "transitions": [ { "from": "", "to": "Walk", "conditions": [ { "mode": "If", "parameter": "Walk" } ] },
                         { "to": "Nowhere", "conditions": [ { "mode": "Sometimes", "parameter": "Walk" } ] } ] } },
    { "type": "PathAgent", "maxSpeed": 1.2, "endReachedDistance": 0.1 }
  ],
  "children": [
    { "name": "Col", "layer": 10, "components": [
        { "type": "CapsuleCollider", "radius": 0.25, "height": 1.6, "isTrigger": true, "center": [0, 0.8, 0] },
        { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] },
    { "name": "Complete", "components": [ { "type": "ParticleSystem", "duration": 1.2, "loop": false,
                                            "playOnAwake": false } ] }
  ]
})";

TEST(TemplateComponentsTest, CharacterTemplateBuildsTheMotionComponents) {
    Runtime rt;
    AnimModule::RegisterComponents();
    NavModule::RegisterComponents();
    PhysicsModule::RegisterComponents();
    // Placed before the parsing so that warnings from both parsing and instantiating are caught.
    LogCapture log;
    auto tpl = GameObjectTemplate::Parse("Prefab/Worker/Astronaut", "test.json", kCharacter);
    ASSERT_NE(tpl, nullptr);
    GameObject* go = Instantiate(tpl.get());
    ASSERT_NE(go, nullptr);

    auto* animator = go->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed(), 1.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // The default declared in the template, not the 0 a float would otherwise start with.
    EXPECT_FLOAT_EQ(animator->GetFloat("Ground"), 1.0f);
    const auto clips = animator->animationClips();
    ASSERT_EQ(clips.size(), 2u);
    // The state is named "Idle", but the clip goes by the name in its "clip" field.
    EXPECT_EQ(clips[0].name, "idle_01");
    EXPECT_FLOAT_EQ(clips[0].length, 2.5f);
    EXPECT_TRUE(log.Contains("bad condition"));  // the malformed transition is skipped, the rest stands
    // The transition read from JSON works like one added in code: its empty "from" lets it start
    // from any state, and "If" accepts a trigger.
    animator->SetTrigger("Walk");
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Walk");

    auto* agent = go->GetComponent<PathAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->maxSpeed(), 1.2f);
    EXPECT_FLOAT_EQ(agent->endReachedDistance(), 0.1f);

    // The collider and body sit on the child, so a lookup on the root object alone would not find
    // them.
    Transform* col = go->transform()->Find("Col");
    ASSERT_NE(col, nullptr);
    auto* capsule = col->gameObject()->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_FLOAT_EQ(capsule->height(), 1.6f);
    EXPECT_EQ(capsule->center(), Vector3(0, 0.8f, 0));
    // The capsule finds the body on its own object, although the template lists the collider
    // first.
    ASSERT_NE(capsule->attachedRigidbody(), nullptr);
    EXPECT_TRUE(capsule->attachedRigidbody()->isKinematic());

    auto* fx = go->transform()->Find("Complete")->gameObject()->GetComponent<ParticleSystem>();
    ASSERT_NE(fx, nullptr);
    // The template turns "playOnAwake" off; without that an effect starts as soon as it is
    // created.
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FLOAT_EQ(fx->duration(), 1.2f);
}

}  // namespace
