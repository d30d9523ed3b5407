/*
 * Runs the start-up as a chain of gates and then starts analytics and adverts. Awake prepares the
 * object and opens the consent gate; its callback skips the tracking step and opens the age-signal
 * gate, whose end leads through TryStartServices to StartServices. Three completion flags record
 * the gates, and _isInitialized stays without a value until StartServices begins, which makes the
 * start happen once. Update times the wait and lets OnTimeout force whatever is still open. It
 * also measures the frame rate and keeps the developer overlay up to date.
 */
#include "publisher/services/KVSDKBundleBehaviour.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "publisher/ads/AdManager.h"
#include "publisher/services/AgeSignalsMgr.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/ConsentMgr.h"
#include "publisher/services/KVCoDelegator.h"
#include "publisher/services/KVForegroundTime.h"
#include "publisher/services/KVSDKTime.h"
#include "publisher/services/SDKBundle.h"
#include "publisher/services/Tracking.h"

namespace Korvel::Bundles::Internal {
namespace {

using AgeSignals::AgeSignalsMgr;
using AgeSignals::AgeSignalsPolicy;
using Analytics::AnalyticsManager;
using GDPR::ConsentMgr;

engine::Ref<KVSDKBundleBehaviour>& InstanceRef() {
    static engine::Ref<KVSDKBundleBehaviour> instance;
    return instance;
}

void Log(const std::string& m) {
    KVLog::Log(KVSDKBundleBehaviour::TAG, m);
}
void LogW(const std::string& m) {
    KVLog::LogW(KVSDKBundleBehaviour::TAG, m);
}
void LogE(const std::string& m) {
    KVLog::LogE(KVSDKBundleBehaviour::TAG, m);
}

const char* TF(bool v) {
    return v ? "True" : "False";
}
// An optional without a value prints as empty text, so the log tells "not begun" from "False".
std::string TF(const std::optional<bool>& v) {
    return v ? TF(*v) : "";
}

std::string Num(double v) {
    return engine::ToString(v);
}

std::string F1(double v) {
    return engine::ToString(v, "F1");
}

std::string F2(double v) {
    return engine::ToString(v, "F2");
}

std::string Trim(const std::string& text) {
    return std::string(engine::Trim(text));
}

// Rounds to two decimals, ties to even.
float Round2(double v) {
    return static_cast<float>(engine::Round(v, 2, engine::MidpointRounding::ToEven));
}

}  // namespace

KVSDKBundleBehaviour* KVSDKBundleBehaviour::Instance() {
    return InstanceRef().Get();
}

// Picks the trimmed entry at the index; a blank entry or an index outside the list gives the
// one-based number in two digits instead. Index 2 with a blank entry gives "03".
std::string KVSDKBundleBehaviour::ResolveSuffix(const std::vector<std::string>& manualBuilds, int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(manualBuilds.size())) {
        std::string entry = Trim(manualBuilds[static_cast<size_t>(index)]);
        if (!entry.empty()) return entry;
    }
    return engine::ToString(index + 1, "D2");
}

void KVSDKBundleBehaviour::Awake() {
    if (!transform()->IsRoot()) {
        LogE(
            "KVSDKBundle object has to be at the root level of the scene "
            "hierarchy.");
        return;
    }
    // Read before the duplicate test and the version steps, because the suffix choice uses the
    // settings without testing them again.
    _Settings = SDKBundle::SDKSettings();
    if (!_Settings) {
        LogE("Can't find KVSDKBundle Settings file.");
        return;
    }
    if (InstanceRef()) {
        LogW("检测到重复的KVSDKBundle实例，销毁当前对象");
        engine::Object::Destroy(gameObject());
        return;
    }
    InstanceRef() = this;
    // Must precede the suffix step, which falls back to the first version when no last version is
    // stored.
    ApplyFirstAppVersion();
    ApplyLocalBuildSuffix();
    // This already opens the consent gate, so the line logged after it can follow output from the
    // gate.
    if (!InitBaseComponents()) return;
    Log("KVSDKBundle初始化开始");
}

