/*
 * Exercises the services a frame relies on: events, actions posted to the main thread, time,
 * random numbers and the runtime's frame hooks. Where a runtime is stepped, Step drives the work:
 * it advances the clock, runs posted actions and calls hooks by phase. The tests concentrate on
 * changes made while such work is in progress, and on what happens when an owner goes away first.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

TEST(EventTest, RemovalDuringDispatchIsSafe) {
    Event<int> ev;
    std::vector<std::string> calls;
    EventHandle second;
    EventHandle first = ev.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Remove();                                         // later in this dispatch: not called
        ev.AddListener([&](int) { calls.push_back("added"); });  // from the next dispatch on
    });
    second = ev.AddListener([&](int) { calls.push_back("second"); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    first.Remove();
    ev.Invoke(2);
    // "added" was registered during the first dispatch and answers only now; first and second are
    // both gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "added"}));
    EXPECT_FALSE(first.valid());
    EventHandle outlives;
    {
        Event<> temp;
        outlives = temp.AddListener([] {});
    }
    outlives.Remove();  // the event is gone: a no-op
}

TEST(MainThreadTest, PostedActionsRunInTheFrameAndMayPostAgain) {
    Runtime rt;
    std::vector<int> ran;
    std::thread worker([&] {
        MainThread::Post([&] {
            ran.push_back(1);
            MainThread::Post([&] { ran.push_back(2); });
        });
    });
    // Joining first means the post has surely happened, so the empty list shows that posting alone
    // does not run the action.
    worker.join();
    EXPECT_TRUE(ran.empty());
    rt.Step(0.1f);
    // An action posted while the queue is being run waits for the next frame, so actions that keep
    // posting cannot hold up a frame.
    EXPECT_EQ(ran, (std::vector<int>{1}));
    rt.Step(0.1f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(TimeTest, ScaledUnscaledAndRealTime) {
    auto clock = std::make_shared<ManualClock>(1000);
    Runtime rt(clock);
    EXPECT_EQ(rt.manualClock(), clock.get());
    rt.Step(0.5f);
    Time::SetTimeScale(2.0f);
    rt.Step(0.5f);
    Time::SetTimeScale(0.0f);
    rt.Step(0.5f);
    // Three steps of 0.5 s at scales 1, 2 and 0 add 0.5 + 1 + 0. The unscaled sum is 1.5 as well.
    EXPECT_FLOAT_EQ(Time::time(), 1.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 1.5);
    // The manual clock starts at 1000 ms, and 1.5 s of steps bring it to 2500.
    EXPECT_EQ(Time::UtcNowMilliseconds(), 2500);
    clock->Advance(10.0);  // time passing outside frames moves only real and wall time
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 11.5);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.5f);
    clock->SetLocalOffsetMinutes(120);
    EXPECT_EQ(Time::LocalNowMilliseconds(), 12500 + 120 * 60000);
    LogCapture log;
    Time::SetTimeScale(-1.0f);
    // A negative scale is reported as an error and the scale reads 0 afterwards.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Contains("Time scale", LogType::Error));
}

TEST(RandomTest, SeededRangesStayInBounds) {
    Runtime rt;
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(Random::value());
    Random::InitState(42);
    // Exact comparison is right here, since the same seed must repeat the same values bit for bit.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Random::value(), first[i]);

    RandomGenerator g(7);
    bool sawMin = false, sawMax = false, sawInclusiveMax = false;
    for (int i = 0; i < 2000; ++i) {
        // Integer arguments choose the overload that leaves out the maximum; the float overload
        // below may return both ends.
        int32_t ex = g.Range(0, 3);
        ASSERT_GE(ex, 0);
        ASSERT_LT(ex, 3);
        sawMin |= ex == 0;
        sawMax |= ex == 2;
        int32_t in = g.RangeInclusive(1, 3);
        ASSERT_GE(in, 1);
        ASSERT_LE(in, 3);
        sawInclusiveMax |= in == 3;
        float f = g.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // The generator's seed is fixed, so whether 2000 draws reach the extremes does not vary from
    // run to run.
    EXPECT_TRUE(sawMin && sawMax && sawInclusiveMax);
    // An empty range returns its bound instead of failing.
    EXPECT_EQ(g.Range(5, 5), 5);
    int32_t reversed = g.Range(10, 5);  // (5, 10]
    EXPECT_GT(reversed, 5);
    EXPECT_LE(reversed, 10);
}

// Lives outside the test because the service is already destroyed when the count is read.
int g_countersDestroyed = 0;

TEST(RuntimeTest, FrameHooksRunInPhaseOrderAndServicesLiveWithTheRuntime) {
    struct Counter : RuntimeService {
        explicit Counter(Runtime& rt) : rt_(rt) {
            id = rt.AddFrameHook(FramePhase::Late, [this] { ++frames; });
        }
        ~Counter() override {
            // The hook captures this, so it has to go before the counter does. The runtime must
            // therefore still accept hook removals while it destroys its services.
            rt_.RemoveFrameHook(id);
            ++g_countersDestroyed;
        }
        Runtime& rt_;
        Runtime::HookId id;
        int frames = 0;
    };
    std::vector<std::string> order;
    {
        Runtime rt;
        rt.AddFrameHook(FramePhase::EndOfFrame, [&] { order.push_back("eof"); });
        rt.AddFrameHook(FramePhase::Input, [&] { order.push_back("input"); });
        // Registered before "routines a" but with order 1, so it runs after it within the phase.
        rt.AddFrameHook(
            FramePhase::Routines, [&] { order.push_back("routines b"); }, 1);
        Runtime::HookId once = 0;
        // The lambda takes the id by reference because it is known only after AddFrameHook
        // returns. The hook removes itself while running, so it shows up in the first frame alone.
        once = rt.AddFrameHook(FramePhase::Routines, [&] {
            order.push_back("routines a");
            rt.RemoveFrameHook(once);
        });
        Counter& c = rt.Service<Counter>();
        EXPECT_EQ(&rt.Service<Counter>(), &c);
        rt.Step(0.1f);
        rt.Step(0.1f);
        EXPECT_EQ(c.frames, 2);
    }
    EXPECT_EQ(g_countersDestroyed, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "routines a", "routines b", "eof", "input",
                                               "routines b", "eof"}));
}

}  // namespace
}  // namespace engine
