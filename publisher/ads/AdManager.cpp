/*
 * Decides when ads may be shown, passes the showing to AdsHandler and reports the result to the
 * game. Update runs two clocks, a protection time after start-up and the interval between
 * interstitials, and ShowInterstitialAD refuses until both have run out. ShowRewardAD ignores
 * those clocks; it picks a rewarded ad or an interstitial in its place and stores the caller's
 * callbacks until a handler event settles them. Init must come first, since it loads the saved
 * counters and subscribes to the handler; before it, show requests find no handler. Counters are
 * written to PlayerPrefs as they change.
 */
#include "publisher/ads/AdManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "publisher/ads/AdsHandler.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/SDKBundle.h"

using Korvel::Bundles::Internal::KVLog;

namespace {
constexpr const char* DEV_TAG = "[AdDev]";
}

// The listed numbers are the ad counts that get reported to analytics.
AdManager::AdManager() : delayRewardTime{REWARD_DELAY_SECONDS}, adCountList{1, 5, 10, 15, 20} {}

// Null until Init has obtained a handler, so callers test the result.
AdsHandler* AdManager::Handler() const {
    return m_handler.Get();
}

void AdManager::Log(const std::string& message) const {
    KVLog::Log(TAG, message);
}

void AdManager::LogDev(const std::string& message) const {
    KVLog::LogDev(DEV_TAG, message);
}

// ---- Saved counters ----

void AdManager::ReportCount(const char* name, int32_t value) const {
    // Reports on an exact match: a reward count of 5 sends "ad_Reward_Count_5", while 6 sends
    // nothing.
    if (std::find(adCountList.begin(), adCountList.end(), value) == adCountList.end()) return;
    std::string eventName = engine::Format("ad_{0}_Count_{1}", name, value);
    SDKBundle::TrackFirebaseCustomEvent(eventName);
    SDKBundle::TrackSingularCustomEvent(eventName, {});
}

void AdManager::SetRewardAdCount(int32_t value) {
    ReportCount("Reward", value);
    m_rewardAdCount = value;
    engine::PlayerPrefs::SetInt(REWARD_AD_COUNT, value);
}

void AdManager::SetInterstitialAdCount(int32_t value) {
    ReportCount("Interstitial", value);
    m_intertitialAdCount = value;
    engine::PlayerPrefs::SetInt(INTERSTITIAL_AD_COUNT, value);
}

// Stored as 1 for a first open and -1 afterwards; a missing entry is read as 1 in Init.
void AdManager::SetIsFirstOpen(bool value) {
    m_isFirstOpen = value;
    engine::PlayerPrefs::SetInt(AD_IS_FIRST_OPEN, value ? 1 : -1);
}

// ---- Start-up ----

void AdManager::Init() {
    if (m_isInited) return;  // the handler's events are subscribed once
    m_isInited = true;
    engine::Object::DontDestroyOnLoad(gameObject());
    // Loaded straight into the fields, not through the setters, so a saved count of 5 is not
    // reported again at each start.
    m_rewardAdCount = engine::PlayerPrefs::GetInt(REWARD_AD_COUNT, 0);
    m_intertitialAdCount = engine::PlayerPrefs::GetInt(INTERSTITIAL_AD_COUNT, 0);
    SetIsFirstOpen(engine::PlayerPrefs::GetInt(AD_IS_FIRST_OPEN, 1) == 1);
    if (SDKBundle::IsEnableOpenIntervalTime()) {
        float protection = IsFirstOpen() ? SDKBundle::GetFirstOpenInterIntervalTime()
                                         : SDKBundle::GetOpenInterIntervalTime();
        interIntervalTime = protection;
        cutdownOpenTime = protection;
        // The flag is used up when a protection time is applied; with the feature switched off it
        // stays set for a later start.
        SetIsFirstOpen(false);
        engine::PlayerPrefs::Save();
    } else {
        interIntervalTime = SDKBundle::GetInterIntervalTime();
    }
    // Starts the interval as already elapsed. Without a protection time, the first Update after
    // the handler is initialized therefore makes interstitials available.
    curInterTime = interIntervalTime;

    AdsHandler* handler = AdsHandler::Instance();
    if (handler == nullptr) return;  // no runtime to put the handler in
    m_handler = engine::Ref<AdsHandler>(handler);
    // The lambdas capture this, so the handles are kept for OnDestroy to remove.
    m_handlerEvents.push_back(handler->OnInterCloseEvent.AddListener([this] { OnInterClose(); }));
    m_handlerEvents.push_back(handler->OnRVCloseEvent.AddListener([this] { OnRVClose(); }));
    m_handlerEvents.push_back(handler->OnRVRewardUserEvent.AddListener([this] { OnRVRewardUser(); }));
    m_handlerEvents.push_back(handler->OnRVFailedToShowEvent.AddListener([this] { OnRVFailedToShow(); }));
    m_handlerEvents.push_back(
        handler->OnInterFailedToShowEvent.AddListener([this] { OnInterFailedToShow(); }));
    // Comes after the subscriptions, so events raised during the handler's initialization are not
    // missed.
    handler->Init();
}

