/*
 * Plays the mediation SDK on the desktop: loads, shows and initialisation are turned into steps on
 * a simulated timeline, which moves only when Advance is called. A load puts an advert into the
 * ready map, a show takes it out again, and queued scripts decide how each of them goes. A show
 * without a script goes to the fullscreen presenter when one is installed; otherwise its whole
 * course is scheduled in advance. Events leave through Deliver, which picks the thread and the
 * executor. One lock guards the shared state, and presenters are called only after the function
 * calling them has released it.
 */
#include "engine/sdk/MaxSdk.h"

#include <deque>
#include <random>

#include "engine/core/Log.h"
#include "engine/native/CallbackThread.h"
#include "engine/native/StandInTimeline.h"

namespace engine {

const char* EnumName(MaxAdFormat format) {
    switch (format) {
        case MaxAdFormat::Interstitial:
            return "Interstitial";
        case MaxAdFormat::Rewarded:
            return "Rewarded";
        case MaxAdFormat::Banner:
            return "Banner";
    }
    // Only for a value outside the enumerators.
    return "";
}

// An event added to the struct needs a line here too, or ResetForTests leaves its listeners in
// place.
void MaxFormatCallbacks::Clear() {
    OnAdLoadedEvent.Clear();
    OnAdLoadFailedEvent.Clear();
    OnAdDisplayedEvent.Clear();
    OnAdDisplayFailedEvent.Clear();
    OnAdHiddenEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdRevenuePaidEvent.Clear();
    OnAdReceivedRewardEvent.Clear();
    OnAdExpandedEvent.Clear();
    OnAdCollapsedEvent.Clear();
}

namespace {

// Sizes the per-format arrays, which Index addresses with the plain enum value. A new format has
// to raise this number as well, or its index runs past their end.
constexpr int kFormats = 3;

// The two flags are independent: a banner can be set to showing before its load is done. The info
// stays null until then.
struct BannerState {
    bool loaded = false;
    bool showing = false;
    float bg[4] = {1, 1, 1, 1};
    MaxAdInfoPtr info;
};

struct State {
    // Recursive because Advance holds it while the timeline runs, and the steps that run there
    // lock it again, as do listeners that call back into the SDK.
    std::recursive_mutex mutex;
    bool consent = false;
    bool doNotSell = false;
    bool verbose = false;
    bool initialized = false;
    std::string countryCode = "US";
    double initDelay = 0.1;
    // A fixed seed makes the random load delays repeat from run to run.
    std::mt19937 random{12345};
    std::map<std::string, double> unitRevenue;
    std::deque<MaxLoadScript> loads[kFormats];
    std::deque<MaxShowScript> shows[kFormats];
    // At most one ready advert per unit. Banners are not kept here but in the map below.
    std::map<std::string, MaxAdInfoPtr> ready[kFormats];
    std::map<std::string, BannerState> banners;
    MaxSdk::Executor executor;
    MaxSdk::FullscreenPresenter presenter;
    bool callbacksOnSdkThread = false;
    bool revenueOnSdkThread = false;
    int32_t loadCount[kFormats] = {0, 0, 0};
    int32_t showCount[kFormats] = {0, 0, 0};
    int32_t initCount = 0;
    std::string lastPlacement[kFormats];
    // Used only with the mutex held.
    StandInTimeline timeline;
};

State& S() {
    static State s;
    return s;
}

// Outlives the state's users: callbacks may still run on it at exit.
CallbackThread& SdkThread() {
    static CallbackThread thread;
    return thread;
}

// Lives for the whole process at a fixed address, so scheduled steps can keep a reference to one
// element.
MaxFormatCallbacks g_callbacks[kFormats];
MaxEvent<MaxSdkConfiguration> g_initialized;

int Index(MaxAdFormat f) {
    return static_cast<int>(f);
}

const char* FormatLabel(MaxAdFormat f) {
    switch (f) {
        case MaxAdFormat::Interstitial:
            return "INTER";
        case MaxAdFormat::Rewarded:
            return "REWARDED";
        case MaxAdFormat::Banner:
            return "BANNER";
    }
    return "";
}

// Sends an event to its listeners. Revenue goes raw to the SDK thread when revenueOnSdkThread is
// set, skipping the executor. Everything else goes through the executor, or runs directly when
// there is none, and with callbacksOnSdkThread that whole step starts on the SDK thread.
void Deliver(std::function<void()> fn, bool isRevenue = false) {
    State& s = S();
    bool onSdkThread;
    bool revenueOnThread;
    {
        // The flags are copied so that this lock is gone before a listener can run.
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        onSdkThread = s.callbacksOnSdkThread;
        revenueOnThread = s.revenueOnSdkThread;
    }
    if (isRevenue && revenueOnThread) {
        SdkThread().Post(std::move(fn));
        return;
    }
    // The executor is looked up when the callback runs, not when it is queued, so a posted event
    // uses the one installed by then.
    auto viaExecutor = [fn = std::move(fn)]() {
        MaxSdk::Executor executor;
        {
            std::lock_guard<std::recursive_mutex> lock(S().mutex);
            // Copied so that it can be called without this lock and stays alive even if it is
            // replaced meanwhile.
            executor = S().executor;
        }
        if (executor) {
            executor(fn);
        } else {
            fn();
        }
    };
    if (onSdkThread) {
        SdkThread().Post(std::move(viaExecutor));
    } else {
        viaExecutor();
    }
}

// Between 0.5 and 1.5 seconds. Draws from the shared generator, so the caller must hold the lock,
// as Load does.
double DefaultDelay() {
    std::uniform_real_distribution<double> d(0.5, 1.5);
    return d(S().random);
}

// A value set for the unit wins over the format's default. Reads the shared map, so it too needs
// the caller's lock.
double UnitRevenue(MaxAdFormat format, const std::string& unitId) {
    auto it = S().unitRevenue.find(unitId);
    if (it != S().unitRevenue.end()) return it->second;
    return format == MaxAdFormat::Rewarded ? 0.01 : format == MaxAdFormat::Interstitial ? 0.005 : 0.001;
}

MaxAdInfoPtr MakeInfo(MaxAdFormat format, const std::string& unitId, double revenue,
                      const std::string& network) {
    auto info = std::make_shared<MaxAdInfo>();
    info->adUnitIdentifier = unitId;
    info->adFormat = FormatLabel(format);
    info->networkName = network;
    info->networkPlacement = unitId + "-placement";
    info->revenue = revenue;
    info->revenuePrecision = "exact";
    info->creativeIdentifier = "desktop-creative";
    return info;
}

MaxAdInfoPtr WithPlacement(const MaxAdInfoPtr& info, const std::string& placement) {
    // The loaded record is shared with whoever received the loaded event, so the placement, known
    // only at show time, goes into a copy.
    auto copy = std::make_shared<MaxAdInfo>(*info);
    copy->placement = placement;
    return copy;
}

// Starts a load: takes the next script for the format, works out delay and revenue, and schedules
// the result. The call itself reports nothing; the loaded or failed event comes from the timeline.
void Load(MaxAdFormat format, const std::string& unitId) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    int f = Index(format);
    // Counted before the script is read, so loads that never answer are included.
    ++s.loadCount[f];
    MaxLoadScript script;
    if (!s.loads[f].empty()) {
        script = s.loads[f].front();
        s.loads[f].pop_front();
    }
    if (script.kind == MaxLoadScript::Kind::Never) return;
    // A negative delay asks for a random one; 0 is kept as a real delay.
    double delay = script.delay >= 0 ? script.delay : DefaultDelay();
    // Anything below -1.5 stands for "use the unit's own revenue". The bound leaves -1 free to
    // pass through as "no value known": a script with -2 gets the unit's value, one with -1 keeps
    // -1.
    double revenue = script.revenue < -1.5 ? UnitRevenue(format, unitId) : script.revenue;
    // Everything is captured by value, as the step runs after this call has returned. The revenue
    // is fixed here, so a later SetUnitRevenue does not change a load already under way.
    s.timeline.Schedule(delay, [format, unitId, script, revenue] {
        int fi = Index(format);
        // A failed load leaves an earlier ready advert of the unit in place.
        if (script.kind == MaxLoadScript::Kind::NoFill) {
            MaxErrorInfo error{script.errorCode, script.errorMessage, 0, ""};
            Deliver([format, unitId, error] {
                g_callbacks[Index(format)].OnAdLoadFailedEvent.Raise(unitId, error);
            });
            return;
        }
        MaxAdInfoPtr info = MakeInfo(format, unitId, revenue, script.networkName);
        {
            // The result is stored before the event goes out, so a listener that asks whether the
            // advert is ready gets true.
            std::lock_guard<std::recursive_mutex> lk(S().mutex);
            if (format == MaxAdFormat::Banner) {
                auto it = S().banners.find(unitId);
                // A load for a banner that is gone ends silently, without a loaded or a failed
                // event.
                if (it == S().banners.end()) return;  // destroyed meanwhile
                it->second.loaded = true;
                it->second.info = info;
            } else {
                // A second load of the same unit replaces the first; they do not add up to two
                // shows.
                S().ready[fi][unitId] = info;
            }
        }
        Deliver([format, unitId, info] { g_callbacks[Index(format)].OnAdLoadedEvent.Raise(unitId, info); });
    });
}

bool IsReady(MaxAdFormat format, const std::string& unitId) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().ready[Index(format)].count(unitId) > 0;
}

