// The characters' scene helpers: the ground-contact blend, the path agent's speed and arrival, and the doors.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderModule.h"
#include "tests/support/KernelFixture.h"
#include "workers/AstarProxy.h"
#include "workers/DoorProxy.h"
#include "workers/GroundAniProxy.h"
#include "workers/WorkerRegistration.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Runs a function in every frame's Update, as a character's frame step runs its helpers.
class Ticker : public engine::Behaviour {
public:
    std::function<void()> tick;

protected:
    void Update() override {
        if (tick) tick();
    }
};

class FakeOwner : public IGroundPeopleProxy {
public:
    explicit FakeOwner(GameObject* go) : go_(go) {}
    engine::Transform* transform() override { return go_->transform(); }
    void SetGroundTarget(float target) override { targets.push_back(target); }
    void SetFloat(const std::string& name, float value) override { floats.emplace_back(name, value); }

    std::vector<float> targets;
    std::vector<std::pair<std::string, float>> floats;

private:
    GameObject* go_;
};

// Four cells in a row, tagged 0 (open space), 1 (ground), 2 (walkway) and 3 (raised stand point).
class GroundAniProxyTest : public KernelFixture {
protected:
    GroundAniProxyTest() {
        graph.BuildGrid(engine::Bounds(Vector3(2, 0, 0.5f), Vector3(4, 0, 1)), 1.0f);
        for (uint32_t tag = 0; tag < 4; ++tag)
            graph.SetTag(static_cast<int32_t>(tag), tag);
        graph.SetActive();
        character = GameObject::Create("Worker");
    }
    static Vector3 OnTag(int32_t tag) { return Vector3(tag + 0.5f, 0, 0.5f); }

    engine::NavGraph graph;
    GameObject* character = nullptr;
};

TEST_F(GroundAniProxyTest, TheSampledTagDecidesWhatCountsAsGround) {
    const std::pair<int32_t, float> cases[] = {{0, 0.0f}, {1, 1.0f}, {2, 1.0f}, {3, 0.0f}};
    for (auto [tag, ground] : cases) {
        character->transform()->SetPosition(OnTag(tag));
        FakeOwner owner(character);
        GroundAniProxy proxy(&owner);  // samples once at construction
        EXPECT_EQ(proxy.targetGroundValue, ground) << "tag " << tag;
        // The owner hears of a change only: ground is where a new character starts.
        EXPECT_EQ(owner.targets, ground == 1.0f ? std::vector<float>{} : std::vector<float>{0.0f})
            << "tag " << tag;
    }
    // A graph without nodes leaves the target as it was.
    engine::NavGraph empty;
    empty.SetActive();
    FakeOwner owner(character);
    GroundAniProxy proxy(&owner);
    proxy.SetGroundValue(0.0f);
    proxy.CheckGround();
    EXPECT_EQ(proxy.targetGroundValue, 0.0f);
    EXPECT_EQ(owner.targets, std::vector<float>{0.0f});
}

