#pragma once
// The game's only door to full-screen adverts. It paces interstitials with an open protection after start-up
// and an interval between full-screen adverts (both on scaled game time, running once the ad handler has
// been initialised), decides how a rewarded request is served (the rewarded advert, or an interstitial
// standing in when no rewarded advert is ready or the interstitial is worth more), and hands the reward to
// the game's done callback on the main thread 0.1 s of real time after the reward. It keeps two saved
// counters (rewards delivered, interstitials shown at the game's request) and reports their milestones
// (1, 5, 10, 15, 20) to analytics.
//
// A rewarded request calls at most one of its two callbacks. A close without a reward calls neither and keeps
// them, so a reward that arrives late still pays. Everything below this class belongs to `AdsHandler`.
//
// Scene-component singleton; the service start-up calls `Init` once. Log tag "[AdManager]"; developer
// narration under "[AdDev]". Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/SingletonMonoBehavior.h"
#include "publisher/ads/RewardShowType.h"

class AdsHandler;

class AdManager : public SingletonMonoBehavior<AdManager> {
public:
    static constexpr const char* TAG = "[AdManager]";
    static constexpr const char* REWARD_AD_COUNT = "PLAYER_AD_COUNT";
    static constexpr const char* INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    static constexpr const char* AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";
    static constexpr float REWARD_DELAY_SECONDS = 0.1f;

    AdManager();

    void Init();

    // Called by the game.
    void ShowInterstitialAD(const std::string& _adName);
    bool IsRewardADReady() const;
    void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                      std::function<void()> failedCallBack);

    void ResetInterTime();
    bool IsInterstitialADReady() const;
    bool IsInterstitialCanShow() const;
    bool ShouldUseInterForHighEcpm() const;

    void ShowBannerAD();
    bool IsBannerADReady() const;
    void HideBannerAD();
    void DestoryannerAD();
    float GetBannerHeigh() const;

    int32_t RewardAdCount() const { return m_rewardAdCount; }
    void SetRewardAdCount(int32_t value);
    int32_t InterstitialAdCount() const { return m_intertitialAdCount; }
    void SetInterstitialAdCount(int32_t value);
    bool IsFirstOpen() const { return m_isFirstOpen; }
    void SetIsFirstOpen(bool value);
    bool IsPlayingAD() const { return m_isPlayingAD; }
    void SetIsPlayingAD(bool value) { m_isPlayingAD = value; }

    // Inspection.
    bool IsInited() const { return m_isInited; }
    float CutdownOpenTime() const { return cutdownOpenTime; }
    float InterIntervalTime() const { return interIntervalTime; }
    bool IsReadyInterTime() const { return isReadyInterTime; }
    const std::optional<std::string>& PendingAdName() const { return AdName; }
    bool HasPendingCallbacks() const { return rewardDoneCallBack || rewardFailedCallBack; }
    bool IsWaitingToShowBanner() const { return waitToShowBanner; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    AdsHandler* Handler() const;
    void Log(const std::string& message) const;
    void LogDev(const std::string& message) const;
    void ReportCount(const char* name, int32_t value) const;
    std::string RevenueText(double revenue) const;

    void OnInterClose();
    void OnInterFailedToShow();
    void OnRVClose();
    void OnRVFailedToShow();
    void OnRVRewardUser();
    engine::Routine DelayRewardRoutine(std::function<void()> done);

    float curInterTime = 0.0f;
    std::optional<std::string> AdName;
    bool isReadyInterTime = false;
    std::function<void()> rewardDoneCallBack;
    std::function<void()> rewardFailedCallBack;
    engine::WaitForSecondsRealtime delayRewardTime;
    std::vector<int32_t> adCountList;
    int32_t m_rewardAdCount = 0;
    int32_t m_intertitialAdCount = 0;
    bool m_isFirstOpen = false;
    bool m_isPlayingAD = false;
    float interIntervalTime = 0.0f;
    float cutdownOpenTime = 0.0f;
    bool waitToShowBanner = false;
    float curWaitBannerTime = 0.0f;

    bool m_isInited = false;
    engine::Ref<AdsHandler> m_handler;
    std::vector<engine::EventHandle> m_handlerEvents;
};
