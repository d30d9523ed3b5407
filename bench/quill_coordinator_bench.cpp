// The tiered advert coordinator's per-frame tick: idle with a prepared advert, and busy with loads of three
// tiers in flight and ten native events queued since the last frame. The platform adapter, host,
// environment and log are in-memory stand-ins, so only the coordinator's own work is measured.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "publisher/ads/FillHistoryStore.h"
#include "publisher/ads/QuillFullscreenCoordinator.h"

namespace {

// Real time stands still unless a benchmark moves it (`now`).
struct StillEnvironment : IQuillEnvironment {
    // Seconds, advanced only by BM_IdleTick. The wall and UTC clocks below are constants, so even
    // there only code that reads RealtimeNow sees time pass.
    double now = 100.0;
    double RealtimeNow() const override { return now; }
    int64_t WallNow() const override { return 1705190400000LL; }
    int64_t UtcNowMs() const override { return 1705190400000LL; }
    bool IsNetworkReachable() const override { return true; }
    bool IsForeground() const override { return true; }
    int32_t SceneGeneration() const override { return 0; }
};

// Drops every message. The string arguments are still built by the caller, so that cost stays in
// the measured time.
struct QuietLog : IQuillLogger {
    void Info(const std::string&) override {}
    void Warn(const std::string&) override {}
    void Error(const std::string&) override {}
    bool IsDevEnabled() const override { return false; }
    void Dev(const std::string&) override {}
};

// Ignores every callback and answers each question with no: nothing else is ready or showing and
// no handover is taken, so the host adds no work or branches of its own to a tick.
struct QuietHost : IQuillFullscreenHost {
    void OnQuillLoadIssued() override {}
    void OnQuillLoadSucceeded() override {}
    void OnQuillLoadFailed(int32_t, const std::string&) override {}
    void OnQuillDisplayed(const QuillShowContext&, engine::MaxAdInfoPtr, bool, bool) override {}
    void OnQuillClicked(const QuillShowContext&, engine::MaxAdInfoPtr) override {}
    void OnQuillClosed(const QuillShowContext&, engine::MaxAdInfoPtr, int64_t, bool, bool) override {}
    void OnQuillRewarded(const QuillShowContext&, engine::MaxAdInfoPtr, bool) override {}
    void OnQuillShowFailed(const QuillShowContext&) override {}
    bool TryQuillRewardedHandover(const QuillShowContext&) override { return false; }
    bool IsRewardedReady() override { return false; }
    bool TryQuillInterstitialHandover(const QuillShowContext&, RewardShowType) override { return false; }
    bool IsInterstitialMoreValuable(double) override { return false; }
    bool IsOtherFullscreenActive() override { return false; }
};

// Accepts every load and never answers by itself; every advert it was told of is ready.
struct SilentAdapter : IMaxFullscreenAdapter {
    std::string PlatformName() const override { return "Bench"; }
    int32_t NativeVersion() const override { return 2; }
    bool Initialize(QuillNativeEventSink, std::optional<std::string>&) override { return true; }
    // Reports the load as submitted and stops there. A load therefore stays in flight until a
    // benchmark queues an event for it, which is what keeps three loads open in the busy case.
    QuillLoadSubmitResult LoadOwned(const std::string&, int64_t, const std::string&) override {
        return QuillLoadSubmitResult::Submitted();
    }
    bool IsReady(int64_t, const std::string&) override { return true; }
    QuillShowCommandResult TryShowOwned(int64_t, const std::string&, int64_t) override {
        return QuillShowCommandResult::Dispatched();
    }
    QuillRetireResult RetireLoadGeneration(int64_t) override {
        return QuillRetireResult::Acknowledged("ACK");
    }
    QuillReconcileResult ReconcileShow(int64_t, int64_t, double) override {
        return QuillReconcileResult::Unknown("");
    }
    void Shutdown() override {}
    void SetVerboseLogging(bool) override {}
};

// Keeps the history as one string: Read returns the last text written, or an empty one before the
// first Write. Resetting the error on both paths reports success.
struct MemoryHistory : IQuillFillHistoryPersistence {
    std::string text;
    std::string Read(std::optional<std::string>& error) override {
        error.reset();
        return text;
    }
    bool Write(const std::string& json, std::optional<std::string>& error) override {
        error.reset();
        text = json;
        return true;
    }
};

struct Rig {
    StillEnvironment env;
    QuietHost host;
    std::vector<QuillAdPlanPtr> plans;
    size_t nextPlan = 0;
    std::unique_ptr<QuillFullscreenCoordinator> coordinator;

