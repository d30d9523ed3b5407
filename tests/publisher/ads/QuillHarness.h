/*
 * Runs one fullscreen coordinator on test time that moves only when a test steps it. Make wires
 * the coordinator to the adapter, the recording host, the manual clock and the plan provider, and
 * Start also tells it that the ad SDK is ready. Bridge events enter through the adapter's sink
 * into the coordinator's queue, and the tick at the end of a step works on them. Tests then read
 * the outcome from the host's call lists and the kept log lines. The coordinator holds plain
 * pointers to the fixture's host and environment, so it has to be destroyed before them.
 */
#pragma once
// One tiered coordinator on the simulated native bridge (through the real platform adapter), with a manual
// environment, a host that records what it is told and answers as a test sets it, a log that keeps its lines
// and an in-memory fill history. The default plan has three tiers: unit-a (floor 10), unit-b (5) and the
// default unit-c (0). `Step` moves the environment and the bridge by the same time and ticks once. With
// QUILL_DUMP=1 in the environment a failing test prints the coordinator's log and every event the bridge
// sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/QuillBridgeNative.h"
#include "engine/sdk/MaxSdk.h"
#include "publisher/ads/FillHistoryStore.h"
#include "publisher/ads/QuillAndroidAdapter.h"
#include "publisher/ads/QuillFullscreenCoordinator.h"
#include "publisher/ads/QuillPlanBuilder.h"

namespace quilltest {

using engine::QuillBridgeLoadScript;
using engine::QuillBridgeNative;
using engine::QuillBridgeReconcileScript;
using engine::QuillBridgeShowScript;

inline constexpr const char* kA = "unit-a";
inline constexpr const char* kB = "unit-b";
inline constexpr const char* kC = "unit-c";

// Time stands still until Move is called, so timeouts depend on the steps of a test and not on the
// speed of the machine.
struct ManualEnvironment : IQuillEnvironment {
    double now = 100.0;
    // The wall clock and the UTC clock start equal but are separate fields, so a test can set one
    // forward or back without the other.
    int64_t wallMs = 1705190400000LL;
    int64_t utcMs = 1705190400000LL;
    bool network = true;
    bool foreground = true;
    int32_t scene = 0;
    double RealtimeNow() const override { return now; }
    int64_t WallNow() const override { return wallMs; }
    int64_t UtcNowMs() const override { return utcMs; }
    bool IsNetworkReachable() const override { return network; }
    bool IsForeground() const override { return foreground; }
    int32_t SceneGeneration() const override { return scene; }
    // Moves the three clocks together. The millisecond clocks drop fractions: 0.1 seconds adds
    // 100, while 0.0004 seconds adds 0 although `now` still moves.
    void Move(double seconds) {
        now += seconds;
        wallMs += static_cast<int64_t>(seconds * 1000.0);
        utcMs += static_cast<int64_t>(seconds * 1000.0);
    }
};

struct KeptLog : IQuillLogger {
    struct Line {
        char level;
        std::string text;
    };
    std::vector<Line> lines;
    // Only the answer to IsDevEnabled. Lines passed to Dev are kept whatever it says, so a test
    // can see whether the caller checked first.
    bool dev = false;
    void Info(const std::string& m) override { lines.push_back({'I', m}); }
    void Warn(const std::string& m) override { lines.push_back({'W', m}); }
    void Error(const std::string& m) override { lines.push_back({'E', m}); }
    bool IsDevEnabled() const override { return dev; }
    void Dev(const std::string& m) override { lines.push_back({'D', m}); }

    // Counts lines, not occurrences: a line that holds the text twice counts once. Level 0 accepts
    // all levels; otherwise the letter must match, such as 'W' for warnings.
    size_t Count(const std::string& text, char level = 0) const {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
            return (level == 0 || l.level == level) && l.text.find(text) != std::string::npos;
        }));
    }
    bool Has(const std::string& text, char level = 0) const { return Count(text, level) > 0; }
    // Lines that start with `word`, in order.
    std::vector<std::string> Starting(const std::string& word) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start of the line, so a word
        // further in does not count.
        for (const auto& l : lines)
            if (l.text.rfind(word, 0) == 0) out.push_back(l.text);
        return out;
    }
    void Clear() { lines.clear(); }
};

// Records the host calls by name (with the context's session id where there is one): show calls in
// `calls`, load reports in `loadCalls`.
struct RecordingHost : IQuillFullscreenHost {
    std::vector<std::string> calls;
    std::vector<std::string> loadCalls;
    // The fields from here to `acceptInterHandover` are the fixed answers the host gives; a test
    // sets them before the step that asks.
    bool otherActive = false;
    bool rewardedReady = false;
    bool interMoreValuable = false;
    bool acceptRewardedHandover = true;
    bool acceptInterHandover = true;
    // The type given with the latest interstitial handover, empty until there was one.
    std::optional<RewardShowType> handoverType;
    // Lets a test act from inside the failure callback, for example to start something while the
    // coordinator is still in its call.
    std::function<void()> onShowFailed;
    bool lastGrant = false;
    bool lastAllowed = false;