// Schedules what the show reports; an unscripted show with a presenter comes back for the presenter, which
// is called once the lock is released (it builds scene objects and must not hold up the SDK thread).
std::optional<MaxFullscreenShow> ShowLocked(MaxAdFormat format, const std::string& unitId,
                                            const std::string& placement) {
    // Takes no lock itself: the caller must hold it, as Show does.
    State& s = S();
    int f = Index(format);
    ++s.showCount[f];
    s.lastPlacement[f] = placement;
    // The lambdas below keep this reference after the function returns, which works because the
    // array is static.
    auto& cb = g_callbacks[f];
    auto it = s.ready[f].find(unitId);
    if (it == s.ready[f].end()) {
        // Reported through the timeline like every other outcome. A queued show script is not used
        // up by this path.
        s.timeline.Schedule(0, [&cb, unitId] {
            MaxErrorInfo error{-24, "ad not ready", 0, ""};
            // An empty record rather than null, so listeners can read its fields: empty strings
            // and a revenue of -1.
            auto empty = MaxAdInfo::FromDictionary(JsonValue::object());
            Deliver([&cb, unitId, error, empty] { cb.OnAdDisplayFailedEvent.Raise(unitId, error, empty); });
        });
        return std::nullopt;
    }
    MaxAdInfoPtr info = WithPlacement(it->second, placement);
    // One load pays for one show. The advert is spent here even if the script then makes the
    // display fail, and the iterator must not be used after this line.
    s.ready[f].erase(it);
    MaxShowScript script;
    // Remembered separately, because a queued script with default values looks the same as none,
    // yet must keep the presenter out.
    bool scripted = !s.shows[f].empty();
    if (scripted) {
        script = s.shows[f].front();
        s.shows[f].pop_front();
    }
    // Showing the advert is what earns the revenue, so it is reported even when the player closes
    // early. With revenue on the SDK thread, its order against the displayed event is not fixed.
    auto displayed = [&cb, unitId, info] {
        Deliver([&cb, unitId, info] { cb.OnAdDisplayedEvent.Raise(unitId, info); });
        Deliver([&cb, unitId, info] { cb.OnAdRevenuePaidEvent.Raise(unitId, info); }, true);
    };
    auto hidden = [&cb, unitId, info] {
        Deliver([&cb, unitId, info] { cb.OnAdHiddenEvent.Raise(unitId, info); });
    };
    double t = script.displayDelay;
    // Here the player decides when the advert ends, so only the displayed event is scheduled;
    // reward and hidden wait for the presenter to call the two functions below.
    if (!scripted && s.presenter) {
        s.timeline.Schedule(t, displayed);
        MaxFullscreenShow show;
        show.format = format;
        show.unitId = unitId;
        show.placement = placement;
        show.seconds = script.watchSeconds;
        if (format == MaxAdFormat::Rewarded) {
            MaxReward reward{script.rewardLabel, script.rewardAmount};
            show.GrantReward = [&cb, unitId, reward, info] {
                // Runs later, when the presenter calls it, so it cannot count on the lock
                // ShowLocked was called under.
                std::lock_guard<std::recursive_mutex> lk(S().mutex);
                S().timeline.Schedule(0, [&cb, unitId, reward, info] {
                    Deliver([&cb, unitId, reward, info] {
                        cb.OnAdReceivedRewardEvent.Raise(unitId, reward, info);
                    });
                });
            };
        } else {
            // A callable that does nothing, as calling an empty std::function would throw.
            show.GrantReward = [] {};
        }
        show.Close = [hidden] {
            std::lock_guard<std::recursive_mutex> lk(S().mutex);
            S().timeline.Schedule(0, hidden);
        };
        return show;
    }
    switch (script.kind) {
        // The failure is the only event: no displayed, no revenue, no hidden. It carries the real
        // advert's info, unlike the "not ready" case.
        case MaxShowScript::Kind::DisplayFail: {
            MaxErrorInfo error{script.errorCode, script.errorMessage, 0, ""};
            s.timeline.Schedule(t, [&cb, unitId, error, info] {
                Deliver([&cb, unitId, error, info] { cb.OnAdDisplayFailedEvent.Raise(unitId, error, info); });
            });
            return std::nullopt;
        }
        // Silent, although the advert is spent and the show counted.
        case MaxShowScript::Kind::NoCallbacks:
            return std::nullopt;
        case MaxShowScript::Kind::DisplayedOnly:
            s.timeline.Schedule(t, displayed);
            return std::nullopt;
        case MaxShowScript::Kind::CloseEarly:
        case MaxShowScript::Kind::Watch:
            // These two share the displayed event and the clicks below and differ only in how they
            // end.
            break;
    }
    s.timeline.Schedule(t, displayed);
    for (int32_t i = 0; i < script.clicks; ++i) {
        // Clicks follow the display a hundredth of a second apart: with t = 0.5 and two clicks
        // they come at 0.51 and 0.52.
        s.timeline.Schedule(t + 0.01 * (i + 1), [&cb, unitId, info] {
            Deliver([&cb, unitId, info] { cb.OnAdClickedEvent.Raise(unitId, info); });
        });
    }
    if (script.kind == MaxShowScript::Kind::CloseEarly) {
        // Closed at half time: a 10 second advert goes away 5 seconds after it was displayed.
        // Returning here is what withholds the reward.
        s.timeline.Schedule(t + script.watchSeconds / 2, hidden);
        return std::nullopt;
    }
    if (format == MaxAdFormat::Rewarded) {
        MaxReward reward{script.rewardLabel, script.rewardAmount};
        // Set for the same moment as the hidden event and scheduled ahead of it.
        s.timeline.Schedule(t + script.watchSeconds, [&cb, unitId, reward, info] {
            Deliver([&cb, unitId, reward, info] { cb.OnAdReceivedRewardEvent.Raise(unitId, reward, info); });
        });
    }
    // The close button after the countdown.
    s.timeline.Schedule(t + script.watchSeconds, hidden);
    return std::nullopt;
}

