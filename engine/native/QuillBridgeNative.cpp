/*
 * Plays the native half of an advert bridge in simulated time: calls arrive as static methods, and
 * outcomes go back later as JSON events. Load records an Ad under its generation and schedules its
 * outcome, TryShow checks that advert and schedules the parts of a show, and Reconcile reports
 * what an attempt has sent. Delayed work waits in a timeline that Advance moves on, and Send posts
 * each event to the callback thread. One recursive mutex guards the shared state, and no wait for
 * the callback thread may happen while holding it. Register resets everything, so scripts must be
 * queued after it.
 */
#include "engine/native/QuillBridgeNative.h"

#include <deque>
#include <map>
#include <mutex>
#include <random>

#include "engine/native/CallbackThread.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/StandInTimeline.h"
#include "engine/sdk/MaxSdk.h"

namespace engine {

namespace {

// One advert, keyed by generation in State::ads. It can be shown while loaded is true and both
// retired and shown are false. Those two flags are not set back, so a generation serves one show
// at most.
struct Ad {
    int32_t format = 0;
    std::string unitId;
    std::string requestId;
    // Empty until the load succeeds and replaced by ExpireAndReload; IsReady and TryShow compare
    // it with the caller's.
    std::string token;
    JsonValue adInfo;  // null when the load carried none
    bool loaded = false;
    bool retired = false;
    bool shown = false;
};

// What one show attempt has sent, keyed by attempt id. An event field becomes a JSON object when
// its part of the show runs, and Reconcile takes an object there as the sign that it happened.
struct Attempt {
    int64_t generation = 0;
    bool dispatched = false;
    JsonValue displayed, hidden, failed, rewarded;
};

struct State {
    // Recursive, so code run by the timeline under Advance's lock can call methods that lock again
    // on the same thread.
    std::recursive_mutex mutex;
    int32_t version = QuillBridgeNative::kVersion;
    // None makes "initialize" return a null value instead of text.
    std::optional<std::string> initAnswer = std::string("OK");
    NativeObjectPtr callbacks[2];
    bool verbose = false;
    // Reset seeds with the same number, so random load delays repeat from one registration to the
    // next.
    std::mt19937 random{4242};
    std::map<std::string, double> unitRevenue;
    // Arrays of two are indexed by format: 0 is interstitial, 1 is rewarded. Check ValidFormat
    // before indexing.
    std::deque<QuillBridgeLoadScript> loads[2];
    std::deque<QuillBridgeShowScript> shows[2];
    std::map<std::string, std::deque<QuillBridgeLoadScript>> unitLoadQueue;
    std::map<std::string, QuillBridgeLoadScript> unitLoad;
    std::map<std::string, std::deque<QuillBridgeShowScript>> unitShowQueue;
    std::map<std::string, QuillBridgeShowScript> unitShow;
    std::deque<QuillBridgeReconcileScript> reconciles;
    // Raw answers that replace the simulated one, one per call; an entry of none makes the call
    // return null.
    std::deque<std::optional<std::string>> tryShowAnswers, retireAnswers, reconcileAnswers;
    std::map<int64_t, Ad> ads;
    std::map<int64_t, Attempt> attempts;
    // Filled together with loadedGenerations, so index i in both describes the same load;
    // Generations depends on this.
    std::vector<std::string> loadedUnits;
    std::vector<int64_t> loadedGenerations;
    std::vector<int64_t> shownAttempts;
    int64_t seq = 0;
    int64_t tokenCounter = 0;
    std::vector<std::string> sent;
    int32_t loadCount = 0, showCount = 0, retireCount = 0, reconcileCount = 0;
    int64_t lastWindowMs = 0;
    StandInTimeline timeline;
};

State& S() {
    static State s;
    return s;
}

// Kept outside State, so it can be waited on without taking the mutex.
CallbackThread& Thread() {
    static CallbackThread thread;
    return thread;
}

// A missing argument or one of another type becomes -1, which ValidFormat turns down. A format
// passed as a long is turned down too, since AsInt does not narrow.
int32_t FormatOf(const NativeArgs& args, size_t i) {
    return i < args.size() ? args[i].AsInt().value_or(-1) : -1;
}
// A missing or mistyped argument reads as 0, which callers then use like an ordinary id.
int64_t LongOf(const NativeArgs& args, size_t i) {
    return i < args.size() ? args[i].AsLong().value_or(0) : 0;
}
std::string TextOf(const NativeArgs& args, size_t i) {
    return i < args.size() ? args[i].AsString().value_or("") : "";
}
bool ValidFormat(int32_t f) {
    return f == 0 || f == 1;
}

// Sends one event to a format's callback on the bridge thread; the caller holds the lock.
void Send(int32_t format, JsonValue event) {
    State& s = S();
    if (!ValidFormat(format)) return;
    // A number already present is kept, which lets a click go out twice under one seq. The event
    // was taken by value, so a number added here does not reach the caller's copy.
    if (!event.contains("seq")) event["seq"] = ++s.seq;
    std::string text = Json::Dump(event);
    // Recorded before the callback check, so SentEvents also lists events that had no callback to
    // go to.
    s.sent.push_back(text);
    NativeObjectPtr callback = s.callbacks[format];
    if (!callback) return;
    // The callback is captured at send time, so an event still waiting goes to the old one if
    // "initialize" sets another. Posting returns without waiting, so a callback that needs the
    // mutex can run once the sender lets go.
    Thread().Post([callback, text] { callback->Call("onEvent", {text}); });
}

JsonValue Base(const char* kind, int64_t generation) {
    JsonValue e = JsonValue::object();
    e["event"] = kind;
    e["generation"] = generation;
    return e;
}

JsonValue MakeAdInfo(int32_t format, const std::string& unitId, double revenue, const std::string& network) {
    JsonValue info = JsonValue::object();
    info["adUnitId"] = unitId;
    info["adFormat"] = format == 1 ? "REWARDED" : "INTER";
    info["networkName"] = network;
    info["networkPlacement"] = unitId + "-placement";
    info["placement"] = "";
    info["creativeId"] = "desktop-creative";
    // A revenue of -1 leaves the key out, while 0 is written as 0.
    if (revenue >= -0.5) info["revenue"] = revenue;
    info["revenuePrecision"] = "exact";
    return info;
}

// The counter makes tokens differ between reloads of one generation: with no other load in
// between, generation 7 gets tok-7-1 and, after ExpireAndReload, tok-7-2.
std::string NewToken(int64_t generation) {
    return "tok-" + std::to_string(generation) + "-" + std::to_string(++S().tokenCounter);
}

// The script of the next load of a unit: its queue, its standing script, the format's queue, the default.
QuillBridgeLoadScript NextLoadScript(int32_t format, const std::string& unitId) {
    State& s = S();
    auto queued = s.unitLoadQueue.find(unitId);
    // A queue that has run empty stays in the map, so finding the unit is not enough.
    if (queued != s.unitLoadQueue.end() && !queued->second.empty()) {
        QuillBridgeLoadScript script = queued->second.front();
        queued->second.pop_front();
        return script;
    }
    auto standing = s.unitLoad.find(unitId);
    // A standing script is not used up, so it hides the format's queue from this unit until
    // SetUnitLoad removes it.
    if (standing != s.unitLoad.end()) return standing->second;
    if (!s.loads[format].empty()) {
        QuillBridgeLoadScript script = s.loads[format].front();
        s.loads[format].pop_front();
        return script;
    }
    return {};
}

// The same order for shows; none when nothing is scripted (the presenter or the default plays it).
std::optional<QuillBridgeShowScript> NextShowScript(int32_t format, const std::string& unitId) {
    State& s = S();
    auto queued = s.unitShowQueue.find(unitId);
    if (queued != s.unitShowQueue.end() && !queued->second.empty()) {
        QuillBridgeShowScript script = queued->second.front();
        queued->second.pop_front();
        return script;
    }
    auto standing = s.unitShow.find(unitId);
    if (standing != s.unitShow.end()) return standing->second;
    if (!s.shows[format].empty()) {
        QuillBridgeShowScript script = s.shows[format].front();
        s.shows[format].pop_front();
        return script;
    }
    // Unlike a load, a show tells "no script" apart from a default one, because TryShow offers an
    // unscripted show to the presenter first.
    return std::nullopt;
}

// Answers at once and leaves the outcome to a timeline step. The count rises for rejected calls
// too. Both rejections come before a script is taken, so a rejected call does not use one up.
NativeResult Load(const NativeArgs& args) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    int32_t format = FormatOf(args, 0);
    std::string unitId = TextOf(args, 1);
    int64_t generation = LongOf(args, 2);
    std::string requestId = TextOf(args, 3);
    ++s.loadCount;
    if (!ValidFormat(format)) return NativeResult::Ok("REJECTED:bad_format");
    // Entries stay in ads until Reset, so a generation can't be loaded again even after its load
    // failed or its advert was shown.
    if (s.ads.count(generation) > 0) return NativeResult::Ok("REJECTED:duplicate_generation");
    QuillBridgeLoadScript script = NextLoadScript(format, unitId);
    // Returns before the Ad is stored, so a refused generation may be tried again and does not
    // appear in Generations.
    if (script.kind == QuillBridgeLoadScript::Kind::Refuse) return NativeResult::Ok(script.refuseAnswer);
    Ad ad;
    ad.format = format;
    ad.unitId = unitId;
    ad.requestId = requestId;
    s.ads[generation] = ad;
    s.loadedUnits.push_back(unitId);
    s.loadedGenerations.push_back(generation);
    // The advert is recorded but stays unloaded: no event follows, and TryShow answers not_ready.
    if (script.kind == QuillBridgeLoadScript::Kind::Never) return NativeResult::Ok("OK");
    // A negative delay asks for a random one between 0.2 and 1.0 seconds; 0 is used as given.
    double delay =
        script.delay >= 0 ? script.delay : std::uniform_real_distribution<double>(0.2, 1.0)(s.random);
    double revenue = script.revenue;
    // Below -1.5 the script leaves the revenue to the unit. So -2 becomes the unit's set value, or
    // 0.01 for rewarded and 0.005 for interstitial, while -1 passes through and MakeAdInfo omits
    // the key.
    if (revenue < -1.5) {
        auto it = s.unitRevenue.find(unitId);
        revenue = it != s.unitRevenue.end() ? it->second : (format == 1 ? 0.01 : 0.005);
    }
    s.timeline.Schedule(delay, [format, generation, script, revenue] {
        State& st = S();
        // Looked up again by generation instead of captured, so the step sees a retire that came
        // in while the load was pending.
        auto it = st.ads.find(generation);
        if (it == st.ads.end()) return;
        Ad& a = it->second;
        // The advert stays in ads with loaded false, so it can't be shown.
        if (script.kind == QuillBridgeLoadScript::Kind::Fail) {
            JsonValue e = Base("LoadFailed", generation);
            e["requestId"] = a.requestId;
            e["errorCode"] = script.errorCode;
            e["errorMessage"] = script.errorMessage;
            e["mediatedNetworkErrorCode"] = 0;
            e["mediatedNetworkErrorMessage"] = "";
            Send(format, e);
            return;
        }
        // A load retired while pending still gets its token and its Loaded event, with "retired"
        // true, but IsReady and TryShow turn it down.
        a.loaded = true;
        a.token = NewToken(generation);
        a.adInfo =
            script.withAdInfo ? MakeAdInfo(format, a.unitId, revenue, script.networkName) : JsonValue();
        JsonValue e = Base("Loaded", generation);
        e["requestId"] = a.requestId;
        e["adToken"] = a.token;
        e["retired"] = a.retired;
        if (!a.adInfo.is_null()) e["adInfo"] = a.adInfo;
        Send(format, e);
    });
    return NativeResult::Ok("OK");
}

// Applies the same conditions as TryShow, without giving the reason. An advert still loading has
// an empty token, but the loaded check already makes the answer false.
NativeResult IsReady(const NativeArgs& args) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    auto it = S().ads.find(LongOf(args, 0));
    if (it == S().ads.end()) return NativeResult::Ok(false);
    const Ad& a = it->second;
    return NativeResult::Ok(a.loaded && !a.retired && !a.shown && a.token == TextOf(args, 1));
}