void KVSDKBundleBehaviour::ApplyFirstAppVersion() {
    // Written only while empty, so the value survives later updates of the app.
    if (SDKBundle::FirstAppVersion().empty()) SDKBundle::SetFirstAppVersion(SDKBundle::AppVersion());
}

// Gives a local test build its group suffix and reports version plus suffix to game analytics:
// version "1.2" with suffix "B" becomes "1.2B". The drawn suffix is saved and kept until the app
// version changes.
void KVSDKBundleBehaviour::ApplyLocalBuildSuffix() {
    if (!SDKBundle::IsLocalBuildConfigEnabled()) {
        Log("跳过手动设置");
        return;
    }
    const std::string v = SDKBundle::AppVersion();
    const auto& builds = _Settings->manualBuilds;
    const int32_t n = static_cast<int32_t>(builds.size());
    // With nothing to draw from, the plain version is reported and the random range is never empty
    // below.
    if (n == 0) {
        LogE("错误：manualBuilds 数组为空！使用默认版本号");
        AnalyticsManager::SetGABuildNumber(v);
        return;
    }
    SDKBundle::LoadLocalTestOverrides();
    // A forced group wins over the saved one and is only reported, not stored, so removing it
    // brings the earlier group back.
    if (auto forced = SDKBundle::GetTestForcedGroupOrNull(); forced && !forced->empty()) {
        LogW("[AB][TEST] LocalAB 强制进组: " + *forced + ", GA上报: " + v + *forced);
        AnalyticsManager::SetGABuildNumber(v + *forced);
        return;
    }
    std::string s = SDKBundle::BuildSuffix();
    std::string last = SDKBundle::LocalABLastVersion();
    // A suffix saved without its version is taken to belong to the first version. If that equals
    // the current version the suffix is kept and the version stored; otherwise a new one is drawn.
    if (last.empty()) last = SDKBundle::FirstAppVersion();
    std::string message;
    // A suffix made only of spaces counts as none.
    if (Trim(s).empty()) {
        s = ResolveSuffix(builds, engine::Random::Range(0, n));
        SDKBundle::SetBuildSuffix(s);
        SDKBundle::SetLocalABLastVersion(v);
        message = "首次启动，随机选择后缀: " + s;
    } else if (last == v) {
        s = Trim(s);
        if (SDKBundle::LocalABLastVersion().empty()) SDKBundle::SetLocalABLastVersion(v);
        message = "使用已保存的后缀: " + s;
    } else {
        Log("检测到版本更新 (" + last + " -> " + v + ")，重新分配后缀");
        // The draw covers the whole list, so an update can land in the same group again.
        s = ResolveSuffix(builds, engine::Random::Range(0, n));
        SDKBundle::SetBuildSuffix(s);
        SDKBundle::SetLocalABLastVersion(v);
        message = "版本更新后的新后缀: " + s;
    }
    Log(message);
    Log("Local AB分组: " + s + ", GA上报版本: " + v + s);
    AnalyticsManager::SetGABuildNumber(v + s);
    Log("已上报GA版本号: " + v + s);
}

// Creates what the later gates rely on, and opens the first gate last. A false return ends the
// start-up here: isWaitCallBack is not set by this method, so the time-out is not started either.
bool KVSDKBundleBehaviour::InitBaseComponents() {
    engine::GameObject* host = engine::GameObject::Create(KVCoDelegator::kObjectName);
    KVCoDelegator* delegator = host != nullptr ? host->AddComponent<KVCoDelegator>() : nullptr;
    // Checks both that the component was added and that the singleton can be reached, since later
    // code goes through the static calls.
    if (delegator == nullptr || KVCoDelegator::Instance() == nullptr) {
        LogE("基础组件初始化失败: routine host could not be created");
        return false;
    }
    engine::Object::DontDestroyOnLoad(host);
    engine::Object::DontDestroyOnLoad(gameObject());
    // The play-time clock is made here, on the main thread, so no callback thread
    // ever creates it.
    if (KVSDKTime::Instance() == nullptr) {
        LogE("基础组件初始化失败: play-time clock could not be created");
        return false;
    }
    gUIStyle = OverlayTextStyle{};
    // The level applies from here; lines logged earlier in Awake go by whatever level KVLog held
    // before.
    KVLog::Initialize(KVLogLevel_);
    Log("基础组件初始化完成");
    StartConsentGate();
    return true;
}