// Runs the bookkeeping under the lock and the presenter outside it.
void Show(MaxAdFormat format, const std::string& unitId, const std::string& placement) {
    std::optional<MaxFullscreenShow> show;
    MaxSdk::FullscreenPresenter presenter;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        show = ShowLocked(format, unitId, placement);
        // Copied under the same lock as the decision, so a show prepared for a presenter meets the
        // one it was prepared for.
        presenter = S().presenter;
    }
    if (show && presenter) presenter(std::move(*show));
}

}  // namespace

void MaxSdk::SetHasUserConsent(bool consent) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Kept for HasUserConsent to read back; loads and shows go ahead whatever the value.
    S().consent = consent;
}
bool MaxSdk::HasUserConsent() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().consent;
}
void MaxSdk::SetDoNotSell(bool doNotSell) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().doNotSell = doNotSell;
}
bool MaxSdk::IsDoNotSell() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().doNotSell;
}
void MaxSdk::SetVerboseLogging(bool enabled) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().verbose = enabled;
}
bool MaxSdk::IsVerboseLoggingEnabled() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().verbose;
}
void MaxSdk::ShowMediationDebugger() {
    Log::Info("MaxSdk: mediation debugger (desktop stand-in)");
}

void MaxSdk::InitializeSdk() {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    ++s.initCount;
    // The delay is taken now, while the country code is read when the step runs, so a
    // SetCountryCode made in between still counts. Each call schedules an event of its own.
    s.timeline.Schedule(s.initDelay, [] {
        MaxSdkConfiguration config;
        {
            std::lock_guard<std::recursive_mutex> lk(S().mutex);
            // Set before the event, so listeners already find IsInitialized() true.
            S().initialized = true;
            config.countryCode = S().countryCode;
            config.isSuccessfullyInitialized = true;
        }
        Deliver([config] { g_initialized.Raise(config); });
    });
}