JsonValue AttemptEvent(const char* kind, int64_t generation, int64_t attemptId, const Ad& ad) {
    JsonValue e = Base(kind, generation);
    e["attemptId"] = attemptId;
    if (!ad.adInfo.is_null()) e["adInfo"] = ad.adInfo;
    return e;
}

// The parts of a show, each sent through the timeline; a part of an attempt or advert that is gone by then
// sends nothing.
void SendDisplayed(int64_t generation, int64_t attemptId, bool cancelled) {
    State& st = S();
    auto ad = st.ads.find(generation);
    if (ad == st.ads.end()) return;
    JsonValue e = AttemptEvent("Displayed", generation, attemptId, ad->second);
    e["cancelled"] = cancelled;
    // Stored before sending, so Reconcile can report the display even if the callback has not run
    // yet.
    st.attempts[attemptId].displayed = e;
    Send(ad->second.format, e);
    // Revenue goes straight to MaxSdk instead of through the bridge callback. It is raised for a
    // cancelled show too, and skipped when the load carried no ad info.
    if (!ad->second.adInfo.is_null()) {
        MaxSdk::RaiseRevenuePaid(ad->second.format == 1 ? MaxAdFormat::Rewarded : MaxAdFormat::Interstitial,
                                 ad->second.unitId, MaxAdInfo::FromDictionary(ad->second.adInfo));
    }
}