// Unsubscribes so that the handler cannot call into a destroyed manager.
void AdManager::OnDestroy() {
    for (auto& h : m_handlerEvents)
        h.Remove();
    m_handlerEvents.clear();
}

// ---- Pacing ----

void AdManager::Update() {
    AdsHandler* handler = Handler();
    // No time counts until the ad handler is initialized, the protection time included.
    if (handler == nullptr || !handler->IsInitSuccess()) return;
    float dt = engine::Time::deltaTime();
    // Retries a postponed banner about once a second. It stands before the interval check, which
    // returns early while an interstitial is due and would otherwise stall the retries.
    if (waitToShowBanner) {
        curWaitBannerTime += dt;
        if (curWaitBannerTime >= 1.0f) {
            curWaitBannerTime = 0.0f;
            if (handler->BannerInitialize()) ShowBannerAD();
        }
    }
    if (isReadyInterTime) return;
    if (cutdownOpenTime > 0.0f) {
        cutdownOpenTime -= dt;
        // The interval does not advance during protection, but curInterTime already holds the
        // protection length from Init. With 30 s of protection and a 60 s interval, about 30 s
        // more are needed afterwards; with 60 and 30, an interstitial is due in the same frame.
        if (cutdownOpenTime > 0.0f) return;
        cutdownOpenTime = 0.0f;
        interIntervalTime = SDKBundle::GetInterIntervalTime();
    }
    curInterTime += dt;
    if (curInterTime >= interIntervalTime) {
        curInterTime = 0.0f;
        isReadyInterTime = true;
    }
}

// Restarts the wait and reads the interval again, so a changed setting applies from the next
// round.
void AdManager::ResetInterTime() {
    curInterTime = 0.0f;
    isReadyInterTime = false;
    interIntervalTime = SDKBundle::GetInterIntervalTime();
}

// ---- Interstitial ----

bool AdManager::IsInterstitialADReady() const {
    AdsHandler* handler = Handler();
    return handler != nullptr && handler->IsInterstitialADReady();
}

// Applies the same three conditions as ShowInterstitialAD, without logging or side effects.
bool AdManager::IsInterstitialCanShow() const {
    if (cutdownOpenTime > 0.0f || !isReadyInterTime) return false;
    return IsInterstitialADReady();
}

void AdManager::ShowInterstitialAD(const std::string& _adName) {
    if (cutdownOpenTime > 0.0f) {
        Log("Skip Inter, CutDown Open Time");
        LogDev(engine::Format("插屏点击 广告位={0} → 跳过（开屏保护期剩余{1:0.#}秒）", _adName,
                              cutdownOpenTime));
        return;
    }
    if (!isReadyInterTime) {
        Log("Skip Inter, Interval Time not reached");
        LogDev("插屏点击 广告位=" + _adName + " → 跳过（" + "插屏间隔未到" + "）");
        return;
    }
    // The revenue is looked up for the log line alone, so the work is skipped when development
    // logging is off.
    if (KVLog::IsDevLogEnabled()) {
        AdsHandler* handler = Handler();
        double revenue = handler != nullptr ? handler->GetInterstitialRevenue() : -1.0;
        LogDev(engine::Format("插屏点击 广告位={0} 就绪={1} 插屏价(eCPM)={2}", _adName,
                              IsInterstitialADReady(), RevenueText(revenue)));
    }
    if (!IsInterstitialADReady()) return;  // the interval stays elapsed: a later request may show
    if (!_adName.empty()) {
        SDKBundle::TrackCustomEvent(
            "ad_aa_Total_Event",
            std::vector<engine::Arg>{"ad_aa_Interstitial_Showed:ad_" + _adName + "_Interstitial_Showed"});
    }
    // Handler() needs no null test here because IsInterstitialADReady has just returned true,
    // which requires a handler.
    Handler()->ShowInterstitialAD();
    SetInterstitialAdCount(InterstitialAdCount() + 1);
    // The interval restarts at showing and again in OnInterClose, so time spent watching does not
    // count towards the next one.
    ResetInterTime();
    SetIsPlayingAD(true);
}