bool MaxSdk::IsInitialized() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().initialized;
}

MaxSdkConfiguration MaxSdk::GetSdkConfiguration() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Can be asked at any time: before initialisation ends it gives the country code with the flag
    // false.
    return {S().countryCode, S().initialized};
}

MaxFormatCallbacks& MaxSdk::Interstitial() {
    return g_callbacks[Index(MaxAdFormat::Interstitial)];
}
MaxFormatCallbacks& MaxSdk::Rewarded() {
    return g_callbacks[Index(MaxAdFormat::Rewarded)];
}
MaxFormatCallbacks& MaxSdk::Banner() {
    return g_callbacks[Index(MaxAdFormat::Banner)];
}
MaxEvent<MaxSdkConfiguration>& MaxSdk::OnSdkInitializedEvent() {
    return g_initialized;
}

void MaxSdk::LoadInterstitial(const std::string& unitId) {
    Load(MaxAdFormat::Interstitial, unitId);
}
bool MaxSdk::IsInterstitialReady(const std::string& unitId) {
    return IsReady(MaxAdFormat::Interstitial, unitId);
}
void MaxSdk::ShowInterstitial(const std::string& unitId, const std::string& placement) {
    Show(MaxAdFormat::Interstitial, unitId, placement);
}
void MaxSdk::LoadRewardedAd(const std::string& unitId) {
    Load(MaxAdFormat::Rewarded, unitId);
}
bool MaxSdk::IsRewardedAdReady(const std::string& unitId) {
    return IsReady(MaxAdFormat::Rewarded, unitId);
}
void MaxSdk::ShowRewardedAd(const std::string& unitId, const std::string& placement) {
    Show(MaxAdFormat::Rewarded, unitId, placement);
}