void SendRewarded(int64_t generation, int64_t attemptId) {
    State& st = S();
    auto ad = st.ads.find(generation);
    // A Watch script may ask for rewards on an interstitial; this check drops them, so scripts
    // need not match the format.
    if (ad == st.ads.end() || ad->second.format != 1) return;
    JsonValue r = AttemptEvent("Rewarded", generation, attemptId, ad->second);
    r["rewardLabel"] = "coins";
    r["rewardAmount"] = 1;
    st.attempts[attemptId].rewarded = r;
    Send(ad->second.format, r);
}

void SendHidden(int64_t generation, int64_t attemptId) {
    State& st = S();
    auto ad = st.ads.find(generation);
    if (ad == st.ads.end()) return;
    JsonValue h = AttemptEvent("Hidden", generation, attemptId, ad->second);
    st.attempts[attemptId].hidden = h;
    Send(ad->second.format, h);
}

// Turns a script into timeline steps, with times measured from the display delay. Steps carry ids
// and copies of the script, because the caller's references are gone when they run.
void ScheduleShow(int64_t generation, int64_t attemptId, const QuillBridgeShowScript& script) {
    State& s = S();
    using K = QuillBridgeShowScript::Kind;
    // The attempt counts as dispatched but sends nothing, so Reconcile derives
    // ABANDONED_UNCONFIRMED for it.
    if (script.kind == K::Silent) return;
    double t = script.displayDelay;
    if (script.kind == K::DisplayFail) {
        s.timeline.Schedule(t, [generation, attemptId, script] {
            State& st = S();
            auto ad = st.ads.find(generation);
            if (ad == st.ads.end()) return;
            JsonValue e = AttemptEvent("DisplayFailed", generation, attemptId, ad->second);
            e["errorCode"] = script.errorCode;
            e["errorMessage"] = script.errorMessage;
            // This record makes Reconcile derive NOT_PRESENTED. No Displayed or Hidden is
            // scheduled for such a show.
            st.attempts[attemptId].failed = e;
            Send(ad->second.format, e);
        });
        return;
    }
    // A cancelled show still sends Displayed, with its flag set, and later Hidden.
    bool cancelled = script.kind == K::Cancelled;
    s.timeline.Schedule(
        t, [generation, attemptId, cancelled] { SendDisplayed(generation, attemptId, cancelled); });
    for (int32_t i = 0; i < script.clicks; ++i) {
        // Clicks follow the display 0.01 seconds apart: with a display at 0.5, two clicks come at
        // 0.51 and 0.52.
        s.timeline.Schedule(t + 0.01 * (i + 1), [generation, attemptId, script] {
            State& st = S();
            auto ad = st.ads.find(generation);
            if (ad == st.ads.end()) return;
            JsonValue e = AttemptEvent("Clicked", generation, attemptId, ad->second);
            // Numbered here instead of in Send, so the repeat below carries the same seq.
            e["seq"] = ++st.seq;
            Send(ad->second.format, e);
            if (script.repeatClickSeq) Send(ad->second.format, e);
        });
    }
    // No close is scheduled, so the derived state stays DISPLAYED.
    if (script.kind == K::DisplayedOnly) return;
    bool rewarded = script.kind == K::Watch;
    // A full watch lasts watchSeconds, other endings half of it. With a display at 0.5 and
    // watchSeconds 10, Watch closes at 10.5 and Cancelled at 5.5.
    double end = script.kind == K::Watch ? t + script.watchSeconds : t + script.watchSeconds / 2;
    int32_t rewards = rewarded ? script.rewards : 0;
    // A negative value schedules the rewards for the moment of the close, ahead of Hidden. From 0
    // up they are scheduled after Hidden: with a close at 10.5 and a value of 2, they come at
    // 12.5.
    if (script.rewardAfterClose < 0.0) {
        for (int32_t i = 0; i < rewards; ++i)
            s.timeline.Schedule(end, [generation, attemptId] { SendRewarded(generation, attemptId); });
    }
    s.timeline.Schedule(end, [generation, attemptId] { SendHidden(generation, attemptId); });
    if (script.rewardAfterClose >= 0.0) {
        for (int32_t i = 0; i < rewards; ++i) {
            s.timeline.Schedule(end + script.rewardAfterClose,
                                [generation, attemptId] { SendRewarded(generation, attemptId); });
        }
    }
}