void KVSDKBundleBehaviour::StartConsentGate() {
    // Starts the clock that Update advances, so a consent answer that never comes ends in
    // OnTimeout.
    isWaitCallBack = true;
    curWaitCallBackTime = 0.0f;
    Log("开始GDPR/UMP初始化流程");
    Log("[UMP_ATT] runtime_mode=legacy_independent");
    engine::Ref<KVSDKBundleBehaviour> self(this);
    // The listener is added before Init, so an answer given during Init is not missed. It tests
    // its Ref before calling back instead of holding a bare pointer.
    consentHandle_ = ConsentMgr::Instance().ConsentCallBackEvent.AddListener([self] {
        if (self) self->OnConsentCallBack();
    });
    ConsentMgr::Instance().Init();
}

void KVSDKBundleBehaviour::OnConsentCallBack() {
    Log("收到GDPR/UMP回调");
    // The wait starts again from zero, which gives the age-signal gate the full waitCallBackTime
    // for itself.
    curWaitCallBackTime = 0.0f;
    _consentCompleted = true;
    // One answer is enough; a later consent event no longer reaches this object.
    consentHandle_.Remove();
    ContinueWithoutTracking("legacy_non_ios");
}

void KVSDKBundleBehaviour::ContinueWithoutTracking(const std::string& reason) {
    Log("[UMP_ATT] action=skip_att reason=" + reason + ", continueSdkInit=true");
    // No tracking prompt is shown on this path, so its gate is marked done together with consent.
    _attCompleted = true;
    _consentCompleted = true;
    // Once the services have begun to start, a late decision is only logged and does not open the
    // age gate again.
    if (_sdkInitStarted || _isInitialized.has_value()) {
        Log(std::string("[UMP_ATT] late_consent_decision handled=true, sdkInitStarted=") +
            TF(_sdkInitStarted) + ", sdkInitialized=" + TF(_isInitialized));
        return;
    }
    StartAgeSignalsGate();
}

void KVSDKBundleBehaviour::StartAgeSignalsGate() {
    if (!_consentCompleted || !_attCompleted) {
        Log(std::string("Age Signals流程启动条件未满足 - GDPR: ") + TF(_consentCompleted) +
            ", ATT: " + TF(_attCompleted));
        return;
    }
    if (_ageSignalsCompleted) {
        Log("Age Signals流程已完成，跳过");
        return;
    }
    Log("开始Age Signals流程");
    // When the check is switched off, the gate is marked done at once and the start goes straight
    // on.
    if (!enableAgeSignals) {
        Log("Age Signals已禁用，直接跳过");
        _ageSignalsCompleted = true;
        TryStartServices();
        return;
    }
    Log("初始化Age Signals管理器...");
    AgeSignalsMgr& mgr = AgeSignalsMgr::Instance();
    mgr.Init();
    engine::Ref<KVSDKBundleBehaviour> self(this);
    // Subscribed before the request is started, so a result that arrives during the start still
    // reaches OnAgeSignalsCallBack.
    ageSignalsHandle_ = mgr.AgeSignalsCallBackEvent.AddListener([self] {
        if (self) self->OnAgeSignalsCallBack();
    });
    engine::RoutineHandle request =
        KVCoDelegator::StartRoutine(AgeSignalsMgr::RequestRoutine(ageSignalsTimeout));
    // An empty handle alone is no failure, as the request may have finished at once; either
    // completion flag shows that. Only when neither is set is the gate passed here, so the
    // start-up does not hang on it.
    if (!request && !_ageSignalsCompleted && !mgr.IsCompleted) {
        LogE("Age Signals初始化失败: the request could not be started");
        ageSignalsHandle_.Remove();
        _ageSignalsCompleted = true;
        TryStartServices();
    }
}

