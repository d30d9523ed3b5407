/*
 * Answers settings, build-version and A/B group queries, and forwards game events to the analytics
 * hub, the mediation tracker and the milestone tracker. All of it is static: the settings asset,
 * two saved strings and a version override sit in one shared state, the first three filled on
 * demand. The settings select the remote build configuration, the local one or neither, and the
 * group and version queries branch on that: remote asks the A/B manager, local uses the saved
 * suffix, neither falls back to the plain application version. Events that take a `max` pass a
 * level filter first, and the test hooks pass a developer-mode gate.
 */
#include "publisher/services/SDKBundle.h"

#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberParse.h"
#include "engine/text/StringUtil.h"
#include "publisher/services/ABManager.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/KVMilestoneTracker.h"
#include "publisher/services/MaxEventTracker.h"

using Korvel::Bundles::Internal::BuildNumberConfigSource;
using Korvel::Bundles::Internal::KVLog;
using Korvel::Bundles::Internal::SDKBundleColor;
using Korvel::Bundles::Internal::Analytics::ABManager;
using Korvel::Bundles::Internal::Analytics::AnalyticsManager;
using Korvel::Bundles::Internal::Analytics::KVMilestoneTracker;

namespace {

// Shared by every accessor. The optionals tell "not read yet" from "read and empty": an empty
// saved suffix is cached as an empty string and is not fetched from the store again.
struct FacadeState {
    std::shared_ptr<SDKBundle::Settings> sdkSettings;
    std::optional<std::string> buidSuffix;  // spelling kept: the cached local build suffix
    std::optional<std::string> firstVersion;
    std::optional<std::string> appVersion;  // a build's override; else the application's own
};

// A function-local static is built on first call, so the state is ready even if another file's
// static initialiser asks for a setting.
FacadeState& State() {
    static FacadeState s;
    return s;
}

// Settings with the fresh-asset defaults when the asset is missing, so an accessor never dereferences null.
const SDKBundle::Settings& S() {
    // Static because `S` returns a reference, which has to outlive the call.
    static const SDKBundle::Settings defaults;
    // This local pointer ends with the call; the cached one keeps the asset alive. The reference
    // from `S` therefore must not be kept across `SetSDKSettings` or `ResetForTests`, which can
    // release the object.
    auto s = SDKBundle::SDKSettings();
    return s ? *s : defaults;
}

std::string Trim(const std::string& text) {
    return std::string(engine::Trim(text));
}

// Keeps "absent" apart from "blank": no value stays no value, while a text of spaces becomes an
// empty string.
std::optional<std::string> TrimOpt(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return Trim(*text);
}

bool ParseWholeInt(std::string_view text, int32_t& out) {
    return engine::TryParseInt(text, out);
}

}  // namespace

std::shared_ptr<SDKBundle::Settings> SDKBundle::SDKSettings() {
    auto& s = State();
    // A failed load leaves the cache null, so each later call tries the load again until an asset
    // is found or set.
    if (!s.sdkSettings) s.sdkSettings = Settings::Load();
    return s.sdkSettings;
}

void SDKBundle::SetSDKSettings(std::shared_ptr<Settings> settings) {
    State().sdkSettings = std::move(settings);
}

void SDKBundle::ResetForTests() {
    // The preference store is left alone, so the next getters read the saved values from it again.
    // The listeners have to go too, because the two events are statics and would carry one test's
    // listeners into the next.
    auto& s = State();
    s.sdkSettings.reset();
    s.buidSuffix.reset();
    s.firstVersion.reset();
    s.appVersion.reset();
    OnBeforeGameAnalyticsInitialize().RemoveAllListeners();
    OnRemoteConfigUpdated().RemoveAllListeners();
}

std::string SDKBundle::AppVersion() {
    const auto& v = State().appVersion;
    // Presence decides, not content: an override set to an empty string still wins. Only
    // `ResetForTests` brings the application's own version back.
    return v ? *v : engine::Application::version();
}
void SDKBundle::SetAppVersion(std::string version) {
    State().appVersion = std::move(version);
}