// An unscripted show drawn by the presenter: displayed at once, the reward when its countdown ends, the
// close when the player closes it.
MaxFullscreenShow PresentedShow(int64_t generation, int64_t attemptId, const Ad& ad) {
    State& s = S();
    s.timeline.Schedule(0, [generation, attemptId] { SendDisplayed(generation, attemptId, false); });
    MaxFullscreenShow show;
    show.format = ad.format == 1 ? MaxAdFormat::Rewarded : MaxAdFormat::Interstitial;
    show.unitId = ad.unitId;
    show.seconds = 5.0;
    // The presenter calls these later and outside the lock, so they hold ids instead of the Ad and
    // lock for themselves. They put the event on the timeline instead of sending it directly.
    show.GrantReward = [generation, attemptId] {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        S().timeline.Schedule(0, [generation, attemptId] { SendRewarded(generation, attemptId); });
    };
    show.Close = [generation, attemptId] {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        S().timeline.Schedule(0, [generation, attemptId] { SendHidden(generation, attemptId); });
    };
    return show;
}

// Decides under the lock and presents after releasing it. The state of the advert gives one
// verdict and a queued answer may replace what the caller hears, so the two are kept apart.
NativeResult TryShow(const NativeArgs& args) {
    State& s = S();
    std::optional<MaxFullscreenShow> presented;
    std::optional<std::string> answer;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        ++s.showCount;
        int64_t generation = LongOf(args, 0);
        std::string token = TextOf(args, 1);
        int64_t attemptId = LongOf(args, 2);
        auto it = s.ads.find(generation);
        std::string simulated;
        // Readiness comes before the token: a wrong token for a retired advert gives not_ready,
        // not token_mismatch.
        if (it == s.ads.end() || !it->second.loaded || it->second.retired || it->second.shown) {
            simulated = "REJECTED:not_ready";
        } else if (it->second.token != token) {
            simulated = "REJECTED:token_mismatch";
        } else {
            simulated = "DISPATCHED";
        }
        answer = simulated;
        // A queued answer is taken by the next call whatever its verdict, so a rejected call uses
        // one up.
        if (!s.tryShowAnswers.empty()) {
            answer = s.tryShowAnswers.front();
            s.tryShowAnswers.pop_front();
        }
        // Both must agree. A scripted "DISPATCHED" can't start a show of an unready advert, and a
        // scripted rejection leaves a ready one unshown, so it can be tried again.
        if (simulated == "DISPATCHED" && answer && *answer == "DISPATCHED") {
            Ad& ad = it->second;
            // Set at dispatch, not at display, so a second TryShow gets not_ready even before the
            // first event.
            ad.shown = true;
            s.attempts[attemptId].generation = generation;
            s.attempts[attemptId].dispatched = true;
            s.shownAttempts.push_back(attemptId);
            std::optional<QuillBridgeShowScript> script = NextShowScript(ad.format, ad.unitId);
            if (script) {
                ScheduleShow(generation, attemptId, *script);
            } else if (MaxSdk::HasFullscreenPresenter()) {
                presented = PresentedShow(generation, attemptId, ad);
            } else {
                // With neither a script nor a presenter, a default-built script plays.
                ScheduleShow(generation, attemptId, QuillBridgeShowScript{});
            }
        }
    }
    // The presenter builds scene objects: it runs outside the bridge's lock.
    if (presented) MaxSdk::PresentFullscreen(std::move(*presented));
    if (!answer) return NativeResult::Ok();
    return NativeResult::Ok(*answer);
}

