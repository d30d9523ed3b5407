#pragma once
// Simulated native side of the publisher's full-screen advert bridge, registered as the native class
// "com.kv.sdkbundle.quill.QuillFullscreenBridge" with the static methods
//   getVersion() -> int                          initialize(activity, int format, callback) -> "OK" | error
//   load(int format, unitId, long generation, requestId) -> "OK" | reason
//   isReady(long generation, adToken) -> bool     tryShow(long generation, adToken, long attemptId) -> text
//   retire(long generation) -> "ACK..." | text    reconcile(long generation, long attemptId, long windowMs)
//   -> JSON setVerbose(bool)
// Every native callback is one JSON object with "event" and a rising "seq", passed to the format's callback
// object ("onEvent") on the bridge's own thread.
//
// Time runs on the bridge's own timeline (`Advance`). Desktop default: a load fills after a seeded 0.2 to
// 1.0 s with the unit's revenue (Loaded with a fresh "adToken" and an "adInfo" object); a dispatched show is
// displayed at once (and the mediation stand-in's revenue-paid callback raised). When the mediation stand-in
// has a full-screen presenter (the desktop app's advert panel), an unscripted show is drawn by it: the
// reward (rewarded format) comes when its countdown ends and the close when the player presses close.
// Without one the show plays in code: rewarded after a 5-second countdown for the rewarded format, then
// hidden.
//
// Scripting, per ad unit or per format (a unit's queued scripts first, then its standing script, then the
// format's queue, then the default): load outcomes (fill with a revenue or failure after a delay, never,
// refused), show outcomes (watched, closed early, display failed, silent, displayed only, cancelled; clicks,
// repeated click sequences, several rewards, rewards after the close), reconcile answers (the simulated
// account, any state with or without the attempt's events, a native exception, or a raw text), the raw
// answers of tryShow and retire, expiry reloads, and raw events.
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/Json.h"

namespace engine {

struct QuillBridgeLoadScript {
    enum class Kind : int32_t { Fill = 0, Fail = 1, Never = 2, Refuse = 3 };
    Kind kind = Kind::Fill;
    double delay = -1.0;    // < 0: seeded default
    double revenue = -2.0;  // < -1.5: the unit's revenue; -1: an adInfo without revenue
    bool withAdInfo = true;
    std::string networkName = "DesktopNetwork";
    int32_t errorCode = 204;
    std::string errorMessage = "No Fill";
    std::string refuseAnswer = "BUSY";  // Refuse: what "load" answers instead of "OK"

    static QuillBridgeLoadScript Filled(double revenue = -2.0, double delay = -1.0) {
        QuillBridgeLoadScript s;
        s.revenue = revenue;
        s.delay = delay;
        return s;
    }
    static QuillBridgeLoadScript Failed(double delay = -1.0, int32_t code = 204,
                                        std::string message = "No Fill") {
        QuillBridgeLoadScript s;
        s.kind = Kind::Fail;
        s.delay = delay;
        s.errorCode = code;
        s.errorMessage = std::move(message);
        return s;
    }
    static QuillBridgeLoadScript NeverAnswers() {
        QuillBridgeLoadScript s;
        s.kind = Kind::Never;
        return s;
    }
    static QuillBridgeLoadScript Refused(std::string answer) {
        QuillBridgeLoadScript s;
        s.kind = Kind::Refuse;
        s.refuseAnswer = std::move(answer);
        return s;
    }
};

struct QuillBridgeShowScript {
    enum class Kind : int32_t {
        Watch = 0,          // Displayed, (Rewarded), Hidden
        CloseEarly = 1,     // Displayed, Hidden
        DisplayFail = 2,    // DisplayFailed
        Silent = 3,         // dispatched, never reports back
        DisplayedOnly = 4,  // Displayed, no Hidden
        Cancelled = 5,      // Displayed with "cancelled": true, then Hidden
    };
    Kind kind = Kind::Watch;
    double displayDelay = 0.0;
    double watchSeconds = 5.0;
    int32_t clicks = 0;
    bool repeatClickSeq = false;     // send each click twice with the same "seq"
    int32_t rewards = 1;             // Rewarded events of a watched rewarded advert (2: a duplicate)
    double rewardAfterClose = -1.0;  // >= 0: the rewards come this long after Hidden instead of before it
    int32_t errorCode = -23;
    std::string errorMessage = "display failed";

