#pragma once
// The only part of the game that talks to the ad-mediation SDK. It starts the SDK behind the age-signal and
// consent answers and runs each full-screen format (interstitial, rewarded) on one of two roads, fixed at
// start-up: the single-unit road, one ad unit loaded and shown straight through the SDK with a reload
// back-off, or the tiered road, a coordinator loading from a plan of units through the native bridge. It
// turns an interstitial standing in for a rewarded advert into rewarded events, owns the bottom banner, sends
// the display, click and play-duration reports, and watches a single-unit rewarded show while the
// interstitial runs tiered.
//
// Frames: its update first moves the advert stand-ins' timelines (the mediation SDK and the native bridge) by
// the frame's real delta, so adverts load and play on real time whatever the game's time scale; then it ticks
// the coordinators and the rewarded show guard. SDK callbacks reach it on the main thread through the SDK's
// executor, which `Init` points at the engine's main-thread queue.
//
// Log tag "[AdsHandler]"; developer narration under "[AdDev]". Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/sdk/MaxSdk.h"
#include "publisher/ads/IQuillFullscreenHost.h"
#include "publisher/ads/QuillAdFormat.h"
#include "publisher/ads/QuillFullscreenCoordinator.h"
#include "publisher/ads/QuillRewardedShowGuard.h"
#include "publisher/ads/QuillUnityEnvironment.h"
#include "publisher/ads/RewardShowType.h"
#include "publisher/services/SingletonMonoBehavior.h"

class AdsHandler : public Korvel::Bundles::Internal::SingletonMonoBehavior<AdsHandler> {
public:
    static constexpr const char* kSingletonName = "AdsHandler";
    static constexpr const char* TAG = "[AdsHandler]";
    static constexpr const char* SDK_NAME = "MAX";
    static constexpr const char* AD_TOTAL_EVENT = "ad_aa_Total_Event";
    static constexpr const char* DEV_LOG_TAG = "[AdDev]";
    static constexpr int32_t AD_PLAY_DURATION_CAP_SECONDS = 180;
    static constexpr float AD_RELOAD_DELAY_AFTER_CLOSE = 0.3f;
    static constexpr float BANNER_SAFE_PADDING_CANVAS = 10.0f;

    AdsHandler();
    ~AdsHandler() override;

    // ---- Public events (only the game-facing ad manager listens) ----
    engine::Event<> OnInterLoadEvent;
    engine::Event<> OnInterLoadFailEvent;
    engine::Event<> OnInterLoadSucceedEvent;
    engine::Event<> OnInterShownEvent;
    engine::Event<> OnInterFailedToShowEvent;
    engine::Event<> OnInterCloseEvent;
    engine::Event<> OnInterClickEventEvent;
    engine::Event<> OnInterRewardUserEvent;  // declared for the game's listeners; never raised
    engine::Event<> OnRVLoadSucceedEvent;
    engine::Event<> OnRVLoadFailedEvent;
    engine::Event<> OnRVShownEvent;
    engine::Event<> OnRVCloseEvent;
    engine::Event<> OnRVStartEvent;  // never raised
    engine::Event<> OnRVEndEvent;    // never raised
    engine::Event<> OnRVRewardUserEvent;
    engine::Event<> OnRVFailedToShowEvent;
    engine::Event<> OnRVClickEevent;
    engine::Event<> OnBannerLoadEvent;
    engine::Event<> OnBannerLoadFailEvent;
    engine::Event<> OnBannerClickEvent;

    // ---- Called by the ad manager ----
    void Init();
    bool IsInitSuccess() const { return m_isInitSuccess; }
    bool IsBannerLoad() const { return m_isBannerLoad; }
    bool IsSetBannerBG() const { return m_isSetBannerBG; }
    bool BannerInitialize() const { return m_bannerInitialize; }
    bool TryShowBanner() const { return m_tryShowBanner; }

    bool IsInterstitialADReady() const;
    bool IsRewardADReady() const;
    bool IsFullscreenShowBusy() const;
    void BeginRewardClick() { ++m_rewardClickSerial; }
    void ShowInterstitialAD();
    // True when the substitute was started (on the tiered road: when its show session was created).
    bool ShowInterstitialAsReward(RewardShowType type);
    void ShowRewardAD();
    double GetInterstitialRevenue() const;
    double GetRewardRevenue() const;
    bool HasValidInterstitialRevenue() const { return GetInterstitialRevenue() >= 0.0; }
    bool HasValidRewardRevenue() const { return GetRewardRevenue() >= 0.0; }
    bool IsInterstitialRevenueHigherThan(double rewardRevenue) const;

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    // The banner's height in canvas units, with a safe padding; the last valid height (or 0) when it cannot
    // be worked out.
    float GetBannerHeigh();

