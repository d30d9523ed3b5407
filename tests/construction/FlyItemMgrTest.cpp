// Flights of material models along their arcs: where the model is during the flight, that a moving end is
// followed, and what completing or cancelling a flight does with the callback and the pooled model.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "construction/ConstructionViewRegistration.h"
#include "construction/FlyItemMgr.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "framework/ObjectPool.h"
#include "tests/support/KernelFixture.h"

namespace {

using engine::Vector3;

// Launches flights through FlyItemMgr, moves time on with runtime->Step, and checks the model's
// transform, the landing count and the pool's free count. FlyPoints starts a flight between fixed
// points and records its landing in the fixture, while Flying finds the model in the air by its
// instance name. A test that reads the model after the landing has to fetch the pointer
// beforehand: Flying no longer finds a model that is back in the pool, but the object itself lives
// on and keeps its last pose.
constexpr const char* kFolder = "World_1/Mat";
constexpr const char* kModel = "Alloy_w1";
// The model name with the suffix of an instantiated copy. FreeCount and Flying both go by this
// name, so it has to change together with kModel.
constexpr const char* kInstance = "Alloy_w1(Clone)";

// The flights use the tween service's default easing (out-quad): the share of the time at which the
// progress of the arc reaches `p`.
float TimeShareFor(float p) {
    // Out-quad gives p = 1 - (1 - t)^2, solved here for t. Half the arc is reached at 1 -
    // sqrt(0.5), about 0.293 of the time. p must not exceed 1, or the root is NaN.
    return 1.0f - std::sqrt(1.0f - p);
}

class FlyItemMgrTest : public KernelFixture {
protected:
    FlyItemMgrTest() {
        RegisterConstructionViewComponents();
        ObjectPool::Instance().Init();
    }

    // Goes from renderers up to their direct parent, since the instance's root carries the name
    // and not the mesh. With several models in the air the last one found wins, so tests keep to
    // one at a time.
    engine::GameObject* Flying() {
        engine::GameObject* found = nullptr;
        for (engine::MeshRenderer* r : engine::Object::FindObjectsOfType<engine::MeshRenderer>()) {
            engine::Transform* root = r->transform()->parent();
            if (root != nullptr && root->gameObject()->name() == kInstance) found = root->gameObject();
        }
        return found;
    }

    // The callback captures the fixture and keeps the sequence it is handed, so a test can compare
    // it with the one returned here.
    engine::Sequence FlyPoints(Vector3 from, Vector3 to, float time, float height) {
        return FlyItemMgr::Instance().FlyThing(
            from, Vector3(), to, Vector3(0, 90, 0), time, kModel, kFolder,
            [this](engine::Sequence s) {
                ++landings;
                landed = s;
            },
            height);
    }

    int32_t landings = 0;
    engine::Sequence landed;
};

struct ArcCase {
    float progress;
    Vector3 expected;
};

TEST_F(FlyItemMgrTest, ModelFollowsTheArcFromStartToEnd) {
    const Vector3 from(0, 0, 0), to(4, 2, 0);
    // The arc is the straight line raised by 4 h (p - p^2): h above the middle at half way.
    const std::vector<ArcCase> cases = {
        {0.0f, from},
        {0.5f, Vector3(2, 1 + 1.2f, 0)},
        {1.0f, to},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        // The cases share one fixture, so the count starts again for each of them.
        landings = 0;
        engine::Sequence flight = FlyPoints(from, to, 1.0f, 1.2f);
        engine::GameObject* model = Flying();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->transform()->position() == from) << "placed at the start at once";
        // The flight lasts 1 s, so a share of the time is also the number of seconds to step.
        // Progress 0 takes no step and checks the pose at launch.
        if (c.progress > 0.0f) runtime->Step(c.progress < 1.0f ? TimeShareFor(c.progress) : 1.0f);
        Vector3 at = model->transform()->position();
        EXPECT_NEAR(at.x, c.expected.x, 2e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 2e-3f);
        EXPECT_NEAR(at.z, c.expected.z, 2e-3f);
        EXPECT_EQ(landings, c.progress >= 1.0f ? 1 : 0);
        // Sends the model of an unfinished case back to the pool, so that the next case's Flying
        // cannot pick up a leftover.
        flight.Kill();
    }
}

TEST_F(FlyItemMgrTest, FlatFlightMovesOnTheStraightLine) {
    FlyPoints(Vector3(0, 1, 0), Vector3(2, 1, 2), 1.0f, 0.0f);
    engine::GameObject* model = Flying();
    ASSERT_NE(model, nullptr);
    // Three steps stop at 0.75 s, before the landing. Both x and z run from 0 to 2, so they stay
    // equal whatever the easing.
    for (int32_t i = 0; i < 3; ++i) {
        runtime->Step(0.25f);
        const Vector3 at = model->transform()->position();
        EXPECT_NEAR(at.y, 1.0f, 1e-5f);
        EXPECT_NEAR(at.x, at.z, 1e-5f);
    }
}