bool SDKBundle::IsEnableDevMode() {
    return S().enableDevMode;
}
bool SDKBundle::IsEnableAndroidBannerAd() {
    return S().enableBanner;
}
bool SDKBundle::IsEnableIOSBannerAd() {
    return S().enableIOSBanner;
}
std::string SDKBundle::GetSDKKey() {
    return S().maxSDKKey;
}
bool SDKBundle::IsEnableOpenIntervalTime() {
    return S().enableOpenIntervalTime;
}
float SDKBundle::GetFirstOpenInterIntervalTime() {
    return S().firstOpenInterstitialIntervalTime;
}
float SDKBundle::GetOpenInterIntervalTime() {
    return S().OpenInterstitialIntervalTime;
}
float SDKBundle::GetInterIntervalTime() {
    return S().interstitialIntervalTime;
}
std::string SDKBundle::GetRewardUnitID() {
    return S().androidRewardAdUnitID;
}
std::string SDKBundle::GetInterUnitID() {
    return S().androidInterstitialAdUnitID;
}
std::string SDKBundle::GetBannerUnitID() {
    return S().androidBannerAdUnitID;
}
SDKBundleColor SDKBundle::GetBannerBGColor() {
    return S().bannerBGColor;
}
float SDKBundle::GetCanvasDesignWidth() {
    return S().canvasDesignWidth;
}
float SDKBundle::GetCanvasDesignHeight() {
    return S().canvasDesignHeight;
}
float SDKBundle::GetCanvasMatchWidthOrHeight() {
    return S().canvasMatchWidthOrHeight;
}
bool SDKBundle::IsEnableInterstitialAsReward() {
    return S().enableAndroidInterstitialAsReward;
}
bool SDKBundle::IsEnableQuill() {
    return S().enableAndroidQuill;
}
bool SDKBundle::IsEnableQuillInterstitial() {
    // The general switch gates this flag and the two below it: with `enableAndroidQuill` off, all
    // three answer false whatever their own settings say.
    return IsEnableQuill() && S().enableAndroidQuillInterstitial;
}
bool SDKBundle::IsEnableQuillRewarded() {
    return IsEnableQuill() && S().enableAndroidQuillRewarded;
}
bool SDKBundle::IsEnableQuillRemote() {
    return IsEnableQuill() && S().enableAndroidQuillRemote;
}
std::optional<std::vector<QuillAdUnitConfig>> SDKBundle::GetQuillInterstitialUnits() {
    // Returned as configured, without consulting the switches above; a filled list does not mean
    // the format is enabled.
    return S().androidQuillInterstitialUnits;
}
std::optional<std::vector<QuillAdUnitConfig>> SDKBundle::GetQuillRewardedUnits() {
    return S().androidQuillRewardedUnits;
}
std::string SDKBundle::GetFacebookID() {
    return S().facebookAppId;
}
std::string SDKBundle::GetSingularAPIKey() {
    return S().SingularAPIkey;
}
std::string SDKBundle::GetSingularSecretkey() {
    return S().SingularSecretkey;
}

// The override needs both its flag and a key that is not blank. With the flag on and a key of
// spaces, the trimmed text is empty and the default key is used.
std::string SDKBundle::GetAppsFlyerDevKey() {
    const auto& s = S();
    std::string overridden = Trim(s.appsFlyerDevKey);
    if (s.enableAppsFlyerDevKeyOverride && !overridden.empty()) return overridden;
    return Settings::DefaultAppsFlyerDevKey;
}

// Accepts the id with or without its store prefix, in either letter case: " id 123 " is trimmed to
// "id 123", loses two characters and is trimmed again to "123". The size test comes first so that
// the two index reads stay within the text. One prefix is removed at most.
std::string SDKBundle::GetAppsFlyerIosAppId() {
    std::string id = Trim(S().appsFlyerIosAppId);
    if (id.size() >= 2 && (id[0] == 'i' || id[0] == 'I') && (id[1] == 'd' || id[1] == 'D'))
        id = Trim(id.substr(2));
    return id;
}

