/*
 * Runs colliders inside a live Runtime and checks what game code gets to see: trigger enter and
 * exit calls, ray hits and sphere sweeps. Trigger tests move, disable or destroy something, step
 * the runtime, and then read what listener components wrote to a log; events come out of the step,
 * not out of the change itself. Ray and sphere queries are asked directly, without a step. The
 * last test drives a crowd through random positions and compares each frame's log with a plain
 * test of every pair, which makes it the reference for both the rules and the order of events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"

using namespace engine;

namespace {

// A door's sensor: counts who is inside and notes every call with the other's name and tag.
class Sensor : public Behaviour, public TriggerListener {
public:
    std::vector<std::string> log;
    // Goes up on enter and down on exit, so it returns to 0 only if the calls come in pairs; a
    // repeated exit would leave it negative.
    int32_t inside = 0;
    void OnTriggerEnter(Collider* other) override {
        ++inside;
        log.push_back("enter " + other->name() + " " + other->tag());
    }
    void OnTriggerExit(Collider* other) override {
        --inside;
        log.push_back("exit " + other->name());
    }
};

// The door's trigger box reaches from x = -1 to 1 and the walker's capsule has radius 0.3, so the
// two overlap while the walker's x is within 1.3 of the door. The walker starts at 5, outside, and
// has no Rigidbody: each test adds one when it needs contacts.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        door = GameObject::Create("Door");
        auto* box = door->AddComponent<BoxCollider>();
        box->SetSize(Vector3(2, 2, 2));
        box->SetIsTrigger(true);
        sensor = door->AddComponent<Sensor>();

        walker = GameObject::Create("Worker");
        walker->SetTag("Player");
        walker->SetLayer(LayerMask::NameToLayer("People"));
        capsule = walker->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        walker->transform()->SetPosition(Vector3(5, 0, 0));
    }
    // Places the walker directly and then steps once, so it jumps, and nothing between the old and
    // the new place is tested.
    void MoveTo(float x) {
        walker->transform()->SetPosition(Vector3(x, 0, 0));
        rt.Step(0.1f);
    }

    // Built together with the fixture, so it already exists when SetUp creates the first object.
    // The pointers below are only borrowed and the fixture never deletes them.
    Runtime rt;
    GameObject* door = nullptr;
    Sensor* sensor = nullptr;
    GameObject* walker = nullptr;
    CapsuleCollider* capsule = nullptr;
};

// Contact is reported to listeners on both objects, each hearing about the other one. Of the six
// positions, 0.5, 0.2 and -0.5 lie within 1.3 of the door, so one stay gives one enter and one
// exit however many frames it lasts.
TEST_F(TriggerTest, EnterAndExitOnceEachWithTheOthersTag) {
    walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* own = walker->AddComponent<Sensor>();  // the walker hears it too
    MoveTo(5);
    MoveTo(0.5f);
    MoveTo(0.2f);  // still inside: nothing new
    MoveTo(-0.5f);
    MoveTo(6);
    MoveTo(7);
    EXPECT_EQ(sensor->log, (std::vector<std::string>{"enter Worker Player", "exit Worker"}));
    EXPECT_EQ(sensor->inside, 0);
    // The door was never given a tag, so it reports the default one.
    EXPECT_EQ(own->log, (std::vector<std::string>{"enter Door Untagged", "exit Door"}));
}

// A pair makes contact only if at least one side has a Rigidbody. The walker already stands in the
// door when it gets one, and the next step must notice that without any movement.
TEST_F(TriggerTest, NoContactWithoutARigidbodyUntilOneIsAddedAtRunTime) {
    MoveTo(0);
    EXPECT_TRUE(sensor->log.empty());
    walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
    rt.Step(0.1f);
    EXPECT_EQ(sensor->log, (std::vector<std::string>{"enter Worker Player"}));
}

// Each way of vanishing must end the contact like walking out does, or a door would count someone
// inside forever. The walker stays at x = 0 throughout, so coming back gives a new enter with no
// move.
TEST_F(TriggerTest, LeavingByDisablingDeactivatingOrDestroyingGivesOneExit) {
    walker->AddComponent<Rigidbody>();
    MoveTo(0);
    capsule->SetEnabled(false);
    rt.Step(0.1f);
    capsule->SetEnabled(true);
    rt.Step(0.1f);
    walker->SetActive(false);
    rt.Step(0.1f);
    // A second step while the walker is inactive, to show that the exit is not sent again.
    rt.Step(0.1f);
    walker->SetActive(true);
    rt.Step(0.1f);
    // The exit line holds the walker's name, so the collider must still be readable when the
    // listener is told of the destruction. From here on the test does not touch the walker pointer
    // again.
    Object::Destroy(walker);
    rt.Step(0.1f);
    rt.Step(0.1f);
    EXPECT_EQ(sensor->log,
              (std::vector<std::string>{"enter Worker Player", "exit Worker", "enter Worker Player",
                                        "exit Worker", "enter Worker Player", "exit Worker"}));
    EXPECT_EQ(sensor->inside, 0);
}

// Disabling a listener does not cut it off, unlike disabling a collider, which ends the contact.
TEST_F(TriggerTest, DisabledListenersStillHearSoTheyCanWakeUp) {
    walker->AddComponent<Rigidbody>();
    sensor->SetEnabled(false);
    MoveTo(0);
    EXPECT_EQ(sensor->inside, 1);
}

// A Rigidbody is not enough: at least one of the two colliders has to be a trigger.
TEST_F(TriggerTest, TwoSolidCollidersNeverTrigger) {
    walker->AddComponent<Rigidbody>();
    door->GetComponent<BoxCollider>()->SetIsTrigger(false);
    MoveTo(0);
    EXPECT_TRUE(sensor->log.empty());
}

// Three colliders are stacked under the ray: the zone around y = 5, the person from 1 to 3 and the
// ground's top at 0.5. Each query leaves some of them out by mask, trigger flag or length, and the
// nearest of the rest must win.
TEST(RaycastTest, MasksChooseWhatTheRayHits) {
    Runtime rt;
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(100, 1, 100));  // top at y = 0.5
    GameObject* person = GameObject::Create("Person");
    person->SetLayer(LayerMask::NameToLayer("People"));
    person->AddComponent<CapsuleCollider>();  // y from -1 to 1 at the origin
    person->transform()->SetPosition(Vector3(0, 2, 0));
    GameObject* zone = GameObject::Create("Zone");
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetIsTrigger(true);
    zone->transform()->SetPosition(Vector3(0, 5, 0));

    const Ray down(Vector3(0, 10, 0), Vector3(0, -1, 0));
    RaycastHit hit;
    // The zone and the person are nearer but not in the mask, so the ray passes through them to
    // the ground, 10 - 0.5 = 9.5 away.
    ASSERT_TRUE(Physics::Raycast(down, hit, 100, LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(hit.collider->gameObject(), ground);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_EQ(hit.point, Vector3(0, 0.5f, 0));
    EXPECT_EQ(hit.transform(), ground->transform());

    ASSERT_TRUE(Physics::Raycast(down, hit, 100, LayerMask::GetMask({"People", "Ground"})));
    EXPECT_EQ(hit.collider->gameObject(), person);
    ASSERT_TRUE(Physics::Raycast(down, hit, 100, LayerMask::Everything));
    EXPECT_EQ(hit.collider->gameObject(), zone);  // triggers are hit by default
    // The last argument leaves triggers out even though the mask includes their layer.
    ASSERT_TRUE(Physics::Raycast(down, hit, 100, LayerMask::Everything, false));
    EXPECT_EQ(hit.collider->gameObject(), person);

    EXPECT_FALSE(Physics::Raycast(down, hit, 100, LayerMask::GetMask({"Water"})));
    EXPECT_FALSE(Physics::Raycast(down, hit, 5, LayerMask::GetMask({"Ground"})));  // too short

    // The hits come nearest first, which here is the reverse of the order in which the objects
    // were created.
    std::vector<RaycastHit> all = Physics::RaycastAll(down, 100, LayerMask::Everything);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject(), zone);
    EXPECT_EQ(all[1].collider->gameObject(), person);
    EXPECT_EQ(all[2].collider->gameObject(), ground);

    // Inactive objects and disabled colliders are not hit.
    person->SetActive(false);
    zoneBox->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(down, hit, 100, LayerMask::Everything));
    EXPECT_EQ(hit.collider->gameObject(), ground);

    // The lowest point of the first sphere is y = 0.4, inside the ground, and that of the second
    // is 0.6, just above it. Both would also touch the person, whose capsule starts at y = 1, so
    // the second check holds only because the person is inactive by now.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0.9f, 0), 0.5f, LayerMask::Everything));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 1.1f, 0), 0.5f, LayerMask::Everything));
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 1.0f, LayerMask::GetMask({"People"})).size(), 0u);
}

// A ball rolled along the ground towards a worker and a wall: what it touches first, where, and by layer.
TEST(SphereCastTest, FirstTouchPointAndMasks) {
    Runtime rt;
    GameObject* wall = GameObject::Create("Wall");
    wall->SetLayer(LayerMask::NameToLayer("Wall"));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(1, 4, 10));
    wall->transform()->SetPosition(Vector3(10, 0, 0));  // face at x = 9.5
    GameObject* person = GameObject::Create("Person");
    person->SetLayer(LayerMask::NameToLayer("People"));
    person->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
    person->transform()->SetPosition(Vector3(5, 0, 0.6f));  // beside the line: only a wide ball touches it

    const Ray roll(Vector3(0, 0, 0), Vector3(1, 0, 0));
    RaycastHit hit;
    // The ball and the capsule touch when their axes are 0.5 + 0.3 = 0.8 apart. The person stands
    // 0.6 to the side, so contact comes sqrt(0.64 - 0.36) = 0.529 before x = 5, at a distance of
    // about 4.471.
    ASSERT_TRUE(Physics::SphereCast(roll, 0.5f, hit, 100, LayerMask::Everything));
    EXPECT_EQ(hit.collider->gameObject(), person);
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.8f * 0.8f - 0.6f * 0.6f), 1e-4f);
    EXPECT_NEAR((hit.point - Vector3(5, 0, 0.6f)).magnitude(), 0.3f, 1e-4f);  // on the worker's surface

    EXPECT_FALSE(Physics::Raycast(roll, hit, 100, LayerMask::GetMask({"People"})));  // a thin ray misses
    ASSERT_TRUE(
        Physics::SphereCast(roll.origin, 0.5f, roll.direction, hit, 100, LayerMask::GetMask({"Wall"})));
    // The distance is the travel of the ball's centre, 9.5 - 0.5 = 9, while the hit point lies on
    // the wall's face.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));

    const std::vector<RaycastHit> all = Physics::SphereCastAll(roll, 0.5f, 100, LayerMask::Everything);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider->gameObject(), wall);
    // The nearest contact needs about 4.471, so a sweep of 4 finds nothing.
    EXPECT_TRUE(Physics::SphereCastAll(roll, 0.5f, 4.0f, LayerMask::Everything).empty());  // too short

    // Already overlapping at the start: distance 0, the collider's point nearest the origin.
    ASSERT_TRUE(Physics::SphereCast(Ray(Vector3(9, 0, 0), Vector3(1, 0, 0)), 0.6f, hit, 100));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-4f);

    // Has to exist before the two calls below, because it counts the warnings they log.
    LogCapture logs;
    EXPECT_FALSE(Physics::SphereCast(roll, -1.0f, hit, 100, LayerMask::Everything));
    // NaN needs its own check: a comparison such as radius < 0 is false for it and would let it
    // through.
    EXPECT_FALSE(Physics::SphereCast(roll, NAN, hit, 100, LayerMask::Everything));
    EXPECT_EQ(logs.Count("not a size", LogType::Warning), 2u);
}

}  // namespace

namespace {

// Notes every call, in order, into one log shared by the whole crowd.
class CrowdSensor : public Behaviour, public TriggerListener {
public:
    // Static, because every sensor writes to the same log and the order across objects is what
    // gets compared. It points at a vector owned by the test and must be set before the first
    // step, since the callbacks use it without a check.
    static std::vector<std::string>* log;
    void OnTriggerEnter(Collider* other) override { log->push_back("enter " + name() + " " + other->name()); }
    void OnTriggerExit(Collider* other) override { log->push_back("exit " + name() + " " + other->name()); }
};
std::vector<std::string>* CrowdSensor::log = nullptr;

}  // namespace

// A crowd of sensors and walkers of every shape, some touching exactly at their edges, one long wall across
// them all and a turned box: each frame's events are the ones a test of every pair finds, in id order.
TEST(TriggerCrowdTest, EventsMatchATestOfEveryPair) {
    Runtime rt;
    std::vector<std::string> log;
    CrowdSensor::log = &log;
    std::vector<Collider*> all;
    // Finishes a collider whose shape is already set: trigger flag, Rigidbody if wanted, sensor,
    // and a place in `all`, whose order later decides which collider comes first in a pair.
    auto add = [&](Collider* c, bool trigger, bool body) {
        c->SetIsTrigger(trigger);
        if (body) c->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        c->gameObject()->AddComponent<CrowdSensor>();
        all.push_back(c);
    };
    uint32_t seed = 12345;
    // A small generator with a fixed seed, so that a failing frame can be run again. Unsigned
    // overflow wraps by definition; the upper 24 bits fit a float exactly, and dividing them by
    // 2^24 gives a value from 0 up to but not including 1.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int32_t i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("C" + std::to_string(i));
        Collider* c = nullptr;
        switch (i % 3) {
            case 0: {
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize(Vector3(1, 1, 1));  // unit boxes a whole unit apart touch at their faces
                c = box;
                break;
            }
            case 1: {
                auto* sphere = go->AddComponent<SphereCollider>();
                sphere->SetRadius(0.4f + 0.3f * next());
                c = sphere;
                break;
            }
            default: {
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->SetRadius(0.3f);
                capsule->SetHeight(1.5f);
                capsule->SetDirection(i % 2 == 0 ? 0 : 2);
                c = capsule;
                break;
            }
        }
        // Even numbers are triggers and every fourth one, 3, 7, 11 and so on, has no Rigidbody.
        // That mixes pairs that may make contact with pairs that may not: 3 and 7 are both solid,
        // and 3 against the wall has no body on either side.
        add(c, i % 2 == 0, i % 4 != 3);
    }
    GameObject* wall = GameObject::Create("Wall");
    auto* wallBox = wall->AddComponent<BoxCollider>();
    wallBox->SetSize(Vector3(40, 0.2f, 0.2f));
    add(wallBox, true, false);
    GameObject* turned = GameObject::Create("Turned");
    turned->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    auto* turnedBox = turned->AddComponent<BoxCollider>();
    turnedBox->SetSize(Vector3(3, 1, 0.2f));
    add(turnedBox, false, true);

    std::vector<std::pair<Collider*, Collider*>> before;
    for (int32_t frame = 0; frame < 30; ++frame) {
        // Stops before the last two entries, the wall and the turned box, which are placed
        // separately. On every third frame the boxes 0, 3, 6 and so on go to x = 0, 1, 2; the rest
        // scatter over x from -2 to 14.
        for (size_t i = 0; i + 2 < all.size(); ++i) {
            Transform* t = all[i]->transform();
            // Boxes stand on whole units in some frames, so faces meet exactly.
            const bool grid = frame % 3 == 0 && i % 3 == 0;
            t->SetPosition(grid ? Vector3(static_cast<float>(i / 3), 0, 0)
                                : Vector3(-2 + 16 * next(), -0.5f + next(), -1 + 2 * next()));
        }
        turned->transform()->SetPosition(Vector3(-2 + 16 * next(), 0, 0));
        // Switched off on frames 4, 9, 14 and so on, so its contacts have to end all at once and
        // start again a frame later.
        wall->SetActive(frame % 5 != 4);
        // Emptied before the step, so that the log holds this frame's events only.
        log.clear();
        rt.Step(0.1f);

        // Every pair tested, ordered by the colliders' ids.
        std::vector<std::pair<Collider*, Collider*>> now;
        // Visits each pair once, with the collider added earlier in front. A pair therefore looks
        // the same in every frame, which has() relies on when it compares with the frame before.
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                Collider* a = all[i];
                Collider* b = all[j];
                // The rules for a contact, in plain form: both colliders take part, at least one
                // is a trigger, at least one has a Rigidbody, and the exact shapes overlap.
                if (!a->IsParticipating() || !b->IsParticipating()) continue;
                if (!a->isTrigger() && !b->isTrigger()) continue;
                if (a->attachedRigidbody() == nullptr && b->attachedRigidbody() == nullptr) continue;
                if (!ColliderShape::Overlap(a->WorldShape(), b->WorldShape())) continue;
                now.emplace_back(a, b);
            }
        }
        // Orders by the first collider's id and then by the second's, so ids (1, 9) come before
        // (2, 3).
        auto byId = [](const std::pair<Collider*, Collider*>& p, const std::pair<Collider*, Collider*>& q) {
            return std::make_pair(p.first->physicsId(), p.second->physicsId()) <
                   std::make_pair(q.first->physicsId(), q.second->physicsId());
        };
        std::sort(now.begin(), now.end(), byId);
        std::vector<std::string> expected;
        auto has = [](const std::vector<std::pair<Collider*, Collider*>>& v,
                      std::pair<Collider*, Collider*> p) {
            return std::find(v.begin(), v.end(), p) != v.end();
        };
        // All enters come before all exits, and for each pair the first collider's listener is
        // told before the second's. A pair found in both frames gives no event.
        for (const auto& p : now) {
            if (has(before, p)) continue;
            expected.push_back("enter " + p.first->name() + " " + p.second->name());
            expected.push_back("enter " + p.second->name() + " " + p.first->name());
        }
        // `before` was sorted when it was built, so the exits come out in id order as well.
        for (const auto& p : before) {
            if (has(now, p)) continue;
            expected.push_back("exit " + p.first->name() + " " + p.second->name());
            expected.push_back("exit " + p.second->name() + " " + p.first->name());
        }
        ASSERT_EQ(log, expected) << "frame " << frame;
        before = now;
    }
    // The log is a local of this test, so the shared pointer must not outlive it.
    CrowdSensor::log = nullptr;
}