    // ---- Called by the coordinators' hosts ----
    void ReportInterstitialDisplayed(RewardShowType type, bool grantReward, bool isBusinessCallbackAllowed);
    void ReportInterstitialClosed(RewardShowType type);
    void ReportInterstitialClicked(RewardShowType type, engine::MaxAdInfoPtr adInfo);
    void ReportRewardedDisplayed(bool isBusinessCallbackAllowed);
    void ReportRewardedClicked(engine::MaxAdInfoPtr adInfo);
    // `displayStartTime`: local milliseconds of the moment the show was asked for.
    void TrackAdPlayDuration(const std::string& placement, int64_t displayStartTime,
                             engine::MaxAdInfoPtr adInfo);
    // Starts the tiered rewarded show; answers what the coordinator's show request answered.
    bool StartQuillRewardedShow(bool isHandover);
    bool IsRewardedReadyForHandover() const;
    bool IsInterstitialReadyForHandover() const;
    bool IsRewardedFullscreenActive() const;
    static engine::MaxAdInfoPtr EmptyAdInfo();

    std::string GetLegacyInterUnitID() const;
    std::string GetLegacyRewardUnitID() const;
    bool IsLegacyRewardedGuarded() const;

    // The seconds reported for an advert played from `startMs` to `nowMs` (local clock): rounded half to
    // even, never negative (a clock set back reads 0); the text "180+" above the cap.
    static std::string PlayDurationValue(int64_t startMs, int64_t nowMs);

    // How a coordinator reports to this handler: one host per format, holding only the handler.
    class InterstitialQuillHost : public IQuillFullscreenHost {
    public:
        explicit InterstitialQuillHost(AdsHandler* owner) : m_owner(owner) {}
        void OnQuillLoadIssued() override;
        void OnQuillLoadSucceeded() override;
        void OnQuillLoadFailed(int32_t errorCode, const std::string& errorMessage) override;
        void OnQuillDisplayed(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo, bool grantReward,
                              bool isBusinessCallbackAllowed) override;
        void OnQuillClicked(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo) override;
        void OnQuillClosed(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo,
                           int64_t showSubmittedAt, bool reportPlayDuration,
                           bool isBusinessCallbackAllowed) override;
        void OnQuillRewarded(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo,
                             bool isBusinessCallbackAllowed) override;
        void OnQuillShowFailed(const QuillShowContext& context) override;
        bool TryQuillRewardedHandover(const QuillShowContext& context) override;
        bool IsRewardedReady() override;
        bool TryQuillInterstitialHandover(const QuillShowContext& context, RewardShowType type) override;
        bool IsInterstitialMoreValuable(double rewardedRevenue) override;
        bool IsOtherFullscreenActive() override;

    private:
        AdsHandler* m_owner;
    };

    class RewardedQuillHost : public IQuillFullscreenHost {
    public:
        explicit RewardedQuillHost(AdsHandler* owner) : m_owner(owner) {}
        void OnQuillLoadIssued() override;
        void OnQuillLoadSucceeded() override;
        void OnQuillLoadFailed(int32_t errorCode, const std::string& errorMessage) override;
        void OnQuillDisplayed(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo, bool grantReward,
                              bool isBusinessCallbackAllowed) override;
        void OnQuillClicked(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo) override;
        void OnQuillClosed(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo,
                           int64_t showSubmittedAt, bool reportPlayDuration,
                           bool isBusinessCallbackAllowed) override;
        void OnQuillRewarded(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo,
                             bool isBusinessCallbackAllowed) override;
        void OnQuillShowFailed(const QuillShowContext& context) override;
        bool TryQuillRewardedHandover(const QuillShowContext& context) override;
        bool IsRewardedReady() override;
        bool TryQuillInterstitialHandover(const QuillShowContext& context, RewardShowType type) override;
        bool IsInterstitialMoreValuable(double rewardedRevenue) override;
        bool IsOtherFullscreenActive() override;

    private:
        // The interstitial may stand in: no hand-over in progress, the switch on, an interstitial ready.
        bool CanReplaceWithInterstitial() const;
        AdsHandler* m_owner;
    };

    // Shared with the hosts.
    bool m_isRewardedHandover = false;
    int32_t m_rewardClickSerial = 0;
    int32_t m_quillRewardedClickSerial = 0;
    // The click serial when the single-unit rewarded show was started: its reward counts only while no newer
    // request has begun.
    int32_t m_legacyRewardedClickSerial = 0;
    std::unique_ptr<QuillFullscreenCoordinator> m_quillInterstitial;
    std::unique_ptr<QuillFullscreenCoordinator> m_quillRewarded;

    // Inspection.
    int32_t RetryAttempt() const { return retryAttempt; }
    int32_t RetryRVAttempt() const { return retryRVAttempt; }
    bool IsAgeRestricted() const { return _isAgeRestricted; }
    RewardShowType CurrentRewardShowType() const { return _currentRewardShowType; }
    const QuillRewardedShowGuard& RewardedGuard() const { return m_rewardedGuard; }
    QuillUnityEnvironment* Environment() const { return m_quillEnvironment.get(); }
    IQuillFullscreenHost* QuillHost(QuillAdFormat format) const {
        return format == QuillAdFormat::Rewarded ? static_cast<IQuillFullscreenHost*>(m_rewardedHost.get())
                                                 : m_interstitialHost.get();
    }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Log(const std::string& message) const;
    void LogW(const std::string& message) const;
    void LogE(const std::string& message) const;
    void Dev(const std::string& message) const;

