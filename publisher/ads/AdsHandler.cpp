/*
 * Connects the game-facing advert events to the MAX mediation SDK, choosing for each full-screen
 * format either a tiered coordinator or a single advert unit. Init sets consent, creates the
 * coordinators and starts the SDK; the SDK's initialised event then subscribes the handlers and
 * begins loading. Both routes end in the same Report methods, so listeners see the same events
 * whichever route served the advert. A rewarded request can be passed to an interstitial or back,
 * and the shared show type, handover flag and click serials keep such a request from looping or
 * paying the wrong one. Update drives the clocks and the coordinators.
 */
#include "publisher/ads/AdsHandler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/native/QuillBridgeNative.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "publisher/ads/QuillFormatProfile.h"
#include "publisher/ads/QuillRemotePlan.h"
#include "publisher/ads/QuillSetup.h"
#include "publisher/services/AgeSignalsMgr.h"
#include "publisher/services/ConsentMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/MaxEventTracker.h"
#include "publisher/services/SDKBundle.h"
#include "publisher/services/TikTokIaaSdkMgr.h"

using engine::MaxAdInfoPtr;
using engine::MaxErrorInfo;
using engine::MaxSdk;
using Korvel::Bundles::Internal::KVLog;

namespace {

std::string Name(RewardShowType type) {
    return std::string(EnumName(type));
}

// Doubles the wait with each consecutive failure and stops growing at the sixth. Callers raise the
// counter first, so the first failure waits 2, the second 4, the third 8, and from the sixth
// onwards it stays at 64.
float RetryDelay(int32_t attempt) {
    return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

// NaN and infinity are rejected along with zero and negatives, so a value that passes can be used
// as a divisor or inside a logarithm.
bool FinitePositive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

AdsHandler::AdsHandler() = default;

AdsHandler::~AdsHandler() {
    // After OnDestroy the subscription list is already empty, so this second pass matters only
    // when the object goes away without that call.
    Unsubscribe();
}

// ---- Log ----

void AdsHandler::Log(const std::string& message) const {
    KVLog::Log(TAG, message);
}
void AdsHandler::LogW(const std::string& message) const {
    KVLog::LogW(TAG, message);
}
void AdsHandler::LogE(const std::string& message) const {
    KVLog::LogE(TAG, message);
}
void AdsHandler::Dev(const std::string& message) const {
    KVLog::LogDev(DEV_LOG_TAG, message);
}

// ---- Start-up ----

void AdsHandler::Init() {
    if (m_isInitSuccess) return;  // the SDK and its callbacks are set up once
    engine::Object::DontDestroyOnLoad(gameObject());
    // Has to run before the consent code below, which copies the restriction flag into its lambda.
    // A later change of _isAgeRestricted would not reach that copy.
    ApplyAgeSignalsSettings();
    // Personalised adverts need both an unrestricted player and a consent answer that allows them; the flag
    // follows every later change of the answer.
    const bool restricted = _isAgeRestricted;
    auto passConsent = [restricted] {
        using Korvel::Bundles::Internal::GDPR::ConsentMgr;
        MaxSdk::SetHasUserConsent(!restricted && ConsentMgr::Instance().ConsentAllowsTracking());
    };
    // Sent once now, because the listener added next fires only on later changes. A restricted
    // player sends false whatever the consent answer is: restricted with an allowing answer gives
    // !true && true, which is false.
    passConsent();
    Korvel::Bundles::Internal::GDPR::ConsentMgr::Instance().ConsentChangedEvent.AddListener(passConsent);
    MaxSdk::SetDoNotSell(_isAgeRestricted);
    Korvel::Bundles::Internal::TikTokIaaSdkMgr::Instance().Init();
    // The SDK hands its callbacks to the main thread through the engine's queue.
    MaxSdk::SetMainThreadExecutor([](std::function<void()> fn) { engine::MainThread::Post(std::move(fn)); });
    // The coordinators must exist before the SDK reports that it is ready, since OnSdkInitialized
    // looks at these two pointers to choose between the tiered and the single-unit route.
    TryCreateQuillCoordinators();
    Subscription init;
    init.initialized = &MaxSdk::OnSdkInitializedEvent();
    // Subscribed before InitializeSdk is called, so that an answer arriving straight away is not
    // missed.
    init.id = init.initialized->Add([this](engine::MaxSdkConfiguration) { OnSdkInitialized(); });
    m_subscriptions.push_back(init);
    MaxSdk::InitializeSdk();
    // Set as soon as initialisation has been requested, not when the SDK answers. Queries
    // therefore pass this gate earlier than the first load and then depend on the SDK's or the
    // coordinator's own ready state.
    m_isInitSuccess = true;
    Log("Ads Initialized");
}

// The restriction is read whether or not a shared result exists; the result only decides which
// message is logged. Init relies on the flag being current when this returns.
void AdsHandler::ApplyAgeSignalsSettings() {
    auto& ages = Korvel::Bundles::Internal::AgeSignals::AgeSignalsMgr::Instance();
    _isAgeRestricted = ages.ShouldRestrictAds();
    if (ages.CurrentResult && ages.CurrentResult->IsShared()) {
        Log(engine::Format("Age Signals applied: {0}, restricted={1}", *ages.CurrentResult,
                           _isAgeRestricted));
    } else {
        Log("No Age Signals data, using default ad settings");
    }
}

void AdsHandler::TryCreateQuillCoordinators() {
    QuillRemotePlan::ClearIfInactive();
    // The coordinators receive the hosts as raw pointers, so the hosts are built first and must
    // outlive them. OnDestroy keeps to this by resetting the coordinators and leaving the hosts in
    // place.
    m_interstitialHost = std::make_unique<InterstitialQuillHost>(this);
    m_rewardedHost = std::make_unique<RewardedQuillHost>(this);
    m_quillInterstitial =
        TryCreateQuillCoordinator(QuillAdFormat::Interstitial, m_interstitialHost.get(), m_legacyInterUnitId);
    m_quillRewarded =
        TryCreateQuillCoordinator(QuillAdFormat::Rewarded, m_rewardedHost.get(), m_legacyRewardUnitId);
    // Plan changes concern only tiered formats, so with both formats on the single-unit route
    // there is nothing to listen for. One coordinator is enough to subscribe, and the handler
    // skips the missing one.
    if (m_quillInterstitial || m_quillRewarded) {
        m_planChanged =
            QuillRemotePlan::OnRuntimePlanChanged().AddListener([this] { OnQuillRuntimePlanChanged(); });
    }
}

void AdsHandler::OnQuillRuntimePlanChanged() {
    if (m_quillInterstitial) m_quillInterstitial->RequestPlanReload();
    if (m_quillRewarded) m_quillRewarded->RequestPlanReload();
}

// Returns a coordinator, or null to select the single-unit route. With the format switched off,
// the unit slot is left alone and the getters fall back to the SDKBundle unit; on low memory or a
// failed creation the slot is filled with the resolved legacy unit, which then takes precedence.
// The slot is written before it is dereferenced for the log.
std::unique_ptr<QuillFullscreenCoordinator> AdsHandler::TryCreateQuillCoordinator(
    QuillAdFormat format, IQuillFullscreenHost* host, std::optional<std::string>& legacyUnitSlot) {
    const std::string& n = QuillFormatProfile::Of(format).DisplayName();
    if (!QuillSetup::IsEnabled(format)) {
        Dev(n + " 开关关闭，走原单 ID 逻辑（Legacy）");
        return nullptr;
    }
    int32_t memory = 0;
    if (QuillSetup::IsLowMemoryDevice(memory)) {
        legacyUnitSlot = QuillSetup::ResolveLegacyUnitId(format);
        Log(engine::Format("Quill {0} disabled on low-memory device ({1}MB <= {2}MB), use Legacy",
                           EnumName(format), memory, QuillSetup::LOW_MEMORY_THRESHOLD_MB));
        Dev(engine::Format(
            "{0} 设备内存 {1}MB ≤ 阈值 {2}MB，不启用竞价，走原单 ID 逻辑（Legacy），广告位={3}", n, memory,
            QuillSetup::LOW_MEMORY_THRESHOLD_MB, *legacyUnitSlot));
        return nullptr;
    }
    // The environment is shared by both formats, so this call remembers whether it was the one
    // that made it.
    bool madeEnvironment = m_quillEnvironment == nullptr;
    if (madeEnvironment) m_quillEnvironment = std::make_unique<QuillUnityEnvironment>();
    std::shared_ptr<IMaxFullscreenAdapter> adapter;
    std::string error;
    auto coordinator = QuillSetup::CreateCoordinator(format, host, m_quillEnvironment.get(), adapter, error);
    if (coordinator) {
        Log(engine::Format("Quill {0} enabled, platform={1}, native={2}", EnumName(format),
                           adapter->PlatformName(), adapter->NativeVersion()));
        Dev(engine::Format("{0} 已启用 平台={1} 原生版本={2}，等待 MAX 初始化后开始选优", n,
                           adapter->PlatformName(), adapter->NativeVersion()));
        return coordinator;
    }
    // Only an environment made by this very call is thrown away. If the interstitial coordinator
    // was created first and the rewarded one then fails, madeEnvironment is false and the
    // interstitial keeps the environment it points to.
    if (madeEnvironment) {
        m_quillEnvironment->Dispose();
        m_quillEnvironment.reset();
    }
    legacyUnitSlot = QuillSetup::ResolveLegacyUnitId(format);
    // An adapter that was filled in despite the failure means the platform is supported but could
    // not be used, logged as an error; no adapter at all is logged as a warning.
    if (adapter) {
        LogE(engine::Format("Quill {0} adapter unavailable ({1}), use Legacy", EnumName(format), error));
    } else {
        LogW(engine::Format("Quill {0} enabled but no platform adapter in this runtime, use Legacy",
                            EnumName(format)));
    }
    Dev(n + " 开关已开但不可用（" + error + "），回退原单 ID 逻辑（Legacy），广告位=" + *legacyUnitSlot);
    return nullptr;
}

// Every paid impression of a format also goes to the video platform's revenue SDK, on the thread the
// mediation SDK raises it on (the manager keeps only atomic flags).
void AdsHandler::SubscribeRevenuePaid(engine::MaxFormatCallbacks& callbacks) {
    Subscription s;
    s.info = &callbacks.OnAdRevenuePaidEvent;
    // The lambda captures nothing from the handler, so running on the SDK's own thread it touches
    // no handler state.
    s.id = callbacks.OnAdRevenuePaidEvent.Add([](std::string unit, MaxAdInfoPtr info) {
        using Korvel::Bundles::Internal::TikTokIaaSdkMgr;
        // The existence check keeps a revenue callback from reaching for the manager when there is
        // no instance of it.
        if (TikTokIaaSdkMgr::HasInstance()) TikTokIaaSdkMgr::Instance().TrackMaxAdRevenue(unit, info);
    });
    m_subscriptions.push_back(s);
}

// Each format chooses its route on its own, so a tiered interstitial can run beside a single-unit
// rewarded advert. That mixed case is the one the rewarded guard covers. Revenue is subscribed
// here for both full-screen formats whatever their route, while the banner adds its own
// subscription when it is enabled.
void AdsHandler::OnSdkInitialized() {
    SubscribeRevenuePaid(MaxSdk::Interstitial());
    SubscribeRevenuePaid(MaxSdk::Rewarded());
    if (m_quillInterstitial) {
        Log("InitializeInterstitialAds (Quill)");
        m_quillInterstitial->OnMaxInitialized();
    } else {
        InitializeInterstitialAds();
    }
    if (m_quillRewarded) {
        Log("InitializeRewardedAds (Quill)");
        m_quillRewarded->OnMaxInitialized();
    } else {
        InitializeRewardedAds();
    }
    if (SDKBundle::IsEnableAndroidBannerAd()) InitializeBannerAds();
    if (SDKBundle::IsEnableDevMode()) {
        MaxSdk::ShowMediationDebugger();
        MaxSdk::SetVerboseLogging(true);
    }
    MaxEventTracker::OnMaxSdkInitialized();
}

// Each subscription recorded here carries one event pointer and the id that event gave out, so the
// null checks find the event the id belongs to. Clearing the list afterwards makes a second call
// harmless to ids already given back.
void AdsHandler::Unsubscribe() {
    for (auto& s : m_subscriptions) {
        if (s.info) s.info->Remove(s.id);
        if (s.error) s.error->Remove(s.id);
        if (s.displayFailed) s.displayFailed->Remove(s.id);
        if (s.reward) s.reward->Remove(s.id);
        if (s.initialized) s.initialized->Remove(s.id);
    }
    m_subscriptions.clear();
    m_planChanged.Remove();
}

// ---- Queries ----

std::string AdsHandler::GetLegacyInterUnitID() const {
    return m_legacyInterUnitId ? *m_legacyInterUnitId : SDKBundle::GetInterUnitID();
}

std::string AdsHandler::GetLegacyRewardUnitID() const {
    return m_legacyRewardUnitId ? *m_legacyRewardUnitId : SDKBundle::GetRewardUnitID();
}

// True only in the mixed case: tiered interstitial, single-unit rewarded. The interstitial
// coordinator then needs to know whether a rewarded advert is on screen, and the guard supplies
// that in place of a rewarded coordinator's session.
bool AdsHandler::IsLegacyRewardedGuarded() const {
    return m_quillInterstitial != nullptr && m_quillRewarded == nullptr;
}

bool AdsHandler::IsInterstitialADReady() const {
    if (!m_isInitSuccess) return false;
    if (m_quillInterstitial) return m_quillInterstitial->IsReady();
    return MaxSdk::IsInterstitialReady(GetLegacyInterUnitID());
}

bool AdsHandler::IsRewardADReady() const {
    if (!m_isInitSuccess) return false;
    if (m_quillRewarded) return m_quillRewarded->IsReady();
    return MaxSdk::IsRewardedAdReady(GetLegacyRewardUnitID());
}

// With both formats on the single-unit route this reports false even while an advert plays,
// because neither coordinator sessions nor the guard are tracking it. Callers cannot use it as a
// general "advert on screen" test.
bool AdsHandler::IsFullscreenShowBusy() const {
    if (!m_quillInterstitial && !m_quillRewarded) return false;
    if (m_quillInterstitial && m_quillInterstitial->HasActiveSession()) return true;
    return IsRewardedFullscreenActive();
}

bool AdsHandler::IsRewardedFullscreenActive() const {
    if (m_quillRewarded) return m_quillRewarded->HasActiveSession();
    return m_rewardedGuard.IsActive();
}

// A handover asks the coordinator for a showable candidate and not for IsReady, which is the
// question for an ordinary request. The single-unit route has no such distinction and uses the
// normal ready check, including its initialisation gate.
bool AdsHandler::IsRewardedReadyForHandover() const {
    if (m_quillRewarded) return m_quillRewarded->HasShowableCandidate();
    return IsRewardADReady();
}

bool AdsHandler::IsInterstitialReadyForHandover() const {
    if (m_quillInterstitial) return m_quillInterstitial->HasShowableCandidate();
    return IsInterstitialADReady();
}

// A result of -1.0 means that the revenue is not known, so it must be kept apart from a real value
// of zero. On the single-unit route the figure is that of the last loaded advert.
double AdsHandler::GetInterstitialRevenue() const {
    if (m_quillInterstitial) return m_quillInterstitial->GetSelectedRevenue();
    return _lastInterstitialAdInfo ? _lastInterstitialAdInfo->revenue : -1.0;
}

double AdsHandler::GetRewardRevenue() const {
    if (m_quillRewarded) return m_quillRewarded->GetSelectedRevenue();
    return _lastRewardAdInfo ? _lastRewardAdInfo->revenue : -1.0;
}

bool AdsHandler::IsInterstitialRevenueHigherThan(double rewardRevenue) const {
    if (!(rewardRevenue >= 0.0)) return false;
    if (m_quillInterstitial) {
        double selected = m_quillInterstitial->GetSelectedRevenue();
        return selected >= 0.0 && rewardRevenue < selected;
    }
    if (!_lastInterstitialAdInfo || !(_lastInterstitialAdInfo->revenue >= 0.0)) return false;
    return rewardRevenue < _lastInterstitialAdInfo->revenue;
}

// Gives click reports a non-null object when the coordinator has no advert info to pass on.
engine::MaxAdInfoPtr AdsHandler::EmptyAdInfo() {
    return engine::MaxAdInfo::FromDictionary(engine::JsonValue::object());
}

// ---- Interstitial, single unit ----

void AdsHandler::InitializeInterstitialAds() {
    Log("InitializeInterstitialAds");
    auto& cb = MaxSdk::Interstitial();
    // Takes the member function as a parameter so that the events with the same signature share
    // one piece of subscription code. The load-failed and display-failed events carry an error and
    // need their own entries.
    auto info = [this](engine::MaxEvent<std::string, MaxAdInfoPtr>& event, auto method) {
        Subscription s;
        s.info = &event;
        s.id = event.Add([this, method](std::string unit, MaxAdInfoPtr i) { (this->*method)(unit, i); });
        m_subscriptions.push_back(s);
    };
    info(cb.OnAdLoadedEvent, &AdsHandler::OnInterstitialLoaded);
    Subscription failed;
    failed.error = &cb.OnAdLoadFailedEvent;
    failed.id = cb.OnAdLoadFailedEvent.Add(
        [this](std::string unit, MaxErrorInfo error) { OnInterstitialLoadFailed(unit, error); });
    m_subscriptions.push_back(failed);
    Subscription displayFailed;
    displayFailed.displayFailed = &cb.OnAdDisplayFailedEvent;
    displayFailed.id =
        cb.OnAdDisplayFailedEvent.Add([this](std::string unit, MaxErrorInfo error, MaxAdInfoPtr i) {
            OnInterstitialDisplayFailed(unit, error, i);
        });
    m_subscriptions.push_back(displayFailed);
    info(cb.OnAdHiddenEvent, &AdsHandler::OnInterstitialHidden);
    info(cb.OnAdClickedEvent, &AdsHandler::OnInterstitialClicked);
    info(cb.OnAdDisplayedEvent, &AdsHandler::OnInterstitialDisplayed);
    // Comes after all the subscriptions, so the result of the first load already has its handlers.
    LoadInterstitial();
}

void AdsHandler::LoadInterstitial() {
    OnInterLoadEvent.Invoke();
    Log("OnInterLoadEvent");
    MaxSdk::LoadInterstitial(GetLegacyInterUnitID());
}

void AdsHandler::OnInterstitialLoaded(const std::string&, MaxAdInfoPtr info) {
    _lastInterstitialAdInfo = std::move(info);
    OnInterLoadSucceedEvent.Invoke();
    Log("OnInterLoadSucceedEvent");
    // A success ends the run of failures, so the next failure starts again from the shortest
    // delay.
    retryAttempt = 0;
}

void AdsHandler::OnInterstitialLoadFailed(const std::string&, const MaxErrorInfo& error) {
    OnInterLoadFailEvent.Invoke();
    Log(engine::Format("OnInterstitiaLoadlFailedEvent:{0}_{1}", error.message, error.code));
    ++retryAttempt;
    Invoke([this] { LoadInterstitial(); }, RetryDelay(retryAttempt));
}

// Does nothing and raises no event when no interstitial is ready; a caller that needs an answer
// has to check readiness first. On the single-unit route the start time is stored before the show,
// because the hidden handler measures the play time from it.
void AdsHandler::ShowInterstitialAD() {
    bool started = false;
    if (m_quillInterstitial) {
        if (m_quillInterstitial->IsReady())
            started = m_quillInterstitial->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None);
    } else if (IsInterstitialADReady()) {
        _interstitialDisplayStartTime = engine::Time::LocalNowMilliseconds();
        MaxSdk::ShowInterstitial(GetLegacyInterUnitID());
        started = true;
    }
    if (started) Log("ShowInterAD");
}

// Shows an interstitial that pays like a rewarded advert. The single-unit branch does not test
// readiness and returns true once the request is handed to the SDK, so the fallback paths below
// check it beforehand. The type and the display flag are set before the show, since the callbacks
// read them to tell a substitute from an ordinary interstitial.
bool AdsHandler::ShowInterstitialAsReward(RewardShowType type) {
    if (!m_isInitSuccess) {
        Log("Max not Initialize");
        return false;
    }
    bool started = true;
    if (m_quillInterstitial) {
        started = m_quillInterstitial->StartShow(QuillShowPurpose::InterAsReward, type);
    } else {
        _currentRewardShowType = type;
        _interAsRewardDisplayed = false;
        _interstitialDisplayStartTime = engine::Time::LocalNowMilliseconds();
        MaxSdk::ShowInterstitial(GetLegacyInterUnitID());
    }
    Log(engine::Format("ShowInterstitialAsReward, type={0}", Name(type)));
    return started;
}

// Must run once a substitute has ended or failed. ShowInterstitialAD does not reset the type
// itself, so a leftover value would make the next ordinary interstitial pay a reward and report as
// a rewarded advert.
void AdsHandler::ClearInterAsRewardContext() {
    _currentRewardShowType = RewardShowType::None;
    _interAsRewardDisplayed = false;
}

void AdsHandler::OnInterstitialDisplayed(const std::string&, MaxAdInfoPtr) {
    // A substitute pays on its first display only; a second display of the same advert grants nothing.
    bool grant = false;
    if (_currentRewardShowType != RewardShowType::None && !_interAsRewardDisplayed) {
        _interAsRewardDisplayed = true;
        grant = true;
    }
    // The type stays set after the display, so that a click and the close are still routed to the
    // rewarded events. It is cleared when the advert is hidden or fails to display.
    ReportInterstitialDisplayed(_currentRewardShowType, grant, true);
}

void AdsHandler::OnInterstitialDisplayFailed(const std::string&, const MaxErrorInfo&, MaxAdInfoPtr) {
    // Copied before the context is cleared, because the fallback decision below still needs it.
    // Clearing first matters too: a listener of the failure event may start a new substitute, and
    // a later clear would wipe that one's context.
    RewardShowType type = _currentRewardShowType;
    if (type != RewardShowType::None) {
        Log(engine::Format("InterAsReward FailedToDisplay, type={0}", Name(type)));
        ClearInterAsRewardContext();
        // Only a HighEcpm substitute goes back to the rewarded advert, since it was chosen over
        // one by value. A NotReady substitute had none to go back to, so its failure ends the
        // rewarded request with the rewarded failure event.
        if (type == RewardShowType::HighEcpm && IsRewardADReady()) {
            Log("InterAsReward HighEcpm failed, fallback to Reward");
            if (m_quillRewarded) {
                StartQuillRewardedShow(true);
            } else {
                ShowRewardAD();
            }
            // The failed interstitial is replaced here as well, because this branch returns before
            // the common reload at the end.
            LoadInterstitial();
            return;
        }
        OnRVFailedToShowEvent.Invoke();
    } else {
        OnInterFailedToShowEvent.Invoke();
    }
    LoadInterstitial();
}

void AdsHandler::OnInterstitialHidden(const std::string&, MaxAdInfoPtr info) {
    // Measured before the close event is raised. A listener may start the next interstitial at
    // once, and that would overwrite the start time.
    TrackAdPlayDuration("Interstitial", _interstitialDisplayStartTime, info);
    RewardShowType type = _currentRewardShowType;
    if (type != RewardShowType::None) {
        Log(engine::Format("InterAsReward HideEvent, displayed={0}, type={1}", _interAsRewardDisplayed,
                           Name(type)));
        ClearInterAsRewardContext();
    }
    // Uses the saved type because the context is already cleared: a substitute's close must reach
    // the rewarded listeners, although the advert was an interstitial.
    ReportInterstitialClosed(type);
    Log("OnInterstitialHideEvent");
    Invoke([this] { LoadInterstitial(); }, AD_RELOAD_DELAY_AFTER_CLOSE);
}

void AdsHandler::OnInterstitialClicked(const std::string&, MaxAdInfoPtr info) {
    ReportInterstitialClicked(_currentRewardShowType, std::move(info));
}

// ---- Rewarded, single unit ----

void AdsHandler::InitializeRewardedAds() {
    Log("InitializeRewardedAds");
    auto& cb = MaxSdk::Rewarded();
    auto info = [this](engine::MaxEvent<std::string, MaxAdInfoPtr>& event, auto method) {
        Subscription s;
        s.info = &event;
        s.id = event.Add([this, method](std::string unit, MaxAdInfoPtr i) { (this->*method)(unit, i); });
        m_subscriptions.push_back(s);
    };
    info(cb.OnAdLoadedEvent, &AdsHandler::OnRewardedLoaded);
    Subscription failed;
    failed.error = &cb.OnAdLoadFailedEvent;
    failed.id = cb.OnAdLoadFailedEvent.Add(
        [this](std::string unit, MaxErrorInfo error) { OnRewardedLoadFailed(unit, error); });
    m_subscriptions.push_back(failed);
    Subscription displayFailed;
    displayFailed.displayFailed = &cb.OnAdDisplayFailedEvent;
    displayFailed.id =
        cb.OnAdDisplayFailedEvent.Add([this](std::string unit, MaxErrorInfo error, MaxAdInfoPtr i) {
            OnRewardedDisplayFailed(unit, error, i);
        });
    m_subscriptions.push_back(displayFailed);
    info(cb.OnAdDisplayedEvent, &AdsHandler::OnRewardedDisplayed);
    info(cb.OnAdClickedEvent, &AdsHandler::OnRewardedClicked);
    info(cb.OnAdHiddenEvent, &AdsHandler::OnRewardedHidden);
    Subscription reward;
    reward.reward = &cb.OnAdReceivedRewardEvent;
    reward.id = cb.OnAdReceivedRewardEvent.Add(
        [this](std::string unit, engine::MaxReward, MaxAdInfoPtr i) { OnRewardedReceivedReward(unit, i); });
    m_subscriptions.push_back(reward);
    LoadRewardedAd();
}

void AdsHandler::LoadRewardedAd() {
    MaxSdk::LoadRewardedAd(GetLegacyRewardUnitID());
    Log("LoadRewardedAd");
}

void AdsHandler::OnRewardedLoaded(const std::string&, MaxAdInfoPtr info) {
    // The guard is told about each load before listeners are, so a listener that reacts by showing
    // the advert meets an updated guard.
    m_rewardedGuard.OnAdLoaded();
    _lastRewardAdInfo = std::move(info);
    OnRVLoadSucceedEvent.Invoke();
    Log("OnRewardedAdLoadedEvent");
    retryRVAttempt = 0;
}

void AdsHandler::OnRewardedLoadFailed(const std::string&, const MaxErrorInfo& error) {
    ++retryRVAttempt;
    OnRVLoadFailedEvent.Invoke();
    Log(engine::Format("OnRewardedAdFailedEvent:{0}_{1}", error.message, error.code));
    Invoke([this] { LoadRewardedAd(); }, RetryDelay(retryRVAttempt));
}

void AdsHandler::ShowRewardAD() {
    if (!m_isInitSuccess) {
        Log("Max not Initialize");
        return;
    }
    if (m_quillRewarded) {
        StartQuillRewardedShow(false);
        return;
    }
    // On the single-unit route the start time, the click serial and the guard are all set before
    // the SDK is asked to show, so a callback of this show finds them in place. The stored serial
    // ties a later reward to this request.
    _rewardedDisplayStartTime = engine::Time::LocalNowMilliseconds();
    m_legacyRewardedClickSerial = m_rewardClickSerial;
    MarkRewardedShowSubmitted();
    MaxSdk::ShowRewardedAd(GetLegacyRewardUnitID());
}

// The handover flag records that this show already stands in for a failed interstitial, which
// CanReplaceWithInterstitial reads to refuse a second swap. The flag and the serial are stored
// before StartShow, so host callbacks made during that call see the new values.
bool AdsHandler::StartQuillRewardedShow(bool isHandover) {
    m_isRewardedHandover = isHandover;
    m_quillRewardedClickSerial = m_rewardClickSerial;
    if (!m_quillRewarded) return false;
    return m_quillRewarded->StartShow(QuillShowPurpose::Rewarded, RewardShowType::Reward);
}

// The guard is armed only in the mixed case and only when an advert is ready to be shown; a
// request made without one leaves it as it was.
void AdsHandler::MarkRewardedShowSubmitted() {
    if (IsLegacyRewardedGuarded() && MaxSdk::IsRewardedAdReady(GetLegacyRewardUnitID()))
        m_rewardedGuard.MarkSubmitted();
}

void AdsHandler::ClearRewardedShowState() {
    m_rewardedGuard.Clear();
    m_isRewardedHandover = false;
}

void AdsHandler::OnRewardedDisplayed(const std::string&, MaxAdInfoPtr) {
    if (IsLegacyRewardedGuarded()) m_rewardedGuard.MarkShowing();
    bool orphaned = m_rewardedGuard.IsOrphaned();
    if (orphaned) LogW("Orphaned rewarded Displayed, tracking only");
    // An orphaned advert was still seen by the player, so it counts in the tracking, but the shown
    // event is withheld because the request it belonged to has already been settled.
    ReportRewardedDisplayed(!orphaned);
}

void AdsHandler::OnRewardedDisplayFailed(const std::string&, const MaxErrorInfo& error, MaxAdInfoPtr) {
    Log(engine::Format("OnRewardedAdFailedToDisplayEvent:{0}_{1}", error.message, error.code));
    if (m_rewardedGuard.IsOrphaned()) {
        LogW("Orphaned rewarded DisplayFailed, reload only");
    } else {
        // Read before the state is cleared. Without it, an interstitial that failed over to this
        // rewarded advert could be tried again from here, and the two formats could pass one
        // request back and forth.
        bool wasHandover = m_isRewardedHandover;
        ClearRewardedShowState();
        if (!wasHandover && SDKBundle::IsEnableInterstitialAsReward() && IsInterstitialADReady()) {
            Log("Reward FailedToDisplay, fallback to InterAsReward(NotReady)");
            ShowInterstitialAsReward(RewardShowType::NotReady);
        } else {
            OnRVFailedToShowEvent.Invoke();
        }
    }
    LoadRewardedAd();
}

void AdsHandler::OnRewardedClicked(const std::string&, MaxAdInfoPtr info) {
    ReportRewardedClicked(std::move(info));
}

void AdsHandler::OnRewardedHidden(const std::string&, MaxAdInfoPtr info) {
    ClearRewardedShowState();
    // As with the interstitial, the play time is taken before the close event, whose listeners may
    // start another show and replace the start time.
    TrackAdPlayDuration("Rewarded", _rewardedDisplayStartTime, info);
    if (m_rewardedGuard.IsOrphaned()) {
        LogW("Orphaned rewarded Hidden, tracking and reload only");
    } else {
        OnRVCloseEvent.Invoke();
    }
    Log("OnRewardedAdHideEvent");
    Invoke([this] { LoadRewardedAd(); }, AD_RELOAD_DELAY_AFTER_CLOSE);
}

void AdsHandler::OnRewardedReceivedReward(const std::string&, MaxAdInfoPtr) {
    if (m_rewardedGuard.IsOrphaned()) {
        LogW("Orphaned rewarded reward ignored");
        return;
    }
    // A reward of an older show must not complete a newer request.
    if (m_rewardClickSerial != m_legacyRewardedClickSerial) {
        LogW("Late rewarded reward ignored, a newer show or click has started");
        return;
    }
    OnRVRewardUserEvent.Invoke();
    Log("OnRewardedAdReceivedRewardEvent");
}

// ---- Reports ----

void AdsHandler::TrackRewardShowed() {
    SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT, std::vector<engine::Arg>{"ad_Total_Reward_Showed"});
    SDKBundle::TrackFirebaseCustomEvent("ad_Total_Reward_Showed");
    SDKBundle::TrackSingularCustomEvent("ad_Total_Reward_Showed", {});
    SDKBundle::TrackAppsFlyerCustomEvent("ad_Total_Reward_Showed");
}

