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
// Time runs on the bridge's own timeline (`Advance`); by default a load fills after a seeded 0.2 to 1.0 s
// with the unit's revenue (Loaded with a fresh "adToken" and an "adInfo" object), and a dispatched show is
// displayed at once (and the mediation stand-in's revenue-paid callback raised), rewarded after a 5-second
// countdown for the rewarded format, then hidden. Tests script the version, the initialize answer, load
// outcomes, show outcomes, the raw answers of tryShow/retire/reconcile, expiry reloads, and raw events.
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
    bool repeatClickSeq = false;  // send each click twice with the same "seq"
    int32_t errorCode = -23;
    std::string errorMessage = "display failed";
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
    // Raw answers for the next call (none: the call answers null); they replace the simulated answer.
    static void QueueTryShowAnswer(std::optional<std::string> answer);
    static void QueueRetireAnswer(std::optional<std::string> answer);
    static void QueueReconcileAnswer(std::optional<std::string> answer);

    // The native side reloaded an expired advert: a new token, announced as ExpiredReloaded.
    static bool ExpireAndReload(int64_t generation);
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
    // Every event sent so far, in order (JSON texts).
    static std::vector<std::string> SentEvents();
};

}  // namespace engine
