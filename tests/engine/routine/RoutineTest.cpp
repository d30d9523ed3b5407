/*
 * Tests coroutines run by a host component: when they start and resume, what they can wait for,
 * and what stops them. Small routines append to a shared trace, often with the frame number, and
 * tests step the Runtime and compare the whole trace, so order and timing are checked together. A
 * routine runs inside StartCoroutine up to its first wait; after that, stepping frames, the end of
 * another routine or a stop call moves things on. Handles report whether a routine is still
 * running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

using Trace = std::shared_ptr<std::vector<std::string>>;

// Records its own callbacks, so a trace shows where in the frame routines resume. The trace must
// be set before a frame is stepped, because both callbacks use it unchecked.
class Host : public Behaviour {
public:
    Trace trace;

protected:
    void Update() override { trace->push_back("Update"); }
    void LateUpdate() override { trace->push_back("LateUpdate"); }
};

// Makes one more run than it has frames: with 2 it writes at the start and in the next frame, and
// "done" comes on the third run.
Routine EveryFrame(Trace t, std::string tag, int frames) {
    for (int i = 0; i < frames; ++i) {
        t->push_back(tag + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
    t->push_back(tag + " done");
}

Routine GameSeconds(Trace t, float s) {
    co_await WaitForSeconds{s};
    t->push_back("game " + std::to_string(Time::frameCount()));
}

Routine RealSeconds(Trace t, float s) {
    WaitForSecondsRealtime wait{s};
    co_await wait;
    t->push_back("real " + std::to_string(Time::frameCount()));
    co_await wait;  // the same object starts a fresh wait
    t->push_back("real again " + std::to_string(Time::frameCount()));
}

RoutineOf<int> Child(Trace t, int v) {
    t->push_back("child start");
    // Awaiting nullptr waits one frame, like NextFrame: started in frame 0, the child resumes in
    // frame 1.
    co_await nullptr;
    t->push_back("child resumed " + std::to_string(Time::frameCount()));
    co_return v * 2;
}

Routine Parent(Trace t) {
    int r = co_await Child(t, 21);
    t->push_back("parent got " + std::to_string(r) + " in frame " + std::to_string(Time::frameCount()));
}

Routine WaitOn(Trace t, RoutineHandle other) {
    co_await other;
    t->push_back("other ended " + std::to_string(Time::frameCount()));
}

// The flag is taken by value, so the coroutine shares ownership and can read it after the caller's
// copy has gone.
Routine Until(Trace t, std::shared_ptr<bool> flag) {
    auto raised = [flag] { return *flag; };  // named: see the note on temporaries in Routine.h
    co_await WaitUntil{raised};
    t->push_back("until " + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    t->push_back("end of frame " + std::to_string(Time::frameCount()));
}

Routine Throws(Trace t) {
    // Waiting first means the exception is thrown while a frame is being stepped, not inside
    // StartCoroutine.
    co_await NextFrame{};
    t->push_back("about to throw");
    throw std::runtime_error("boom");
}

class RoutineTest : public ::testing::Test {
protected:
    // Gives the host a trace of its own, so its Update entries stay out of the fixture's trace
    // unless a test assigns that one.
    Host* MakeHost(const char* name) {
        auto* h = GameObject::Create(name)->AddComponent<Host>();
        h->trace = std::make_shared<std::vector<std::string>>();
        return h;
    }
    Trace trace = std::make_shared<std::vector<std::string>>();
    LogCapture log;
    // Declared last and so destroyed first: the log capture and the trace still exist while the
    // Runtime shuts down.
    Runtime rt;
};

using V = std::vector<std::string>;

TEST_F(RoutineTest, RunsAtOnceThenResumesOncePerFrameAfterUpdate) {
    Host* h = MakeHost("h");
    h->trace = trace;
    RoutineHandle handle = h->StartCoroutine(EveryFrame(trace, "r", 2));
    EXPECT_EQ(*trace, (V{"r0"}));
    EXPECT_TRUE(handle.isRunning());
    rt.Step(0.1f);
    rt.Step(0.1f);
    // Routines resume between Update and LateUpdate of the same frame. "r0" comes first because it
    // was written during the start, before any frame.
    EXPECT_EQ(*trace, (V{"r0", "Update", "r1", "LateUpdate", "Update", "r done", "LateUpdate"}));
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(rt.Service<RoutineScheduler>().activeCount(), 0u);
}

TEST_F(RoutineTest, GameTimeAndRealTimeWaitsUnderTimeScale) {
    Host* h = MakeHost("h");
    h->StartCoroutine(GameSeconds(trace, 1.0f));
    h->StartCoroutine(RealSeconds(trace, 1.0f));
    Time::SetTimeScale(0.5f);
    // The real wait of 1.0 ends in frame 2, when game time is only at 0.5. Its second wait begins
    // there and ends two frames later, in frame 4, although game time stands still. The game wait
    // gets its missing 0.5 only in frame 7, at full scale.
    rt.StepFrames(2, 0.5f);  // game 0.5, real 1.0
    EXPECT_EQ(*trace, (V{"real 2"}));
    Time::SetTimeScale(0.0f);
    rt.StepFrames(4, 0.5f);  // game frozen; real time goes on
    EXPECT_EQ(*trace, (V{"real 2", "real again 4"}));
    Time::SetTimeScale(1.0f);
    rt.Step(0.5f);
    EXPECT_EQ(*trace, (V{"real 2", "real again 4", "game 7"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInPlaceAndReturnsItsValue) {
    Host* h = MakeHost("h");
    h->StartCoroutine(Parent(trace));
    EXPECT_EQ(*trace, (V{"child start"}));
    rt.Step(0.1f);
    // The parent continues in the same frame its child finishes, without losing one, and gets 21 *
    // 2 = 42.
    EXPECT_EQ(*trace, (V{"child start", "child resumed 1", "parent got 42 in frame 1"}));
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineAndPredicates) {
    Host* h = MakeHost("h");
    RoutineHandle worker = h->StartCoroutine(EveryFrame(trace, "w", 2));
    h->StartCoroutine(WaitOn(trace, worker));
    auto flag = std::make_shared<bool>(false);
    h->StartCoroutine(Until(trace, flag));
    rt.StepFrames(2, 0.1f);
    // The worker ends in frame 2 and its waiter goes on in that same frame. The predicate is still
    // false, so Until has written nothing.
    EXPECT_EQ(*trace, (V{"w0", "w1", "w done", "other ended 2"}));
    *flag = true;
    rt.Step(0.1f);
    // One step covers both entries: the end-of-frame wait resumes within the frame in which it was
    // requested.
    EXPECT_EQ(*trace, (V{"w0", "w1", "w done", "other ended 2", "until 3", "end of frame 3"}));
    // Waiting on a routine that already ended goes straight on.
    trace->clear();
    h->StartCoroutine(WaitOn(trace, worker));
    EXPECT_EQ(*trace, (V{"other ended 3"}));
}

TEST_F(RoutineTest, StopByHandleAndStopAllSparesOtherHosts) {
    Host* a = MakeHost("a");
    Host* b = MakeHost("b");
    RoutineHandle a1 = a->StartCoroutine(EveryFrame(trace, "a1-", 10));
    a->StartCoroutine(EveryFrame(trace, "a2-", 10));
    RoutineHandle b1 = b->StartCoroutine(EveryFrame(trace, "b1-", 10));
    RoutineHandle waiter = b->StartCoroutine(WaitOn(trace, a1));
    trace->clear();
    b->StopCoroutine(a1);  // another host's routine: ignored
    // Stopping a routine counts as its end for those waiting on it. The waiter resumes inside this
    // call, which is why its entry says frame 0 and precedes the next step.
    a->StopCoroutine(a1);
    EXPECT_TRUE(a1.isDone());
    rt.Step(0.1f);
    EXPECT_EQ(*trace, (V{"other ended 0", "a2-1", "b1-1"}));
    a->StopAllCoroutines();
    trace->clear();
    rt.Step(0.1f);
    EXPECT_EQ(*trace, (V{"b1-2"}));
    EXPECT_TRUE(b1.isRunning());
    EXPECT_TRUE(waiter.isDone());
}

// Besides its handle, a routine is stopped through the routine object it was started from, or by its name:
// only on the host that runs it, and a name stops every routine of that name there.
TEST_F(RoutineTest, StopByRoutineObjectAndByNameOnlyOnItsHost) {
    Host* a = MakeHost("a");
    Host* b = MakeHost("b");
    Routine kept = EveryFrame(trace, "kept-", 10);
    Routine unstarted = EveryFrame(trace, "unstarted-", 10);
    // Starting moves the coroutine out of the object, which then remembers only the handle of its
    // run. That handle is what StopCoroutine(kept) later relies on.
    RoutineHandle keptRun = a->StartCoroutine(kept);
    EXPECT_FALSE(kept.valid());  // the host owns the coroutine now
    EXPECT_EQ(kept.started(), keptRun);
    EXPECT_FALSE(a->StartCoroutine(kept));  // a started object cannot run twice, and keeps its run
    EXPECT_EQ(kept.started(), keptRun);
    a->StartCoroutine(EveryFrame(trace, "blinkA1-", 10).Named("Blink"));
    a->StartCoroutine(EveryFrame(trace, "blinkA2-", 10).Named("Blink"));
    a->StartCoroutine(EveryFrame(trace, "pulse-", 10).Named("Pulse"));
    b->StartCoroutine(EveryFrame(trace, "blinkB-", 10).Named("Blink"));

    b->StopCoroutine(kept);        // not b's: ignored
    a->StopCoroutine(unstarted);   // never started: ignored, and still startable
    a->StopCoroutine("Blinking");  // no such name
    a->StopCoroutine("");          // nameless routines are not stopped by an empty name
    trace->clear();
    rt.Step(0.1f);
    // All five still run, so none of the four stop calls above had an effect. Afterwards only
    // "Pulse" and the other host's "Blink" remain.
    EXPECT_EQ(*trace, (V{"kept-1", "blinkA1-1", "blinkA2-1", "pulse-1", "blinkB-1"}));

    a->StopCoroutine(kept);
    a->StopCoroutine("Blink");
    EXPECT_TRUE(keptRun.isDone());
    EXPECT_TRUE(unstarted.valid());
    trace->clear();
    rt.Step(0.1f);
    EXPECT_EQ(*trace, (V{"pulse-2", "blinkB-2"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsRoutinesDisablingDoesNot) {
    Host* a = MakeHost("a");
    RoutineHandle r = a->StartCoroutine(EveryFrame(trace, "r", 100));
    // Disabling only the component leaves the routine running, so "r1" is written. Deactivating
    // the object ends it at once, and activating it again does not bring it back, so the next step
    // adds nothing.
    a->SetEnabled(false);
    rt.Step(0.1f);
    EXPECT_TRUE(r.isRunning());
    a->gameObject()->SetActive(false);
    EXPECT_TRUE(r.isDone());
    a->gameObject()->SetActive(true);
    rt.Step(0.1f);
    EXPECT_EQ(*trace, (V{"r0", "r1"}));

    Host* b = MakeHost("b");
    RoutineHandle rb = b->StartCoroutine(EveryFrame(trace, "b", 100));
    Object::Destroy(b->gameObject());
    EXPECT_TRUE(rb.isRunning());  // until the end of the frame
    rt.Step(0.1f);
    EXPECT_TRUE(rb.isDone());

    Host* off = MakeHost("off");
    off->gameObject()->SetActive(false);
    // On an inactive object the start is refused with an empty handle and an error, and the
    // routine's body does not run.
    EXPECT_FALSE(off->StartCoroutine(EveryFrame(trace, "x", 1)));
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'off' is inactive!",
                             LogType::Error));
}

// Stopping cannot interrupt code that is already executing: the body carries on to its next
// co_await and is not resumed from there.
Routine StopsItself(Trace t, Host* self) {
    t->push_back("before");
    self->StopAllCoroutines();
    t->push_back("runs to its next wait");
    co_await NextFrame{};
    t->push_back("never");
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndExceptionsEndOnlyThatRoutine) {
    Host* h = MakeHost("h");
    RoutineHandle self = h->StartCoroutine(StopsItself(trace, h));
    EXPECT_TRUE(self.isDone());
    RoutineHandle bad = h->StartCoroutine(Throws(trace));
    RoutineHandle good = h->StartCoroutine(EveryFrame(trace, "g", 5));
    // The exception must not escape the step or hold up the others: "g1" is written after the
    // throw in the same frame, and the error is logged under the Exception type.
    rt.Step(0.1f);
    EXPECT_TRUE(bad.isDone());
    EXPECT_TRUE(good.isRunning());
    EXPECT_TRUE(log.Contains("Routine ended by an exception: boom", LogType::Exception));
    EXPECT_EQ(*trace, (V{"before", "runs to its next wait", "g0", "about to throw", "g1"}));
}

}  // namespace
}  // namespace engine