// The reward event comes before the shown event. An ordinary interstitial and a substitute are
// counted apart: the substitute goes under the rewarded totals plus a replacement entry that names
// its reason. Tracking runs even when the business callback is withheld, so a display is counted
// although the game is not told of it.
void AdsHandler::ReportInterstitialDisplayed(RewardShowType type, bool grantReward,
                                             bool isBusinessCallbackAllowed) {
    if (grantReward) OnRVRewardUserEvent.Invoke();
    if (type == RewardShowType::None) {
        if (isBusinessCallbackAllowed) OnInterShownEvent.Invoke();
        SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT, std::vector<engine::Arg>{"ad_Total_Interstitial_Showed"});
        SDKBundle::TrackFirebaseCustomEvent("ad_Total_Interstitial_Showed");
        SDKBundle::TrackSingularCustomEvent("ad_Total_Interstitial_Showed", {});
        SDKBundle::TrackAppsFlyerCustomEvent("ad_Total_Interstitial_Showed");
        MaxEventTracker::TrackAdView();
        Log("OnInterSucceedShownEvent");
        return;
    }
    if (isBusinessCallbackAllowed) OnRVShownEvent.Invoke();
    TrackRewardShowed();
    SDKBundle::TrackCustomEvent(
        AD_TOTAL_EVENT, std::vector<engine::Arg>{"ad_Total_Replace_Rewarded_Showed",
                                                 type == RewardShowType::NotReady ? "NotReady" : "HighEcpm"});
    MaxEventTracker::TrackAdView();
    Log(engine::Format("InterAsReward DisplayedEvent, type={0}", Name(type)));
}