// Ends the age gate whatever the outcome. Without a result the log shows "null", "N/A" and False,
// and the services start all the same; the restriction is only logged here.
void KVSDKBundleBehaviour::OnAgeSignalsCallBack() {
    ageSignalsHandle_.Remove();
    const auto& r = AgeSignalsMgr::Instance().CurrentResult;
    Log("Age Signals检测完成");
    Log("  - 共享状态: " + (r ? AgeSignalsPolicy::DescribeStatus(r->ageSignalsStatus) : std::string("null")));
    Log("  - 年龄范围: " + (r ? r->GetAgeRangeDescription() : std::string("N/A")));
    Log(std::string("  - 需要限制: ") +
        TF(r.has_value() && AgeSignalsPolicy::IsConfirmedChild(r->ageSignalsStatus, r->ageUpper)));
    _ageSignalsCompleted = true;
    TryStartServices();
}

// Called whenever a gate may have been the last one. The first test that holds decides the log
// line, and only when none holds do the services start.
void KVSDKBundleBehaviour::TryStartServices() {
    if (_isInitialized.has_value()) {
        Log("SDK已经初始化过，跳过重复初始化");
    } else if (_sdkInitStarted) {
        Log("SDK初始化已经开始，跳过重复调用");
    } else if (!_consentCompleted) {
        Log("GDPR/UMP未完成，延迟SDK初始化");
    } else if (!_attCompleted) {
        Log("ATT流程未完成，延迟SDK初始化");
    } else if (!_ageSignalsCompleted) {
        Log("Age Signals流程未完成，延迟SDK初始化");
    } else {
        Log("所有前置条件满足，开始初始化SDK");
        StartServices();
    }
}

// Does not test the gates itself, because OnTimeout calls it directly; normal callers come through
// TryStartServices.
void KVSDKBundleBehaviour::StartServices() {
    if (_isInitialized.has_value()) {
        LogW("SDK已初始化，避免重复初始化");
        return;
    }
    _sdkInitStarted = true;
    // Having a value at all means the start has begun; false turns into true only at the end.
    // Setting it first makes a nested call return at the top.
    _isInitialized = false;
    // Stops the time-out, which would otherwise keep counting after the gates are done.
    isWaitCallBack = false;
    Log(std::string("[UMP_ATT] sdk_init_start consentCompleted=") + TF(_consentCompleted) +
        ", attCompleted=" + TF(_attCompleted) + ", ageSignalsCompleted=" + TF(_ageSignalsCompleted));
    Log("=== 开始SDK核心初始化 ===");

    // Each service starts at most once; one that fails is logged and does not
    // keep the next from starting.
    std::string failure;
    std::string failureType;
    Log("正在初始化Analytics...");
    if (!_analyticsStarted) {
        // Set before the call, so a nested entry cannot initialise analytics twice; adverts follow
        // the same pattern below.
        _analyticsStarted = true;
        AnalyticsManager::Initialize(_Settings, false);
    }
    Log("Analytics初始化完成");

    Log("正在初始化Ads...");
    if (!_adsStarted) {
        _adsStarted = true;
        AdManager* ads = &AdManager::Instance();
        if (ads == nullptr) {
            failure = "AdManager instance missing";
            failureType = "NullReferenceException";
            LogE("SDK初始化失败: " + failure);
        } else {
            ads->Init();
            Log("Ads初始化完成");
        }
    }

    if (!failure.empty()) {
        _sdkInitStarted = false;
        _isInitialized = false;
        isWaitCallBack = false;
        LogE("[UMP_ATT] sdk_init_complete success=false, exceptionType=" + failureType);
        return;
    }
    _isInitialized = true;
    Log("=== SDK初始化完成 ===");
    Log("[UMP_ATT] sdk_init_complete success=true");
}