    static QuillBridgeShowScript Of(Kind kind) {
        QuillBridgeShowScript s;
        s.kind = kind;
        return s;
    }
    static QuillBridgeShowScript Watched(double seconds = 5.0) {
        QuillBridgeShowScript s;
        s.watchSeconds = seconds;
        return s;
    }
};

// How "reconcile" answers: the simulated account of the attempt, a given state, or a native exception.
struct QuillBridgeReconcileScript {
    enum class Kind : int32_t { Simulated = 0, State = 1, Throws = 2 };
    Kind kind = Kind::Simulated;
    std::string state;       // "DISPLAYED", "HIDDEN_AFTER_DISPLAY", ..., or anything else (read as Unknown)
    bool withEvents = true;  // State: attach the events the attempt really sent
    // State: events to attach whether or not they were sent ("displayed", "hidden", "failed", "rewarded").
    std::vector<std::string> events;
    std::string evidence = "scripted";
    std::string reason;
    std::string message = "reconcile failed";  // Throws

    static QuillBridgeReconcileScript State(std::string state, bool withEvents = true) {
        QuillBridgeReconcileScript s;
        s.kind = Kind::State;
        s.state = std::move(state);
        s.withEvents = withEvents;
        return s;
    }
    static QuillBridgeReconcileScript Unknown() { return State("UNKNOWN", false); }
    static QuillBridgeReconcileScript Throws(std::string message = "reconcile failed") {
        QuillBridgeReconcileScript s;
        s.kind = Kind::Throws;
        s.message = std::move(message);
        return s;
    }
};

class QuillBridgeNative {
public:
    static constexpr const char* kClassName = "com.kv.sdkbundle.quill.QuillFullscreenBridge";
    static constexpr int32_t kVersion = 2;

    // Registers the class with fresh state (version 2, desktop defaults, time 0).
    static void Register();
    static void Unregister();

    static void SetVersion(int32_t version);
    // None: "initialize" answers null.
    static void SetInitializeAnswer(std::optional<std::string> answer);
    static void SetSeed(uint32_t seed);
    static void SetUnitRevenue(const std::string& unitId, double revenue);
    static void QueueLoad(int32_t format, QuillBridgeLoadScript script);
    static void QueueShow(int32_t format, QuillBridgeShowScript script);
    // Per unit: queued scripts are used once each, in order; the standing script applies to every later
    // load or show of the unit (none: clear it).
    static void QueueUnitLoad(const std::string& unitId, QuillBridgeLoadScript script);
    static void SetUnitLoad(const std::string& unitId, std::optional<QuillBridgeLoadScript> script);
    static void QueueUnitShow(const std::string& unitId, QuillBridgeShowScript script);
    static void SetUnitShow(const std::string& unitId, std::optional<QuillBridgeShowScript> script);
    // The next "reconcile" calls, one script each; then the simulated account again.
    static void QueueReconcile(QuillBridgeReconcileScript script);
    // Raw answers for the next call (none: the call answers null); they replace the simulated answer.
    static void QueueTryShowAnswer(std::optional<std::string> answer);
    static void QueueRetireAnswer(std::optional<std::string> answer);
    static void QueueReconcileAnswer(std::optional<std::string> answer);

    // The native side reloaded an expired advert: a new token, announced as ExpiredReloaded.
    static bool ExpireAndReload(int64_t generation);
    // The native side lost a loaded advert without telling: "isReady" answers false from now on.
    static bool LoseAdvert(int64_t generation);
    // Sends an event object to a format's callback; "seq" is added when missing.
    static void SendEvent(int32_t format, JsonValue event);
    // Sends a text as it is (it may be anything).
    static void SendRaw(int32_t format, std::string text);

    static void Advance(double seconds);
    static void Flush();
    static double Now();
    static std::thread::id CallbackThreadId();

    static bool HasCallback(int32_t format);
    static bool IsVerbose();
    static int32_t LoadCount();
    static int32_t ShowCount();
    static int32_t RetireCount();
    static int32_t ReconcileCount();
    static int64_t LastReconcileWindowMs();
    // The generations loaded for a unit, in load order.
    static std::vector<int64_t> Generations(const std::string& unitId);
    // The units asked for, in load order.
    static std::vector<std::string> LoadedUnits();
    // The attempt ids shown, in order.
    static std::vector<int64_t> ShownAttempts();
    // Every event sent so far, in order (JSON texts).
    static std::vector<std::string> SentEvents();
};

}  // namespace engine