// ---- Rewarded ----

bool AdManager::IsRewardADReady() const {
    AdsHandler* handler = Handler();
    if (handler == nullptr) return false;
    if (handler->IsRewardADReady()) return true;
    return SDKBundle::IsEnableInterstitialAsReward() && handler->IsInterstitialADReady();
}

// A negative rewarded revenue means the price is unknown; there is then nothing to compare and the
// rewarded ad is kept.
bool AdManager::ShouldUseInterForHighEcpm() const {
    AdsHandler* handler = Handler();
    if (handler == nullptr) return false;
    double reward = handler->GetRewardRevenue();
    if (reward < 0.0) return false;
    return handler->IsInterstitialRevenueHigherThan(reward);
}

// Scales revenue per impression to a thousand impressions: 0.0125 is shown as 12.5, and a negative
// value as unknown.
std::string AdManager::RevenueText(double revenue) const {
    if (revenue < 0.0) return "未知";
    return engine::ToString(revenue * 1000.0, "0.###");
}

// Ends in one of four ways: refused because a fullscreen ad is busy, failed because nothing is
// ready, a rewarded ad, or an interstitial in its place. The interval and protection clocks are
// not consulted, since the player asked for this ad.
void AdManager::ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
    AdsHandler* handler = Handler();
    // Tested before the callbacks are stored, so a second click cannot replace those of the ad
    // still in progress; the new caller's failure callback is called directly.
    if (handler != nullptr && handler->IsFullscreenShowBusy()) {
        Log("ShowRewardAD -> Failed, fullscreen show busy");
        LogDev("激励点击 广告位=" + _adName + " → 失败回调（已有全屏广告在展示或回退中）");
        if (failedCallBack) failedCallBack();
        return;
    }
    bool rewardReady = handler != nullptr && handler->IsRewardADReady();
    bool interReady = handler != nullptr && handler->IsInterstitialADReady();
    bool allow = SDKBundle::IsEnableInterstitialAsReward();
    if (handler != nullptr) handler->BeginRewardClick();
    // Stored before anything is shown, because the handler's events find the callbacks in these
    // members.
    AdName = _adName;
    rewardDoneCallBack = std::move(doneCallBack);
    rewardFailedCallBack = std::move(failedCallBack);

    bool canInter = interReady && allow;
    RewardShowType servedAs = RewardShowType::None;
    // A ready rewarded ad gives way just when substitution is allowed and the interstitial is
    // worth more. With no rewarded ad, an allowed interstitial is used whatever its price.
    if (rewardReady) {
        servedAs =
            canInter && ShouldUseInterForHighEcpm() ? RewardShowType::HighEcpm : RewardShowType::Reward;
    } else if (canInter) {
        servedAs = RewardShowType::NotReady;
    }

    auto decisionLine = [&](const char* decision) {
        if (!KVLog::IsDevLogEnabled()) return;
        double rewardRevenue = handler != nullptr ? handler->GetRewardRevenue() : -1.0;
        double interRevenue = handler != nullptr ? handler->GetInterstitialRevenue() : -1.0;
        LogDev(engine::Format("激励点击 广告位={0} 激励就绪={1} 插屏就绪={2} 插屏替代={3} ", _adName,
                              rewardReady, interReady, allow ? "开" : "关") +
               "激励价(eCPM)=" + RevenueText(rewardRevenue) + " 插屏价(eCPM)=" + RevenueText(interRevenue) +
               " → " + decision);
    };

    if (servedAs == RewardShowType::None) {
        decisionLine("失败回调（激励与可替代的插屏都未就绪）");
        // Moved out and cleared before the call, so a callback that asks for another ad at once
        // does not have its new callbacks wiped.
        auto failed = std::move(rewardFailedCallBack);
        rewardFailedCallBack = nullptr;
        rewardDoneCallBack = nullptr;
        AdName.reset();
        if (failed) failed();
        Log("ShowRewardAD -> Failed, nothing ready");
        return;
    }

    SDKBundle::TrackCustomEvent("ad_aa_Total_Event", std::vector<engine::Arg>{"ad_aa_Reward_Showed:ad_" +
                                                                              _adName + "_Reward_Showed"});
    // Any choice other than None implies a ready ad and so a handler, which is why it is used
    // without a test below.
    switch (servedAs) {
        case RewardShowType::HighEcpm:
            decisionLine("插屏替代激励（HighEcpm：插屏价更高）");
            handler->ShowInterstitialAsReward(RewardShowType::HighEcpm);
            SetIsPlayingAD(true);
            Log("ShowRewardAD -> InterAsReward(HighEcpm)");
            break;
        case RewardShowType::NotReady:
            decisionLine("插屏替代激励（NotReady：激励未就绪）");
            handler->ShowInterstitialAsReward(RewardShowType::NotReady);
            SetIsPlayingAD(true);
            Log("ShowRewardAD -> InterAsReward(NotReady)");
            break;
        default:
            decisionLine("播放激励");
            handler->ShowRewardAD();
            SetIsPlayingAD(true);
            Log("ShowRewardAD -> Reward");
            break;
    }
}

