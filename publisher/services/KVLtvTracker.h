#pragma once
// Lifetime-value tiers: the installation's whole advert revenue, and, while the player is young enough, nine
// tiers each reported at most once per installation to up to three services (social app events, the first
// attribution service, game analytics). A reached tier waits in a durable queue until every service it was
// meant for has taken it; the queue is saved after every change, so a restart or a kill loses nothing, and
// it is retried whenever a service becomes ready and after every paid impression. Revenue callbacks are
// posted to the main thread first. Log tag "[KVLtv]". Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdk/MaxAdInfo.h"
#include "engine/store/JsonUtility.h"

namespace Korvel::Bundles::Internal::Analytics {

class KVLtvTracker {
public:
    static constexpr const char* TAG = "[KVLtv]";
    static constexpr const char* LTV_TOTAL_KEY = "KV_LTV_TOTAL_AD_REVENUE";
    static constexpr const char* PENDING_KEY = "KV_LTV_PENDING_EVENTS";
    static constexpr const char* DONE_KEY_PREFIX = "KV_LTV_DONE_";
    static constexpr int32_t SCHEMA_VERSION = 1;
    static constexpr int32_t MAX_FLUSH_PASSES = 4;
    static constexpr int32_t PLATFORM_FACEBOOK = 1;
    static constexpr int32_t PLATFORM_APPSFLYER = 2;
    static constexpr int32_t PLATFORM_GAMEANALYTICS = 4;

    struct Tier {
        const char* EventName;
        float Threshold;
        int32_t MaxLivingDays;
    };
    struct PendingLtvEvent {
        int32_t SchemaVersion = SCHEMA_VERSION;
        int32_t RequiredPlatforms = 0;
        std::string EventName;
        double TotalLtv = 0.0;
        bool FacebookSent = false;
        bool AppsFlyerSent = false;
        bool GameAnalyticsSent = false;
        ENGINE_JSON_FIELDS(SchemaVersion, RequiredPlatforms, EventName, TotalLtv, FacebookSent, AppsFlyerSent,
                           GameAnalyticsSent)
    };
    struct PendingLtvEventCollection {
        std::vector<PendingLtvEvent> Events;
        ENGINE_JSON_FIELDS(Events)
    };

    static const std::vector<Tier>& TIERS();

    static void Init();
    static void OnPaidEvent(const std::string& adUnitId, const engine::MaxAdInfoPtr& info);
    static void TrackAdRevenue(const engine::MaxAdInfo& info);
    static void FlushPending();
    static std::vector<PendingLtvEvent> Pending();
    static bool IsDone(const std::string& eventName);
    // A new process: nothing loaded, no subscriptions.
    static void ResetForTests();
};

}  // namespace Korvel::Bundles::Internal::Analytics