void AdsHandler::ReportRewardedDisplayed(bool isBusinessCallbackAllowed) {
    if (isBusinessCallbackAllowed) OnRVShownEvent.Invoke();
    TrackRewardShowed();
    MaxEventTracker::TrackAdView();
    Log("OnRewardedAdDisplayedEvent");
}

void AdsHandler::ReportInterstitialClosed(RewardShowType type) {
    if (type != RewardShowType::None) {
        OnRVCloseEvent.Invoke();
    } else {
        OnInterCloseEvent.Invoke();
    }
}

void AdsHandler::ReportInterstitialClicked(RewardShowType type, MaxAdInfoPtr) {
    if (type != RewardShowType::None) {
        OnRVClickEevent.Invoke();
        Log("InterAsReward ClickedEvent -> RVClick");
    } else {
        OnInterClickEventEvent.Invoke();
        Log("OnInterClickEventEvent");
    }
    MaxEventTracker::TrackAdClicked();
}

void AdsHandler::ReportRewardedClicked(MaxAdInfoPtr) {
    OnRVClickEevent.Invoke();
    MaxEventTracker::TrackAdClicked();
    Log("OnRewardedAdClickedEvent");
}

// Rounds to whole seconds with halves going to the even number: 2500 ms gives "2", 3500 ms gives
// "4". A value equal to the cap is still written as a plain number; only one above it becomes the
// cap followed by a plus sign.
std::string AdsHandler::PlayDurationValue(int64_t startMs, int64_t nowMs) {
    double seconds = static_cast<double>(nowMs - startMs) / 1000.0;
    double rounded = engine::Round(seconds, 0, engine::MidpointRounding::ToEven);
    if (!(rounded > 0.0)) rounded = 0.0;  // a wall clock set back never reads as a negative play time
    if (rounded > AD_PLAY_DURATION_CAP_SECONDS) return engine::Format("{0}+", AD_PLAY_DURATION_CAP_SECONDS);
    return std::to_string(static_cast<int32_t>(rounded));
}

