// The coordinator's tick: its running clock, the native event queue and its thread boundary, the task pump,
// guarded host calls, load settling from events and deadlines, releases and cache expiry.
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "QuillHarness.h"

using namespace quilltest;

namespace {

// Checks what one tick of the coordinator does with time, queued native events, failing
// collaborators and ageing adverts. Events reach the queue either from the scripted bridge or
// straight through EnqueueNativeEvent, on whichever thread the caller uses, and are handled when
// the coordinator ticks. Tests move the simulated clocks, tick, and read the result from the log,
// the host's recorded calls, the candidates and the fill history. Diagnostic events serve as
// markers: each leaves a log line with its detail, which makes the handling order visible.
class QuillTickTest : public QuillCoordinatorFixture {};

// The sequence number decides the event's place within a batch, independent of the order of
// queueing.
QuillNativeEventPtr Diagnostic(int64_t seq, const std::string& detail) {
    auto e = std::make_shared<QuillNativeEvent>();
    e->kind = QuillNativeEventKind::Diagnostic;
    e->nativeSequence = seq;
    e->detail = detail;
    return e;
}

// A log that runs a hook on the first line containing a text (to act in the middle of a drain).
struct HookedLog : KeptLog {
    std::string trigger;
    std::function<void()> hook;
    void Info(const std::string& m) override {
        // The line is kept before the hook runs, so anything the hook logs comes after it.
        KeptLog::Info(m);
        if (hook && m.find(trigger) != std::string::npos) {
            // Moved out and cleared before the call: a line logged by the hook itself cannot start
            // it again, and the callable is not replaced while it is running.
            auto run = std::move(hook);
            hook = nullptr;
            run();
        }
    }
};

std::vector<std::string> Details(const KeptLog& log) {
    std::vector<std::string> out;
    // The 7 is the length of "detail=". The detail must be the last field, as everything up to the
    // end of the line is taken.
    for (const auto& line : log.Starting("NativeDiagnostic "))
        out.push_back(line.substr(line.find("detail=") + 7));
    return out;
}

QuillRoutine EmptyYields(int count) {
    // A null yield gives the pump nothing to wait for, so it may resume the routine again within
    // the same tick.
    for (int i = 0; i < count; ++i)
        co_yield nullptr;
}

struct FailingPersistence : IQuillFillHistoryPersistence {
    std::string Read(std::optional<std::string>& error) override {
        // Reading succeeds with empty text, so a store starts without records and the trouble
        // begins only at the first write.
        error.reset();
        return {};
    }
    bool Write(const std::string&, std::optional<std::string>&) override {
        // Throws instead of returning false with an error, so the exception travels up into the
        // event handler that recorded the fill.
        throw std::runtime_error("disk gone");
    }
};

struct ThrowingHost : RecordingHost {
    bool IsOtherFullscreenActive() override { throw std::runtime_error("host down"); }
};

}  // namespace

TEST(QuillTaskPumpTest, ARoutineThatYieldsNothingIsSteppedSixtyFourTimesATick) {
    KeptLog log;
    QuillTask task;
    task.name = "Spin";
    // 70 yields against a limit of 64: the first call stops at 64, the second goes on from there
    // and finishes after the remaining 6. The task keeps its position between the calls.
    task.routine = EmptyYields(70);
    QuillPumpResult first = QuillPumpTask(task, QuillFullscreenCoordinator::MAX_PUMP_STEPS_PER_TICK, &log);
    EXPECT_EQ(first.outcome, QuillPumpOutcome::StepLimit);
    EXPECT_EQ(first.steps, 64);
    EXPECT_EQ(log.Starting("TaskStepLimit task=Spin").size(), 1u);
    EXPECT_FALSE(task.isDone);
    QuillPumpResult second = QuillPumpTask(task, QuillFullscreenCoordinator::MAX_PUMP_STEPS_PER_TICK, &log);
    EXPECT_EQ(second.outcome, QuillPumpOutcome::Finished);
    EXPECT_EQ(second.steps, 6);
    EXPECT_TRUE(task.isDone);
    // Still one line, so finishing below the limit does not log it.
    EXPECT_EQ(log.Count("TaskStepLimit"), 1u);
}

TEST_F(QuillTickTest, TheRunningClockAddsAtMostOneSecondPerTick) {
    Make();
    coordinator->Tick();
    EXPECT_EQ(coordinator->RunningTime(), 0.0) << "the first tick adds nothing";
    // Tick is called directly here, so the time between two ticks is exactly what the test adds.
    env.Move(0.25);
    coordinator->Tick();
    EXPECT_DOUBLE_EQ(coordinator->RunningTime(), 0.25);
    // Only 1 of the 10 seconds counts, giving 0.25 + 1 = 1.25. Limits measured on this clock
    // therefore cannot all run out at once after a stall.
    env.Move(10.0);
    coordinator->Tick();
    EXPECT_DOUBLE_EQ(coordinator->RunningTime(), 1.25) << "a ten-second stall adds one second";
    env.now -= 5.0;
    coordinator->Tick();
    EXPECT_DOUBLE_EQ(coordinator->RunningTime(), 1.25) << "a clock going back adds nothing";
}