    // Flags come before the session id: a close with a duration that is no longer allowed, in
    // session 3, is kept as "Closed+duration(late)#3".
    void Add(const std::string& name, const QuillShowContext* context = nullptr) {
        calls.push_back(context ? name + "#" + std::to_string(context->SessionId()) : name);
    }
    void OnQuillLoadIssued() override { loadCalls.push_back("LoadIssued"); }
    void OnQuillLoadSucceeded() override { loadCalls.push_back("LoadSucceeded"); }
    // Keeps the code and drops the message, so an error 204 reads "LoadFailed:204".
    void OnQuillLoadFailed(int32_t code, const std::string&) override {
        loadCalls.push_back("LoadFailed:" + std::to_string(code));
    }
    void OnQuillDisplayed(const QuillShowContext& c, engine::MaxAdInfoPtr, bool grant,
                          bool allowed) override {
        lastGrant = grant;
        lastAllowed = allowed;
        Add(std::string("Displayed") + (grant ? "+grant" : "") + (allowed ? "" : "(late)"), &c);
    }
    void OnQuillClicked(const QuillShowContext& c, engine::MaxAdInfoPtr) override { Add("Clicked", &c); }
    void OnQuillClosed(const QuillShowContext& c, engine::MaxAdInfoPtr, int64_t, bool duration,
                       bool allowed) override {
        Add(std::string("Closed") + (duration ? "+duration" : "") + (allowed ? "" : "(late)"), &c);
    }
    void OnQuillRewarded(const QuillShowContext& c, engine::MaxAdInfoPtr, bool allowed) override {
        Add(std::string("Rewarded") + (allowed ? "" : "(late)"), &c);
    }
    void OnQuillShowFailed(const QuillShowContext& c) override {
        // Recorded before the hook runs, so calls that the hook causes come after the failure in
        // the list.
        Add("ShowFailed", &c);
        if (onShowFailed) onShowFailed();
    }
    bool TryQuillRewardedHandover(const QuillShowContext& c) override {
        // The handover is recorded even when the answer is a refusal, so its presence in the list
        // does not mean that it was accepted.
        Add("RewardedHandover", &c);
        return acceptRewardedHandover;
    }
    bool IsRewardedReady() override { return rewardedReady; }
    bool TryQuillInterstitialHandover(const QuillShowContext& c, RewardShowType type) override {
        Add("InterstitialHandover", &c);
        handoverType = type;
        return acceptInterHandover;
    }
    bool IsInterstitialMoreValuable(double) override { return interMoreValuable; }
    bool IsOtherFullscreenActive() override { return otherActive; }

    // Matches by prefix over both lists. "Displayed" also counts "Displayed+grant#1" and
    // "Displayed(late)#1", and "Rewarded" also counts "RewardedHandover#1"; add the "#" to count
    // plain rewards alone.
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto* list : {&calls, &loadCalls}) {
            n += static_cast<size_t>(std::count_if(
                list->begin(), list->end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
        }
        return n;
    }
};