TEST_F(GroundAniProxyTest, TheBlendEasesAFractionOfTheWayEachFrameAndTheGroundIsSampledEveryTenthSecond) {
    character->transform()->SetPosition(OnTag(0));
    FakeOwner owner(character);
    GroundAniProxy proxy(&owner);
    ASSERT_EQ(owner.targets, std::vector<float>{0.0f});
    character->AddComponent<Ticker>()->tick = [&proxy] { proxy.Update(); };

    // Frames of 1/32 s: each step closes 4/32 = 1/8 of the gap, so the value is (7/8)^n, written every frame.
    const float dt = 1.0f / 32.0f;
    float expected = 1.0f;
    for (int32_t frame = 1; frame <= 3; ++frame) {
        runtime->Step(dt);
        expected *= 0.875f;
        ASSERT_EQ(owner.floats.size(), static_cast<size_t>(frame));
        EXPECT_EQ(owner.floats.back(), std::make_pair(std::string("Ground"), expected)) << "frame " << frame;
    }
    // The character steps onto ground; the fourth frame reaches 0.125 s and samples it.
    character->transform()->SetPosition(OnTag(1));
    runtime->Step(dt);
    EXPECT_EQ(owner.targets, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(proxy.nowTime, 0.025f);
    // The blend of that frame already heads for the new target.
    expected += (1.0f - expected) * 0.125f;
    EXPECT_FLOAT_EQ(owner.floats.back().second, expected);

    // A long frame moves all the way (the step is clamped to the whole gap).
    runtime->Step(0.5f);
    EXPECT_FLOAT_EQ(owner.floats.back().second, 1.0f);

    // Sitting at the target less 0.02 the blend holds and writes nothing.
    proxy.groundValue = 0.98f;
    const size_t writes = owner.floats.size();
    runtime->Step(dt);
    EXPECT_EQ(owner.floats.size(), writes);

    // With the sampling off a change of ground goes unnoticed.
    proxy.ActiveCheckGround(false);
    character->transform()->SetPosition(OnTag(3));
    runtime->StepFrames(10, dt);
    EXPECT_EQ(proxy.targetGroundValue, 1.0f);
    EXPECT_EQ(owner.targets.size(), 2u);
}

// A floor of unit cells and a character whose template gave its agent a maximum speed of 1.8.
class AstarProxyTest : public KernelFixture {
protected:
    AstarProxyTest() {
        graph.BuildGrid(engine::Bounds(Vector3(10, 0, 0.5f), Vector3(20, 0, 1)), 1.0f);
        graph.SetActive();
        character = GameObject::Create("Worker");
        character->transform()->SetPosition(Vector3(0.5f, 0, 0.5f));
        character->AddComponent<engine::PathAgent>()->SetMaxSpeed(1.8f);
    }
    engine::NavGraph graph;
    GameObject* character = nullptr;
};

TEST_F(AstarProxyTest, TheMaximumSpeedIsTheProductOfTheThreeFactors) {
    struct Case {
        float nowSpeed, extendSpeed, maxSpeed;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.8f},   // as the template set it
        {1.5f, 1.0f, 2.7f},   // the worker speed upgrade
        {3.0f, 1.0f, 5.4f},   // upgrade 1.5 x boost 2
        {1.0f, 2.0f, 3.6f},   // flying in to the offer point
        {3.0f, 2.0f, 10.8f},  // both
        {0.0f, 2.0f, 0.0f},
    };
    AstarProxy astar(character);
    EXPECT_FLOAT_EQ(astar.InitSpeed, 1.8f);
    for (const Case& c : cases) {
        astar.SetSpeed(c.nowSpeed);
        astar.SetExtendSpeed(c.extendSpeed);
        EXPECT_FLOAT_EQ(astar.AI->maxSpeed(), c.maxSpeed) << c.nowSpeed << " x " << c.extendSpeed;
        // The other order gives the same, and writing the fields directly needs the refresh.
        astar.SetExtendSpeed(1.0f);
        astar.SetSpeed(1.0f);
        astar.extendSpeed = c.extendSpeed;
        astar.nowSpeed = c.nowSpeed;
        astar.RefreshMaxSpeed();
        EXPECT_FLOAT_EQ(astar.AI->maxSpeed(), c.maxSpeed);
    }
    // The agent walks at that speed: 2.7 units per second for 0.5 s.
    astar.SetSpeed(1.5f);
    astar.SetExtendSpeed(1.0f);
    astar.SetDistance(Vector3(15.5f, 0, 0.5f));
    runtime->Step(0.5f);
    EXPECT_NEAR(character->transform()->position().x, 0.5f + 1.35f, 1e-4f);
}