TEST_F(QuillTickTest, TheFirstTickAndAResumeRunAHealthCheck) {
    Fills(kC, 0.012);
    Start();
    ASSERT_TRUE(Prepared());
    QuillBridgeNative::LoseAdvert(coordinator->Candidates()[0]->Generation());
    // The replacement load must not succeed, or the loss could be repaired before the check is
    // looked for.
    Fails(kC, 50.0);
    // The first tick has made a check already. Four seconds later the next is not yet due; at 5.5
    // s it has run.
    Run(4.0);
    EXPECT_FALSE(logger->Has("trigger=HealthCheck")) << "checks come every 5 s of running time";
    Run(1.5);
    EXPECT_TRUE(logger->Has("RecoverInvalidatedCycle cycle=1 trigger=HealthCheck"));

    // After a pause the next tick checks at once.
    TearDown();
    SetUp();
    Fills(kC, 0.012);
    Start();
    ASSERT_TRUE(Prepared());
    Run(4.9);
    QuillBridgeNative::LoseAdvert(coordinator->Candidates()[0]->Generation());
    Fails(kC, 50.0);
    // Running time is now roughly 7 s, between the regular checks at 5 s and 10 s. With the log
    // cleared, a check in the single step after the resume can only come from the resume.
    Run(2.0);
    logger->Clear();
    coordinator->OnApplicationPause(true);
    coordinator->OnApplicationPause(false);
    Step();
    EXPECT_TRUE(logger->Has("trigger=HealthCheck"));
}