// ---- Outcomes ----

void AdManager::OnRVRewardUser() {
    auto done = std::move(rewardDoneCallBack);
    rewardDoneCallBack = nullptr;
    rewardFailedCallBack = nullptr;
    AdName.reset();
    StartCoroutine(DelayRewardRoutine(std::move(done)));
}

// The callback is passed by value, so the coroutine owns it across the wait even if another
// request fills the members meanwhile.
engine::Routine AdManager::DelayRewardRoutine(std::function<void()> done) {
    co_await delayRewardTime;
    if (done) {
        // The game's callback is not ours to trust: whatever it throws, the reward is still counted.
        try {
            done();
        } catch (const std::exception& e) {
            KVLog::LogE(TAG, engine::Format("Reward callback exception: {0}", e.what()));
        } catch (...) {
            KVLog::LogE(TAG, "Reward callback exception: unknown exception");
        }
    }
    SetRewardAdCount(RewardAdCount() + 1);
    // A rewarded ad also restarts the interstitial interval, so the two do not follow closely on
    // each other.
    ResetInterTime();
}

void AdManager::OnRVFailedToShow() {
    auto failed = std::move(rewardFailedCallBack);
    rewardFailedCallBack = nullptr;
    rewardDoneCallBack = nullptr;
    AdName.reset();
    // The playing flag is cleared before the callback, so the game sees no ad in progress when it
    // reacts.
    SetIsPlayingAD(false);
    if (failed) failed();
}

void AdManager::OnRVClose() {
    SetIsPlayingAD(false);
}

void AdManager::OnInterClose() {
    SetIsPlayingAD(false);
    ResetInterTime();
}

// A failed showing also costs a full interval, which keeps requests from repeating at once.
void AdManager::OnInterFailedToShow() {
    SetIsPlayingAD(false);
    ResetInterTime();
}

// ---- Banner ----

void AdManager::ShowBannerAD() {
    AdsHandler* handler = Handler();
    if (handler != nullptr && handler->BannerInitialize()) {
        waitToShowBanner = false;
        handler->ShowBanner();
    } else {
        waitToShowBanner = true;
    }
}

bool AdManager::IsBannerADReady() const {
    AdsHandler* handler = Handler();
    return handler != nullptr && handler->IsBannerLoad();
}

void AdManager::HideBannerAD() {
    curWaitBannerTime = 0.0f;
    // Cancels a postponed request too; otherwise Update would bring the banner up after it was
    // hidden.
    waitToShowBanner = false;
    if (AdsHandler* handler = Handler()) handler->HideBanner();
}

void AdManager::DestoryannerAD() {
    curWaitBannerTime = 0.0f;
    // As with hiding, a pending request must not survive, or Update would show a banner again.
    waitToShowBanner = false;
    if (AdsHandler* handler = Handler()) handler->DestroyBanner();
}

// Gives 0 without a handler, so a layout can use the result directly.
float AdManager::GetBannerHeigh() const {
    AdsHandler* handler = Handler();
    return handler != nullptr ? handler->GetBannerHeigh() : 0.0f;
}