void MaxSdk::CreateBanner(const std::string& unitId, const std::string&) {
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        // The entry must exist before the load, whose result is dropped when it finds none.
        // Creating a unit again starts it over, hidden and with no info.
        S().banners[unitId] = BannerState{};
    }
    Load(MaxAdFormat::Banner, unitId);
}

void MaxSdk::ShowBanner(const std::string& unitId) {
    MaxAdInfoPtr info;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        auto it = S().banners.find(unitId);
        // A unit that was not created, or was destroyed, is ignored.
        if (it == S().banners.end()) return;
        it->second.showing = true;
        info = it->second.info;
    }
    // Every call on a loaded banner reports its revenue again. Before the load is done there is no
    // info, so the banner is only marked as showing.
    if (info) Deliver([unitId, info] { MaxSdk::Banner().OnAdRevenuePaidEvent.Raise(unitId, info); }, true);
}

void MaxSdk::HideBanner(const std::string& unitId) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    auto it = S().banners.find(unitId);
    if (it != S().banners.end()) it->second.showing = false;
}

void MaxSdk::DestroyBanner(const std::string& unitId) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Also silences a load still under way, which looks for this entry when it ends.
    S().banners.erase(unitId);
}

void MaxSdk::SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    auto it = S().banners.find(unitId);
    if (it == S().banners.end()) return;
    it->second.bg[0] = r;
    it->second.bg[1] = g;
    it->second.bg[2] = b;
    it->second.bg[3] = a;
}

bool MaxSdk::IsBannerShowing(const std::string& unitId) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    auto it = S().banners.find(unitId);
    return it != S().banners.end() && it->second.showing;
}

float MaxSdk::GetBannerLayoutHeight(const std::string& unitId) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // No banner, no height. Otherwise 50 times a density of 1, whether or not it is loaded or
    // showing.
    if (S().banners.count(unitId) == 0) return 0.0f;
    return 50.0f * GetScreenDensity();
}

float MaxSdk::GetAdaptiveBannerHeight(float width) {
    // The taller size starts at exactly 728: a width of 727 still gives 50.
    return width >= 728.0f ? 90.0f : 50.0f;
}
float MaxSdk::GetScreenDensity() {
    return 1.0f;
}

void MaxSdk::SetMainThreadExecutor(Executor executor) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().executor = std::move(executor);
}

void MaxSdk::SetFullscreenPresenter(FullscreenPresenter presenter) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().presenter = std::move(presenter);
}

bool MaxSdk::HasFullscreenPresenter() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return static_cast<bool>(S().presenter);
}