void KVSDKBundleBehaviour::Update() {
    if (isWaitCallBack) {
        curWaitCallBackTime += KVForegroundTime::FrameDelta();
        int32_t s = static_cast<int32_t>(curWaitCallBackTime);
        // Logs once per ten seconds after the first thirty: at 30.2 the whole second is 30 and a
        // line is written, at 30.4 _lastLogSec already holds 30, and the next line comes at 40.
        if (curWaitCallBackTime > 30.0f && s % 10 == 0 && s != _lastLogSec) {
            _lastLogSec = s;
            Log(std::string("等待回调中... GDPR: ") + TF(_consentCompleted) + ", ATT: " + TF(_attCompleted) +
                ", " + "AgeSignals: " + TF(_ageSignalsCompleted) + ", " + "ATT状态: " +
                EnumName(Tracking::CurrentATTState()) + ", 已等待: " + F1(curWaitCallBackTime) + "秒");
        }
        if (curWaitCallBackTime >= waitCallBackTime) {
            LogW("等待回调超时(" + Num(waitCallBackTime) + "秒)，执行强制初始化");
            OnTimeout();
        }
    }
    MeasureFrameRate();
    RefreshOverlay();
}

void KVSDKBundleBehaviour::OnTimeout() {
    // Removed before tracking is forced to finish, so those listeners do not run in the middle of
    // the forced start.
    consentHandle_.Remove();
    trackingHandle_.Remove();
    LogW(std::string("[UMP_ATT] flow_timeout consentCompleted=") + TF(_consentCompleted) +
         ", attCompleted=" + TF(_attCompleted) + ", attState=" + EnumName(Tracking::CurrentATTState()) +
         ", continueSdkInit=true");
    // Forced only while a request is under way; in other states setting the flag below is enough.
    if (!_attCompleted && Tracking::CurrentATTState() == Tracking::ATTState::Requesting) {
        LogW("强制完成ATT流程");
        Tracking::ForceCompleteATT();
    }
    if (!_ageSignalsCompleted) {
        LogW("强制完成Age Signals流程");
        // The age listener is still attached here. If this call raises its event while the other
        // gates are done, OnAgeSignalsCallBack may start the services, and the StartServices call
        // at the end then returns at its first test.
        AgeSignalsMgr::Instance().ForceComplete();
    }
    isWaitCallBack = false;
    curWaitCallBackTime = 0.0f;
    // All gates count as passed from here, so an answer arriving later finds nothing left to open.
    _consentCompleted = true;
    _attCompleted = true;
    _ageSignalsCompleted = true;
    LogW("超时强制初始化SDK");
    StartServices();
}

// Averages over an interval of at least updateInterval and uses the unclamped frame time, so long
// frames show. For example, 30 frames in 0.5 seconds give "FPS: 60.00 (16.67 ms)".
void KVSDKBundleBehaviour::MeasureFrameRate() {
    if (!_Settings || !_Settings->enableFPS) return;
    ++intervalFrameCount;
    elapsedIntervalTime += engine::Time::unscaledDeltaTime();
    if (elapsedIntervalTime >= updateInterval && intervalFrameCount > 0) {
        fps = Round2(intervalFrameCount / elapsedIntervalTime);
        frameMS = Round2(elapsedIntervalTime * 1000.0 / intervalFrameCount);
        intervalFrameCount = 0;
        elapsedIntervalTime = 0.0f;
        fpsText = "FPS: " + F2(fps) + " (" + F2(frameMS) + " ms)";
    }
}