TEST_F(AstarProxyTest, AWalkEndsOnlyOnceThePathIsWalkedAndStopsWhereTheCharacterStands) {
    AstarProxy astar(character);
    astar.SetDistance(Vector3(3.5f, 0, 0.5f));
    EXPECT_EQ(astar.endPos, Vector3(3.5f, 0, 0.5f));
    EXPECT_FALSE(astar.JudgeGoEnd());  // searched at once, not walked yet
    int32_t frames = 0;
    while (!astar.JudgeGoEnd() && frames < 100) {
        runtime->Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 16);  // 3 units at 1.8 per second, to within 0.2 of the end
    EXPECT_EQ(astar.GetPathEndPoint(), Vector3(3.5f, 0, 0.5f));

    // Stopping: the destination becomes the point just ahead, so the agent stays where it is.
    astar.SetDistance(Vector3(12.5f, 0, 0.5f));
    runtime->Step(0.1f);
    const Vector3 at = character->transform()->position();
    astar.ReSetDistance();
    runtime->StepFrames(5, 0.1f);
    EXPECT_LT(Vector3::Distance(character->transform()->position(), at), 0.02f);

    // Placed on a point with its rotation; a character that may not move stays.
    GameObject* point = GameObject::Create("Point");
    point->transform()->SetPosition(Vector3(8.5f, 0, 0.5f));
    point->transform()->SetEulerAngles(Vector3(0, 270, 0));
    astar.SetTrans(point->transform());
    EXPECT_EQ(character->transform()->position(), Vector3(8.5f, 0, 0.5f));
    EXPECT_NEAR(character->transform()->eulerAngles().y, 270.0f, 1e-3f);
    astar.Active(false);
    astar.SetDistance(Vector3(18.5f, 0, 0.5f));
    runtime->StepFrames(5, 0.1f);
    EXPECT_EQ(character->transform()->position(), Vector3(8.5f, 0, 0.5f));
}

// A door made in code (default offset and duration) with an animator that knows "Open", and three
// colliders: two characters and a crate.
class DoorProxyTest : public KernelFixture {
protected:
    DoorProxyTest() {
        doorObject = GameObject::Create("Door");
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("Open", engine::AnimatorParameterType::Bool);
        controller->AddState("Shut", 1.0f);
        doorObject->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        leaf = GameObject::Create("Leaf");
        leaf->transform()->SetParent(doorObject->transform(), false);
        leaf->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
        door = doorObject->AddComponent<DoorProxy>();
        for (const char* name : {"A", "B"})
            colliders[name] = Collider(name, "People");
        colliders["Crate"] = Collider("Crate", "Default");
    }
    engine::Collider* Collider(const char* name, const char* layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(engine::LayerMask::NameToLayer(layer));
        return go->AddComponent<engine::BoxCollider>();
    }
    int32_t OpenWrites(bool value) const {
        const std::string line = std::string("SetBool Open ") + (value ? "true" : "false");
        int32_t n = 0;
        for (const auto& h : doorObject->GetComponent<engine::Animator>()->history())
            n += h == line ? 1 : 0;
        return n;
    }

    GameObject* doorObject = nullptr;
    GameObject* leaf = nullptr;
    DoorProxy* door = nullptr;
    std::map<std::string, engine::Collider*> colliders;
};

TEST_F(DoorProxyTest, TheDoorCountsWhoIsInsideAndOpensForCharactersOnly) {
    struct Step {
        const char* who;
        bool enters;
        int32_t count;
        bool open;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one in, one out", {{"A", true, 1, true}, {"A", false, 0, false}}},
        {"two at once, the last one closes it",
         {{"A", true, 1, true}, {"B", true, 2, true}, {"A", false, 1, true}, {"B", false, 0, false}}},
        {"a crate counts but opens nothing", {{"Crate", true, 1, false}, {"Crate", false, 0, false}}},
        {"a character after a crate",
         {{"Crate", true, 1, false},
          {"A", true, 2, true},
          {"A", false, 1, true},
          {"Crate", false, 0, false}}},
        {"the crate leaves last",
         {{"A", true, 1, true}, {"Crate", true, 2, true}, {"A", false, 1, true}, {"Crate", false, 0, false}}},
        {"a leave never seen entering",
         {{"A", false, 0, false}, {"A", false, 0, false}, {"B", true, 1, true}, {"B", false, 0, false}}},
    };
    for (const Case& c : cases) {
        door->peopleNum = 0;
        door->OpenDoor(false);
        for (const Step& s : c.steps) {
            engine::Collider* other = colliders[s.who];
            if (s.enters) {
                door->OnTriggerEnter(other);
            } else {
                door->OnTriggerExit(other);
            }
            EXPECT_EQ(door->peopleNum, s.count) << c.name << ": " << s.who << (s.enters ? " in" : " out");
            EXPECT_EQ(door->isOpen, s.open) << c.name << ": " << s.who << (s.enters ? " in" : " out");
        }
    }
}

