#pragma once
// Stand-in for the ad-mediation SDK: initialisation with the consent flags, interstitial and rewarded adverts
// loaded, checked and shown by ad unit, a banner, the country code, and the SDK's callbacks (loaded, load
// failed, displayed, display failed, hidden, clicked, revenue paid, reward).
//
// Time: the SDK's delays (initialisation, loads, the advert countdown) run on its own timeline, moved by
// `Advance(seconds)` (tests step it; the desktop app steps it with real frame time).
//
// Threads: by default callbacks are handed to the main-thread executor (`SetMainThreadExecutor`, e.g. the
// engine's main-thread post), or raised inline inside `Advance` when none is set. `SetCallbacksOnSdkThread`
// makes every callback start on the SDK's own thread, as the real SDK's do, and pass through the executor
// from there; `SetRevenueOnSdkThread` raises revenue-paid callbacks on that thread without the executor (the
// SDK marks them for background delivery). `Flush` waits for the SDK thread.
//
// Desktop default: every load fills after a seeded delay of 0.5 to 1.5 s with the unit's revenue (0.005 for
// interstitials, 0.01 for rewarded adverts unless set), and a show plays a 5-second countdown: displayed at
// once, the reward at the end of a rewarded countdown, hidden right after. With a full-screen presenter set
// (`SetFullscreenPresenter`; the desktop app installs `DesktopAdPanel`) an unscripted show is handed to it
// instead: the presenter draws the advert, grants the reward when the countdown ends and closes it when the
// player presses close. Without one (headless runs) the countdown completes in code.
// Tests queue load and show outcomes per format (fill, no fill, never, delays, display failure, closed
// early, displayed without a close, clicks, revenue).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/MaxAdInfo.h"

namespace engine {

enum class MaxAdFormat : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };
const char* EnumName(MaxAdFormat format);

// A multicast callback list; handlers may be added and removed from any thread and during a raise.
template <class... Args>
class MaxEvent {
public:
    using Handler = std::function<void(Args...)>;
    uint64_t Add(Handler h) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto list = std::make_shared<List>(*list_);
        list->emplace_back(nextId_, std::move(h));
        list_ = list;
        return nextId_++;
    }
    void Remove(uint64_t id) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto list = std::make_shared<List>();
        for (const auto& e : *list_)
            if (e.first != id) list->push_back(e);
        list_ = list;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        list_ = std::make_shared<List>();
    }
    size_t Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return list_->size();
    }
    void Raise(Args... args) const {
        std::shared_ptr<const List> list;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            list = list_;
        }
        for (const auto& e : *list)
            if (e.second) e.second(args...);
    }

private:
    using List = std::vector<std::pair<uint64_t, Handler>>;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
    uint64_t nextId_ = 1;
};

// The callbacks of one format.
struct MaxFormatCallbacks {
    MaxEvent<std::string, MaxAdInfoPtr> OnAdLoadedEvent;
    MaxEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    MaxEvent<std::string, MaxAdInfoPtr> OnAdDisplayedEvent;
    MaxEvent<std::string, MaxErrorInfo, MaxAdInfoPtr> OnAdDisplayFailedEvent;
    MaxEvent<std::string, MaxAdInfoPtr> OnAdHiddenEvent;
    MaxEvent<std::string, MaxAdInfoPtr> OnAdClickedEvent;
    MaxEvent<std::string, MaxAdInfoPtr> OnAdRevenuePaidEvent;
    MaxEvent<std::string, MaxReward, MaxAdInfoPtr> OnAdReceivedRewardEvent;  // rewarded only
    MaxEvent<std::string, MaxAdInfoPtr> OnAdExpandedEvent;                   // banner only
    MaxEvent<std::string, MaxAdInfoPtr> OnAdCollapsedEvent;                  // banner only
    void Clear();
};

struct MaxSdkConfiguration {
    std::string countryCode;
    bool isSuccessfullyInitialized = false;
};

struct MaxLoadScript {
    enum class Kind : int32_t { Fill = 0, NoFill = 1, Never = 2 };
    Kind kind = Kind::Fill;
    double delay = -1.0;    // < 0: the seeded default delay
    double revenue = -2.0;  // < -1.5: the unit's revenue; -1 means "no value known"
    std::string networkName = "DesktopNetwork";
    int32_t errorCode = 204;
    std::string errorMessage = "No Fill";

    static MaxLoadScript Filled(double revenue = -2.0, double delay = -1.0) {
        MaxLoadScript s;
        s.revenue = revenue;
        s.delay = delay;
        return s;
    }
    static MaxLoadScript NotFilled(int32_t code = 204, std::string message = "No Fill", double delay = -1.0) {
        MaxLoadScript s;
        s.kind = Kind::NoFill;
        s.errorCode = code;
        s.errorMessage = std::move(message);
        s.delay = delay;
        return s;
    }
    static MaxLoadScript NeverAnswers() {
        MaxLoadScript s;
        s.kind = Kind::Never;
        return s;
    }
};