TEST_F(FlyItemMgrTest, TransformFlightFollowsAMovingEndAndLandsWhereItIsThen) {
    engine::GameObject* start = engine::GameObject::Create("Start");
    engine::GameObject* end = engine::GameObject::Create("End");
    end->transform()->SetPosition({2, 0, 0});
    Vector3 landedAt;
    FlyItemMgr::Instance().FlyThing(
        start->transform(), end->transform(), 0.6f, kModel, kFolder,
        [&](engine::Sequence) {
            ++landings;
            // The lookup works only because the callback runs before the model returns to the
            // pool. In the opposite order Flying would give null here.
            landedAt = Flying()->transform()->position();
        },
        1.2f);
    runtime->Step(0.2f);
    // The end moves a third of the way into the flight. Landing at (5, 1, 3) shows that its
    // position is read again during the flight and not fixed at launch.
    end->transform()->SetPosition({5, 1, 3});
    runtime->Step(0.2f);
    runtime->Step(0.2f);
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(landedAt == Vector3(5, 1, 3)) << landedAt.ToString();
    // The model is back in the pool, waiting for the next flight.
    EXPECT_EQ(ObjectPool::Instance().FreeCount(kInstance), 1u);
}

TEST_F(FlyItemMgrTest, ScaledFormSetsTheModelsScaleAndTurnsItToTheEndRotation) {
    engine::GameObject* start = engine::GameObject::Create("Start");
    engine::GameObject* end = engine::GameObject::Create("End");
    end->transform()->SetPosition({1, 0, 0});
    end->transform()->SetEulerAngles({0, 90, 0});
    FlyItemMgr::Instance().FlyThing(start->transform(), end->transform(), Vector3(1.4f, 1.4f, 1.4f), 0.6f,
                                    kModel, kFolder, nullptr, 0.0f);
    engine::GameObject* model = Flying();
    ASSERT_NE(model, nullptr);
    // Checked before the first step, so the scale has to be set at launch and not reached during
    // the flight.
    EXPECT_TRUE(model->transform()->localScale() == Vector3(1.4f, 1.4f, 1.4f));
    runtime->Step(0.5f);
    runtime->Step(0.5f);
    EXPECT_EQ(ObjectPool::Instance().FreeCount(kInstance), 1u) << "an empty callback is allowed";
    EXPECT_TRUE(model->transform()->rotation() == engine::Quaternion::Euler(0, 90, 0));
}

TEST_F(FlyItemMgrTest, CompletingEarlyLandsOnceAndReturnsTheModelOnce) {
    engine::Sequence flight = FlyPoints(Vector3(), Vector3(1, 0, 0), 0.6f, 1.2f);
    runtime->Step(0.1f);
    flight.Complete();
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(landed == flight) << "the callback gets the flight's own sequence";
    EXPECT_EQ(ObjectPool::Instance().FreeCount(kInstance), 1u);
    // Goes past the 0.6 s at which the flight would have ended by itself. Neither that moment nor
    // the second Complete may land it or free the model again.
    runtime->Step(1.0f);
    flight.Complete();
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(ObjectPool::Instance().FreeCount(kInstance), 1u);
}

TEST_F(FlyItemMgrTest, KillingCancelsTheLandingButReturnsTheModel) {
    engine::Sequence flight = FlyPoints(Vector3(), Vector3(1, 0, 0), 0.6f, 1.2f);
    runtime->Step(0.1f);
    flight.Kill();
    // Runs beyond the planned end, so a landing that was merely delayed would show up in the
    // count.
    runtime->Step(1.0f);
    EXPECT_EQ(landings, 0);
    EXPECT_EQ(ObjectPool::Instance().FreeCount(kInstance), 1u);
    EXPECT_EQ(Flying(), nullptr) << "no model left in the air";
    // The next flight reuses it.
    FlyPoints(Vector3(), Vector3(1, 0, 0), 0.6f, 1.2f);
    EXPECT_EQ(ObjectPool::Instance().FreeCount(kInstance), 0u);
}

// The landing has to come from the flight's timing and not from the model, or a model name that
// cannot be loaded would swallow the callback.
TEST_F(FlyItemMgrTest, AMissingModelStillLandsItsUnits) {
    FlyItemMgr::Instance().FlyThing(
        Vector3(), Vector3(), Vector3(1, 0, 0), Vector3(), 0.3f, "NoSuchModel", kFolder,
        [this](engine::Sequence) { ++landings; }, 1.0f);
    runtime->Step(0.5f);
    EXPECT_EQ(landings, 1);
}

}  // namespace
