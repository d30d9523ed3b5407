#pragma once
// Paid interstitial and rewarded impressions reported to game analytics as impression-level revenue.
// `GAImpressionReporter` holds at most `MAX_PENDING` impressions (the oldest dropped first) while game
// analytics has not started; a held impression is removed only once it was sent, and, given a store key, the
// held list is saved with every change so that it outlives the run. `GAImpressionTracker` feeds the one
// reporter from the mediation SDK's revenue callbacks (posted to the main thread first) and stands back when
// game analytics' own mediation integration already reports them. Log tag "GAImpression". Main thread.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsSdks.h"
#include "engine/sdk/MaxAdInfo.h"
#include "engine/store/JsonUtility.h"

namespace Korvel::Bundles::Internal::Analytics {

struct GAMaxImpressionData {
    std::string country;
    std::string network_name;
    std::string adunit_id;
    std::string adunit_format;
    float revenue = 0.0f;
    ENGINE_JSON_FIELDS(country, network_name, adunit_id, adunit_format, revenue)
};

class GAImpressionReporter {
public:
    static constexpr size_t MAX_PENDING = 50;

    GAImpressionReporter(std::function<bool()> isGAReady,
                         std::function<engine::SdkFailure(const std::string&)> send,
                         std::function<void(const std::string&)> devLog, std::string storeKey = {});

    void Report(const std::string& format, const std::string& country, const engine::MaxAdInfo& info);
    void Flush();
    size_t PendingCount() const { return m_pending.size(); }
    static std::string BuildJson(const std::string& format, const std::string& country,
                                 const engine::MaxAdInfo& info);

private:
    // Sends the held texts oldest first, stopping at the first failure; true when all went.
    bool SendHeld(int32_t& sent);
    void Load();
    void Persist();

    std::function<bool()> m_isGAReady;
    std::function<engine::SdkFailure(const std::string&)> m_send;
    std::function<void(const std::string&)> m_devLog;
    std::string m_storeKey;
    bool m_loaded = false;
    std::vector<std::string> m_pending;
};

class GAImpressionTracker {
public:
    static constexpr const char* TAG = "GAImpression";
    static constexpr const char* VERIFIED_GA_SDK_VERSION = "7.10.6";
    static constexpr const char* FORMAT_INTERSTITIAL = "INTER";
    static constexpr const char* FORMAT_REWARDED = "REWARDED";
    static constexpr const char* PENDING_KEY = "KV_GA_PENDING_IMPRESSIONS";

    static void Init();
    static void FlushPending();
    static void OnInterstitialPaid(const std::string& adUnitId, const engine::MaxAdInfoPtr& info);
    static void OnRewardedPaid(const std::string& adUnitId, const engine::MaxAdInfoPtr& info);
    static size_t PendingCount();
    static void ResetForTests();
};

}  // namespace Korvel::Bundles::Internal::Analytics