// The advert is marked before any queued answer is read, so it is retired even when the caller is
// told something else. Retiring twice still gives ACK. An unknown generation is not remembered, so
// a later Load may use it.
NativeResult Retire(const NativeArgs& args) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    ++s.retireCount;
    int64_t generation = LongOf(args, 0);
    auto it = s.ads.find(generation);
    std::string simulated = "ACK";
    if (it == s.ads.end()) {
        simulated = "ACK:unknown";
    } else {
        it->second.retired = true;
    }
    std::optional<std::string> answer = simulated;
    if (!s.retireAnswers.empty()) {
        answer = s.retireAnswers.front();
        s.retireAnswers.pop_front();
    }
    if (!answer) return NativeResult::Ok();
    return NativeResult::Ok(*answer);
}

// An event of an attempt for a reconcile answer: the one it sent, or one made up for a scripted answer.
JsonValue AttemptRecord(const char* name, int64_t generation, int64_t attemptId, const Attempt* a) {
    std::string n = name;
    if (a != nullptr) {
        // A name other than the first three counts as "rewarded", here and in the made-up event
        // below.
        const JsonValue& recorded = n == "displayed" ? a->displayed
                                    : n == "hidden"  ? a->hidden
                                    : n == "failed"  ? a->failed
                                                     : a->rewarded;
        if (recorded.is_object()) return recorded;
    }
    State& s = S();
    // Without an advert of this generation the blank Ad stands in, and the event carries no
    // adInfo.
    Ad ad;
    auto it = s.ads.find(generation);
    if (it != s.ads.end()) ad = it->second;
    const char* kind = n == "displayed" ? "Displayed"
                       : n == "hidden"  ? "Hidden"
                       : n == "failed"  ? "DisplayFailed"
                                        : "Rewarded";
    JsonValue e = AttemptEvent(kind, generation, attemptId, ad);
    e["seq"] = ++s.seq;
    if (n == "rewarded") {
        e["rewardLabel"] = "coins";
        e["rewardAmount"] = 1;
    }
    return e;
}