bool SDKBundle::EnableAppsFlyerDebug() {
    return S().enableAppsFlyerDebug;
}
bool SDKBundle::EnableAndroidTikTokIaaSdk() {
    return S().enableAndroidTikTokIaaSdk;
}
bool SDKBundle::EnableAndroidTikTokDebugMode() {
    return S().enableAndroidTikTokDebugMode;
}
bool SDKBundle::EnableAndroidTikTokAutoIapTrack() {
    return S().enableAndroidTikTokAutoIapTrack;
}
std::optional<std::string> SDKBundle::GetAndroidTikTokAppSecret() {
    return TrimOpt(S().androidTikTokAppSecret);
}
std::optional<std::string> SDKBundle::GetAndroidTikTokAppId() {
    return TrimOpt(S().androidTikTokAppId);
}
std::optional<std::string> SDKBundle::GetAndroidTikTokTTAppId() {
    return TrimOpt(S().androidTikTokTTAppId);
}
bool SDKBundle::EnableIronSourceAdQuality() {
    return S().enableIronSourceAdQuality;
}
std::string SDKBundle::GetIronSourceAdQualityKey() {
    return S().IronSourceAdQualityKey;
}

std::string SDKBundle::BuildSuffix() {
    auto& s = State();
    // The store is read once per run. A value written to this key directly through `PlayerPrefs`
    // stays unseen once the cache is filled, so changes go through `SetBuildSuffix`.
    if (!s.buidSuffix) s.buidSuffix = engine::PlayerPrefs::GetString(BUILD_SUFFIX_KEY, "");
    return *s.buidSuffix;
}

void SDKBundle::SetBuildSuffix(const std::string& value) {
    // The cache is updated along with the store; otherwise a getter that had already cached the
    // old suffix would keep returning it.
    State().buidSuffix = value;
    engine::PlayerPrefs::SetString(BUILD_SUFFIX_KEY, value);
    engine::PlayerPrefs::Save();
}

std::string SDKBundle::FirstAppVersion() {
    auto& s = State();
    if (!s.firstVersion) s.firstVersion = engine::PlayerPrefs::GetString(FIRST_APP_VERSION_KEY, "");
    return *s.firstVersion;
}

void SDKBundle::SetFirstAppVersion(const std::string& value) {
    State().firstVersion = value;
    engine::PlayerPrefs::SetString(FIRST_APP_VERSION_KEY, value);
    engine::PlayerPrefs::Save();
}

std::string SDKBundle::LocalABLastVersion() {
    return engine::PlayerPrefs::GetString(LOCAL_AB_LAST_VERSION_KEY, "");
}

void SDKBundle::SetLocalABLastVersion(const std::string& value) {
    engine::PlayerPrefs::SetString(LOCAL_AB_LAST_VERSION_KEY, value);
    engine::PlayerPrefs::Save();
}

bool SDKBundle::IsRemoteBuildConfigEnabled() {
    // Automatic build numbers switch off both this and the local configuration, so both queries
    // can be false together. They are never both true, since each wants a different source.
    return !S().enableAutoBuildNumber && S().buildNumberConfigSource == BuildNumberConfigSource::Remote;
}

bool SDKBundle::IsLocalBuildConfigEnabled() {
    return !S().enableAutoBuildNumber && S().buildNumberConfigSource == BuildNumberConfigSource::Local;
}

// A forced test group stands in for the saved suffix without overwriting it, so clearing the
// override brings the saved one back. An empty forced group counts as none.
std::string SDKBundle::GetEffectiveBuildSuffix() {
    auto forced = ABManager::Instance().GetTestOverrideGroupOrNull();
    if (forced && !forced->empty()) return *forced;
    return GetBuildSuffix();
}

std::string SDKBundle::GetFullBuildVersion() {
    // Remote is checked first because the manager supplies the complete version text there. In
    // local mode the suffix is appended with no separator added: version "1.2.0" and suffix "_b3"
    // give "1.2.0_b3".
    if (IsRemoteBuildConfigEnabled()) return ABManager::Instance().GetResolvedBuildVersion();
    if (!IsLocalBuildConfigEnabled()) return AppVersion();
    return AppVersion() + GetEffectiveBuildSuffix();
}

