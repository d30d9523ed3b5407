/*
 * Tests the tween engine by feeding a TweenManager frame times by hand. The fixture makes its own
 * manager the current one, so tweens made through Tweens are run by it, and Step hands Update a
 * game time and a real time. Tweens read and write local floats through a getter and a setter, and
 * many callbacks add a name to events, whose order is then compared. Single tweens come first,
 * then sequences, which place tweens, pauses and callbacks on one timeline and control them from
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// An object the test can destroy, as the scene would.
class Thing : public Object {
public:
    // Marks the object without freeing it, so a local Thing remains valid memory while its tweens
    // see a dead target.
    void Destroy() { MarkDestroyed(); }
};

class TweenTest : public ::testing::Test {
protected:
    // Tweens::To and its siblings take no manager argument, so one has to be current before a test
    // makes a tween.
    void SetUp() override { TweenManager::SetCurrent(&manager); }
    // Runs before the fixture's members are destroyed, so the current pointer does not outlast the
    // manager.
    void TearDown() override { TweenManager::SetCurrent(nullptr); }

    // One frame: game time advances by `dt` × timeScale, real time by `dt`.
    void Step(float dt, float timeScale = 1.0f) { manager.Update(dt * timeScale, dt); }

    // Both lambdas hold a reference to v, so v must live for as long as the manager may still
    // update the tween. The getter supplies the start value once the tween begins.
    Tween FloatTween(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
    }

    TweenManager manager;
    std::vector<std::string> events;
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the eases being numbered from 0 without gaps and on InOutBack being the last. An
    // ease added after it is not tested until this bound moves.
    for (int32_t i = 0; i <= static_cast<int32_t>(Ease::InOutBack); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(EnumName(ease));
        EXPECT_NEAR(EaseEvaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseEvaluate(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_EQ(ParseEase(EnumName(ease)), ease);
    }
    EXPECT_FALSE(ParseEase("Bounce").has_value());
}

TEST(EaseTest, CurvesHaveTheirShapeInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.5 is 1 - 0.5² = 0.75, and InOutQuad at 0.25 is 2 × 0.25² = 0.125. The Back
    // curves leave the range from 0 to 1: InBack dips to -0.0876975 and OutBack mirrors that as
    // 1.0876975, so callers must not assume a clamped result.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    float game = 0.0f;
    float real = 0.0f;
    FloatTween(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Step(0.5f, 0.5f);  // half speed: 0.25 s of game time, 0.5 s of real time
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    // The game delta is 0 here, yet 0.5 s of real time passes and brings the unscaled tween to its
    // end.
    Step(0.5f, 0.0f);  // paused game
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0.0f;
    // No ease is set, so the 0.75 below comes from the default: 1 - (1 - 0.5)². Linear would give
    // 0.5.
    FloatTween(v, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEndsAndTheRestOfTheFrameCounts) {
    float v = 0.0f;
    // The second step first pays the 0.25 s of delay still open and spends the other 0.25 s on the
    // tween. The start is read as 6 at that point, so v becomes 6 + (10 - 6) × 0.25 = 7.
    FloatTween(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = 6.0f;    // moved by something else while the tween waits
    Step(0.5f);  // 0.25 s into the tween
    EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletion) {
    float v = 0.0f;
    Tween t = FloatTween(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    t.OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
    Step(0.5f);
    // Kill runs OnKill but not OnComplete and leaves v at its last value. The handle can still be
    // used afterwards.
    t.Kill();
    Step(1.0f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // a second kill does nothing
    t.Complete();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsCompletionAtOnce) {
    float v = 0.0f;
    Tween t = FloatTween(v, 1.0f, 1.0f).SetDelay(3.0f);
    t.OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
    t.Complete();  // before it even started
    EXPECT_FLOAT_EQ(v, 1.0f);
    // Completing also ends the tween, so OnKill follows OnComplete. Clean-up placed in OnKill
    // therefore runs after Kill and after Complete, but not when the target is destroyed, as a
    // later test shows.
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_TRUE(t.IsComplete());
    Step(1.0f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndOnTheFirstUpdate) {
    float v = 0.0f;
    int32_t completions = 0;
    FloatTween(v, 5.0f, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(completions, 0);
    // Even a frame of no length finishes a tween of no duration. Nothing is written at creation,
    // so the caller still has time to chain settings and callbacks.
    Step(0.0f);
    EXPECT_FLOAT_EQ(v, 5.0f);
    EXPECT_EQ(completions, 1);
    Step(0.1f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndValueIsExactEvenWithOvershootingEases) {
    float v = 0.0f;
    FloatTween(v, 3.3f, 0.3f).SetEase(Ease::OutBack);
    // Seven frames are about 0.117 s of 0.3 s, or 39 percent, where OutBack already stands near
    // 1.019.
    for (int i = 0; i < 7; ++i)
        Step(1.0f / 60.0f);
    EXPECT_GT(v, 3.3f);  // overshoots near the end
    Step(1.0f);
    // Compares exactly on purpose: the last value has to be the given end itself, without rounding
    // left over from the curve.
    EXPECT_EQ(v, 3.3f);
}

TEST_F(TweenTest, SpeedBasedAndRelative) {
    float v = 2.0f;
    // SetSpeedBased makes 5.0 a speed and SetRelative makes 10 an offset, so v runs from 2 to 12
    // in 10 / 5 = 2 s and stands at 7 after one second.
    Tween t = FloatTween(v, 10.0f, 5.0f).SetSpeedBased().SetRelative().SetEase(Ease::Linear);
    Step(1.0f);  // 10 units at 5 per second: 2 s
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(v, 7.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(v, 12.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float restart = 0.0f;
    float yoyo = 0.0f;
    int32_t steps = 0;
    FloatTween(restart, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnStepComplete([&] {
        ++steps;
    });
    Tween y = FloatTween(yoyo, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // Both tweens are 0.25 s into their second pass: the restarting one began again at 0, the yoyo
    // one runs backwards and is at 1 - 0.25.
    Step(1.25f);
    EXPECT_FLOAT_EQ(restart, 0.25f);
    EXPECT_FLOAT_EQ(yoyo, 0.75f);
    EXPECT_EQ(steps, 1);
    // At 2.25 s the yoyo tween has ended its second pass back at its start value, and the other is
    // a quarter into its third.
    Step(1.0f);
    EXPECT_FLOAT_EQ(yoyo, 0.0f);
    EXPECT_FALSE(y.IsActive());
    EXPECT_FLOAT_EQ(restart, 0.25f);
    Step(5.0f);
    EXPECT_FLOAT_EQ(restart, 1.0f);
    EXPECT_EQ(steps, 2);  // the last pass completes the tween, it is no step
}

TEST_F(TweenTest, EndlessLoopCompletesItsCurrentPass) {
    float v = 0.0f;
    int32_t completions = 0;
    // -1 means loops without end, so 10.5 s is ten whole passes and half of another. With no last
    // pass to jump to, Complete finishes the current one.
    Tween t = FloatTween(v, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completions; });
    Step(10.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(v, 0.5f);
    t.Complete();
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    Thing thing;
    float v = 0.0f;
    // SetTarget ties the tween to the object's lifetime; the values still go through the getter
    // and setter alone.
    Tween t = FloatTween(v, 1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&thing);
    t.OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
    t.OnUpdate([&] { events.push_back("update"); });
    Step(0.5f);
    thing.Destroy();
    LogCapture log;
    Step(0.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(v, 0.5f);
    // The single "update" comes from the step before the object went away. It shows that the
    // callbacks were connected and that neither end was reported afterwards.
    EXPECT_EQ(events, (std::vector<std::string>{"update"}));
    EXPECT_TRUE(log.Entries().empty());
    // Completing through the old handle must not write the end value for a dead target.
    t.Complete();
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, KillByTargetLeavesOtherTweensRunning) {
    Thing a;
    Thing b;
    float va = 0.0f;
    float vb = 0.0f;
    FloatTween(va, 1.0f, 1.0f).SetTarget(&a);
    FloatTween(va, 1.0f, 2.0f).SetTarget(&a);
    Tween tb = FloatTween(vb, 1.0f, 1.0f).SetTarget(&b);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // Returns how many tweens it ended. No step has run yet, so va is still 0 and has to stay
    // there.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Complete(&b), 1);
    EXPECT_FLOAT_EQ(vb, 1.0f);
    EXPECT_FALSE(tb.IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(va, 0.0f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillOtherTweens) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Tween tc = FloatTween(c, 1.0f, 2.0f).SetEase(Ease::Linear);
    tc.OnComplete([&] { events.push_back("c complete"); });
    // This callback runs inside Update, so the manager has to cope with one tween ending and
    // another being added while it goes through its list.
    FloatTween(a, 1.0f, 0.5f).OnComplete([&] {
        events.push_back("a complete");
        tc.Kill();
        FloatTween(b, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("b complete"); });
    });
    // tc was made first and has already moved to 0.5 / 2 = 0.25 in this frame when the callback
    // kills it, which is the value c keeps.
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);  // made during the tween phase: first advances next frame
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"a complete", "b complete"}));
    EXPECT_FLOAT_EQ(c, 0.25f);
}

TEST_F(TweenTest, CompleteFromItsOwnUpdateEndsAtOnce) {
    float v = 0.0f;
    Tween t;
    int32_t completions = 0;
    t = FloatTween(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    // The check passes at v = 0.25. Complete then runs inside the tween's own update, and the
    // outer update must not run the completion a second time when it resumes.
    t.OnUpdate([&] {
         if (v > 0.2f) t.Complete();
     }).OnComplete([&] { ++completions; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, FloatAndDelayedCall) {
    std::vector<float> seen;
    Tweens::Float(0.0f, 2.0f, 1.0f, [&](float x) { seen.push_back(x); }).SetEase(Ease::Linear);
    bool called = false;
    Tweens::DelayedCall(1.0f, [&] { called = true; });  // real time by default
    // Game time stands still while real time goes on, so the float shows its start value and the
    // delayed call is already half way.
    Step(0.5f, 0.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.0f}));  // the first update shows the start
    Step(0.5f, 1.0f);
    EXPECT_TRUE(called);
    Step(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 1.0f, 2.0f}));
    Step(0.5f);
    EXPECT_EQ(seen.size(), 3u);

    bool gameTime = false;
    // The last argument, false, puts the delay on game time, so a whole second of a paused game
    // does not count.
    Tweens::DelayedCall(
        1.0f, [&] { gameTime = true; }, false);
    Step(1.0f, 0.0f);
    EXPECT_FALSE(gameTime);
    Step(1.0f);
    EXPECT_TRUE(gameTime);
}

TEST_F(TweenTest, SettingsAreFrozenOnceStarted) {
    float v = 0.0f;
    Tween t = FloatTween(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    // Both settings come after the first step and are ignored: InQuad would give 0.25 at half
    // time, and the 0.5 below is the linear value.
    t.SetEase(Ease::InQuad).SetDelay(5.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

// ---- sequences ----

TEST_F(TweenTest, SequenceRunsItsTimelineInOrderWithinOneLongStep) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // The callback keeps the bare pointer, which is fine for string literals because they live as
    // long as the program.
    auto note = [this](const char* s) { return [this, s] { events.push_back(s); }; };
    Tween ta = FloatTween(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(note("a"));
    Tween tb = FloatTween(a, 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete(note("b"));
    Tween tc = FloatTween(c, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(note("c"));
    Tween td = FloatTween(b, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete(note("d"));
    Sequence s = Tweens::NewSequence();
    s.Append(ta)                      // 0..1
        .AppendCallback(note("cb1"))  // at 1
        .Append(tb)                   // 1..2, starts from where ta ended
        .Join(tc)                     // 1..1.5
        .Insert(0.1f, td)             // 0.1..0.35
        .AppendInterval(0.5f)         // ends at 2.5
        .AppendCallback(note("cb2"))
        .OnComplete(note("seq"));
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"d"}));
    // One step crosses several events: ta ends at 1, tb starts from its end value and tc ends at
    // 1.5. At 1.75 a is 1 + 2 × 0.75 = 2.5.
    Step(1.25f);  // 1.75
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    Step(1.0f);
    // The order follows time, not the order of adding: d ends at 0.35, a at 1, c at 1.5, b at 2.
    // At 1 the tween's completion comes before the callback appended after it.
    EXPECT_EQ(events, (std::vector<std::string>{"d", "a", "cb1", "c", "b", "cb2", "seq"}));
    EXPECT_FLOAT_EQ(a, 3.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceCompleteIsSynchronous) {
    float a = 0.0f;
    auto note = [this](const char* s) { return [this, s] { events.push_back(s); }; };
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(a, 1.0f, 1.0f).OnComplete(note("a")))
        .AppendCallback(note("cb"))
        .Append(FloatTween(a, 2.0f, 1.0f).OnComplete(note("b")))
        .OnComplete(note("seq"))
        .OnKill(note("kill"));
    Step(0.5f);
    // Plays the rest of the timeline inside this call, so the child completions and the callback
    // run in order before the sequence reports its own end.
    s.Complete();
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "cb", "b", "seq", "kill"}));
}

TEST_F(TweenTest, KilledSequenceRunsNoCompletionOfItsChildren) {
    float a = 0.0f;
    auto note = [this](const char* s) { return [this, s] { events.push_back(s); }; };
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(note("a")))
        .AppendCallback(note("cb"))
        .OnComplete(note("seq"));
    Step(0.5f);
    // The later step goes past the end of the child and the callback's place, yet neither may run.
    s.Kill();
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    float a = 0.0f;
    int32_t calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(a, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(FloatTween(a, 2.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.0f, [&] { ++calls; })
        .SetLoops(3, LoopType::Restart);
    // A callback at time 0 runs on the first update, even when that frame has no length.
    Step(0.0f);
    EXPECT_EQ(calls, 1);
    // One pass lasts 2 s, so this lands 0.5 s into the second. The children have to be taken back
    // to their starts for a to read 0.5, and the callback at 0 runs again.
    Step(2.5f);  // second pass, half way into its first tween
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(calls, 2);
    Step(10.0f);
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_EQ(calls, 3);

    float y = 0.0f;
    Sequence yo = Tweens::NewSequence();
    yo.Append(FloatTween(y, 4.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    // The way back has lasted 0.25 s, so y is 4 × (1 - 0.25) = 3.
    Step(1.25f);
    EXPECT_FLOAT_EQ(y, 3.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FALSE(yo.IsActive());
}

TEST_F(TweenTest, SequenceSkipsAChildWhoseTargetIsDestroyed) {
    Thing thing;
    float a = 0.0f;
    float b = 0.0f;
    bool done = false;
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(a, 1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&thing))
        .Join(FloatTween(b, 1.0f, 1.0f).SetEase(Ease::Linear))
        .OnComplete([&] { done = true; });
    Step(0.5f);
    // The first child stops at 0.5, but its place on the timeline does not hold up the joined
    // tween or the sequence's completion.
    thing.Destroy();
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, SequenceOfCallbacksOnlyRunsThemOnTheFirstUpdate) {
    int32_t calls = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { ++calls; }).AppendCallback([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // The timeline has no length, so the first update runs both callbacks and ends the sequence.
    // Adding them does not run them.
    Step(0.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, NestedTweensAreControlledThroughTheirSequence) {
    float a = 0.0f;
    Tween child = FloatTween(a, 1.0f, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(child);
    LogCapture log;
    // A child cannot be killed by itself: the call is refused with a log entry and the child goes
    // on with its sequence.
    child.Kill();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(log.Contains("killed with its sequence"));
    Step(0.5f);
    float b = 0.0f;
    s.Append(FloatTween(b, 2.0f, 1.0f));  // too late: the timeline has started
    EXPECT_TRUE(log.Contains("timeline is fixed"));
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_GT(b, 0.0f);  // the refused tween runs on its own
    // The sequence and its child have ended, so the one tween still playing is the refused one.
    EXPECT_EQ(manager.PlayingCount(), 1);
}

TEST_F(TweenTest, HandlesCapturedInTheirOwnCallbacksAreFreed) {
    // Run under the leak checker: a sequence whose callback holds the sequence must not leak.
    Sequence s = Tweens::NewSequence();
    // The lambda copies s, so the sequence holds a callback that holds the sequence. The circle
    // has to be broken once the sequence ends, or neither part is freed.
    s.AppendInterval(0.1f).AppendCallback([s] { (void)s.IsActive(); });
    // The setter is null, so this tween keeps time and completes without writing a value anywhere.
    Tween t = Tweens::Float(0, 1, 1, nullptr);
    t.OnComplete([t] { (void)t.IsActive(); });
    Step(2.0f);
    EXPECT_EQ(manager.PlayingCount(), 0);
}

}  // namespace