// The text outlives the history store that wrote it. Calling Make again builds a new store on the
// same persistence, as after a restart of the game. Reads and writes succeed and clear the error.
struct MemoryPersistence : IQuillFillHistoryPersistence {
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

inline QuillAdPlanPtr ThreeTiers() {
    // Units and floors are matched by position, from the highest floor down to the default with
    // floor 0.
    return QuillAdPlan::Create({kA, kB, kC}, {10.0, 5.0, 0.0}, QuillAdPlan::SOURCE_SETTINGS);
}

class QuillCoordinatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is emptied before the bridge registers itself; the other way round would
        // remove the bridge again.
        engine::NativeRegistry::Clear();
        engine::MaxSdk::ResetForTests();
        QuillBridgeNative::Register();
        host = RecordingHost{};
        env = ManualEnvironment{};
        providerThrows = false;
        planRequests = 0;
        logger = std::make_shared<KeptLog>();
        persistence = std::make_shared<MemoryPersistence>();
        plan = ThreeTiers();
    }
    void TearDown() override {
        // The dump comes before anything is torn down, so that it holds just the lines and events
        // of the test itself.
        if (std::getenv("QUILL_DUMP") != nullptr && HasFailure()) {
            for (const auto& l : logger->lines)
                std::printf("%c %s\n", l.level, l.text.c_str());
            for (const auto& e : QuillBridgeNative::SentEvents())
                std::printf("EV %s\n", e.c_str());
        }
        // The coordinator goes while the bridge is still registered, since its adapter may still
        // call the native side as it is destroyed.
        coordinator.reset();
        QuillBridgeNative::Unregister();
        engine::MaxSdk::ResetForTests();
    }

    // Builds the coordinator of a format over the bridge; `Start` begins loading.
    void Make(QuillAdFormat format = QuillAdFormat::Interstitial) {
        const QuillFormatProfile& profile = QuillFormatProfile::Of(format);
        // A new store over the persistence shared by the whole test, with the record limit of the
        // format.
        history = std::make_shared<FillHistoryStore>(persistence, profile.HistoryMaxRecords());
        auto adapter = std::make_shared<QuillAndroidAdapter>(format);
        // The provider is called back whenever the coordinator wants a plan, so a change to `plan`
        // or `providerThrows` takes effect at the next request.
        coordinator = std::make_unique<QuillFullscreenCoordinator>(profile, adapter, &host, &env, logger,
                                                                   history, [this] { return Provide(); });
        // The adapter is initialized after the coordinator exists, because events can arrive as
        // soon as it has its sink. The sink holds a plain pointer, valid as long as the
        // coordinator lives.
        QuillFullscreenCoordinator* sink = coordinator.get();
        std::optional<std::string> error;
        ASSERT_TRUE(adapter->Initialize(
            [sink](QuillNativeEventPtr e) { sink->EnqueueNativeEvent(std::move(e)); }, error))
            << error.value_or("");
        formatIndex = format == QuillAdFormat::Rewarded ? 1 : 0;
    }
    // Make alone leaves the coordinator waiting, which gives a test time to change the host or the
    // environment before the first load.
    void Start(QuillAdFormat format = QuillAdFormat::Interstitial) {
        Make(format);
        coordinator->OnMaxInitialized();
    }

    QuillPlanBuildResult Provide() {
        // Counted before the throw, so that failed requests count too.
        ++planRequests;
        if (providerThrows) throw std::runtime_error("provider down");
        auto validation = std::make_shared<QuillPlanValidation>();
        // A null plan is handed over with a validation that says it is invalid, which is how a
        // test plays a missing plan.
        validation->SetIsPlanValid(plan != nullptr);
        return {plan, validation};
    }

    // The order matters: the clock moves first, then the bridge sends what has come due, then the
    // tick handles those events at the new time. Ticking first would delay them by a step.
    void Step(double dt = 0.1) {
        env.Move(dt);
        QuillBridgeNative::Advance(dt);
        coordinator->Tick();
    }
    void Run(double seconds, double dt = 0.1) {
        // Adding 0.5 rounds to the nearest frame. 0.3 / 0.1 gives slightly less than 3 in doubles
        // and would otherwise be cut to 2 frames.
        int32_t frames = static_cast<int32_t>(seconds / dt + 0.5);
        for (int32_t i = 0; i < frames; ++i)
            Step(dt);
    }
    // The condition is checked before a step, so one that already holds costs no time, and once
    // more after the last step. The limit is in test seconds.
    bool RunUntil(const std::function<bool()>& done, double limit = 60.0, double dt = 0.1) {
        for (double t = 0.0; t < limit; t += dt) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }

    // Fills of a unit: every load fills after `delay` with `revenue`.
    static void Fills(const std::string& unit, double revenue, double delay = 0.2) {
        QuillBridgeNative::SetUnitLoad(unit, QuillBridgeLoadScript::Filled(revenue, delay));
    }
    static void Fails(const std::string& unit, double delay = 0.2) {
        QuillBridgeNative::SetUnitLoad(unit, QuillBridgeLoadScript::Failed(delay));
    }

    // Runs until the current cycle is prepared.
    bool Prepared(double limit = 30.0) {
        return RunUntil(
            [&] {
                return coordinator->CurrentCycle() &&
                       coordinator->CurrentCycle()->State() == QuillCycleState::Prepared;
            },
            limit);
    }

    // The text after `key` up to `end` (or the end of the line).
    static std::string Between(const std::string& line, const std::string& key, char end) {
        auto at = line.find(key);
        if (at == std::string::npos) return "<none>";
        at += key.size();
        auto stop = line.find(end, at);
        return line.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
    }
    // Units in the order of their loads; a unit that was loaded twice appears twice.
    std::vector<std::string> IssuedUnits() const {
        std::vector<std::string> units;
        for (const auto& line : logger->Starting("Issued "))
            units.push_back(Between(line, ",unit=", ','));
        return units;
    }
    // "unit:reason" of every load issued.
    std::vector<std::string> IssuedWithReasons() const {
        std::vector<std::string> out;
        // The first load of a default unit reads "unit-c:DefaultStart".
        for (const auto& line : logger->Starting("Issued "))
            out.push_back(Between(line, ",unit=", ',') + ":" + Between(line, ",reason=", ','));
        return out;
    }

    ManualEnvironment env;
    RecordingHost host;
    std::shared_ptr<KeptLog> logger;
    std::shared_ptr<MemoryPersistence> persistence;
    std::shared_ptr<FillHistoryStore> history;
    QuillAdPlanPtr plan;
    bool providerThrows = false;
    int32_t planRequests = 0;
    // The bridge's index for the format of the latest Make, for calls that address a format by
    // number.
    int32_t formatIndex = 0;
    // Declared last, so it would be destroyed before the host and the environment even without the
    // reset in TearDown.
    std::unique_ptr<QuillFullscreenCoordinator> coordinator;
};

}  // namespace quilltest