void AdsHandler::TrackAdPlayDuration(const std::string& placement, int64_t displayStartTime,
                                     MaxAdInfoPtr adInfo) {
    std::string value = PlayDurationValue(displayStartTime, engine::Time::LocalNowMilliseconds());
    // The trailing plus sign tells the two forms apart: a capped value is reported as text and any
    // other as an integer. The string always has at least one character, so back() is valid.
    engine::Arg reported = value.back() == '+' ? engine::Arg(value) : engine::Arg(std::stoi(value));
    SDKBundle::TrackCustomEvent(
        "ad_play_duration", std::vector<engine::Arg>{placement, adInfo ? adInfo->networkName : "", reported});
}

// ---- Banner ----

void AdsHandler::InitializeBannerAds() {
    Log("InitializeBannerAds");
    auto& cb = MaxSdk::Banner();
    Subscription loaded;
    loaded.info = &cb.OnAdLoadedEvent;
    loaded.id = cb.OnAdLoadedEvent.Add([this](std::string unit, MaxAdInfoPtr i) { OnBannerLoaded(unit, i); });
    m_subscriptions.push_back(loaded);
    Subscription failed;
    failed.error = &cb.OnAdLoadFailedEvent;
    failed.id = cb.OnAdLoadFailedEvent.Add(
        [this](std::string unit, MaxErrorInfo error) { OnBannerLoadFailed(unit, error); });
    m_subscriptions.push_back(failed);
    Subscription clicked;
    clicked.info = &cb.OnAdClickedEvent;
    clicked.id =
        cb.OnAdClickedEvent.Add([this](std::string unit, MaxAdInfoPtr i) { OnBannerClicked(unit, i); });
    m_subscriptions.push_back(clicked);
    SubscribeRevenuePaid(cb);
    // Created after the handlers are in place, so the first load result reaches them.
    MaxSdk::CreateBanner(SDKBundle::GetBannerUnitID(), "bottom_center");
    m_bannerInitialize = true;
}