TEST_F(DoorProxyTest, OpeningSlidesTheDoorDownInHalfASecondAndPlaysTheClips) {
    EXPECT_EQ(door->transDoor.Get(), leaf->transform());
    EXPECT_EQ(door->StartPos, Vector3(0, 0.6f, 0));
    EXPECT_EQ(door->EndPos, Vector3(0, 0.6f - 1.224f, 0));

    door->OnTriggerEnter(colliders["A"]);
    EXPECT_EQ(OpenWrites(true), 1);
    runtime->Step(0.25f);
    const float half = leaf->transform()->localPosition().y;
    EXPECT_LT(half, 0.6f);
    EXPECT_GT(half, 0.6f - 1.224f);
    runtime->Step(0.25f);
    EXPECT_EQ(leaf->transform()->localPosition(), door->EndPos);
    // A second character changes nothing; the door opens once.
    door->OnTriggerEnter(colliders["B"]);
    EXPECT_EQ(OpenWrites(true), 1);

    // Closing half way back: the running move is replaced and the door ends shut.
    door->OnTriggerExit(colliders["A"]);
    door->OnTriggerExit(colliders["B"]);
    runtime->Step(0.25f);
    door->OnTriggerEnter(colliders["A"]);
    door->OnTriggerExit(colliders["A"]);
    runtime->StepFrames(10, 0.1f);
    EXPECT_EQ(leaf->transform()->localPosition(), door->StartPos);
    EXPECT_EQ(OpenWrites(false), 2);
    EXPECT_EQ(OpenWrites(true), 2);
}

// The shipped door in the physics step: a character walking through it opens it and its leaves slide apart.
class DoorTemplateTest : public KernelFixture {
protected:
    DoorTemplateTest() {
        engine::RegisterRenderModule();
        engine::AnimModule::RegisterComponents();
        engine::PhysicsModule::RegisterComponents();
        engine::NavModule::RegisterComponents();
        RegisterWorkerComponents();
    }
};

TEST_F(DoorTemplateTest, ACharacterWalkingThroughOpensAndClosesTheDoor) {
    auto* t = engine::Resources::Load<engine::GameObjectTemplate>("Prefab/Door/Door");
    ASSERT_NE(t, nullptr);
    GameObject* door = engine::Instantiate(t);
    auto* proxy = door->GetComponent<DoorProxy>();
    ASSERT_NE(proxy, nullptr);
    engine::Transform* leafL = door->transform()->Find("Leaves/LeafL");
    ASSERT_NE(leafL, nullptr);
    const float shutX = leafL->localPosition().x;

    GameObject* walker = GameObject::Create("Col");
    walker->SetLayer(engine::LayerMask::NameToLayer("People"));
    auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.2f);
    capsule->SetHeight(0.9f);
    capsule->SetCenter(Vector3(0, 0.45f, 0));
    walker->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    walker->transform()->SetPosition(Vector3(0, 0, -3));
    runtime->Step(0.1f);
    EXPECT_FALSE(proxy->isOpen);

    walker->transform()->SetPosition(Vector3(0, 0, -0.6f));
    runtime->Step(0.1f);  // the physics step finds the pair
    EXPECT_TRUE(proxy->isOpen);
    EXPECT_EQ(proxy->peopleNum, 1);
    runtime->StepFrames(6, 0.1f);
    EXPECT_LT(leafL->localPosition().x, shutX - 0.4f);  // slid aside

    walker->transform()->SetPosition(Vector3(0, 0, 3));
    runtime->Step(0.1f);
    EXPECT_FALSE(proxy->isOpen);
    EXPECT_EQ(proxy->peopleNum, 0);
    runtime->StepFrames(6, 0.1f);
    EXPECT_NEAR(leafL->localPosition().x, shutX, 1e-4f);
}

}  // namespace