std::string SDKBundle::GetCurrentABGroup() {
    if (IsRemoteBuildConfigEnabled()) return ABManager::Instance().GetCurrentGroup();
    if (!IsLocalBuildConfigEnabled()) return AppVersion();
    std::string suffix = GetEffectiveBuildSuffix();
    // A local build without a suffix still needs a group name; `GetCurrentABGroupIndex` recognises
    // "default" and answers with the caller's value.
    return suffix.empty() ? "default" : suffix;
}

int32_t SDKBundle::GetCurrentABGroupIndex(int32_t defaultValue) {
    std::string group = GetCurrentABGroup();
    if (group.empty() || group == "default") return defaultValue;
    int32_t index = 0;
    return TryParseABGroupIndex(group, index) ? index : defaultValue;
}

// Tries the whole text as a number, then its trailing digits: "7" gives 7 and "group12" gives 12,
// while "12a" fails because it ends in a letter. On failure `index` is 0, so callers go by the
// returned flag, as 0 is also a valid index.
bool SDKBundle::TryParseABGroupIndex(const std::string& group, int32_t& index) {
    index = 0;
    if (ParseWholeInt(group, index)) return true;
    // Clears whatever the failed attempt may have left in the output.
    index = 0;
    size_t start = group.size();
    // Walks back from the end to the first trailing digit. The `start > 0` test must precede the
    // character read, because a text made only of digits, such as one too large for 32 bits, runs
    // the loop down to 0.
    while (start > 0 && group[start - 1] >= '0' && group[start - 1] <= '9')
        --start;
    // Nothing was walked over, so there are no trailing digits; this also covers an empty group.
    if (start == group.size()) return false;
    // Digits that overflow a 32-bit index are no index at all.
    if (!ParseWholeInt(std::string_view(group).substr(start), index)) {
        // The parse may have written to the output before failing, and the caller is promised 0.
        index = 0;
        return false;
    }
    return true;
}

bool SDKBundle::IsABInitialized() {
    if (IsRemoteBuildConfigEnabled()) return ABManager::Instance().IsInitialized();
    // With manual builds listed, the local group counts as decided only once a suffix has been
    // saved. The saved suffix is tested, not the effective one, so a forced test group alone does
    // not make this true. An empty list leaves nothing to wait for.
    if (IsLocalBuildConfigEnabled() && !S().manualBuilds.empty()) return !GetBuildSuffix().empty();
    return true;
}

std::optional<std::string> SDKBundle::GetTestForcedGroupOrNull() {
    return ABManager::Instance().GetTestOverrideGroupOrNull();
}

void SDKBundle::LoadLocalTestOverrides() {
    ABManager::Instance().LoadTestOverridesForLocalMode();
}

void SDKBundle::TrackCustomEvent(const std::string& eventName, const std::vector<engine::Arg>& values) {
    if (static_cast<int32_t>(values.size()) > maxEventCount) {
        KVLog::LogE("Event Error", "More than  " + std::to_string(maxEventCount) +
                                       " events count, please use other methods!");
    }
    AnalyticsManager::TrackCustomEvent(eventName, values);
}

void SDKBundle::TrackCustomEvent(const std::string& eventName,
                                 const std::map<std::string, engine::Arg>& values) {
    AnalyticsManager::TrackCustomEvent(eventName, values);
}

void SDKBundle::LevelTotalEvent() {
    AnalyticsManager::TrackSingularCustomEvent("level_Total_Count", {});
}

void SDKBundle::TrackSingularCustomEvent(const std::string& eventName,
                                         const std::map<std::string, engine::Arg>& properties) {
    AnalyticsManager::TrackSingularCustomEvent(eventName, properties);
}

void SDKBundle::TrackFirebaseCustomEvent(const std::string& eventName, const std::string& parameterName,
                                         const engine::Arg& value) {
    AnalyticsManager::TrackFireBaseCustomEvent(eventName, parameterName, value);
}