// Tries three sources in order: a raw answer, a reconcile script, then a state derived from the
// attempt's record. A raw answer returns early and leaves a queued script for the next call.
NativeResult Reconcile(const NativeArgs& args) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    ++s.reconcileCount;
    int64_t generation = LongOf(args, 0);
    int64_t attemptId = LongOf(args, 1);
    // Stored for LastReconcileWindowMs; it has no effect on the answer.
    s.lastWindowMs = LongOf(args, 2);
    if (!s.reconcileAnswers.empty()) {
        auto answer = s.reconcileAnswers.front();
        s.reconcileAnswers.pop_front();
        if (!answer) return NativeResult::Ok();
        return NativeResult::Ok(*answer);
    }
    auto it = s.attempts.find(attemptId);
    const Attempt* attempt = it != s.attempts.end() ? &it->second : nullptr;
    // A script of a kind other than Throws or State is used up and falls through to the derived
    // answer.
    if (!s.reconciles.empty()) {
        QuillBridgeReconcileScript script = s.reconciles.front();
        s.reconciles.pop_front();
        if (script.kind == QuillBridgeReconcileScript::Kind::Throws)
            return NativeResult::Fail("java.lang.IllegalStateException", script.message);
        if (script.kind == QuillBridgeReconcileScript::Kind::State) {
            JsonValue r = JsonValue::object();
            r["state"] = script.state;
            r["evidence"] = script.evidence;
            r["reason"] = script.reason;
            // Copies just the events that were sent; an unknown attempt adds none.
            if (script.withEvents && attempt != nullptr) {
                for (const char* name : {"displayed", "hidden", "failed", "rewarded"}) {
                    const JsonValue& sent = std::string(name) == "displayed" ? attempt->displayed
                                            : std::string(name) == "hidden"  ? attempt->hidden
                                            : std::string(name) == "failed"  ? attempt->failed
                                                                             : attempt->rewarded;
                    if (sent.is_object()) r[name] = sent;
                }
            }
            // Names listed here are added even if no such event was sent, in which case
            // AttemptRecord makes one up.
            for (const auto& name : script.events)
                r[name] = AttemptRecord(name.c_str(), generation, attemptId, attempt);
            return NativeResult::Ok(Json::Dump(r));
        }
    }
    JsonValue r = JsonValue::object();
    if (attempt == nullptr) {
        r["state"] = "NOT_PRESENTED";
        r["evidence"] = "no such attempt";
    } else {
        const Attempt& a = *attempt;
        bool cancelled = a.displayed.is_object() && a.displayed.value("cancelled", false);
        // The first match wins, so the order matters. A cancelled show that has closed holds both
        // Displayed and Hidden and must give NOT_PRESENTED_CANCELLED, not HIDDEN_AFTER_DISPLAY. An
        // attempt whose display is still waiting on the timeline falls to the last branch.
        if (a.failed.is_object()) {
            r["state"] = "NOT_PRESENTED";
        } else if (cancelled) {
            r["state"] = "NOT_PRESENTED_CANCELLED";
        } else if (a.hidden.is_object()) {
            r["state"] = "HIDDEN_AFTER_DISPLAY";
        } else if (a.displayed.is_object()) {
            r["state"] = "DISPLAYED";
        } else {
            r["state"] = "ABANDONED_UNCONFIRMED";
        }
        r["evidence"] = "simulated";
        if (a.displayed.is_object()) r["displayed"] = a.displayed;
        if (a.hidden.is_object()) r["hidden"] = a.hidden;
        if (a.failed.is_object()) r["failed"] = a.failed;
        if (a.rewarded.is_object()) r["rewarded"] = a.rewarded;
    }
    r["reason"] = "";
    return NativeResult::Ok(Json::Dump(r));
}