void AdsHandler::OnBannerLoaded(const std::string& unitId, MaxAdInfoPtr) {
    m_isBannerLoad = true;
    OnBannerLoadEvent.Invoke();
    Log("OnBannerAdLoadedEvent");
    // The background needs setting once, so later loads and refreshes skip it. The load flag
    // above, by contrast, follows the latest result and is cleared by a failed load.
    if (!m_isSetBannerBG) {
        auto color = SDKBundle::GetBannerBGColor();
        MaxSdk::SetBannerBackgroundColor(unitId, color.r, color.g, color.b, color.a);
        m_isSetBannerBG = true;
    }
}

void AdsHandler::OnBannerLoadFailed(const std::string&, const MaxErrorInfo& error) {
    m_isBannerLoad = false;
    OnBannerLoadFailEvent.Invoke();
    Log(engine::Format("OnBannerAdLoadFailedEvent:{0}_{1}", error.message, error.code));
}

void AdsHandler::OnBannerClicked(const std::string&, MaxAdInfoPtr) {
    OnBannerClickEvent.Invoke();
    Log("OnBannerAdClickedEvent");
}

void AdsHandler::ShowBanner() {
    // A request made before Init is dropped and not remembered, so the caller has to ask again
    // later.
    if (!m_isInitSuccess) return;
    m_tryShowBanner = true;
    MaxSdk::ShowBanner(SDKBundle::GetBannerUnitID());
}

