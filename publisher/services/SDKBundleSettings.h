#pragma once
// The service layer's settings asset, shipped as the JSON resource "SDKBundle/Settings". Every field is
// optional in the file; a missing one keeps the default below, a mistyped one is logged by name (never by
// value: keys and secrets must not reach the log) and keeps its default.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publisher/ads/QuillAdUnitConfig.h"

namespace Korvel::Bundles::Internal {

enum class BuildNumberConfigSource : int32_t { Local = 0, Remote = 1 };
const char* EnumName(BuildNumberConfigSource source);

struct SDKBundleColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

class SDKBundleSettings {
public:
    static constexpr const char* SETTING_RESOURCES_PATH = "SDKBundle/Settings";
    // Supplied by the build configuration; empty in a development build.
    static constexpr const char* DefaultAppsFlyerDevKey = "";

    bool enableFPS = false;
    std::string gameAnalyticsAndroidGameKey;
    std::string gameAnalyticsAndroidSecretKey;
    std::string gameAnalyticsIosGameKey;
    std::string gameAnalyticsIosSecretKey;
    bool enableAutoBuildNumber = true;
    BuildNumberConfigSource buildNumberConfigSource = BuildNumberConfigSource::Local;
    std::vector<std::string> manualBuilds;
    std::string facebookAppId;
    std::string clientToken;
    bool enableOpenIntervalTime = true;
    float firstOpenInterstitialIntervalTime = 60.0f;
    float OpenInterstitialIntervalTime = 60.0f;
    float interstitialIntervalTime = 60.0f;
    std::string maxSDKKey;
    bool enableMaxAdReview = false;
    bool enableDevMode = false;
    // Hashed ids of the test devices that see the consent form as developers (developer mode only).
    std::vector<std::string> consentTestDeviceIds;
    bool enableBanner = false;
    bool enableIOSBanner = false;
    bool enableIOSUmpAttConsentGate = false;
    std::string androidAdmobAppID;
    std::string androidRewardAdUnitID;
    std::string androidInterstitialAdUnitID;
    std::string androidBannerAdUnitID;
    std::string iOSAdmobAppID;
    std::string iOSRewardAdUnitID;
    std::string iOSInterstitialAdUnitID;
    std::string iOSBannerAdUnitID;
    SDKBundleColor bannerBGColor;
    float canvasDesignWidth = 750.0f;
    float canvasDesignHeight = 1334.0f;
    float canvasMatchWidthOrHeight = 0.0f;
    bool enableAndroidInterstitialAsReward = true;
    bool enableIOSInterstitialAsReward = true;
    bool enableAndroidQuill = false;
    bool enableIOSQuill = false;
    bool enableAndroidQuillInterstitial = false;
    std::optional<std::vector<QuillAdUnitConfig>> androidQuillInterstitialUnits;
    bool enableIOSQuillInterstitial = false;
    std::optional<std::vector<QuillAdUnitConfig>> iOSQuillInterstitialUnits;
    bool enableAndroidQuillRewarded = false;
    std::optional<std::vector<QuillAdUnitConfig>> androidQuillRewardedUnits;
    bool enableIOSQuillRewarded = false;
    std::optional<std::vector<QuillAdUnitConfig>> iOSQuillRewardedUnits;
    bool enableAndroidQuillRemote = false;
    bool enableIOSQuillRemote = false;
    std::string SingularAPIkey;
    std::string SingularSecretkey;
    bool enableAppsFlyerDevKeyOverride = false;
    std::string appsFlyerDevKey;
    std::string appsFlyerIosAppId;
    bool enableAppsFlyerDebug = false;
    bool enableAndroidTikTokIaaSdk = false;
    std::optional<std::string> androidTikTokAppSecret;
    std::optional<std::string> androidTikTokAppId;
    std::optional<std::string> androidTikTokTTAppId;
    bool enableAndroidTikTokDebugMode = false;
    bool enableAndroidTikTokAutoIapTrack = false;
    bool enableMaxEventTracking = true;
    bool enableIronSourceAdQuality = false;
    std::string IronSourceAdQualityKey;
    std::optional<std::string> EditorIdfa;

    // Loads the asset from the resources folder; null (with an error line) when it is missing or unreadable.
    static std::shared_ptr<SDKBundleSettings> Load();
    // Parses the asset's JSON text; null when the text is not a JSON object.
    static std::shared_ptr<SDKBundleSettings> FromJson(std::string_view text);
    // The resource file the asset is loaded from.
    static std::string ResourceFile();
};

}  // namespace Korvel::Bundles::Internal
