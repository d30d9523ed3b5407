#pragma once
// The static face of the publisher's service layer: the settings asset and its accessors, the three saved
// build-version values, the build-version and A/B group queries, and the analytics events that the game and
// the layer send (forwarded to the analytics hub).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Arg.h"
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
    // A custom event to the analytics service alone, and to the first attribution service alone.
    static void TrackFirebaseCustomEvent(const std::string& eventName,
                                         const std::map<std::string, engine::Arg>& properties = {});
    static void TrackAppsFlyerCustomEvent(const std::string& eventName,
                                          const std::map<std::string, engine::Arg>& properties = {});
    static void SetGABuildNumber(const std::string& buildNumber);

    // Level report helpers.
    static bool IsLevelEventAllowed(int32_t level, int32_t max);
    static int32_t ToCeilMinutes(double seconds, int32_t maxMinutes);

    static std::string GetExportName() { return "SDKBundle_Max_Singular_AF_v1.8.4.1.10"; }
};
