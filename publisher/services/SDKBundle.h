#pragma once
// The static face of the publisher's service layer: the settings asset and its accessors, the three saved
// build-version values, the build-version and A/B group queries, and the analytics events that the game and
// the layer send (forwarded to the analytics hub).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Event.h"
#include "publisher/services/ABManager.h"
#include "publisher/services/SDKBundleSettings.h"

class SDKBundle {
public:
    using Settings = Korvel::Bundles::Internal::SDKBundleSettings;

    static constexpr int32_t maxEventCount = 4;
    static constexpr const char* BUILD_SUFFIX_KEY = "KVSDKBundle_BuildSuffix";
    static constexpr const char* FIRST_APP_VERSION_KEY = "KVSDKBundle_AppVersion";
    static constexpr const char* LOCAL_AB_LAST_VERSION_KEY = "KVSDKBundle_LocalABLastVersion";

    // The cached asset, loaded from "SDKBundle/Settings" whenever the cache is empty (null when missing).
    static std::shared_ptr<Settings> SDKSettings();
    // Replaces the cached asset (null: load again on next use). Tests and tools only.
    static void SetSDKSettings(std::shared_ptr<Settings> settings);
    // Forgets the asset and the cached saved values, as a new process would.
    static void ResetForTests();

    // The application's version text (a test or tool may override it).
    static std::string AppVersion();
    static void SetAppVersion(std::string version);

    // Settings accessors.
    static bool IsEnableDevMode();
    static bool IsIOSUmpATTConsentGateEnabled() { return false; }
    static bool IsEnableAdReview() { return false; }
    static bool IsEnableAndroidBannerAd();
    static bool IsEnableIOSBannerAd();
    static std::string GetSDKKey();
    static bool IsEnableOpenIntervalTime();
    static float GetFirstOpenInterIntervalTime();
    static float GetOpenInterIntervalTime();
    static float GetInterIntervalTime();
    static std::string GetRewardUnitID();
    static std::string GetInterUnitID();
    static std::string GetBannerUnitID();
    static Korvel::Bundles::Internal::SDKBundleColor GetBannerBGColor();
    static float GetCanvasDesignWidth();
    static float GetCanvasDesignHeight();
    static float GetCanvasMatchWidthOrHeight();
    static bool IsEnableInterstitialAsReward();
    static bool IsEnableQuill();
    static bool IsEnableQuillInterstitial();
    static bool IsEnableQuillRewarded();
    static bool IsEnableQuillRemote();
    static std::optional<std::vector<QuillAdUnitConfig>> GetQuillInterstitialUnits();
    static std::optional<std::vector<QuillAdUnitConfig>> GetQuillRewardedUnits();
    static std::string GetFacebookID();
    static std::string GetSingularAPIKey();
    static std::string GetSingularSecretkey();
    static std::string GetAppsFlyerDevKey();
    static std::string GetAppsFlyerIosAppId();
    static bool EnableAppsFlyerDebug();
    static bool EnableAndroidTikTokIaaSdk();
    static bool EnableAndroidTikTokDebugMode();
    static bool EnableAndroidTikTokAutoIapTrack();
    static std::optional<std::string> GetAndroidTikTokAppSecret();
    static std::optional<std::string> GetAndroidTikTokAppId();
    static std::optional<std::string> GetAndroidTikTokTTAppId();
    static bool EnableIronSourceAdQuality();
    static std::string GetIronSourceAdQualityKey();

    // Saved build-version values; each setter writes the store and flushes it to disk.
    static std::string BuildSuffix();
    static void SetBuildSuffix(const std::string& value);
    static std::string FirstAppVersion();
    static void SetFirstAppVersion(const std::string& value);
    static std::string LocalABLastVersion();  // read from the store every time
    static void SetLocalABLastVersion(const std::string& value);

    // Build version and A/B group.
    static bool IsRemoteBuildConfigEnabled();
    static bool IsLocalBuildConfigEnabled();
    static std::string GetBuildSuffix() { return BuildSuffix(); }
    static std::string GetFirstAppVersion() { return FirstAppVersion(); }
    static std::string GetEffectiveBuildSuffix();
    static std::string GetFullBuildVersion();
    static std::string GetCurrentABGroup();
    static int32_t GetCurrentABGroupIndex(int32_t defaultValue);
    static bool TryParseABGroupIndex(const std::string& group, int32_t& index);
    static bool IsABInitialized();
    static std::optional<std::string> GetTestForcedGroupOrNull();
    static void LoadLocalTestOverrides();

