/*
 * Checks the border between the game and the native ad code: how text answers and JSON events turn
 * into typed results, and how the platform adapters report failures. The parser tests need no
 * bridge; the bridge tests register the simulated one, and its events come on its own thread
 * through the adapter into a Sink. Such a test has to flush or advance the bridge before it
 * counts. Adapters own the callback of their format exclusively, so the order of Initialize and
 * Shutdown between them is part of what is tested.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/QuillBridgeNative.h"
#include "publisher/ads/QuillAndroidAdapter.h"
#include "publisher/ads/QuillIOSAdapter.h"

namespace {

// Collects what the adapter's sink receives, and on which thread.
struct Sink {
    // Needed because events are added on the bridge's thread while the test thread counts them.
    std::mutex mutex;
    std::vector<QuillNativeEventPtr> events;
    // Runs parallel to `events`: the thread at an index delivered the event at the same index.
    std::vector<std::thread::id> threads;
    // The returned function keeps a pointer to this sink, so the sink is declared before the
    // adapter in the tests and is destroyed after it.
    QuillNativeEventSink Fn() {
        return [this](QuillNativeEventPtr e) {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back(std::move(e));
            threads.push_back(std::this_thread::get_id());
        };
    }
    size_t Count() {
        std::lock_guard<std::mutex> lock(mutex);
        return events.size();
    }
};

class QuillBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::QuillBridgeNative::Register(); }
    void TearDown() override { engine::QuillBridgeNative::Unregister(); }
};

}  // namespace

TEST(QuillNativeProtocolTest, ShowAndRetireAnswers) {
    using K = QuillShowCommandKind;
    // The raw answer, null when the native call returned none, with the kind and reason expected
    // from it.
    struct Case {
        std::optional<std::string> raw;
        K kind;
        // "DISPATCHED" must match exactly, including case and trailing space, while a refusal may
        // carry a cause after "REJECTED". Any other answer leaves open whether the advert was
        // started, so it counts as indeterminate and not as a refusal. The reason keeps the raw
        // text, and a null answer reads "null".
        std::string reason;
    } shows[] = {{"DISPATCHED", K::NativeDispatched, ""},
                 {"REJECTED", K::RejectedBeforeDispatch, "REJECTED"},
                 {"REJECTED:busy", K::RejectedBeforeDispatch, "REJECTED:busy"},
                 {"", K::Indeterminate, ""},
                 {"OK", K::Indeterminate, "OK"},
                 {std::nullopt, K::Indeterminate, "null"},
                 {"dispatched", K::Indeterminate, "dispatched"},
                 {"DISPATCHED ", K::Indeterminate, "DISPATCHED "}};
    for (const auto& c : shows) {
        auto r = QuillShowCommandResult::Parse(c.raw);
        EXPECT_EQ(r.Kind(), c.kind) << c.raw.value_or("<null>");
        EXPECT_EQ(r.Reason(), c.reason);
    }
    struct Retire {
        std::optional<std::string> raw;
        QuillRetireKind kind;
        // An acknowledgement has to begin with "ACK"; "NOT ACK" merely contains it and asks for
        // recovery. The detail keeps the whole answer, including what follows the colon.
        std::string detail;
    } retires[] = {{"ACK", QuillRetireKind::RetirementAcknowledged, "ACK"},
                   {"ACK:gone", QuillRetireKind::RetirementAcknowledged, "ACK:gone"},
                   {std::nullopt, QuillRetireKind::RecoveryRequired, "null"},
                   {"", QuillRetireKind::RecoveryRequired, ""},
                   {"NOT ACK", QuillRetireKind::RecoveryRequired, "NOT ACK"}};
    for (const auto& c : retires) {
        auto r = QuillRetireResult::Parse(c.raw);
        EXPECT_EQ(r.Kind(), c.kind) << c.raw.value_or("<null>");
        EXPECT_EQ(r.Detail(), c.detail);
    }
}

TEST(QuillNativeProtocolTest, ReconcileAnswers) {
    // The two literals join into one JSON text. "failed" is a number where an event object
    // belongs, so that event stays empty while the rest of the answer is still used.
    auto r = QuillReconcileResult::FromJson(
        R"({"state":"HIDDEN_AFTER_DISPLAY","evidence":"log","reason":"r","displayed":{"event":"Displayed","attemptId":5},)"
        R"("hidden":{"event":"Hidden"},"failed":7})");
    EXPECT_EQ(r.kind, QuillReconcileKind::HiddenAfterDisplay);
    EXPECT_EQ(r.evidence, "log");
    EXPECT_EQ(r.reason, "r");
    // Nested events go through the event decoder, so the attempt id 5 arrives as a typed field.
    ASSERT_TRUE(r.displayedEvent);
    EXPECT_EQ(r.displayedEvent->attemptId, 5);
    ASSERT_TRUE(r.hiddenEvent);
    EXPECT_FALSE(r.failedEvent);
    EXPECT_FALSE(r.rewardedEvent);
    std::pair<const char*, QuillReconcileKind> states[] = {
        {"DISPLAYED", QuillReconcileKind::Displayed},
        {"NOT_PRESENTED", QuillReconcileKind::NotPresented},
        {"NOT_PRESENTED_CANCELLED", QuillReconcileKind::NotPresentedAndCancelled},
        {"HIDDEN_MISSING", QuillReconcileKind::HiddenMissing},
        {"ABANDONED_UNCONFIRMED", QuillReconcileKind::AbandonedUnconfirmed},
        {"displayed", QuillReconcileKind::Unknown}};
    // Builds texts such as {"state":"DISPLAYED"}. State names are case-sensitive, so the
    // lower-case "displayed" is unknown.
    for (auto [state, kind] : states)
        EXPECT_EQ(QuillReconcileResult::FromJson(std::string(R"({"state":")") + state + "\"}").kind, kind)
            << state;
    EXPECT_EQ(QuillReconcileResult::FromJson("{}").kind, QuillReconcileKind::Unknown);
    // An empty object is readable and just names no state. These payloads are not objects at all,
    // and the evidence text is what tells the two kinds of Unknown apart.
    for (const char* bad : {"", "not json", "[1]", "\"text\""}) {
        auto u = QuillReconcileResult::FromJson(bad);
        EXPECT_EQ(u.kind, QuillReconcileKind::Unknown);
        EXPECT_EQ(u.evidence, "invalid reconcile payload") << bad;
    }
}

TEST(QuillNativeProtocolTest, EventDecoding) {
    // Mixes JSON types on purpose: "retired" and "rewardAmount" are strings here and still have to
    // give true and 12.
    auto e = QuillNativeEvent::FromJson(
        R"({"event":"Loaded","generation":1099511627781,"seq":7,"requestId":"c1-r1-n1-g1099511627781",)"
        R"("adToken":"t","retired":"TRUE","adInfo":{"revenue":0.012,"networkName":"Net"},"rewardAmount":"12"})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, QuillNativeEventKind::Loaded);
    EXPECT_EQ(e->generation, 1099511627781LL);
    EXPECT_EQ(e->nativeSequence, 7);
    EXPECT_TRUE(e->isRetiredAtNative);
    ASSERT_TRUE(e->adInfo);
    EXPECT_DOUBLE_EQ(e->adInfo->revenue, 0.012);
    EXPECT_EQ(e->adInfo->networkName, "Net");
    EXPECT_EQ(e->rewardAmount, 12);
    // The event has no attempt id, so the text shows the default 0.
    EXPECT_EQ(e->ToString(), "Loaded(gen=1099511627781,req=c1-r1-n1-g1099511627781,token=t,attempt=0,seq=7)");

    // Generations beyond a double's exact range keep every digit, from a number or a string.
    auto big = QuillNativeEvent::FromJson(
        R"({"event":"Hidden","generation":9007199254740993,"attemptId":"9007199254740995"})");
    // This number is 2^53 + 1. Read through a double it would become 9007199254740992, and an
    // event would then be matched to the wrong load.
    EXPECT_EQ(big->generation, 9007199254740993LL);
    EXPECT_EQ(big->attemptId, 9007199254740995LL);

    struct Case {
        const char* json;
        QuillNativeEventKind kind;
        // True comes from the JSON value true or from the word "true" in any case; the number 1
        // and the word "yes" do not count.
        bool retired;
    } cases[] = {
        {R"({"event":"loaded"})", QuillNativeEventKind::Diagnostic, false},
        {R"({})", QuillNativeEventKind::Diagnostic, false},
        {R"({"event":3})", QuillNativeEventKind::DisplayFailed, false},
        {R"({"event":"7"})", QuillNativeEventKind::Rewarded, false},
        {R"({"event":"Loaded","retired":true})", QuillNativeEventKind::Loaded, true},
        {R"({"event":"Loaded","retired":"true"})", QuillNativeEventKind::Loaded, true},
        {R"({"event":"Loaded","retired":1})", QuillNativeEventKind::Loaded, false},
        {R"({"event":"Loaded","retired":"yes"})", QuillNativeEventKind::Loaded, false},
    };
    for (const auto& c : cases) {
        auto ev = QuillNativeEvent::FromJson(c.json);
        ASSERT_TRUE(ev) << c.json;
        EXPECT_EQ(ev->kind, c.kind) << c.json;
        EXPECT_EQ(ev->isRetiredAtNative, c.retired) << c.json;
    }
    // A number outside the known kinds stays that number and is not any known kind.
    auto odd = QuillNativeEvent::FromJson(R"({"event":42,"detail":"x"})");
    EXPECT_EQ(static_cast<int32_t>(odd->kind), 42);
    EXPECT_FALSE(IsKnownKind(odd->kind));
    EXPECT_EQ(EnumName(odd->kind), "42");
    // Values that do not parse give the defaults; a float is not an integer.
    auto bad =
        QuillNativeEvent::FromJson(R"({"generation":"12x","seq":5.5,"errorCode":99999999999,"adInfo":"no"})");
    // "12x" is refused as a whole and not read as 12. The error code 99999999999 is above
    // 2147483647, the largest 32-bit value, so it gives 0 as well.
    EXPECT_EQ(bad->generation, 0);
    EXPECT_EQ(bad->nativeSequence, 0);
    EXPECT_EQ(bad->errorCode, 0);
    EXPECT_FALSE(bad->adInfo);
    // Bad fields still give an event with defaults, but a text whose top level is not an object
    // gives no event at all.
    for (const char* dropped : {"", "[1]", "nope", "\"Loaded\""})
        EXPECT_FALSE(QuillNativeEvent::FromJson(dropped)) << dropped;
}

TEST_F(QuillBridgeTest, InitializationFailuresAndOwnership) {
    std::optional<std::string> error;
    // Set before Initialize, which compares the bridge's version with the 2 it expects. The
    // version it found stays readable after the failure.
    engine::QuillBridgeNative::SetVersion(3);
    QuillAndroidAdapter wrongVersion(QuillAdFormat::Interstitial);
    EXPECT_FALSE(wrongVersion.Initialize(nullptr, error));
    EXPECT_EQ(error, "native version 3 != 2");
    EXPECT_EQ(wrongVersion.NativeVersion(), 3);
    engine::QuillBridgeNative::SetVersion(2);

    Sink first;
    QuillAndroidAdapter owner(QuillAdFormat::Rewarded);
    ASSERT_TRUE(owner.Initialize(first.Fn(), error));
    // The same variable still held the version message; a successful call has to clear it.
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(owner.NativeVersion(), 2);
    EXPECT_EQ(owner.PlatformName(), "Android");
    // Ownership belongs to a format, not to the bridge as a whole: a second rewarded adapter is
    // refused while the owner lives, an interstitial one is accepted, and the owner's Shutdown
    // frees the place.
    QuillAndroidAdapter second(QuillAdFormat::Rewarded);
    EXPECT_FALSE(second.Initialize(nullptr, error));
    EXPECT_EQ(error, "native event callback is already owned by another adapter");
    // The other format is free.
    QuillAndroidAdapter inter(QuillAdFormat::Interstitial);
    EXPECT_TRUE(inter.Initialize(nullptr, error));
    owner.Shutdown();
    EXPECT_TRUE(second.Initialize(nullptr, error));

    engine::NativeRegistry::Unregister(engine::QuillBridgeNative::kClassName);
    QuillAndroidAdapter missing(QuillAdFormat::Interstitial);
    // The interstitial owner has to leave first. Otherwise the next Initialize could fail on the
    // ownership and not on the missing class.
    inter.Shutdown();
    EXPECT_FALSE(missing.Initialize(nullptr, error));
    EXPECT_NE(error->find("ClassNotFoundException"), std::string::npos);
}

TEST_F(QuillBridgeTest, FailedInitializeAndShutdownDropLaterEvents) {
    Sink sink;
    engine::QuillBridgeNative::SetInitializeAnswer(std::string("activity missing"));
    QuillAndroidAdapter adapter(QuillAdFormat::Interstitial);
    std::optional<std::string> error;
    EXPECT_FALSE(adapter.Initialize(sink.Fn(), error));
    EXPECT_EQ(error, "activity missing");
    // A failed Initialize gives the ownership back, so a new attempt is possible.
    EXPECT_EQ(QuillAndroidAdapter::Owner(QuillAdFormat::Interstitial), nullptr);
    // The native side kept the callback object, but its events no longer reach the sink.
    ASSERT_TRUE(engine::QuillBridgeNative::HasCallback(0));
    engine::QuillBridgeNative::SendEvent(0, {{"event", "Diagnostic"}, {"detail", "late"}});
    // Events travel on the bridge's thread. Without the flush a count of 0 could just mean that
    // the event had not arrived yet.
    engine::QuillBridgeNative::Flush();
    EXPECT_EQ(sink.Count(), 0u);

    engine::QuillBridgeNative::SetInitializeAnswer(std::string("OK"));
    // The same adapter recovers once the native side answers "OK"; no new object is needed.
    ASSERT_TRUE(adapter.Initialize(sink.Fn(), error));
    engine::QuillBridgeNative::SendEvent(0, {{"event", "Diagnostic"}});
    // Not an object, so it is dropped before the sink: two messages are sent and one is counted.
    engine::QuillBridgeNative::SendRaw(0, "not json");
    engine::QuillBridgeNative::Flush();
    EXPECT_EQ(sink.Count(), 1u);
    adapter.Shutdown();
    engine::QuillBridgeNative::SendEvent(0, {{"event", "Diagnostic"}});
    // The flush gives the event sent after Shutdown its chance to arrive; the count staying at 1
    // shows that it was dropped.
    engine::QuillBridgeNative::Flush();
    EXPECT_EQ(sink.Count(), 1u);
}

TEST_F(QuillBridgeTest, LoadShowAndRetireThroughTheSimulatedNativeSide) {
    Sink sink;
    QuillAndroidAdapter adapter(QuillAdFormat::Rewarded);
    std::optional<std::string> error;
    ASSERT_TRUE(adapter.Initialize(sink.Fn(), error));
    adapter.SetVerboseLogging(true);
    EXPECT_TRUE(engine::QuillBridgeNative::IsVerbose());

    // 2^40 + 1 is 1099511627777, the number at the end of the request id below. It does not fit in
    // 32 bits, so a narrowed value anywhere on the way would be noticed.
    const int64_t gen = (int64_t{1} << 40) + 1;
    engine::QuillBridgeNative::SetUnitRevenue("rv-top", 0.02);
    EXPECT_TRUE(adapter.LoadOwned("rv-top", gen, "c1-r1-n1-g1099511627777").IsSubmitted());
    // The generation identifies a load, so using it again is refused even with another request id.
    // The refused call causes no event: one Loaded arrives after the advance.
    EXPECT_EQ(adapter.LoadOwned("rv-top", gen, "again").Reason(), "REJECTED:duplicate_generation");
    engine::QuillBridgeNative::Advance(1.0);
    ASSERT_EQ(sink.Count(), 1u);
    QuillNativeEventPtr loaded = sink.events[0];
    EXPECT_EQ(loaded->kind, QuillNativeEventKind::Loaded);
    EXPECT_EQ(loaded->generation, gen);
    EXPECT_EQ(loaded->requestId, "c1-r1-n1-g1099511627777");
    EXPECT_FALSE(loaded->adToken.empty());
    EXPECT_DOUBLE_EQ(loaded->adInfo->revenue, 0.02);
    // The adapter passes events on in the bridge's thread. A sink that touches game state has to
    // move them to the main thread itself.
    EXPECT_NE(sink.threads[0], std::this_thread::get_id());
    EXPECT_EQ(sink.threads[0], engine::QuillBridgeNative::CallbackThreadId());

    // Readiness needs the generation and the token together; a wrong token is not ready although
    // the load is.
    EXPECT_TRUE(adapter.IsReady(gen, loaded->adToken));
    EXPECT_FALSE(adapter.IsReady(gen, "other"));
    // A show refused for its token does not use up the advert, as the next call with the right
    // token is dispatched.
    EXPECT_EQ(adapter.TryShowOwned(gen, "other", 7).Kind(), QuillShowCommandKind::RejectedBeforeDispatch);
    const int64_t attempt = (int64_t{1} << 40) + 1;
    EXPECT_EQ(adapter.TryShowOwned(gen, loaded->adToken, attempt).Kind(),
              QuillShowCommandKind::NativeDispatched);
    // Five seconds cover the whole show. Displayed, Rewarded and Hidden join the Loaded event,
    // which makes four.
    engine::QuillBridgeNative::Advance(5.0);
    ASSERT_EQ(sink.Count(), 4u);
    EXPECT_EQ(sink.events[1]->kind, QuillNativeEventKind::Displayed);
    EXPECT_EQ(sink.events[2]->kind, QuillNativeEventKind::Rewarded);
    EXPECT_EQ(sink.events[3]->kind, QuillNativeEventKind::Hidden);
    // Starts at 1 because the Loaded event has no attempt. The comparison with the event before it
    // shows that the sequence rises from the load on into the show.
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(sink.events[i]->attemptId, attempt);
        EXPECT_GT(sink.events[i]->nativeSequence, sink.events[i - 1]->nativeSequence);
    }

    // The window is given in seconds and reaches the native side in milliseconds: 10.0 becomes
    // 10000, and 1.5 further down becomes 1500.
    auto reconcile = adapter.ReconcileShow(gen, attempt, 10.0);
    EXPECT_EQ(engine::QuillBridgeNative::LastReconcileWindowMs(), 10000);
    EXPECT_EQ(reconcile.kind, QuillReconcileKind::HiddenAfterDisplay);
    // Reconciling repeats events that were already delivered, so a reward can reach the caller by
    // both ways.
    ASSERT_TRUE(reconcile.rewardedEvent);
    EXPECT_EQ(adapter.RetireLoadGeneration(gen).Kind(), QuillRetireKind::RetirementAcknowledged);
    // A queued answer replaces the real one for the next call. Null stands for a native method
    // that returned nothing and reads "null" in the result.
    engine::QuillBridgeNative::QueueRetireAnswer(std::nullopt);
    EXPECT_EQ(adapter.RetireLoadGeneration(gen).Detail(), "null");
    engine::QuillBridgeNative::QueueTryShowAnswer(std::nullopt);
    EXPECT_EQ(adapter.TryShowOwned(gen, loaded->adToken, attempt + 1).Reason(), "null");
    engine::QuillBridgeNative::QueueReconcileAnswer(std::string("garbage"));
    EXPECT_EQ(adapter.ReconcileShow(gen, attempt, 1.5).evidence, "invalid reconcile payload");
    EXPECT_EQ(engine::QuillBridgeNative::LastReconcileWindowMs(), 1500);

    engine::QuillBridgeLoadScript fail;
    fail.kind = engine::QuillBridgeLoadScript::Kind::Fail;
    fail.delay = 0.5;
    // The 1 is the rewarded format, the one this adapter was made for.
    engine::QuillBridgeNative::QueueLoad(1, fail);
    // A new generation is needed, since `gen` has been used.
    adapter.LoadOwned("rv-top", gen + 1, "r2");
    engine::QuillBridgeNative::Advance(0.5);
    ASSERT_EQ(sink.Count(), 5u);
    EXPECT_EQ(sink.events[4]->kind, QuillNativeEventKind::LoadFailed);
    EXPECT_EQ(sink.events[4]->errorCode, 204);
    adapter.Shutdown();
}

TEST_F(QuillBridgeTest, NativeFailuresBecomeTheFailureAnswers) {
    QuillAndroidAdapter adapter(QuillAdFormat::Interstitial);
    std::optional<std::string> error;
    ASSERT_TRUE(adapter.Initialize(nullptr, error));
    // Removed after Initialize, so the adapter already owns its callback and the calls below fail
    // in the native layer.
    engine::NativeRegistry::Unregister(engine::QuillBridgeNative::kClassName);
    EXPECT_FALSE(adapter.LoadOwned("u", 1, "r").IsSubmitted());
    EXPECT_FALSE(adapter.IsReady(1, "t"));
    // Indeterminate and not rejected: a call that failed on its way does not prove that no advert
    // was started.
    EXPECT_EQ(adapter.TryShowOwned(1, "t", 1).Kind(), QuillShowCommandKind::Indeterminate);
    EXPECT_EQ(adapter.RetireLoadGeneration(1).Kind(), QuillRetireKind::RecoveryRequired);
    // The answer is Unknown, which claims nothing about the show, so a broken call cannot be taken
    // for a finished one.
    EXPECT_EQ(adapter.ReconcileShow(1, 1, 1).kind, QuillReconcileKind::Unknown);
    adapter.Shutdown();
}

TEST(QuillIOSAdapterTest, RefusesEverythingOnThisPlatform) {
    QuillIOSAdapter adapter(QuillAdFormat::Interstitial);
    std::optional<std::string> error;
    EXPECT_FALSE(adapter.Initialize(nullptr, error));
    EXPECT_EQ(error, "iOS adapter is only available in iOS player builds");
    EXPECT_EQ(adapter.PlatformName(), "iOS");
    EXPECT_EQ(adapter.NativeVersion(), 0);
    EXPECT_EQ(adapter.LoadOwned("u", 1, "r").Reason(), "unsupported");
    // A plain rejection, because without a native side no advert can have been started.
    EXPECT_EQ(adapter.TryShowOwned(1, "t", 1).Kind(), QuillShowCommandKind::RejectedBeforeDispatch);
    // Begins with "ACK", so a caller takes the generation as retired and does not go into recovery
    // for a load that never existed.
    EXPECT_EQ(adapter.RetireLoadGeneration(1).Detail(), "ACK:unsupported");
    EXPECT_EQ(adapter.ReconcileShow(1, 1, 1).evidence, "unsupported");

    std::vector<QuillNativeEventPtr> got;
    // Setting a sink makes the format count as owned. The adapter below then fails with the
    // ownership message and not with the platform message, so ownership is checked first.
    QuillIOSAdapter::SetSinkForTests(QuillAdFormat::Rewarded,
                                     [&](QuillNativeEventPtr e) { got.push_back(e); });
    QuillIOSAdapter other(QuillAdFormat::Rewarded);
    EXPECT_FALSE(other.Initialize(nullptr, error));
    EXPECT_EQ(error, "native event callback is already owned by another adapter");
    QuillIOSAdapter::OnNativeRewardedEvent(R"({"event":"Clicked","seq":3})");
    // The two entry points feed separate sinks. The interstitial one has none here, so its event
    // is dropped and one event is received.
    QuillIOSAdapter::OnNativeInterstitialEvent(R"({"event":"Clicked"})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->nativeSequence, 3);
    // The sink is static and refers to the local `got`, so it has to be removed before the test
    // returns.
    QuillIOSAdapter::SetSinkForTests(QuillAdFormat::Rewarded, nullptr);
}

TEST(QuillNativeProtocolTest, NumbersTheirFieldsCannotHoldAreLoggedAndReadAsMissing) {
    engine::LogCapture log;
    struct Case {
        const char* json;
        const char* key;  // the field reported, none for a valid value
        int64_t latency;
        double revenue;
        int64_t generation;
    } cases[] = {
        {R"({"event":"Loaded","adInfo":{"latencyMillis":1e300}})", "latencyMillis", 0, -1.0, 0},
        {R"({"event":"Loaded","adInfo":{"latencyMillis":"nan"}})", "latencyMillis", 0, -1.0, 0},
        {R"({"event":"Loaded","adInfo":{"latencyMillis":"inf"}})", "latencyMillis", 0, -1.0, 0},
        {R"({"event":"Loaded","adInfo":{"latencyMillis":1e19}})", "latencyMillis", 0, -1.0, 0},
        {R"({"event":"Loaded","adInfo":{"latencyMillis":-1e19}})", "latencyMillis", 0, -1.0, 0},
        {R"({"event":"Loaded","adInfo":{"latencyMillis":"1e999"}})", "latencyMillis", 0, -1.0, 0},
        {R"({"event":"Loaded","adInfo":{"latencyMillis":250,"revenue":"nan"}})", "revenue", 250, -1.0, 0},
        {R"({"event":"Loaded","adInfo":{"latencyMillis":2.5e3,"revenue":0.02}})", nullptr, 2500, 0.02, 0},
        {R"({"event":"Loaded","generation":1e19})", "generation", 0, -1.0, 0},
        {R"({"event":"Loaded","generation":"inf"})", "generation", 0, -1.0, 0},
        {R"({"event":"Loaded","generation":99999999999999999999})", "generation", 0, -1.0, 0},
        {R"({"event":"Loaded","generation":"1099511627777"})", nullptr, 0, -1.0, 1099511627777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The capture lasts for the whole test, so it is emptied to count the lines of one case.
        log.Clear();
        QuillNativeEventPtr e = QuillNativeEvent::FromJson(c.json);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->generation, c.generation);
        // The cases about the generation carry no advert info, and for them only the generation is
        // compared.
        if (e->adInfo) {
            EXPECT_EQ(e->adInfo->latencyMillis, c.latency);
            EXPECT_EQ(e->adInfo->revenue, c.revenue);
        }
        if (c.key != nullptr) {
            // One line for the field at fault and none for the others: in the case with 250 the
            // revenue is reported while the latency is kept. An absent revenue gives -1 without a
            // report.
            EXPECT_EQ(log.Count("out of range"), 1u);
            EXPECT_EQ(log.Count(c.key), 1u);
        } else {
            EXPECT_EQ(log.Count("out of range"), 0u);
        }
    }
}