    void ApplyAgeSignalsSettings();
    void TryCreateQuillCoordinators();
    std::unique_ptr<QuillFullscreenCoordinator> TryCreateQuillCoordinator(
        QuillAdFormat format, IQuillFullscreenHost* host, std::optional<std::string>& legacyUnitSlot);
    void SubscribeRevenuePaid(engine::MaxFormatCallbacks& callbacks);
    void OnSdkInitialized();
    void OnQuillRuntimePlanChanged();

    void InitializeInterstitialAds();
    void LoadInterstitial();
    void OnInterstitialLoaded(const std::string& unitId, engine::MaxAdInfoPtr info);
    void OnInterstitialLoadFailed(const std::string& unitId, const engine::MaxErrorInfo& error);
    void OnInterstitialDisplayed(const std::string& unitId, engine::MaxAdInfoPtr info);
    void OnInterstitialDisplayFailed(const std::string& unitId, const engine::MaxErrorInfo& error,
                                     engine::MaxAdInfoPtr info);
    void OnInterstitialHidden(const std::string& unitId, engine::MaxAdInfoPtr info);
    void OnInterstitialClicked(const std::string& unitId, engine::MaxAdInfoPtr info);
    void ClearInterAsRewardContext();

    void InitializeRewardedAds();
    void LoadRewardedAd();
    void MarkRewardedShowSubmitted();
    void ClearRewardedShowState();
    void OnRewardedLoaded(const std::string& unitId, engine::MaxAdInfoPtr info);
    void OnRewardedLoadFailed(const std::string& unitId, const engine::MaxErrorInfo& error);
    void OnRewardedDisplayed(const std::string& unitId, engine::MaxAdInfoPtr info);
    void OnRewardedDisplayFailed(const std::string& unitId, const engine::MaxErrorInfo& error,
                                 engine::MaxAdInfoPtr info);
    void OnRewardedHidden(const std::string& unitId, engine::MaxAdInfoPtr info);
    void OnRewardedClicked(const std::string& unitId, engine::MaxAdInfoPtr info);
    void OnRewardedReceivedReward(const std::string& unitId, engine::MaxAdInfoPtr info);

    void InitializeBannerAds();
    void OnBannerLoaded(const std::string& unitId, engine::MaxAdInfoPtr info);
    void OnBannerLoadFailed(const std::string& unitId, const engine::MaxErrorInfo& error);
    void OnBannerClicked(const std::string& unitId, engine::MaxAdInfoPtr info);

    void UpdateRewardedGuard();
    void TrackRewardShowed();
    void Unsubscribe();

    QuillRewardedShowGuard m_rewardedGuard;
    std::unique_ptr<QuillUnityEnvironment> m_quillEnvironment;
    // The hosts outlive the coordinators that report to them.
    std::unique_ptr<InterstitialQuillHost> m_interstitialHost;
    std::unique_ptr<RewardedQuillHost> m_rewardedHost;
    // The single-unit road's unit when the tiered road was switched on but unusable; none: the settings'
    // unit.
    std::optional<std::string> m_legacyInterUnitId;
    std::optional<std::string> m_legacyRewardUnitId;
    RewardShowType _currentRewardShowType = RewardShowType::None;
    bool _interAsRewardDisplayed = false;
    engine::MaxAdInfoPtr _lastRewardAdInfo;
    engine::MaxAdInfoPtr _lastInterstitialAdInfo;
    int64_t _interstitialDisplayStartTime = 0;
    int64_t _rewardedDisplayStartTime = 0;
    bool m_isBannerLoad = false;
    bool m_isSetBannerBG = false;
    bool m_isInitSuccess = false;
    bool _isAgeRestricted = false;
    int32_t retryAttempt = 0;
    int32_t retryRVAttempt = 0;
    bool m_tryShowBanner = false;
    bool m_bannerInitialize = false;
    float m_lastValidBannerHeight = 0.0f;
    bool m_hasValidBannerHeight = false;

    struct Subscription {
        engine::MaxEvent<std::string, engine::MaxAdInfoPtr>* info = nullptr;
        engine::MaxEvent<std::string, engine::MaxErrorInfo>* error = nullptr;
        engine::MaxEvent<std::string, engine::MaxErrorInfo, engine::MaxAdInfoPtr>* displayFailed = nullptr;
        engine::MaxEvent<std::string, engine::MaxReward, engine::MaxAdInfoPtr>* reward = nullptr;
        engine::MaxEvent<engine::MaxSdkConfiguration>* initialized = nullptr;
        uint64_t id = 0;
    };
    std::vector<Subscription> m_subscriptions;
    engine::EventHandle m_planChanged;
};