    Rig() {
        // The three plans share their first two ids and floors and differ only in the id of the
        // zero-floor tier, so each reload brings in a default tier that has no load yet.
        plans.push_back(QuillAdPlan::Create({"a", "b", "c"}, {10.0, 5.0, 0.0}, QuillAdPlan::SOURCE_SETTINGS));
        plans.push_back(QuillAdPlan::Create({"a", "b", "d"}, {10.0, 5.0, 0.0}, QuillAdPlan::SOURCE_REMOTE));
        plans.push_back(QuillAdPlan::Create({"a", "b", "e"}, {10.0, 5.0, 0.0}, QuillAdPlan::SOURCE_REMOTE));
        coordinator = std::make_unique<QuillFullscreenCoordinator>(
            QuillFormatProfile::Interstitial(), std::make_shared<SilentAdapter>(), &host, &env,
            std::make_shared<QuietLog>(),
            std::make_shared<FillHistoryStore>(std::make_shared<MemoryHistory>(), 3), [this] {
                // Reads nextPlan when the coordinator asks, not when the callback is made, so a
                // benchmark sets it before requesting a reload. The index is clamped: with three
                // plans, 7 would give plans[2].
                QuillAdPlanPtr plan = plans[std::min(nextPlan, plans.size() - 1)];
                return QuillPlanBuildResult{plan, std::make_shared<QuillPlanValidation>()};
            });
        // Initialisation comes before the first tick, so when the constructor returns the first
        // load is already out for FillCurrentLoad to settle.
        coordinator->OnMaxInitialized();
        coordinator->Tick();
    }

    // The load in flight of the current cycle settles with an advert worth 12 (no upgrade above it).
    void FillCurrentLoad(int64_t generation, const std::string& requestId) {
        auto loaded = std::make_shared<QuillNativeEvent>();
        loaded->kind = QuillNativeEventKind::Loaded;
        loaded->generation = generation;
        loaded->requestId = requestId;
        loaded->adToken = "tok-" + std::to_string(generation);
        engine::JsonValue info = engine::JsonValue::object();
        // Revenue is for a single impression while the tiers are priced per thousand: 0.012 * 1000
        // = 12, above the top floor of 10.
        info["revenue"] = 0.012;
        loaded->adInfo = engine::MaxAdInfo::FromDictionary(info);
        // Queuing alone settles nothing; the tick that follows takes the event in.
        coordinator->EnqueueNativeEvent(loaded);
        coordinator->Tick();
    }
};

void BM_IdleTick(benchmark::State& state) {
    Rig rig;
    // Both values must name the load issued in the Rig constructor. If the id scheme changes, the
    // event no longer matches and the check below skips the benchmark.
    rig.FillCurrentLoad(1, "c1-r1-n1-g1");
    // The null test comes first because there may be no current cycle to ask for its state.
    if (!rig.coordinator->CurrentCycle() ||
        rig.coordinator->CurrentCycle()->State() != QuillCycleState::Prepared) {
        state.SkipWithError("the cycle did not prepare");
        return;
    }
    // Frames of 1/60 s: every 300th runs the health check.
    for (auto _ : state) {
        rig.env.now += 1.0 / 60.0;
        rig.coordinator->Tick();
    }
}
BENCHMARK(BM_IdleTick);

void BM_TickWithThreeLoadsAndTenEvents(benchmark::State& state) {
    Rig rig;
    // Each reload starts a new cycle whose default tier loads; the earlier loads stay in flight.
    for (size_t i = 1; i < rig.plans.size(); ++i) {
        // Set before the reload so that the callback hands out plans[1], then plans[2]. With the
        // load from the constructor on plans[0], that makes the three loads checked below.
        rig.nextPlan = i;
        rig.coordinator->RequestPlanReload();
        rig.coordinator->Tick();
    }
    if (rig.coordinator->ActiveRequestCount() != 3) {
        state.SkipWithError("three loads should be in flight");
        return;
    }
    std::vector<QuillNativeEventPtr> events;
    for (int64_t i = 0; i < 10; ++i) {
        auto e = std::make_shared<QuillNativeEvent>();
        // Clicks of attempts the coordinator never made, and diagnostics.
        e->kind = i % 2 == 0 ? QuillNativeEventKind::Clicked : QuillNativeEventKind::Diagnostic;
        e->generation = 100 + i;
        e->attemptId = 500 + i;
        // Runs from 10 down to 1, so the events are queued in the reverse of their native order.
        e->nativeSequence = 10 - i;
        e->detail = "bench";
        events.push_back(e);
    }
    for (auto _ : state) {
        // The same ten event objects are queued again each round, so creating them is not timed,
        // but queuing them is. The clock stays at 100 throughout, so no work that waits for time
        // to pass falls due.
        for (const auto& e : events)
            rig.coordinator->EnqueueNativeEvent(e);
        rig.coordinator->Tick();
    }
}
BENCHMARK(BM_TickWithThreeLoadsAndTenEvents);

}  // namespace