// Brings every field back to its starting value, so a field added to State needs a line here as
// well.
void Reset() {
    // Waits before taking the lock: a posted callback may call a bridge method that needs the
    // mutex, and waiting while holding it would deadlock. Register and Unregister therefore must
    // not run on the callback thread.
    Thread().Flush();
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.version = QuillBridgeNative::kVersion;
    s.initAnswer = std::string("OK");
    s.callbacks[0] = s.callbacks[1] = nullptr;
    s.verbose = false;
    s.random.seed(4242);
    s.unitRevenue.clear();
    for (int f = 0; f < 2; ++f) {
        s.loads[f].clear();
        s.shows[f].clear();
    }
    s.unitLoadQueue.clear();
    s.unitLoad.clear();
    s.unitShowQueue.clear();
    s.unitShow.clear();
    s.reconciles.clear();
    s.tryShowAnswers.clear();
    s.retireAnswers.clear();
    s.reconcileAnswers.clear();
    s.ads.clear();
    s.attempts.clear();
    s.loadedUnits.clear();
    s.loadedGenerations.clear();
    s.shownAttempts.clear();
    s.seq = 0;
    s.tokenCounter = 0;
    s.sent.clear();
    s.loadCount = s.showCount = s.retireCount = s.reconcileCount = 0;
    s.lastWindowMs = 0;
    s.timeline.Clear();
}

}  // namespace

void QuillBridgeNative::Register() {
    Reset();
    NativeClass cls(kClassName);
    cls.Static("getVersion",
               [](const NativeArgs&) {
                   std::lock_guard<std::recursive_mutex> lock(S().mutex);
                   return NativeResult::Ok(S().version);
               })
        .Static("initialize",
                [](const NativeArgs& args) {
                    std::lock_guard<std::recursive_mutex> lock(S().mutex);
                    // Argument 0 is not read; the format comes second and the callback object
                    // third.
                    int32_t format = FormatOf(args, 1);
                    NativeObjectPtr callback = args.size() > 2 ? args[2].AsObject() : nullptr;
                    if (!ValidFormat(format)) return NativeResult::Ok("bad format");
                    if (!callback) return NativeResult::Ok("no callback");
                    // The callback is kept even when the answer is an error, as a native side may do.
                    S().callbacks[format] = callback;
                    if (!S().initAnswer) return NativeResult::Ok();
                    return NativeResult::Ok(*S().initAnswer);
                })
        .Static("load", Load)
        .Static("isReady", IsReady)
        .Static("tryShow", TryShow)
        .Static("retire", Retire)
        .Static("reconcile", Reconcile)
        .Static("setVerbose", [](const NativeArgs& args) {
            std::lock_guard<std::recursive_mutex> lock(S().mutex);
            S().verbose = !args.empty() && args[0].AsBool().value_or(false);
            return NativeResult::Ok();
        });
    NativeRegistry::Register(std::move(cls));
}

// The class is removed first, so new calls by name already fail while the state is being reset.
void QuillBridgeNative::Unregister() {
    NativeRegistry::Unregister(kClassName);
    Reset();
}

void QuillBridgeNative::SetVersion(int32_t version) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().version = version;
}
void QuillBridgeNative::SetInitializeAnswer(std::optional<std::string> answer) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().initAnswer = std::move(answer);
}
// Affects delays drawn by later loads; those already scheduled keep theirs.
void QuillBridgeNative::SetSeed(uint32_t seed) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().random.seed(seed);
}
void QuillBridgeNative::SetUnitRevenue(const std::string& unitId, double revenue) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().unitRevenue[unitId] = revenue;
}
void QuillBridgeNative::QueueLoad(int32_t format, QuillBridgeLoadScript script) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // A script for another format is dropped without a sign, as it would index past the two
    // queues.
    if (ValidFormat(format)) S().loads[format].push_back(std::move(script));
}
void QuillBridgeNative::QueueShow(int32_t format, QuillBridgeShowScript script) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    if (ValidFormat(format)) S().shows[format].push_back(std::move(script));
}
void QuillBridgeNative::QueueUnitLoad(const std::string& unitId, QuillBridgeLoadScript script) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().unitLoadQueue[unitId].push_back(std::move(script));
}
// None removes the standing script; scripts queued for the unit stay and still come first.
void QuillBridgeNative::SetUnitLoad(const std::string& unitId, std::optional<QuillBridgeLoadScript> script) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    if (script) {
        S().unitLoad[unitId] = std::move(*script);
    } else {
        S().unitLoad.erase(unitId);
    }
}
void QuillBridgeNative::QueueUnitShow(const std::string& unitId, QuillBridgeShowScript script) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().unitShowQueue[unitId].push_back(std::move(script));
}
void QuillBridgeNative::SetUnitShow(const std::string& unitId, std::optional<QuillBridgeShowScript> script) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    if (script) {
        S().unitShow[unitId] = std::move(*script);
    } else {
        S().unitShow.erase(unitId);
    }
}
void QuillBridgeNative::QueueReconcile(QuillBridgeReconcileScript script) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().reconciles.push_back(std::move(script));
}
void QuillBridgeNative::QueueTryShowAnswer(std::optional<std::string> answer) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().tryShowAnswers.push_back(std::move(answer));
}
void QuillBridgeNative::QueueRetireAnswer(std::optional<std::string> answer) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().retireAnswers.push_back(std::move(answer));
}
void QuillBridgeNative::QueueReconcileAnswer(std::optional<std::string> answer) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().reconcileAnswers.push_back(std::move(answer));
}

