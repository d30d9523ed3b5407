/*
 * Checks how long a turn towards a point takes and where it ends. The duration scales the given
 * time by the angle still to turn over 180 degrees, so a half turn takes the full time.
 */
#include "framework/TarvikUtil.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/KernelFixture.h"

namespace {

using engine::Vector3;

class TarvikUtilTest : public KernelFixture {
protected:
    engine::Transform* body = engine::GameObject::Create("researcher")->transform();  // faces +z
};

TEST_F(TarvikUtilTest, LookAtDynamicTakesTimeByTheAngleStillToTurn) {
    struct Case {
        const char* what;
        Vector3 target;
        float expected;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 5}, 0.0f},
        {"a hair off ahead (below the threshold)", {0.0001f, 0, 5}, 0.0f},
        {"quarter turn", {4, 0, 0}, 1.0f},
        {"straight behind", {0, 0, -3}, 2.0f},
        {"on the character itself", {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        body->SetRotation(engine::Quaternion::identity());
        // Each case starts from the identity rotation and kills its tween, so no turn carries
        // over. With 2 s for a half turn, a target at +x is 90 degrees away: 2 * 90 / 180 = 1 s.
        engine::Tween tw = Tarvik::Util::DOLookAtDynamic(body, c.target, 2.0f, engine::AxisConstraint::Y);
        ASSERT_TRUE(tw) << c.what;
        EXPECT_NEAR(tw.Duration(), c.expected, 1e-3f) << c.what;
        tw.Kill();
    }
    // A larger threshold swallows a small turn.
    EXPECT_EQ(Tarvik::Util::LookAtDynamicDuration(*body, Vector3(1, 0, 5), 2.0f, 20.0f), 0.0f);
}

TEST_F(TarvikUtilTest, LookAtDynamicEndsFacingTheTargetAndRefusesNoTransform) {
    const engine::Tween tw = Tarvik::Util::DOLookAtDynamic(body, Vector3(-3, 0, 0), 1.0f);
    EXPECT_NEAR(tw.Duration(), 0.5f, 1e-3f);
    // Six steps make 0.6 s, just past the 0.5 s tween.
    for (int i = 0; i < 6; ++i)
        runtime->Step(0.1f);
    EXPECT_NEAR(body->forward().x, -1.0f, 1e-3f);

    EXPECT_FALSE(Tarvik::Util::DOLookAtDynamic(nullptr, Vector3(1, 0, 0), 1.0f));
    EXPECT_TRUE(log.Contains("no transform to turn", engine::LogType::Warning));
}

}  // namespace
