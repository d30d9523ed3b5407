/*
 * Turns ad revenue callbacks into JSON impression records and sends them in order, keeping those
 * that cannot go out yet. Init subscribes to the two revenue events; a callback passes through
 * Dispatch to the main thread and there reaches Report on the one lazily built reporter. Report
 * and Flush both load the saved list first, then send held records through SendHeld before
 * anything newer. The subscription ids and the reporter live in one TrackerState, which
 * ResetForTests replaces whole.
 */
#include "publisher/services/GAImpressionTracker.h"

#include <memory>

#include "engine/core/MainThread.h"
#include "engine/sdk/MaxSdk.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/KVLog.h"

namespace Korvel::Bundles::Internal::Analytics {

// An empty storeKey keeps the held list in memory alone. The three functions are called without a
// check, so each must be set.
GAImpressionReporter::GAImpressionReporter(std::function<bool()> isGAReady,
                                           std::function<engine::SdkFailure(const std::string&)> send,
                                           std::function<void(const std::string&)> devLog,
                                           std::string storeKey)
    : m_isGAReady(std::move(isGAReady)),
      m_send(std::move(send)),
      m_devLog(std::move(devLog)),
      m_storeKey(std::move(storeKey)) {}

std::string GAImpressionReporter::BuildJson(const std::string& format, const std::string& country,
                                            const engine::MaxAdInfo& info) {
    GAMaxImpressionData data{country, info.networkName, info.adUnitIdentifier, format,
                             static_cast<float>(info.revenue)};
    return engine::JsonUtility::ToJson(data);
}

void GAImpressionReporter::Load() {
    if (m_loaded) return;
    // Set before reading, so that an unreadable list is logged once and not parsed again; the next
    // Persist replaces or deletes it.
    m_loaded = true;
    if (m_storeKey.empty()) return;
    const std::string text = engine::PlayerPrefs::GetString(m_storeKey);
    if (text.empty()) return;
    auto parsed = engine::Json::Parse(text);
    if (!parsed.ok() || !parsed.value.is_array()) {
        KVLog::LogE(GAImpressionTracker::TAG, "Load held impressions failed: unreadable list");
        return;
    }
    std::vector<std::string> saved;
    for (const auto& item : parsed.value)
        if (item.is_string()) saved.push_back(item.get<std::string>());
    // Saved records are older than those in memory, so they go in front, and the trim below then
    // drops the oldest: a stored list of 53 loses its first three.
    m_pending.insert(m_pending.begin(), saved.begin(), saved.end());
    while (m_pending.size() > MAX_PENDING)
        m_pending.erase(m_pending.begin());
}

void GAImpressionReporter::Persist() {
    if (m_storeKey.empty()) return;
    if (m_pending.empty()) {
        engine::PlayerPrefs::DeleteKey(m_storeKey);
    } else {
        engine::JsonValue list = engine::JsonValue::array();
        for (const auto& text : m_pending)
            list.push_back(text);
        engine::PlayerPrefs::SetString(m_storeKey, engine::Json::Dump(list));
    }
    engine::PlayerPrefs::Save();
}

// The count is filled in on failure too, so that the caller knows whether the list changed; saving
// it is the caller's job. With three held and the second refused, sent is 1, two stay and the
// result is false.
bool GAImpressionReporter::SendHeld(int32_t& sent) {
    sent = 0;
    while (!m_pending.empty()) {
        if (auto failure = m_send(m_pending.front())) {
            KVLog::LogE(GAImpressionTracker::TAG, "Flush failed: " + *failure);
            return false;
        }
        m_pending.erase(m_pending.begin());  // removed only once sent
        ++sent;
    }
    return true;
}

void GAImpressionReporter::Flush() {
    Load();
    if (m_pending.empty() || !m_isGAReady()) return;
    int32_t sent = 0;
    SendHeld(sent);
    // Saved even when SendHeld stopped early, or the records already sent would be loaded and sent
    // again in the next run.
    if (sent > 0) {
        Persist();
        m_devLog(engine::Format("GA ILRD 补发 {0} 条（GA 初始化完成）", sent));
    }
}

void GAImpressionReporter::Report(const std::string& format, const std::string& country,
                                  const engine::MaxAdInfo& info) {
    Load();
    const std::string json = BuildJson(format, country, info);
    if (m_isGAReady()) {
        int32_t sent = 0;
        // The backlog goes first to keep the order of impressions; the new record is sent only
        // when none is left before it.
        const bool clear = SendHeld(sent);
        if (clear) {
            if (auto failure = m_send(json)) {
                KVLog::LogE(GAImpressionTracker::TAG, "Report failed: " + *failure);
            } else {
                // Without a backlog the stored list has not changed, so nothing is written.
                if (sent > 0) Persist();
                m_devLog(engine::Format("GA ILRD 上报 格式={0} 广告位={1} 网络={2} 单次收入(USD)={3}", format,
                                        info.adUnitIdentifier, info.networkName,
                                        engine::ToString(info.revenue)));
                return;
            }
        }
        // Not sent: held with the others for the next flush.
    }
    // Reached when game analytics is not ready, or when the backlog or the new record was refused.
    // With 50 held, the oldest goes and the count stays at 50. The Persist below also records
    // whatever SendHeld removed.
    if (m_pending.size() >= MAX_PENDING) m_pending.erase(m_pending.begin());
    m_pending.push_back(json);
    Persist();
    m_devLog(engine::Format("GA ILRD 缓存（GA 未初始化）格式={0} 广告位={1} 待发={2}", format,
                            info.adUnitIdentifier, static_cast<int32_t>(m_pending.size())));
}

// ---- Tracker ----
namespace {
// The mediation SDK's version text handed along with each impression.
constexpr const char* kMediationVersion = "desktop";

struct TrackerState {
    std::unique_ptr<GAImpressionReporter> reporter;
    bool subscribed = false;
    bool builtInWarned = false;
    uint64_t interId = 0, rewardId = 0;
};
TrackerState& T() {
    static TrackerState state;
    return state;
}
GAImpressionReporter& Reporter() {
    if (!T().reporter)
        T().reporter = std::make_unique<GAImpressionReporter>(
            [] { return AnalyticsManager::IsGAReadyForUserValueEvent(); },
            [](const std::string& json) {
                return engine::GameAnalyticsSdk::AddImpressionEvent(kMediationVersion, json);
            },
            [](const std::string& line) { KVLog::LogDev("[AdDev]", line); },
            GAImpressionTracker::PENDING_KEY);
    return *T().reporter;
}

void Dispatch(const char* format, const engine::MaxAdInfoPtr& info) {
    if (!info) return;
    // The format is captured as a bare pointer, so the text must outlive the posted call; both
    // callers pass constants.
    engine::MainThread::Post([format, info] {
        if (engine::GameAnalyticsSdk::BuiltInImpressionIntegration()) {
            if (!T().builtInWarned) {
                T().builtInWarned = true;
                KVLog::LogW(
                    GAImpressionTracker::TAG,
                    "GameAnalytics reports mediation impression revenue itself (banners included); this "
                    "reporter stands back");
            }
            return;
        }
        Reporter().Report(format, engine::MaxSdk::GetSdkConfiguration().countryCode, *info);
    });
}
}  // namespace

// A second call returns at once, since subscribing again would report a paid impression twice.
void GAImpressionTracker::Init() {
    if (T().subscribed) return;
    T().subscribed = true;
    T().interId = engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Add(&OnInterstitialPaid);
    T().rewardId = engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Add(&OnRewardedPaid);
    const std::string version = engine::GameAnalyticsSdk::SdkVersion();
    // A differing version is just logged; the subscriptions stay.
    if (version != VERIFIED_GA_SDK_VERSION)
        KVLog::LogW(TAG, "GameAnalytics SDK " + version + " differs from the verified " +
                             VERIFIED_GA_SDK_VERSION +
                             ": compare the impression fields and the native call with it");
}

void GAImpressionTracker::FlushPending() {
    Reporter().Flush();
}

void GAImpressionTracker::OnInterstitialPaid(const std::string&, const engine::MaxAdInfoPtr& info) {
    Dispatch(FORMAT_INTERSTITIAL, info);
}

void GAImpressionTracker::OnRewardedPaid(const std::string&, const engine::MaxAdInfoPtr& info) {
    Dispatch(FORMAT_REWARDED, info);
}

// Counts what is in memory: the saved list joins in when Report or Flush first runs.
size_t GAImpressionTracker::PendingCount() {
    return Reporter().PendingCount();
}

void GAImpressionTracker::ResetForTests() {
    // Unsubscribes before the state is replaced, because the ids needed for it are lost with it.
    // Stored records stay in PlayerPrefs.
    if (T().subscribed) {
        engine::MaxSdk::Interstitial().OnAdRevenuePaidEvent.Remove(T().interId);
        engine::MaxSdk::Rewarded().OnAdRevenuePaidEvent.Remove(T().rewardId);
    }
    T() = TrackerState{};
}

}  // namespace Korvel::Bundles::Internal::Analytics
