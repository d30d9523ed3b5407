/*
 * Adds up advert revenue and turns crossed totals into queued events. A paid impression enters
 * through OnPaidEvent, moves to the main thread and raises the saved total in TrackAdRevenue;
 * CheckTiers then queues newly reached tiers, and FlushPending offers the queue to the services.
 * The queue and the re-entry flags share one State, filled from PlayerPrefs on first use. Done
 * marks in PlayerPrefs keep a finished tier from being queued again.
 */
#include "publisher/services/KVLtvTracker.h"

#include <algorithm>
#include <map>

#include "engine/core/MainThread.h"
#include "engine/sdk/MaxSdk.h"
#include "engine/store/PlayerPrefs.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/AttributionMgrs.h"
#include "publisher/services/FBMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/KVSDKTime.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {

struct State {
    std::vector<KVLtvTracker::PendingLtvEvent> pending;
    bool loaded = false;
    bool isFlushing = false;
    bool flushRequested = false;
    // Each pair is an advert format (0 rewarded, 1 interstitial, 2 banner) and the listener id its
    // event returned, needed to remove that listener later.
    std::vector<std::pair<int32_t, uint64_t>> subscriptions;
};
State& S() {
    static State state;
    return state;
}

void Load() {
    if (S().loaded) return;
    // Set before the read, so an unreadable text is logged once and the run goes on with an empty
    // queue.
    S().loaded = true;
    const std::string text = engine::PlayerPrefs::GetString(KVLtvTracker::PENDING_KEY);
    if (text.empty()) return;
    auto collection = engine::JsonUtility::FromJson<KVLtvTracker::PendingLtvEventCollection>(text);
    if (!collection) {
        KVLog::LogE(KVLtvTracker::TAG, "Load pending ltv events failed: unreadable queue");
        return;
    }
    S().pending.insert(S().pending.end(), collection->Events.begin(), collection->Events.end());
}

void Save() {
    if (S().pending.empty()) {
        engine::PlayerPrefs::DeleteKey(KVLtvTracker::PENDING_KEY);
    } else {
        KVLtvTracker::PendingLtvEventCollection collection{S().pending};
        engine::PlayerPrefs::SetString(KVLtvTracker::PENDING_KEY, engine::JsonUtility::ToJson(collection));
    }
    engine::PlayerPrefs::Save();
}

std::string DoneKey(const std::string& name) {
    return std::string(KVLtvTracker::DONE_KEY_PREFIX) + name;
}

// One pass over the queue; each service's acceptance is saved at once, so a kill repeats nothing sent.
void Pass() {
    Load();
    // The loop walks a copy and finds each event again by name, because finished events are erased
    // from the live queue on the way.
    auto snapshot = S().pending;
    for (const auto& original : snapshot) {
        auto it = std::find_if(S().pending.begin(), S().pending.end(),
                               [&](const auto& e) { return e.EventName == original.EventName; });
        if (it == S().pending.end()) continue;
        auto& e = *it;
        std::map<std::string, engine::Arg> dict{{"value", engine::Arg(e.TotalLtv)},
                                                {"currency", engine::Arg(std::string("USD"))}};
        bool changed = false;
        // The sent flag is tested before the service is called, so an event that was taken here is
        // not offered again when only another service is still missing.
        if ((e.RequiredPlatforms & KVLtvTracker::PLATFORM_FACEBOOK) && !e.FacebookSent &&
            FBMgr::HasInstance() && FBMgr::Instance().IsReady() &&
            FBMgr::Instance().LogEvent(e.EventName, &dict)) {
            e.FacebookSent = changed = true;
        }
        if ((e.RequiredPlatforms & KVLtvTracker::PLATFORM_APPSFLYER) && !e.AppsFlyerSent &&
            AppsFlyerMgr::HasInstance() && AppsFlyerMgr::Instance().IsInitialized() &&
            AppsFlyerMgr::Instance().LogEvent(e.EventName, &dict)) {
            e.AppsFlyerSent = changed = true;
        }
        if ((e.RequiredPlatforms & KVLtvTracker::PLATFORM_GAMEANALYTICS) && !e.GameAnalyticsSent &&
            AnalyticsManager::IsGAReadyForUserValueEvent() &&
            AnalyticsManager::DispatchUserValueEventToGA(e.EventName)) {
            e.GameAnalyticsSent = changed = true;
        }
        // A service outside the mask counts as satisfied. With RequiredPlatforms 5 (1 + 4),
        // FacebookSent and GameAnalyticsSent complete the event whatever AppsFlyerSent says.
        const bool complete =
            (!(e.RequiredPlatforms & KVLtvTracker::PLATFORM_FACEBOOK) || e.FacebookSent) &&
            (!(e.RequiredPlatforms & KVLtvTracker::PLATFORM_APPSFLYER) || e.AppsFlyerSent) &&
            (!(e.RequiredPlatforms & KVLtvTracker::PLATFORM_GAMEANALYTICS) || e.GameAnalyticsSent);
        if (complete) {
            // The name must be read before the erase, since e refers into the queue. The Save
            // below writes the done mark and the shortened queue together.
            engine::PlayerPrefs::SetInt(DoneKey(e.EventName), 1);
            S().pending.erase(it);
            changed = true;
        }
        if (changed) Save();
    }
}