void AdsHandler::HideBanner() {
    std::string unit = SDKBundle::GetBannerUnitID();
    if (!m_isInitSuccess || unit.empty()) return;
    MaxSdk::HideBanner(unit);
}

void AdsHandler::DestroyBanner() {
    MaxSdk::DestroyBanner(SDKBundle::GetBannerUnitID());
}

// Returns the banner height in canvas units, padding included, by dividing the height in pixels by
// the canvas scale. Unusable settings fall back to defaults: a 750 by 1334 design, match 0 and
// density 1. The last good result is kept for moments when the screen or the banner gives no
// usable size.
float AdsHandler::GetBannerHeigh() {
    float w = SDKBundle::GetCanvasDesignWidth();
    float h = SDKBundle::GetCanvasDesignHeight();
    if (!FinitePositive(w)) w = 750.0f;
    if (!FinitePositive(h)) h = 1334.0f;
    float m = SDKBundle::GetCanvasMatchWidthOrHeight();
    m = std::isfinite(m) ? std::clamp(m, 0.0f, 1.0f) : 0.0f;
    float screenW = static_cast<float>(engine::Application::screenWidth());
    float screenH = static_cast<float>(engine::Application::screenHeight());
    // Without a screen size the last good height is the best answer. If there is none yet, the
    // design size stands in for the screen, which makes both ratios 1 and so the scale 1.
    if (screenW <= 0.0f || screenH <= 0.0f) {
        if (m_hasValidBannerHeight) return m_lastValidBannerHeight;
        screenW = w;
        screenH = h;
    }
    // Blends the width and height ratios in logarithmic space, so a match of 0.5 gives their
    // geometric mean. With a 750 by 1334 design, a 1500 by 1334 screen has logW 1 and logH 0:
    // match 0 gives scale 2, match 1 gives 1, and 0.5 gives about 1.41.
    double logW = std::log2(screenW / w);
    double logH = std::log2(screenH / h);
    double scale = std::pow(2.0, m * (logH - logW) + logW);
    float density = MaxSdk::GetScreenDensity();
    if (!FinitePositive(density)) density = 1.0f;
    std::string unit = SDKBundle::GetBannerUnitID();
    // The layout height is multiplied by the density to get pixels, then divided by the scale.
    // With density 3, a 50-high banner and a scale of 1.5 that is 150 / 1.5 = 100 canvas units
    // before padding. If the result is not a usable positive number, the adaptive height for the
    // screen width is tried instead, with that width divided by the density first.
    double height = density * MaxSdk::GetBannerLayoutHeight(unit) / scale;
    if (!(std::isfinite(height) && height > 0.0))
        height = density * MaxSdk::GetAdaptiveBannerHeight(screenW / density) / scale;
    if (std::isfinite(height) && height > 0.0) {
        m_lastValidBannerHeight = static_cast<float>(height) + BANNER_SAFE_PADDING_CANVAS;
        m_hasValidBannerHeight = true;
        return m_lastValidBannerHeight;
    }
    // Reached when neither source gave a height; 0 then means that no banner height has been known
    // so far.
    return m_hasValidBannerHeight ? m_lastValidBannerHeight : 0.0f;
}