struct MaxShowScript {
    enum class Kind : int32_t {
        Watch = 0,          // displayed, countdown, reward (rewarded), hidden
        CloseEarly = 1,     // displayed, hidden before the end: no reward
        DisplayFail = 2,    // display failed
        NoCallbacks = 3,    // the advert never reports back
        DisplayedOnly = 4,  // displayed, the close never arrives
    };
    Kind kind = Kind::Watch;
    double displayDelay = 0.0;
    double watchSeconds = 5.0;
    int32_t clicks = 0;
    int32_t errorCode = -23;
    std::string errorMessage = "display failed";
    std::string rewardLabel = "coins";
    int32_t rewardAmount = 1;

    static MaxShowScript Watched(double seconds = 5.0) {
        MaxShowScript s;
        s.watchSeconds = seconds;
        return s;
    }
    static MaxShowScript Of(Kind kind) {
        MaxShowScript s;
        s.kind = kind;
        return s;
    }
};

// An unscripted full-screen show handed to the presenter. `GrantReward` (a no-op for interstitials) and
// `Close` deliver the reward and the hidden callback through the SDK's own timeline and executor, so they
// reach the game after the displayed callback and on the same thread as every other callback. Each may be
// called once; the presenter keeps to that.
struct MaxFullscreenShow {
    MaxAdFormat format = MaxAdFormat::Interstitial;
    std::string unitId;
    std::string placement;
    double seconds = 5.0;
    std::function<void()> GrantReward;
    std::function<void()> Close;
};

class MaxSdk {
public:
    // ---- The SDK's face ----
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    static void SetDoNotSell(bool doNotSell);
    static bool IsDoNotSell();
    static void SetVerboseLogging(bool enabled);
    static bool IsVerboseLoggingEnabled();
    static void ShowMediationDebugger();
    static void InitializeSdk();
    static bool IsInitialized();
    static MaxSdkConfiguration GetSdkConfiguration();

    static MaxFormatCallbacks& Interstitial();
    static MaxFormatCallbacks& Rewarded();
    static MaxFormatCallbacks& Banner();
    static MaxEvent<MaxSdkConfiguration>& OnSdkInitializedEvent();

    static void LoadInterstitial(const std::string& unitId);
    static bool IsInterstitialReady(const std::string& unitId);
    static void ShowInterstitial(const std::string& unitId, const std::string& placement = {});
    static void LoadRewardedAd(const std::string& unitId);
    static bool IsRewardedAdReady(const std::string& unitId);
    static void ShowRewardedAd(const std::string& unitId, const std::string& placement = {});

    static void CreateBanner(const std::string& unitId, const std::string& position);
    static void ShowBanner(const std::string& unitId);
    static void HideBanner(const std::string& unitId);
    static void DestroyBanner(const std::string& unitId);
    static void SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a);
    static bool IsBannerShowing(const std::string& unitId);
    // The banner's layout height in pixels (0 when there is no banner).
    static float GetBannerLayoutHeight(const std::string& unitId);
    static float GetAdaptiveBannerHeight(float width);
    static float GetScreenDensity();

    using Executor = std::function<void(std::function<void()>)>;
    static void SetMainThreadExecutor(Executor executor);

    // Who draws an unscripted full-screen show (called on the thread that asked for the show); none: the
    // countdown completes in code. Scripted shows (`QueueShow`) never reach it.
    using FullscreenPresenter = std::function<void(MaxFullscreenShow)>;
    static void SetFullscreenPresenter(FullscreenPresenter presenter);
    static bool HasFullscreenPresenter();
    // Hands a show that another stand-in plays (the native full-screen bridge) to the presenter; false when
    // none is set. Called on the main thread; the show's callbacks are the caller's.
    static bool PresentFullscreen(MaxFullscreenShow show);

    // A revenue-paid callback from outside the stand-in (the native full-screen bridge shows adverts the
    // SDK does not load itself); delivered like the SDK's own.
    static void RaiseRevenuePaid(MaxAdFormat format, const std::string& unitId, MaxAdInfoPtr info);

    // ---- Scripting ----
    static void
    ResetForTests();  // desktop defaults, no handlers, executor or presenter, counters zero, time 0
    static void SetSeed(uint32_t seed);
    static void SetCountryCode(std::string code);
    static void SetInitializeDelay(double seconds);
    static void SetUnitRevenue(const std::string& unitId, double revenue);
    static void QueueLoad(MaxAdFormat format, MaxLoadScript script);
    static void QueueShow(MaxAdFormat format, MaxShowScript script);
    static void SetCallbacksOnSdkThread(bool onSdkThread);
    static void SetRevenueOnSdkThread(bool onSdkThread);
    // Moves the SDK's time on and delivers what fell due; then waits for the SDK thread.
    static void Advance(double seconds);
    static void Flush();
    static double Now();
    static std::thread::id SdkThreadId();

    static int32_t LoadCount(MaxAdFormat format);
    static int32_t ShowCount(MaxAdFormat format);
    static int32_t InitializeCount();
    static std::vector<std::string> LoadedUnits(MaxAdFormat format);
    static std::string LastShownPlacement(MaxAdFormat format);
};

}  // namespace engine