bool MaxSdk::PresentFullscreen(MaxFullscreenShow show) {
    FullscreenPresenter presenter;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        // Copied so that the presenter runs without the lock, as in Show.
        presenter = S().presenter;
    }
    // With no presenter the show is dropped and neither of its callbacks is called; the caller has
    // to act on the false.
    if (!presenter) return false;
    presenter(std::move(show));
    return true;
}

// Raises just the revenue event, with no show behind it, along the same route as the revenue of a
// real show.
void MaxSdk::RaiseRevenuePaid(MaxAdFormat format, const std::string& unitId, MaxAdInfoPtr info) {
    Deliver([format, unitId, info] { g_callbacks[Index(format)].OnAdRevenuePaidEvent.Raise(unitId, info); },
            true);
}

void MaxSdk::ResetForTests() {
    // Must come before the lock: posted callbacks may need the mutex themselves, and waiting for
    // them while holding it could deadlock.
    SdkThread().Flush();
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    State& s = S();
    s.consent = false;
    s.doNotSell = false;
    s.verbose = false;
    s.initialized = false;
    s.countryCode = "US";
    s.initDelay = 0.1;
    // Seeded again so that each test draws the same delays, whatever ran before it.
    s.random.seed(12345);
    s.unitRevenue.clear();
    for (int f = 0; f < kFormats; ++f) {
        s.loads[f].clear();
        s.shows[f].clear();
        s.ready[f].clear();
        s.loadCount[f] = 0;
        s.showCount[f] = 0;
        s.lastPlacement[f].clear();
        g_callbacks[f].Clear();
    }
    g_initialized.Clear();
    s.banners.clear();
    s.executor = nullptr;
    s.presenter = nullptr;
    s.callbacksOnSdkThread = false;
    s.revenueOnSdkThread = false;
    s.initCount = 0;
    // Steps still pending are dropped, or a load from an earlier test could turn up in the next
    // one.
    s.timeline.Clear();
}

void MaxSdk::SetSeed(uint32_t seed) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().random.seed(seed);
}
void MaxSdk::SetCountryCode(std::string code) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().countryCode = std::move(code);
}
void MaxSdk::SetInitializeDelay(double seconds) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Read by InitializeSdk when it is called, so it has no effect on an initialisation already
    // under way.
    S().initDelay = seconds;
}
void MaxSdk::SetUnitRevenue(const std::string& unitId, double revenue) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().unitRevenue[unitId] = revenue;
}
void MaxSdk::QueueLoad(MaxAdFormat format, MaxLoadScript script) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Queued per format, not per unit: the next load of the format takes it, whichever unit it is
    // for.
    S().loads[Index(format)].push_back(std::move(script));
}
void MaxSdk::QueueShow(MaxAdFormat format, MaxShowScript script) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Taken by the next show of the format that finds a ready advert.
    S().shows[Index(format)].push_back(std::move(script));
}
void MaxSdk::SetCallbacksOnSdkThread(bool onSdkThread) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().callbacksOnSdkThread = onSdkThread;
}
void MaxSdk::SetRevenueOnSdkThread(bool onSdkThread) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    S().revenueOnSdkThread = onSdkThread;
}

// Moves the simulated clock, and with it everything that loads, shows and initialisation have
// scheduled.
void MaxSdk::Advance(double seconds) {
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        S().timeline.Advance(seconds);
    }
    // Outside the lock, since callbacks on the SDK thread may need it. Events posted during this
    // step are thus dealt with before Advance returns.
    SdkThread().Flush();
}

void MaxSdk::Flush() {
    SdkThread().Flush();
}

double MaxSdk::Now() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().timeline.Now();
}

std::thread::id MaxSdk::SdkThreadId() {
    return SdkThread().id();
}

int32_t MaxSdk::LoadCount(MaxAdFormat format) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().loadCount[Index(format)];
}
int32_t MaxSdk::ShowCount(MaxAdFormat format) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().showCount[Index(format)];
}
int32_t MaxSdk::InitializeCount() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().initCount;
}
std::vector<std::string> MaxSdk::LoadedUnits(MaxAdFormat format) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    std::vector<std::string> units;
    // The map is ordered, so the units come out sorted by id. Banners do not appear, as they are
    // not kept in this map.
    for (const auto& [unit, info] : S().ready[Index(format)])
        units.push_back(unit);
    return units;
}
std::string MaxSdk::LastShownPlacement(MaxAdFormat format) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    // Recorded by every show call, even one that found nothing ready; empty before the first.
    return S().lastPlacement[Index(format)];
}

}  // namespace engine