// Swaps the token of a showable advert and tells the game both. The old token stops working at
// once, so a TryShow made before the game handles the event gets token_mismatch.
bool QuillBridgeNative::ExpireAndReload(int64_t generation) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    auto it = S().ads.find(generation);
    if (it == S().ads.end() || !it->second.loaded || it->second.retired || it->second.shown) return false;
    Ad& ad = it->second;
    JsonValue e = Base("ExpiredReloaded", generation);
    e["oldAdToken"] = ad.token;
    ad.token = NewToken(generation);
    e["adToken"] = ad.token;
    if (!ad.adInfo.is_null()) e["adInfo"] = ad.adInfo;
    Send(ad.format, e);
    return true;
}

// Retires a loaded advert without sending an event, so the game finds out from its next IsReady or
// TryShow. An advert already shown or retired also returns true.
bool QuillBridgeNative::LoseAdvert(int64_t generation) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    auto it = S().ads.find(generation);
    if (it == S().ads.end() || !it->second.loaded) return false;
    it->second.retired = true;
    return true;
}

void QuillBridgeNative::SendEvent(int32_t format, JsonValue event) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    Send(format, std::move(event));
}

// Sends the text as given, with no seq added and no JSON check, so a malformed event can be
// delivered. It takes the same path as Send: recorded first, then posted.
void QuillBridgeNative::SendRaw(int32_t format, std::string text) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    if (!ValidFormat(format)) return;
    S().sent.push_back(text);
    NativeObjectPtr callback = S().callbacks[format];
    if (callback) Thread().Post([callback, text] { callback->Call("onEvent", {text}); });
}

// Runs due steps under the lock, then waits for the callback thread, then flushes MaxSdk. The lock
// must end before the wait, because a callback may need the mutex. On return, events sent by these
// steps have reached their callbacks. It must not be called from a callback.
void QuillBridgeNative::Advance(double seconds) {
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        S().timeline.Advance(seconds);
    }
    Thread().Flush();
    MaxSdk::Flush();
}

void QuillBridgeNative::Flush() {
    Thread().Flush();
}

double QuillBridgeNative::Now() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().timeline.Now();
}

std::thread::id QuillBridgeNative::CallbackThreadId() {
    return Thread().id();
}

bool QuillBridgeNative::HasCallback(int32_t format) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // The range check comes first, since it guards the array index.
    return ValidFormat(format) && S().callbacks[format] != nullptr;
}
bool QuillBridgeNative::IsVerbose() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().verbose;
}
// Counts calls, not accepted loads: rejected and refused ones are included. The show count works
// the same way.
int32_t QuillBridgeNative::LoadCount() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().loadCount;
}
int32_t QuillBridgeNative::ShowCount() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().showCount;
}
int32_t QuillBridgeNative::RetireCount() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().retireCount;
}
int32_t QuillBridgeNative::ReconcileCount() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().reconcileCount;
}
int64_t QuillBridgeNative::LastReconcileWindowMs() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().lastWindowMs;
}
// Gives the unit's accepted loads in call order, including those that failed or are still pending.
// If "a", "b", "a" loaded generations 1, 2, 3, then "a" gives 1 and 3.
std::vector<int64_t> QuillBridgeNative::Generations(const std::string& unitId) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    std::vector<int64_t> out;
    for (size_t i = 0; i < S().loadedUnits.size(); ++i) {
        if (S().loadedUnits[i] == unitId) out.push_back(S().loadedGenerations[i]);
    }
    return out;
}
std::vector<std::string> QuillBridgeNative::LoadedUnits() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().loadedUnits;
}
// Holds attempts that were really dispatched, so a call answered with a scripted rejection is
// missing here though ShowCount includes it.
std::vector<int64_t> QuillBridgeNative::ShownAttempts() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().shownAttempts;
}
// In sending order, raw texts included; an entry does not prove that a callback received it.
std::vector<std::string> QuillBridgeNative::SentEvents() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().sent;
}

}  // namespace engine