void CheckTiers(double total) {
    const int32_t days = KVSDKTime::HasInstance() ? KVSDKTime::Instance()->LivingDays() : -1;
    // Without a clock no tier is judged and nothing is flushed; the total is already saved, so a
    // later paid impression catches up.
    if (days < 0) return;
    Load();
    bool queued = false;
    for (const auto& tier : KVLtvTracker::TIERS()) {
        // Both limits are inclusive and one impression can reach several tiers: a total of 0.16 on
        // living day 0 passes kv_ltv_1d_5, 1d_10, 1d_15 and 2d_15. On living day 2 only the last
        // of these is still open.
        if (days > tier.MaxLivingDays || total < static_cast<double>(tier.Threshold)) continue;
        if (engine::PlayerPrefs::GetInt(DoneKey(tier.EventName), 0) == 1) continue;
        bool exists = false;
        for (const auto& e : S().pending)
            exists = exists || e.EventName == tier.EventName;
        if (exists) continue;
        KVLtvTracker::PendingLtvEvent e;
        // The mask is fixed when the event is queued: 4 alone, or 7 with both other services
        // configured. A service configured later is not added to events already waiting.
        e.RequiredPlatforms = KVLtvTracker::PLATFORM_GAMEANALYTICS;
        if (FBMgr::IsConfigured()) e.RequiredPlatforms |= KVLtvTracker::PLATFORM_FACEBOOK;
        if (AppsFlyerMgr::IsConfigured()) e.RequiredPlatforms |= KVLtvTracker::PLATFORM_APPSFLYER;
        e.EventName = tier.EventName;
        // Keeps the total at the moment of queueing; a late delivery sends this value, not the
        // grown one.
        e.TotalLtv = total;
        S().pending.push_back(e);
        queued = true;
    }
    if (queued) Save();
    KVLtvTracker::FlushPending();
}

}  // namespace

const std::vector<KVLtvTracker::Tier>& KVLtvTracker::TIERS() {
    static const std::vector<Tier> tiers = {
        {"kv_ltv_1d_5", 0.05f, 1}, {"kv_ltv_1d_10", 0.1f, 1}, {"kv_ltv_1d_15", 0.15f, 1},
        {"kv_ltv_1d_20", 0.2f, 1}, {"kv_ltv_1d_30", 0.3f, 1}, {"kv_ltv_1d_40", 0.4f, 1},
        {"kv_ltv_1d_50", 0.5f, 1}, {"kv_ltv_1d_60", 0.6f, 1}, {"kv_ltv_2d_15", 0.15f, 2}};
    return tiers;
}

void KVLtvTracker::Init() {
    // A second call must not add the listeners again, or each impression would be counted twice.
    if (!S().subscriptions.empty()) return;
    S().subscriptions = {{0, engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Add(&OnPaidEvent)},
                         {1, engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Add(&OnPaidEvent)},
                         {2, engine::MaxSdk::Banner().OnAdRevenuePaidEvent.Add(&OnPaidEvent)}};
}

void KVLtvTracker::OnPaidEvent(const std::string&, const engine::MaxAdInfoPtr& info) {
    if (!info) {
        KVLog::LogE(TAG, "OnPaidEvent failed: no impression record");
        return;
    }
    // TrackAdRevenue reads, adds and writes the total without a lock, so it has to run on one
    // thread.
    engine::MainThread::Post([info] { TrackAdRevenue(*info); });
}

void KVLtvTracker::TrackAdRevenue(const engine::MaxAdInfo& info) {
    const float total = engine::PlayerPrefs::GetFloat(LTV_TOTAL_KEY, 0.0f) + static_cast<float>(info.revenue);
    engine::PlayerPrefs::SetFloat(LTV_TOTAL_KEY, total);
    engine::PlayerPrefs::Save();
    CheckTiers(static_cast<double>(total));
}

void KVLtvTracker::FlushPending() {
    if (S().isFlushing) {
        // A call made from inside a pass only leaves a request, so the queue is not walked by two
        // passes at once.
        S().flushRequested = true;
        return;
    }
    S().isFlushing = true;
    int32_t passes = 0;
    do {
        // Cleared before the pass, so a request made during it survives to the loop test.
        // MAX_FLUSH_PASSES stops services that keep asking again; what is left waits for the next
        // flush.
        S().flushRequested = false;
        Pass();
        ++passes;
    } while (S().flushRequested && passes < MAX_FLUSH_PASSES);
    S().isFlushing = false;
}

std::vector<KVLtvTracker::PendingLtvEvent> KVLtvTracker::Pending() {
    Load();
    return S().pending;
}

bool KVLtvTracker::IsDone(const std::string& eventName) {
    return engine::PlayerPrefs::GetInt(DoneKey(eventName), 0) == 1;
}

void KVLtvTracker::ResetForTests() {
    // The listeners go first, because the reset below discards the ids needed to remove them.
    // Saved totals, marks and the queue stay in PlayerPrefs.
    for (const auto& [format, id] : S().subscriptions) {
        if (format == 0) engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Remove(id);
        if (format == 1) engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Remove(id);
        if (format == 2) engine::MaxSdk::Banner().OnAdRevenuePaidEvent.Remove(id);
    }
    S() = State{};
}

}  // namespace Korvel::Bundles::Internal::Analytics