    // Events.
    static void TrackCustomEvent(const std::string& eventName, const std::vector<engine::Arg>& values);
    static void TrackCustomEvent(const std::string& eventName,
                                 const std::map<std::string, engine::Arg>& values);
    static void LevelTotalEvent();
    static void TrackSingularCustomEvent(const std::string& eventName,
                                         const std::map<std::string, engine::Arg>& properties);
    // A custom event to the analytics service alone (with at most one parameter; none by default), to the
    // social app-events service alone, and to the first attribution service alone.
    static void TrackFirebaseCustomEvent(const std::string& eventName, const std::string& parameterName = {},
                                         const engine::Arg& value = {});
    static void TrackFaceBookCustomEvent(const std::string& eventName,
                                         const std::map<std::string, engine::Arg>& properties);
    static void TrackFaceBookCustomEvent(const std::string& eventName, const std::string& parameterName,
                                         const engine::Arg& value);
    static void TrackAppsFlyerCustomEvent(const std::string& eventName,
                                          const std::map<std::string, engine::Arg>& properties = {});
    static void SetGABuildNumber(const std::string& buildNumber);

    // Raised just before the game-analytics SDK starts, when a build configuration is in use.
    static engine::Event<>& OnBeforeGameAnalyticsInitialize();
    // Raised when the A/B configuration has been applied, with the remote build configuration.
    static engine::Event<>& OnRemoteConfigUpdated();
    // Called by the A/B manager once it has applied a configuration.
    static void RemoteConfigUpdated();
    // Called by the analytics hub just before it starts the game-analytics SDK.
    static void BeforeGameAnalyticsInitialize();

    // Level and progress reports. Nothing in this game calls them today; they are the one road to the level
    // reports of the milestone tracker, the mediation event tracker and the game-analytics progression
    // events. Their custom events skip the value-count check of `TrackCustomEvent`.
    using Fields = std::map<std::string, engine::Arg>;
    static void GameLevelEvent(int32_t worldId, int32_t level);
    static void GameProductionEvent(int32_t worldId, int32_t index);
    // Progression reports reach game analytics up to level 3000 (failures up to level 300).
    static void OnGameStarted(int32_t level, const std::string& progression02 = {},
                              const std::string& progression03 = {}, const Fields& customFields = {},
                              bool mergeFields = false);
    static void GameSuccess(int32_t level, const std::string& progression02 = {},
                            const std::string& progression03 = {}, const Fields& customFields = {},
                            bool mergeFields = false);
    static void GameFailed(int32_t level, const std::string& progression02 = {},
                           const std::string& progression03 = {}, const Fields& customFields = {},
                           bool mergeFields = false);
    static void TutorialComplete();
    static void EnergyDepleted();
    static void UseProp();
    // "level_play_time" with the play time in whole minutes, rounded up and capped at `maxMinutes` (when 1
    // or more); a level above a positive `max` or below 0 sends nothing.
    static void LevelSuccessTimeEvent(int32_t level, float seconds, int32_t max, int32_t maxMinutes);
    static void LevelTotalTimeEvent(int32_t level, float seconds, int32_t max, int32_t maxMinutes);
    static void LevelReliveEvent(int32_t level, int32_t max);
    static void LevelHelpEvent(int32_t level, int32_t max);
    static void LevelLifeEvent(int32_t level, int32_t life, int32_t max);

    // Level report helpers.
    static bool IsLevelEventAllowed(int32_t level, int32_t max);
    static int32_t ToCeilMinutes(double seconds, int32_t maxMinutes);
    // A negative remaining life or step count is reported as 0, with a warning.
    static int32_t NormalizeLife(int32_t life);

    // Remote A/B parameters. The JSON reads answer only with the remote build configuration (none, or T's
    // default value, otherwise); the value and object reads ask the A/B manager whatever the configuration.
    static std::optional<std::string> GetRemoteConfigJson(const std::string& key);
    template <class T>
    static T GetRemoteConfigJson(const std::string& key) {
        if (!IsRemoteBuildConfigEnabled()) return T{};
        return Korvel::Bundles::Internal::Analytics::ABManager::Instance().GetRemoteConfigJson<T>(key);
    }
    template <class T>
    static T GetRemoteValue(const std::string& key, T defaultValue) {
        return Korvel::Bundles::Internal::Analytics::ABManager::Instance().Get<T>(key,
                                                                                  std::move(defaultValue));
    }
    template <class T>
    static T GetRemoteObject(const std::string& key, T defaultValue) {
        return Korvel::Bundles::Internal::Analytics::ABManager::Instance().GetObject<T>(
            key, std::move(defaultValue));
    }

    // Developer A/B test hooks, for a developer on a device: each acts only in developer mode and otherwise
    // writes a warning naming itself and changes nothing.
    static bool EnsureTestAllowed(const std::string& hookName);
    static void TestForceABGroup(const std::string& group);
    static void TestClearForceABGroup();
    static void TestOverrideRemoteParam(const std::string& key, const std::string& value);
    static void TestClearOverrideParams();
    // Takes effect at the next start.
    static void TestSetFirstAppVersion(const std::string& version);
    // Clears the A/B manager's local data (keeping the device id) and every override, and empties the saved
    // local suffix and its version.
    static void TestResetAB();
    // A text report of how the group was decided (the local one with the local build configuration).
    static std::string TestGetABSnapshot();

    static std::string GetExportName() { return "SDKBundle_Max_Singular_AF_v1.8.4.1.10"; }
};
