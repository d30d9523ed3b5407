/*
 * Drives transform tweens through a whole Runtime: a test starts tweens, calls rt.Step with a
 * frame time and reads position, rotation or scale back from the Transform. Settings such as ease
 * and delay are chained onto the returned handle before the first step. Linear ease is set where
 * values in between are checked, because progress is then elapsed time over duration. The last
 * tests cover objects that are destroyed, tweens ended by their transform, and a null transform.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TransformTweenTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in the order of declaration, so the
    // runtime exists before the object is created and its transform is read.
    Runtime rt;
    GameObject* go = GameObject::Create("Mover");
    Transform* t = go->transform();
};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TransformTweenTest, RuntimeAdvancesGameAndUnscaledTweensInItsTweenPhase) {
    DOMove(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
    GameObject* ui = GameObject::Create("Window");
    // SetUpdate(true) puts this tween on unscaled time, so it shrinks from 1 to 0.75 in the paused
    // quarter second while the move stands still.
    DOScale(ui->transform(), 0.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);  // the game is paused: window animations go on
    rt.Step(0.25f);
    ExpectNear(t->position(), Vector3(0, 0, 0));
    ExpectNear(ui->transform()->localScale(), Vector3(0.75f, 0.75f, 0.75f));
    // 0.25 s at double speed is 0.5 s of game time, half of the way to 10; the paused frame added
    // nothing.
    Time::SetTimeScale(2.0f);
    rt.Step(0.25f);
    ExpectNear(t->position(), Vector3(5, 0, 0));
}

TEST_F(TransformTweenTest, MovesReadTheirStartWhenTheyBegin) {
    t->SetLocalPosition(Vector3(1, 2, 3));
    // The first step uses up the delay and the second runs half of the move. The start is then y =
    // 0, so half way is 2; a start read at creation would be 2 and give 3.
    DOLocalMoveY(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    t->SetLocalPosition(Vector3(1, 0, 3));  // moved before the tween begins
    rt.Step(0.5f);
    rt.Step(0.5f);
    ExpectNear(t->localPosition(), Vector3(1, 2, 3));
    rt.Step(1.0f);
    ExpectNear(t->localPosition(), Vector3(1, 4, 3));
}

TEST_F(TransformTweenTest, SpeedBasedMoveTakesDistanceOverSpeed) {
    bool done = false;
    // SetSpeedBased turns the 3.0 from seconds into units per second, so 6 units take 2 s.
    DOMove(t, Vector3(0, 0, 6), 3.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { done = true; });
    rt.Step(1.0f);
    ExpectNear(t->position(), Vector3(0, 0, 3));
    rt.Step(1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TransformTweenTest, RotationsFastAndBeyond360) {
    // FastBeyond360 keeps both whole turns, which an end rotation alone could not express: after
    // 0.125 s the angle is 0.125 × 720 = 90.
    DOLocalRotate(t, Vector3(0, 0, 720), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    rt.Step(0.125f);
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
    rt.Step(0.375f);  // a full turn and a half
    EXPECT_NEAR(t->localEulerAngles().z, 0.0f, 1e-2f);

    GameObject* other = GameObject::Create("Turner");
    DORotate(other->transform(), Vector3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
    rt.Step(0.5f);
    // The short way: -90 degrees, so half way is -45 (315).
    EXPECT_NEAR(other->transform()->eulerAngles().y, 315.0f, 1e-2f);

    GameObject* q = GameObject::Create("Quat");
    DORotateQuaternion(q->transform(), Quaternion::Euler(90, 0, 0), 1.0f);
    rt.Step(1.0f);
    EXPECT_TRUE(q->transform()->rotation() == Quaternion::Euler(90, 0, 0));
}

TEST_F(TransformTweenTest, LookAtConstrainedToTheVerticalAxisKeepsPitchAndRoll) {
    t->SetRotation(Quaternion::Euler(10, 0, 0));
    // The target lies 7 units up, which would change the pitch without the constraint. With it the
    // yaw turns to 90 while the pitch of 10 stays.
    DOLookAt(t, Vector3(5, 7, 0), 0.5f, AxisConstraint::Y);
    rt.Step(0.5f);
    const Vector3 e = t->eulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 1e-2f);
    EXPECT_NEAR(e.y, 90.0f, 1e-2f);  // facing +x
    EXPECT_NEAR(e.z, 0.0f, 1e-2f);

    GameObject* free = GameObject::Create("Free");
    DOLookAt(free->transform(), Vector3(0, 5, 5), 0.1f);
    rt.Step(0.1f);
    ExpectNear(free->transform()->forward(), Vector3(0, 1, 1).normalized());
}

TEST_F(TransformTweenTest, CatmullRomPathPassesThroughItsWaypoints) {
    const std::vector<Vector3> points = {Vector3(2, 0, 0), Vector3(2, 0, 2), Vector3(0, 0, 4)};
    // TweenPath needs the starting point in its list, while DOPath takes just the waypoints and
    // starts from where the object is. That is why segment 1 begins at points[0].
    TweenPath curve({Vector3(0, 0, 0), points[0], points[1], points[2]}, PathType::CatmullRom);
    EXPECT_GT(curve.length(), 6.0f);  // longer than the corners' straight lines would be short of
    ExpectNear(curve.SegmentPoint(1, 0.0f), points[0]);
    ExpectNear(curve.SegmentPoint(2, 0.0f), points[1]);
    Tween tw = DOPath(t, points, 2.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    // At constant speed along a curve the moment of passing a waypoint is not known beforehand, so
    // the loop keeps the smallest distance seen over 200 frames.
    float closest = 1e9f;
    for (int i = 0; i < 200; ++i) {
        rt.Step(0.01f);
        closest = std::min(closest, Vector3::Distance(t->position(), points[1]));
    }
    EXPECT_LT(closest, 0.05f);
    rt.Step(0.01f);  // float sums of 0.01 fall a hair short of 2
    ExpectNear(t->position(), points[2]);
    EXPECT_FALSE(tw.IsActive());

    // Constant speed: half the time is half the length.
    GameObject* walker = GameObject::Create("Walker");
    // Two legs of 4 units make 8, so after half the time the walker stands on the corner.
    DOPath(walker->transform(), {Vector3(4, 0, 0), Vector3(4, 0, 4)}, 1.0f).SetEase(Ease::Linear);
    rt.Step(0.5f);
    ExpectNear(walker->transform()->position(), Vector3(4, 0, 0));
}

TEST_F(TransformTweenTest, DestroyingTheObjectKillsItsTweensSilently) {
    int32_t callbacks = 0;
    // Both callbacks share one counter, so a final 0 shows that neither completion nor kill was
    // reported.
    Tween move =
        DOMove(t, Vector3(1, 1, 1), 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Sequence s = Tweens::NewSequence();
    GameObject* keeper = GameObject::Create("Keeper");
    // One child belongs to the doomed object and one to the keeper; the sequence has to drop the
    // first and still bring the second to its end.
    s.Append(DOScale(t, 2.0f, 1.0f)).Join(DOScale(keeper->transform(), 3.0f, 1.0f));
    rt.Step(0.5f);
    Object::Destroy(go);
    LogCapture log;
    rt.Step(0.1f);  // destroyed at the end of this frame
    rt.Step(1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(log.Entries().empty());
    ExpectNear(keeper->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TransformTweenTest, KillAndCompleteByTransform) {
    int32_t completed = 0;
    DOMove(t, Vector3(1, 0, 0), 1.0f).OnComplete([&] { ++completed; });
    DOScale(t, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(DOComplete(t), 2);
    EXPECT_EQ(completed, 2);
    ExpectNear(t->position(), Vector3(1, 0, 0));
    DOMove(t, Vector3(5, 0, 0), 1.0f).OnComplete([&] { ++completed; });
    // No step runs between the new move and its kill, so the position stays where DOComplete put
    // it.
    EXPECT_EQ(DOKill(t), 1);
    rt.Step(1.0f);
    EXPECT_EQ(completed, 2);
    ExpectNear(t->position(), Vector3(1, 0, 0));
}

TEST_F(TransformTweenTest, NullTransformGivesAnEmptyHandle) {
    LogCapture log;
    // The setters, and Kill and Complete below, have to work on an empty handle, so callers can
    // chain without a check. The problem is reported through the log.
    Tween tw = DOMove(nullptr, Vector3(), 1.0f).SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_FALSE(tw);
    tw.Kill();
    tw.Complete();
    EXPECT_TRUE(log.Contains("no transform"));
}

}  // namespace