TEST_F(QuillTickTest, EventsAreHandledInNativeOrderAndThoseQueuedDuringADrainWaitForTheNextTick) {
    auto hooked = std::make_shared<HookedLog>();
    // The log has to be swapped in before Make, which builds the coordinator that writes to it.
    logger = hooked;
    Make();
    hooked->trigger = "detail=first";
    hooked->hook = [this] {
        // Another thread queues while the drain is handling its batch.
        std::thread other([this] {
            coordinator->EnqueueNativeEvent(Diagnostic(50, "late-b"));
            coordinator->EnqueueNativeEvent(Diagnostic(40, "late-a"));
        });
        // Joining inside the handler works only if the queue is not locked while events are
        // handled. Otherwise the other thread would wait for the drain, and the drain for the
        // thread.
        other.join();
    };
    coordinator->EnqueueNativeEvent(Diagnostic(9, "third"));
    coordinator->EnqueueNativeEvent(Diagnostic(2, "first"));
    coordinator->EnqueueNativeEvent(Diagnostic(7, "second"));
    // A null event is dropped: it is neither handled nor counted as pending below.
    coordinator->EnqueueNativeEvent(nullptr);
    coordinator->Tick();
    // Queued as 9, 2, 7 and handled as 2, 7, 9.
    EXPECT_EQ(Details(*hooked), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(coordinator->PendingNativeEvents(), 2u);
    coordinator->Tick();
    // The late pair was queued as 50, 40 and is sorted as well, but only within its own batch.
    EXPECT_EQ(Details(*hooked), (std::vector<std::string>{"first", "second", "third", "late-a", "late-b"}));
}

TEST_F(QuillTickTest, AFailingHandlerIsLoggedAndTheRestOfTheBatchIsStillHandled) {
    persistence = nullptr;
    Make();
    // Replaces the history Make set up with one whose writes throw. The coordinator is built anew
    // to use it.
    history = std::make_shared<FillHistoryStore>(std::make_shared<FailingPersistence>(), 3);
    coordinator = std::make_unique<QuillFullscreenCoordinator>(
        QuillFormatProfile::Interstitial(),
        std::make_shared<QuillAndroidAdapter>(QuillAdFormat::Interstitial), &host, &env, logger, history,
        [this] { return Provide(); });
    // Not on the bridge: events come straight into the queue.
    coordinator->OnMaxInitialized();
    Step();
    auto request = logger->Starting("Issued ");
    // Exactly one request is open, and the hand-made event below must carry its generation and
    // request id to be matched to it.
    ASSERT_EQ(request.size(), 1u);
    auto loaded = std::make_shared<QuillNativeEvent>();
    loaded->kind = QuillNativeEventKind::Loaded;
    loaded->generation = 1;
    loaded->requestId = "c1-r1-n1-g1";
    loaded->adToken = "tok";
    loaded->nativeSequence = 1;
    // Sequence 1 puts the failing event ahead of the diagnostic with sequence 2, so seeing "after"
    // proves that the drain went on past the exception.
    coordinator->EnqueueNativeEvent(loaded);
    coordinator->EnqueueNativeEvent(Diagnostic(2, "after"));
    Step();
    EXPECT_TRUE(logger->Has(
        "NativeEventFailed Loaded(gen=1,req=c1-r1-n1-g1,token=tok,attempt=0,seq=1) error=disk gone", 'E'));
    EXPECT_EQ(Details(*logger), std::vector<std::string>{"after"});
}

TEST_F(QuillTickTest, AFailingHostIsLoggedAndItsQuestionsAnswerNo) {
    ThrowingHost throwing;
    Fills(kC, 0.012);
    history = std::make_shared<FillHistoryStore>(persistence, 3);
    auto adapter = std::make_shared<QuillAndroidAdapter>(QuillAdFormat::Interstitial);
    coordinator =
        std::make_unique<QuillFullscreenCoordinator>(QuillFormatProfile::Interstitial(), adapter, &throwing,
                                                     &env, logger, history, [this] { return Provide(); });
    // The adapter's callback gets a plain pointer and owns nothing. It is connected before
    // OnMaxInitialized, so the answers to the first loads have somewhere to go.
    QuillFullscreenCoordinator* sink = coordinator.get();
    std::optional<std::string> error;
    ASSERT_TRUE(adapter->Initialize([sink](QuillNativeEventPtr e) { sink->EnqueueNativeEvent(std::move(e)); },
                                    error));
    coordinator->OnMaxInitialized();
    ASSERT_TRUE(Prepared());
    // The exception counts as the answer false, so a host that fails on this question does not
    // block readiness.
    EXPECT_TRUE(coordinator->IsReady()) << "\"is another advert on screen?\" answered no";
    EXPECT_TRUE(logger->Has("HostCallbackException error=host down", 'E'));
}

TEST_F(QuillTickTest, AfterShutdownTicksDoNothing) {
    Fills(kC, 0.012);
    Start();
    Step();
    coordinator->Shutdown();
    // A second call is harmless and logs nothing further, as the count below shows.
    coordinator->Shutdown();
    EXPECT_EQ(logger->Count("Shutdown"), 1u);
    // Taken after the shutdown: neither the queued event nor two seconds of ticks may add a line.
    size_t lines = logger->lines.size();
    coordinator->EnqueueNativeEvent(Diagnostic(1, "ignored"));
    Run(2.0);
    EXPECT_EQ(logger->lines.size(), lines);
    EXPECT_FALSE(coordinator->IsReady());
    // The owner is kept per format, so the slot has to be empty again after the shutdown.
    EXPECT_EQ(QuillAndroidAdapter::Owner(QuillAdFormat::Interstitial), nullptr)
        << "the native callback is released";
}

// The host hears LoadIssued only for a load that was accepted, and LoadFailed only when the native
// side reported it. A refused submission gives no call at all, and a missed deadline leaves
// LoadIssued alone.
TEST_F(QuillTickTest, LoadOutcomesReachTheHostOnlyForNativeAnswers) {
    struct Case {
        const char* name;
        QuillBridgeLoadScript script;
        double run;
        std::string line;
        std::vector<std::string> loadCalls;
    } cases[] = {
        {"native failure",
         QuillBridgeLoadScript::Failed(0.2, 204, "No Fill"),
         1.0,
         "LoadFailed req=c1-r1-n1-g1,gen=1,unit=unit-c,reason=DefaultStart,#1 reason=Native code=204 "
         "message=No Fill",
         {"LoadIssued", "LoadFailed:204"}},
        {"refused at submission", QuillBridgeLoadScript::Refused("BUSY"), 0.5, "LoadNotSubmitted", {}},
        {"no answer for 600 s",
         QuillBridgeLoadScript::NeverAnswers(),
         601.0,
         "LoadDeadline req=c1-r1-n1-g1",
         {"LoadIssued"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Queued for the first load only; later loads of C follow the standing failure script, so
        // they add no fill to the case.
        QuillBridgeNative::QueueUnitLoad(kC, c.script);
        Fails(kC, 1000.0);
        Start();
        // Steps of 0.5 s stay below the one-second cap of the running clock, so 601 s are counted
        // in full and pass the 600 s deadline.
        Run(c.run, 0.5);
        EXPECT_TRUE(logger->Has(c.line)) << c.line;
        EXPECT_EQ(host.loadCalls, c.loadCalls);
    }
    // A native failure arriving after the deadline failed the request is stale.
    QuillBridgeNative::SendEvent(0,
                                 {{"event", "LoadFailed"}, {"generation", 1}, {"requestId", "c1-r1-n1-g1"}});
    Step();
    EXPECT_TRUE(logger->Has("StaleEventIgnored LoadFailed(gen=1,req=c1-r1-n1-g1"));
    EXPECT_EQ(host.loadCalls, std::vector<std::string>{"LoadIssued"});
}

TEST_F(QuillTickTest, AFillWithoutAdInformationIsRecordedAtMinusOneThousand) {
    auto script = QuillBridgeLoadScript::Filled(0.0, 0.2);
    script.withAdInfo = false;
    QuillBridgeNative::SetUnitLoad(kC, script);
    Start();
    // The advert is still a usable candidate; only its value is unknown. The negative record keeps
    // it distinct from a fill that really paid zero.
    ASSERT_TRUE(Prepared());
    ASSERT_EQ(history->Records().size(), 1u);
    EXPECT_EQ(history->Records()[0].unitId, kC);
    EXPECT_EQ(history->Records()[0].valueEcpm, -1000.0);
}

TEST_F(QuillTickTest, ANewerAdvertOfAUnitRetiresTheOlderOne) {
    Fills(kC, 0.012);
    Start();
    ASSERT_TRUE(Prepared());
    int64_t first = coordinator->Candidates()[0]->Generation();
    QuillBridgeNative::LoseAdvert(first);
    // Readiness drops at once, without a tick in between.
    EXPECT_FALSE(coordinator->IsReady());
    // The standing fill script lets the same unit load again. Once the new advert is in, the old
    // one is retired, leaving a single candidate for the unit.
    ASSERT_TRUE(Prepared());
    EXPECT_TRUE(logger->Has("gen=" + std::to_string(first) + " reason=SupersededBySameUnit"));
    ASSERT_EQ(coordinator->Candidates().size(), 1u);
    EXPECT_NE(coordinator->Candidates()[0]->Generation(), first);
}

TEST_F(QuillTickTest, AnAdvertLoadedThirtyMinutesAgoIsRetiredAndANewCycleStarts) {
    Fills(kC, 0.012);
    Start();
    ASSERT_TRUE(Prepared());
    int64_t generation = coordinator->Candidates()[0]->Generation();
    // Thirty minutes are 1,800,000 ms; this jump stops 301 ms short, leaving room for time added
    // by the steps. Only the UTC clock jumps, so the age of an advert is measured on that one and
    // not on the running clock.
    env.utcMs += 1799999 - 300;
    Step();
    EXPECT_FALSE(logger->Has("CacheExpired"));
    env.utcMs += 300;
    Step();
    EXPECT_TRUE(logger->Has("CacheExpired count=1 trigger=Tick cycle=1"));
    EXPECT_TRUE(logger->Has("gen=" + std::to_string(generation) + " reason=CacheExpired"));
    EXPECT_TRUE(logger->Has("CycleRestartedAfterCacheExpired previousCycle=1 cycle=2"));
    EXPECT_TRUE(Prepared());
}

TEST_F(QuillTickTest, AnExpiredReloadGivesTheAdvertItsNewTokenAndKeepsItsChain) {
    Fills(kC, 0.007);
    Fills(kA, 0.012);
    Start();
    ASSERT_TRUE(Prepared());
    // The shared pointer holds on to the same candidate across the reload, so the checks show that
    // its token is changed in place and no second candidate is made.
    std::shared_ptr<QuillCandidate> a;
    for (const auto& c : coordinator->Candidates())
        if (c->UnitId() == kA) a = c;
    ASSERT_TRUE(a);
    std::string old = a->AdToken();
    int32_t loads = QuillBridgeNative::LoadCount();
    ASSERT_TRUE(QuillBridgeNative::ExpireAndReload(a->Generation()));
    Step();
    EXPECT_NE(a->AdToken(), old);
    // The old token is remembered, so the candidate can still be recognised by it.
    EXPECT_TRUE(a->HadToken(old));
    EXPECT_TRUE(logger->Has("ExpiredReloaded oldAdToken=" + old + " newAdToken=" + a->AdToken()));
    // The chain is keyed by token, so A's entry has to move to the new one; otherwise the fallback
    // from A to C would be lost.
    EXPECT_EQ(coordinator->CurrentCycle()->PredecessorOf().count(a->AdToken()), 1u);
    EXPECT_EQ(QuillBridgeNative::LoadCount(), loads) << "no load counted";
    EXPECT_TRUE(coordinator->IsReady());

    // No advert has generation 999. The event is logged as unattributed instead of being applied
    // to another advert.
    QuillBridgeNative::SendEvent(0, {{"event", "ExpiredReloaded"}, {"generation", 999}, {"adToken", "x"}});
    Step();
    EXPECT_TRUE(logger->Has("ExpiredReloaded Unattributed ExpiredReloaded(gen=999"));
}