// Gives the overlay's text from top to bottom; an empty list means it should be hidden. The order
// must match the slots in RefreshOverlay, which has room for three lines.
std::vector<std::string> KVSDKBundleBehaviour::OverlayLines() const {
    std::vector<std::string> lines;
    if (!_Settings || !(_Settings->enableFPS || _Settings->enableDevMode)) return lines;
    lines.push_back(fpsText);
    lines.push_back("Dev Test");
    // HasInstance comes first, so drawing the overlay is not what first asks for the age manager.
    if (_Settings->enableDevMode && AgeSignalsMgr::HasInstance()) {
        const auto& r = AgeSignalsMgr::Instance().CurrentResult;
        if (r) lines.push_back("Age: " + r->GetAgeRangeDescription());
    }
    return lines;
}

void KVSDKBundleBehaviour::RefreshOverlay() {
    std::vector<std::string> lines = OverlayLines();
    if (lines.empty()) {
        // Hidden rather than destroyed, so switching the display back on reuses the same objects.
        if (engine::GameObject* go = overlay_.Get()) go->SetActive(false);
        return;
    }
    // Built when first needed, and again if the root object has gone.
    if (overlay_.Get() == nullptr) {
        // Screen rectangles of the three lines, measured from the top-left corner of the screen.
        struct Slot {
            float x, y, width, height;
        };
        static constexpr Slot kSlots[] = {{40, 0, 200, 100}, {40, 60, 200, 100}, {40, 120, 300, 100}};
        engine::GameObject* root =
            engine::GameObject::CreateWithTransform<engine::RectTransform>(kOverlayObjectName);
        if (root == nullptr) return;
        engine::Object::DontDestroyOnLoad(root);
        root->AddComponent<engine::Canvas>()->SetSortingOrder(kOverlaySortingOrder);
        // Drops references to the texts of an earlier root, which would otherwise shift the match
        // between slots and lines.
        overlayTexts_.clear();
        for (const Slot& slot : kSlots) {
            engine::GameObject* go = engine::GameObject::CreateWithTransform<engine::RectTransform>("Line");
            auto* rt = static_cast<engine::RectTransform*>(go->transform());
            rt->SetParent(root->transform(), false);
            // Anchors and pivot sit at the top-left corner, where y grows upwards; a slot y of 60
            // therefore becomes -60.
            rt->SetAnchorMin({0.0f, 1.0f});
            rt->SetAnchorMax({0.0f, 1.0f});
            rt->SetPivot({0.0f, 1.0f});
            rt->SetAnchoredPosition({slot.x, -slot.y});
            rt->SetSizeDelta({slot.width, slot.height});
            auto* text = go->AddComponent<engine::Text>();
            text->raycastTarget = false;  // the overlay never takes a tap from the game
            text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
            overlayTexts_.emplace_back(text);
        }
        overlay_ = root;
    }
    overlay_->SetActive(true);
    for (size_t i = 0; i < overlayTexts_.size(); ++i) {
        engine::Text* text = overlayTexts_[i].Get();
        if (text == nullptr) continue;
        // A slot without a line is switched off: with two lines the third text disappears instead
        // of keeping its old age description.
        bool shown = i < lines.size();
        text->gameObject()->SetActive(shown);
        if (!shown) continue;
        if (text->fontSize() != gUIStyle.fontSize) text->SetFontSize(gUIStyle.fontSize);
        text->fontStyle = gUIStyle.fontStyle;
        text->SetColor(gUIStyle.textColor);
        text->supportRichText = false;  // an age description or frame text is shown as it reads
        text->SetText(lines[i]);
    }
}

void KVSDKBundleBehaviour::OnApplicationPause(bool paused) {
    // Going to the background needs no action; only the return is reported to analytics.
    if (paused) return;
    Log("应用恢复前台，触发Analytics恢复事件");
    AnalyticsManager::OnApplicationResume();
}

void KVSDKBundleBehaviour::OnDestroy() {
    consentHandle_.Remove();
    trackingHandle_.Remove();
    ageSignalsHandle_.Remove();
    // The overlay is a separate root kept across scene loads, so it would outlive this object if
    // not destroyed here.
    if (engine::GameObject* go = overlay_.Get()) engine::Object::Destroy(go);
}

}  // namespace Korvel::Bundles::Internal