// ---- Frames and application events ----

void AdsHandler::Update() {
    // The advert stand-ins keep their own clocks; they run on the frame's real time, so a paused game (time
    // scale 0) still plays its adverts to the end.
    float realDelta = engine::Time::unscaledDeltaTime();
    MaxSdk::Advance(realDelta);
    engine::QuillBridgeNative::Advance(realDelta);
    if (m_quillInterstitial) m_quillInterstitial->Tick();
    if (m_quillRewarded) m_quillRewarded->Tick();
    // The guard runs only in the mixed case. With a tiered rewarded format, that coordinator's own
    // session answers whether an advert is active.
    if (IsLegacyRewardedGuarded()) UpdateRewardedGuard();
}

// Settles a rewarded show whose callbacks did not arrive, so that the request is not left open.
// The guard decides from elapsed real time, application focus and whether an advert is ready; None
// means there is nothing to settle this frame.
void AdsHandler::UpdateRewardedGuard() {
    QuillRewardedPendingOutcome outcome =
        m_rewardedGuard.Advance(engine::Time::unscaledDeltaTime(), engine::Application::isFocused(),
                                [this] { return IsRewardADReady(); });
    if (outcome == QuillRewardedPendingOutcome::None) return;
    // Cleared before any event goes out, so that a new request started by a listener does not
    // inherit the handover mark.
    m_isRewardedHandover = false;
    switch (outcome) {
        case QuillRewardedPendingOutcome::ReleasedShowingWithoutHidden:
            LogW("Rewarded displayed but Hidden missing, complete business as closed once");
            // The advert was seen to display, so a missing hidden callback is treated as a close
            // and not as a failure, and the reload follows after the same delay as a normal close.
            OnRVCloseEvent.Invoke();
            Invoke([this] { LoadRewardedAd(); }, AD_RELOAD_DELAY_AFTER_CLOSE);
            break;
        case QuillRewardedPendingOutcome::ReleasedNotShown:
        case QuillRewardedPendingOutcome::ReleasedUnconfirmed:
            LogW(engine::Format(
                "Rewarded show without callback, outcome={0}, complete business as failed once",
                std::string(EnumName(outcome))));
            OnRVFailedToShowEvent.Invoke();
            // A show that never happened leaves the same advert ready: nothing to reload.
            if (outcome == QuillRewardedPendingOutcome::ReleasedUnconfirmed)
                Invoke([this] { LoadRewardedAd(); }, AD_RELOAD_DELAY_AFTER_CLOSE);
            break;
        case QuillRewardedPendingOutcome::None:
            break;
    }
}

void AdsHandler::OnApplicationPause(bool paused) {
    if (m_quillEnvironment) {
        // The environment is updated before the coordinators are told, so what they read from it
        // during the call already matches the new state.
        m_quillEnvironment->SetForeground(!paused);
        if (m_quillInterstitial) m_quillInterstitial->OnApplicationPause(paused);
        if (m_quillRewarded) m_quillRewarded->OnApplicationPause(paused);
    }
}

void AdsHandler::OnApplicationQuit() {
    if (m_quillInterstitial) m_quillInterstitial->Shutdown();
    if (m_quillRewarded) m_quillRewarded->Shutdown();
}

void AdsHandler::OnDestroy() {
    // First of all, so that neither SDK events nor plan changes can reach the handler while its
    // coordinators are being taken down.
    Unsubscribe();
    // Coordinators go before the environment they look at.
    m_quillInterstitial.reset();
    m_quillRewarded.reset();
    if (m_quillEnvironment) m_quillEnvironment->Dispose();
    m_quillEnvironment.reset();
}

// ---- Hosts of the tiered coordinators ----

void AdsHandler::InterstitialQuillHost::OnQuillLoadIssued() {
    m_owner->OnInterLoadEvent.Invoke();
    m_owner->Log("OnInterLoadEvent");
}

void AdsHandler::InterstitialQuillHost::OnQuillLoadSucceeded() {
    m_owner->OnInterLoadSucceedEvent.Invoke();
    m_owner->Log("OnInterLoadSucceedEvent");
}

void AdsHandler::InterstitialQuillHost::OnQuillLoadFailed(int32_t errorCode,
                                                          const std::string& errorMessage) {
    m_owner->OnInterLoadFailEvent.Invoke();
    m_owner->Log(engine::Format("OnInterstitiaLoadlFailedEvent:{0}_{1}", errorMessage, errorCode));
}

void AdsHandler::InterstitialQuillHost::OnQuillDisplayed(const QuillShowContext& context, MaxAdInfoPtr,
                                                         bool grantReward, bool isBusinessCallbackAllowed) {
    // Here the coordinator decides whether a reward is due, and it is paid only if business
    // callbacks are still allowed for this show. The show type comes from the context, since the
    // tiered route does not use _currentRewardShowType.
    m_owner->ReportInterstitialDisplayed(context.GetRewardShowType(),
                                         grantReward && isBusinessCallbackAllowed, isBusinessCallbackAllowed);
}

void AdsHandler::InterstitialQuillHost::OnQuillClicked(const QuillShowContext& context, MaxAdInfoPtr adInfo) {
    m_owner->ReportInterstitialClicked(context.GetRewardShowType(), adInfo ? adInfo : EmptyAdInfo());
}

void AdsHandler::InterstitialQuillHost::OnQuillClosed(const QuillShowContext& context, MaxAdInfoPtr adInfo,
                                                      int64_t showSubmittedAt, bool reportPlayDuration,
                                                      bool isBusinessCallbackAllowed) {
    // The play time is reported even when the business callback is withheld, because the advert
    // did run. Unlike the single-unit hidden handler, this one schedules no load.
    if (adInfo && reportPlayDuration) m_owner->TrackAdPlayDuration("Interstitial", showSubmittedAt, adInfo);
    if (!isBusinessCallbackAllowed) return;
    RewardShowType type = context.GetRewardShowType();
    if (type != RewardShowType::None)
        m_owner->Log(engine::Format("InterAsReward HideEvent, type={0}", Name(type)));
    m_owner->ReportInterstitialClosed(type);
    m_owner->Log("OnInterstitialHideEvent");
}

// Left empty because a substitute interstitial pays when it is displayed, through the grantReward
// argument of OnQuillDisplayed.
void AdsHandler::InterstitialQuillHost::OnQuillRewarded(const QuillShowContext&, MaxAdInfoPtr, bool) {}