void SDKBundle::TrackFaceBookCustomEvent(const std::string& eventName,
                                         const std::map<std::string, engine::Arg>& properties) {
    AnalyticsManager::TrackFaceBookCustomEvent(eventName, properties);
}

void SDKBundle::TrackFaceBookCustomEvent(const std::string& eventName, const std::string& parameterName,
                                         const engine::Arg& value) {
    AnalyticsManager::TrackFaceBookCustomEvent(eventName, parameterName, value);
}

void SDKBundle::TrackAppsFlyerCustomEvent(const std::string& eventName,
                                          const std::map<std::string, engine::Arg>& properties) {
    AnalyticsManager::TrackAppsFlyerCustomEvent(eventName, properties);
}

void SDKBundle::SetGABuildNumber(const std::string& buildNumber) {
    // With automatic build numbers a number passed in by hand is ignored without a log line.
    if (!S().enableAutoBuildNumber) AnalyticsManager::SetGABuildNumber(buildNumber);
}

// A `max` of 0 or less means no upper limit, and the limit itself is included: with `max` 10,
// level 10 passes and level 11 is refused silently. A negative level is refused with a warning
// whatever `max` is; level 0 is valid.
bool SDKBundle::IsLevelEventAllowed(int32_t level, int32_t max) {
    if (level < 0) {
        KVLog::LogW("KVSDKBundle", "[GA][Level] 非法关卡ID " + std::to_string(level) + "，已忽略上报");
        return false;
    }
    return max <= 0 || max >= level;
}