// A failed substitute ends the rewarded request, so it raises the rewarded failure event. No
// fallback is attempted here; the handover to a rewarded advert has its own method below.
void AdsHandler::InterstitialQuillHost::OnQuillShowFailed(const QuillShowContext& context) {
    RewardShowType type = context.GetRewardShowType();
    if (type != RewardShowType::None) {
        m_owner->Log(engine::Format("InterAsReward FailedToDisplay, type={0}", Name(type)));
        m_owner->OnRVFailedToShowEvent.Invoke();
    } else {
        m_owner->OnInterFailedToShowEvent.Invoke();
    }
}

bool AdsHandler::InterstitialQuillHost::TryQuillRewardedHandover(const QuillShowContext&) {
    if (!m_owner->IsRewardedReadyForHandover()) return false;
    m_owner->Log("InterAsReward HighEcpm failed, fallback to Reward");
    // The hand-over holds only when the rewarded show really started: a refused one ends as a failure.
    if (m_owner->m_quillRewarded) return m_owner->StartQuillRewardedShow(true);
    // ShowRewardAD does not set the flag on the single-unit route, so it is set here first; if the
    // rewarded show fails, OnRewardedDisplayFailed then reports the failure instead of trying an
    // interstitial again. That route returns no result, so true rests on the readiness check
    // above.
    m_owner->m_isRewardedHandover = true;
    m_owner->ShowRewardAD();
    return true;
}

bool AdsHandler::InterstitialQuillHost::IsRewardedReady() {
    return m_owner->IsRewardedReadyForHandover();
}

// An interstitial has no other interstitial to pass to, so this question and the value comparison
// below always get a refusal.
bool AdsHandler::InterstitialQuillHost::TryQuillInterstitialHandover(const QuillShowContext&,
                                                                     RewardShowType) {
    return false;
}

bool AdsHandler::InterstitialQuillHost::IsInterstitialMoreValuable(double) {
    return false;
}

// Goes through IsRewardedFullscreenActive, so it also works when the rewarded format runs on a
// single unit and only the guard knows of its show.
bool AdsHandler::InterstitialQuillHost::IsOtherFullscreenActive() {
    return m_owner->IsRewardedFullscreenActive();
}

void AdsHandler::RewardedQuillHost::OnQuillLoadIssued() {
    m_owner->Log("LoadRewardedAd");
}

void AdsHandler::RewardedQuillHost::OnQuillLoadSucceeded() {
    m_owner->OnRVLoadSucceedEvent.Invoke();
    m_owner->Log("OnRewardedAdLoadedEvent");
}

void AdsHandler::RewardedQuillHost::OnQuillLoadFailed(int32_t errorCode, const std::string& errorMessage) {
    m_owner->OnRVLoadFailedEvent.Invoke();
    m_owner->Log(engine::Format("OnRewardedAdFailedEvent:{0}_{1}", errorMessage, errorCode));
}

void AdsHandler::RewardedQuillHost::OnQuillDisplayed(const QuillShowContext&, MaxAdInfoPtr, bool,
                                                     bool isBusinessCallbackAllowed) {
    m_owner->ReportRewardedDisplayed(isBusinessCallbackAllowed);
}

void AdsHandler::RewardedQuillHost::OnQuillClicked(const QuillShowContext&, MaxAdInfoPtr adInfo) {
    m_owner->ReportRewardedClicked(adInfo ? adInfo : EmptyAdInfo());
}

void AdsHandler::RewardedQuillHost::OnQuillClosed(const QuillShowContext&, MaxAdInfoPtr adInfo,
                                                  int64_t showSubmittedAt, bool reportPlayDuration,
                                                  bool isBusinessCallbackAllowed) {
    if (adInfo && reportPlayDuration) m_owner->TrackAdPlayDuration("Rewarded", showSubmittedAt, adInfo);
    if (!isBusinessCallbackAllowed) return;
    // Cleared before the close event, so that a listener that opens a new rewarded request starts
    // without the handover mark.
    m_owner->m_isRewardedHandover = false;
    m_owner->OnRVCloseEvent.Invoke();
    m_owner->Log("OnRewardedAdHideEvent");
}

void AdsHandler::RewardedQuillHost::OnQuillRewarded(const QuillShowContext&, MaxAdInfoPtr,
                                                    bool isBusinessCallbackAllowed) {
    // Both conditions are needed: the coordinator must still count the show as current, and no
    // newer click may have moved the serial since StartQuillRewardedShow stored it. Otherwise the
    // reward is dropped with a warning.
    if (isBusinessCallbackAllowed && m_owner->m_rewardClickSerial == m_owner->m_quillRewardedClickSerial) {
        m_owner->OnRVRewardUserEvent.Invoke();
        m_owner->Log("OnRewardedAdReceivedRewardEvent");
        return;
    }
    m_owner->LogW("Late rewarded reward ignored, a newer show or click has started");
}

void AdsHandler::RewardedQuillHost::OnQuillShowFailed(const QuillShowContext&) {
    m_owner->m_isRewardedHandover = false;
    m_owner->Log("Reward FailedToDisplay");
    m_owner->OnRVFailedToShowEvent.Invoke();
}

bool AdsHandler::RewardedQuillHost::TryQuillRewardedHandover(const QuillShowContext&) {
    return false;
}

bool AdsHandler::RewardedQuillHost::IsRewardedReady() {
    return false;
}

// A rewarded show that itself came from a failed interstitial may not go back to one, which limits
// a request to a single swap. The feature switch must also be on and an interstitial available.
bool AdsHandler::RewardedQuillHost::CanReplaceWithInterstitial() const {
    return !m_owner->m_isRewardedHandover && SDKBundle::IsEnableInterstitialAsReward() &&
           m_owner->IsInterstitialReadyForHandover();
}

// The interstitial's own start result is returned, so a refused start is not taken for a completed
// handover. The mark is cleared because the rewarded show is over at this point.
bool AdsHandler::RewardedQuillHost::TryQuillInterstitialHandover(const QuillShowContext&,
                                                                 RewardShowType type) {
    if (!CanReplaceWithInterstitial()) return false;
    m_owner->Log(engine::Format("Reward not displayed, fallback to InterAsReward({0})", Name(type)));
    m_owner->m_isRewardedHandover = false;
    return m_owner->ShowInterstitialAsReward(type);
}

// The replacement conditions come first, so a higher interstitial revenue counts for nothing while
// a swap is not permitted.
bool AdsHandler::RewardedQuillHost::IsInterstitialMoreValuable(double rewardedRevenue) {
    return CanReplaceWithInterstitial() && m_owner->IsInterstitialRevenueHigherThan(rewardedRevenue);
}

// Only a tiered interstitial can be seen here; when that format runs on a single unit, the answer
// is false even while one is showing.
bool AdsHandler::RewardedQuillHost::IsOtherFullscreenActive() {
    return m_owner->m_quillInterstitial != nullptr && m_owner->m_quillInterstitial->HasActiveSession();
}