int32_t SDKBundle::ToCeilMinutes(double seconds, int32_t maxMinutes) {
    // NaN needs its own test: it compares false with everything, so it would slip past the checks
    // below and reach the integer cast.
    if (std::isnan(seconds) || std::isinf(seconds) || seconds <= 0.0) return 0;
    // Any started minute counts: 0.5 s gives 1, 60 s gives 1 and 61 s gives 2.
    double minutes = std::ceil(seconds / 60.0);
    // A cap below 1 means no cap. With a cap of 10, 700 s rounds up to 12 and is returned as 10.
    if (maxMinutes >= 1 && minutes > maxMinutes) return maxMinutes;
    // Converting a double outside the 32-bit range is undefined behaviour, so huge values are
    // clamped before the cast.
    if (minutes >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(minutes);
}

int32_t SDKBundle::NormalizeLife(int32_t life) {
    if (life >= 0) return life;
    KVLog::LogW("KVSDKBundle", engine::Format("[GA][Level] 非法剩余生命值/步数 {0}，已按0上报", life));
    return 0;
}

// ---- The two facade events ----

engine::Event<>& SDKBundle::OnBeforeGameAnalyticsInitialize() {
    // One event for the whole run, created on first use, so listeners may subscribe before
    // anything else here has been called. The returned reference stays valid until the program
    // ends.
    static engine::Event<> event;
    return event;
}

engine::Event<>& SDKBundle::OnRemoteConfigUpdated() {
    static engine::Event<> event;
    return event;
}

void SDKBundle::RemoteConfigUpdated() {
    // The configuration is tested at the moment of the call, so the caller need not check it; in
    // other modes listeners hear nothing.
    if (IsRemoteBuildConfigEnabled()) OnRemoteConfigUpdated().Invoke();
}

void SDKBundle::BeforeGameAnalyticsInitialize() {
    // Wider than the gate in `RemoteConfigUpdated`: this one opens for the local configuration as
    // well as the remote one.
    if (!S().enableAutoBuildNumber) OnBeforeGameAnalyticsInitialize().Invoke();
}

// ---- Level and progress reports ----

namespace {
// The progression events stop at these levels: beyond them game analytics would only collect noise.
constexpr int32_t kMaxProgressionLevel = 3000;
constexpr int32_t kMaxFailedLevel = 300;

// Shared by the success and total time reports, which differ only in `kind`. The values are
// positional, so their order matters: "success_time", level 12, 125 s, `max` 100 and a cap of 10
// send "success_time", 12, 3.
void SendLevelPlayTime(const char* kind, int32_t level, float seconds, int32_t max, int32_t maxMinutes) {
    if (!SDKBundle::IsLevelEventAllowed(level, max)) return;
    int32_t minutes = SDKBundle::ToCeilMinutes(seconds, maxMinutes);
    AnalyticsManager::TrackCustomEvent("level_play_time", std::vector<engine::Arg>{kind, level, minutes});
}
}  // namespace

void SDKBundle::GameLevelEvent(int32_t worldId, int32_t level) {
    // The ids go into the event name, so world 2, level 15 becomes "level:2:15". The empty vector
    // is spelled out because a bare pair of braces would fit both the vector and the map overload.
    AnalyticsManager::TrackCustomEvent(engine::Format("level:{0}:{1}", worldId, level),
                                       std::vector<engine::Arg>{});
}

void SDKBundle::GameProductionEvent(int32_t worldId, int32_t index) {
    AnalyticsManager::TrackCustomEvent(engine::Format("production:{0}:{1}", worldId, index),
                                       std::vector<engine::Arg>{});
}

void SDKBundle::OnGameStarted(int32_t level, const std::string& progression02,
                              const std::string& progression03, const Fields& customFields,
                              bool mergeFields) {
    // Sent ahead of the level test, so the mediation tracker also gets starts above the limit:
    // level 3001 is reported here and skipped below.
    MaxEventTracker::TrackLevelStart(level);
    if (level <= kMaxProgressionLevel) {
        AnalyticsManager::TrackGameStarted(level, progression02, progression03, customFields, mergeFields);
    }
}

void SDKBundle::GameSuccess(int32_t level, const std::string& progression02, const std::string& progression03,
                            const Fields& customFields, bool mergeFields) {
    MaxEventTracker::TrackLevelComplete(level);
    // Milestones, like the mediation report, must stay outside the level test, or passes above
    // level 3000 would no longer reach their tracker.
    KVMilestoneTracker::OnLevelPass(level);
    if (level <= kMaxProgressionLevel) {
        AnalyticsManager::TrackGameFinished(true, level, progression02, progression03, customFields,
                                            mergeFields);
    }
}

void SDKBundle::GameFailed(int32_t level, const std::string& progression02, const std::string& progression03,
                           const Fields& customFields, bool mergeFields) {
    // Failures go to the progression events alone; neither the mediation tracker nor the milestone
    // tracker is told. Level 300 is still reported, 301 is not.
    if (level <= kMaxFailedLevel) {
        AnalyticsManager::TrackGameFinished(false, level, progression02, progression03, customFields,
                                            mergeFields);
    }
}

void SDKBundle::TutorialComplete() {
    MaxEventTracker::TrackTutorialComplete();
}
void SDKBundle::EnergyDepleted() {
    MaxEventTracker::TrackEnergyDepleted();
}
void SDKBundle::UseProp() {
    MaxEventTracker::TrackUseProp();
}

void SDKBundle::LevelSuccessTimeEvent(int32_t level, float seconds, int32_t max, int32_t maxMinutes) {
    SendLevelPlayTime("success_time", level, seconds, max, maxMinutes);
}

void SDKBundle::LevelTotalTimeEvent(int32_t level, float seconds, int32_t max, int32_t maxMinutes) {
    SendLevelPlayTime("total_time", level, seconds, max, maxMinutes);
}

void SDKBundle::LevelReliveEvent(int32_t level, int32_t max) {
    if (IsLevelEventAllowed(level, max))
        AnalyticsManager::TrackCustomEvent("level_relive", std::vector<engine::Arg>{level});
}

void SDKBundle::LevelHelpEvent(int32_t level, int32_t max) {
    if (IsLevelEventAllowed(level, max))
        AnalyticsManager::TrackCustomEvent("level_help", std::vector<engine::Arg>{level});
}

void SDKBundle::LevelLifeEvent(int32_t level, int32_t life, int32_t max) {
    // The life value is normalised only after the level has passed, so a refused level never
    // causes a life warning too. Level 8 with life -2 sends the values 8 and 0.
    if (IsLevelEventAllowed(level, max)) {
        AnalyticsManager::TrackCustomEvent("level_life",
                                           std::vector<engine::Arg>{level, NormalizeLife(life)});
    }
}

// ---- Remote A/B parameters ----

std::optional<std::string> SDKBundle::GetRemoteConfigJson(const std::string& key) {
    if (!IsRemoteBuildConfigEnabled()) return std::nullopt;
    return ABManager::Instance().GetRemoteConfigJson(key);
}

// ---- Developer A/B test hooks ----

bool SDKBundle::EnsureTestAllowed(const std::string& hookName) {
    // The hooks below that change A/B state call this before touching anything. `hookName` appears
    // in the warning, so it has to match the calling method for the log to be useful.
    if (IsEnableDevMode()) return true;
    KVLog::LogW("KVSDKBundle", "[AB][TEST] 非 DevMode，测试接口 " + hookName + " 已忽略");
    return false;
}

void SDKBundle::TestForceABGroup(const std::string& group) {
    if (EnsureTestAllowed("TestForceABGroup")) ABManager::Instance().SetTestOverrideGroup(group);
}

void SDKBundle::TestClearForceABGroup() {
    if (EnsureTestAllowed("TestClearForceABGroup")) ABManager::Instance().ClearTestOverrideGroup();
}

void SDKBundle::TestOverrideRemoteParam(const std::string& key, const std::string& value) {
    if (EnsureTestAllowed("TestOverrideRemoteParam")) ABManager::Instance().SetTestOverrideParam(key, value);
}

void SDKBundle::TestClearOverrideParams() {
    if (EnsureTestAllowed("TestClearOverrideParams")) ABManager::Instance().ClearTestOverrideParams();
}

void SDKBundle::TestSetFirstAppVersion(const std::string& version) {
    if (!EnsureTestAllowed("TestSetFirstAppVersion")) return;
    // The fake version goes to the manager's override; the value behind `FirstAppVersion` is not
    // written here.
    ABManager::Instance().SetTestOverrideFirstVersion(version);
    KVLog::LogW("KVSDKBundle", "[AB][TEST] 已伪造首装版本: " + version + "（下次启动生效）");
}

void SDKBundle::TestResetAB() {
    if (!EnsureTestAllowed("TestResetAB")) return;
    auto& ab = ABManager::Instance();
    ab.ClearLocalData(false);
    ab.ClearTestOverrideGroup();
    ab.ClearTestOverrideParams();
    ab.ClearTestOverrideFirstVersion();
    // The setter empties the cache as well as the store, so the change shows at once. In local
    // mode with manual builds listed, `IsABInitialized` turns false until another suffix is saved.
    SetBuildSuffix("");
    SetLocalABLastVersion("");
    KVLog::LogW("KVSDKBundle", "[AB][TEST] 已重置 AB 本地状态与所有 override");
}

std::string SDKBundle::TestGetABSnapshot() {
    // Tests the mode directly instead of calling `EnsureTestAllowed`, because the refusal is
    // returned as the report text rather than logged.
    if (!IsEnableDevMode()) return "[AB][TEST] 非 DevMode，快照不可用";
    // The manager writes the report in remote mode and also when neither configuration is on.
    if (!IsLocalBuildConfigEnabled()) return ABManager::Instance().GetDecisionSnapshot();
    auto forced = GetTestForcedGroupOrNull();
    std::string text;
    // The plain literals are wrapped in `std::string` because the list's type can be deduced only
    // if all its elements share one type. The lines use the same queries as the game: version
    // "1.0", saved suffix "A" and forced group "B" show real suffix "A", effective group "B" and
    // full version "1.0B".
    for (const std::string& line : {
             std::string("===== AB Decision Snapshot (LocalAB) ====="),
             std::string("mode             : LocalAB"),
             "buildSuffix(real): " + GetBuildSuffix(),
             "forcedGroup      : " + (forced ? *forced : std::string("(none)")),
             "effectiveGroup   : " + GetCurrentABGroup(),
             "localABLastVer   : " + LocalABLastVersion(),
             "fullBuildVersion : " + GetFullBuildVersion(),
             std::string("=========================================="),
         }) {
        text += line;
        text += '\n';
    }
    return text;
}
