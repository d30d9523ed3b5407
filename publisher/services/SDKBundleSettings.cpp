/*
 * Turns the settings JSON into an SDKBundleSettings object. Load reads the resource into memory
 * and passes the text to FromJson, which parses it, creates an object holding the header's
 * defaults and lets a FieldReader overwrite the fields found in the file. The type of each member
 * picks the Read overload, and with it the JSON kinds that are accepted. A bad field never fails
 * the load; a resource that can't be opened, or text that isn't a JSON object, gives null.
 */
#include "publisher/services/SDKBundleSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace Korvel::Bundles::Internal {

const char* EnumName(BuildNumberConfigSource source) {
    switch (source) {
        case BuildNumberConfigSource::Local:
            return "Local";
        case BuildNumberConfigSource::Remote:
            return "Remote";
    }
    // Reached when the value matches no enumerator, for example after a cast from an integer; it
    // gets the name of the default source.
    return "Local";
}

namespace {

using Json = nlohmann::ordered_json;

// Reads one field when present; a value of the wrong type is reported by field name only.
class FieldReader {
public:
    // Keeps a reference, not a copy, so the parsed document must outlive the reader. FromJson
    // declares root before the reader for that reason.
    explicit FieldReader(const Json& root) : root_(root) {}

    // Handles the plain bool, float and string members; other member types are caught by the
    // non-template overloads below. Accepts runs before get, because get throws on a value of the
    // wrong type.
    template <class T>
    void Read(const char* name, T& out) {
        auto it = root_.find(name);
        // An absent key and an explicit null are treated alike: the member keeps what it had and
        // nothing is logged.
        if (it == root_.end() || it->is_null()) return;
        if (!Accepts<T>(*it)) {
            Mistyped(name);
            return;
        }
        out = it->template get<T>();
    }

    void Read(const char* name, std::optional<std::string>& out) {
        auto it = root_.find(name);
        if (it == root_.end() || it->is_null()) return;
        if (!it->is_string()) return Mistyped(name);
        out = it->get<std::string>();
    }

    void Read(const char* name, std::vector<std::string>& out) {
        auto it = root_.find(name);
        if (it == root_.end() || it->is_null()) return;
        if (!it->is_array()) return Mistyped(name);
        // The file's list replaces the current one, so an empty array gives an empty list.
        out.clear();
        // An element that isn't a string becomes an empty string, which keeps length and
        // positions: ["a", 5, "b"] is read as "a", "", "b", with no warning.
        for (const auto& e : *it)
            out.push_back(e.is_string() ? e.get<std::string>() : std::string());
    }

    void Read(const char* name, BuildNumberConfigSource& out) {
        auto it = root_.find(name);
        if (it == root_.end() || it->is_null()) return;
        // The setting may be a number or a name. 1 means Remote and other integers, such as 0 or
        // 7, mean Local. Names must match exactly, so "remote" counts as mistyped.
        if (it->is_number_integer()) {
            out = it->get<int32_t>() == 1 ? BuildNumberConfigSource::Remote : BuildNumberConfigSource::Local;
        } else if (it->is_string() && (*it == "Remote" || *it == "Local")) {
            out = *it == "Remote" ? BuildNumberConfigSource::Remote : BuildNumberConfigSource::Local;
        } else {
            Mistyped(name);
        }
    }

    void Read(const char* name, SDKBundleColor& out) {
        auto it = root_.find(name);
        if (it == root_.end() || it->is_null()) return;
        if (!it->is_object()) return Mistyped(name);
        // Channels are read one by one and a missing or non-numeric one keeps its value: {"r":
        // 0.5} on the default colour gives 0.5, 1, 1, 1. Values aren't clamped.
        auto channel = [&](const char* c, float& v) {
            if (auto ci = it->find(c); ci != it->end() && ci->is_number()) v = ci->get<float>();
        };
        channel("r", out.r);
        channel("g", out.g);
        channel("b", out.b);
        channel("a", out.a);
    }

    void Read(const char* name, std::optional<std::vector<QuillAdUnitConfig>>& out) {
        auto it = root_.find(name);
        if (it == root_.end() || it->is_null()) return;
        if (!it->is_array()) return Mistyped(name);
        // The list is built aside and assigned at the end, which sets the optional. An empty array
        // therefore gives a present but empty list, while an absent key leaves the optional
        // without a value.
        std::vector<QuillAdUnitConfig> units;
        for (const auto& e : *it) {
            QuillAdUnitConfig unit;
            if (e.is_object()) {
                if (auto u = e.find("unitId"); u != e.end() && u->is_string())
                    unit.unitId = u->get<std::string>();
                if (auto c = e.find("csEcpm"); c != e.end() && c->is_number()) unit.csEcpm = c->get<double>();
            }
            // Added even when the element isn't an object or lacks a key, so the units keep the
            // indexes of the file; the parts not read stay at the defaults of QuillAdUnitConfig.
            units.push_back(std::move(unit));
        }
        out = std::move(units);
    }

private:
    template <class T>
    static bool Accepts(const Json& v) {
        // A member type without a branch here ends at the final false, and its values are reported
        // as mistyped. A new int32_t setting, say, needs its own line. Float takes whole numbers
        // too, so 60 and 60.0 both work.
        if constexpr (std::is_same_v<T, bool>) return v.is_boolean();
        if constexpr (std::is_same_v<T, float>) return v.is_number();
        if constexpr (std::is_same_v<T, std::string>) return v.is_string();
        return false;
    }

    void Mistyped(const char* name) {
        engine::Log::Warning(std::string("SDKBundle settings: field ") + name +
                             " has the wrong type, default kept");
    }

    const Json& root_;
};

}  // namespace

std::string SDKBundleSettings::ResourceFile() {
    return std::string(GAME_SOURCE_ROOT) + "/resources/" + SETTING_RESOURCES_PATH + ".json";
}

std::shared_ptr<SDKBundleSettings> SDKBundleSettings::Load() {
    std::ifstream in(ResourceFile(), std::ios::binary);
    if (!in) {
        engine::Log::Error(std::string("Resource not found: ") + SETTING_RESOURCES_PATH);
        return nullptr;
    }
    std::stringstream buffer;
    // An empty file leaves the buffer empty; FromJson can't parse that, so it ends in the second
    // error below, not in "Resource not found".
    buffer << in.rdbuf();
    auto settings = FromJson(buffer.str());
    if (!settings)
        engine::Log::Error(std::string("Resource is not a settings asset: ") + SETTING_RESOURCES_PATH);
    return settings;
}

std::shared_ptr<SDKBundleSettings> SDKBundleSettings::FromJson(std::string_view text) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line tests.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return nullptr;
    auto s = std::make_shared<SDKBundleSettings>();
    FieldReader r(root);
// The member's name is also its JSON key, so renaming a member changes the key the file has to
// use, including its case. A new member needs a line in this list, or it keeps its default
// whatever the file says.
#define KV_FIELD(name) r.Read(#name, s->name)
    KV_FIELD(enableFPS);
    KV_FIELD(gameAnalyticsAndroidGameKey);
    KV_FIELD(gameAnalyticsAndroidSecretKey);
    KV_FIELD(gameAnalyticsIosGameKey);
    KV_FIELD(gameAnalyticsIosSecretKey);
    KV_FIELD(enableAutoBuildNumber);
    KV_FIELD(buildNumberConfigSource);
    KV_FIELD(manualBuilds);
    KV_FIELD(facebookAppId);
    KV_FIELD(clientToken);
    KV_FIELD(enableOpenIntervalTime);
    KV_FIELD(firstOpenInterstitialIntervalTime);
    KV_FIELD(OpenInterstitialIntervalTime);
    KV_FIELD(interstitialIntervalTime);
    KV_FIELD(maxSDKKey);
    KV_FIELD(enableMaxAdReview);
    KV_FIELD(enableDevMode);
    KV_FIELD(consentTestDeviceIds);
    KV_FIELD(enableBanner);
    KV_FIELD(enableIOSBanner);
    KV_FIELD(enableIOSUmpAttConsentGate);
    KV_FIELD(androidAdmobAppID);
    KV_FIELD(androidRewardAdUnitID);
    KV_FIELD(androidInterstitialAdUnitID);
    KV_FIELD(androidBannerAdUnitID);
    KV_FIELD(iOSAdmobAppID);
    KV_FIELD(iOSRewardAdUnitID);
    KV_FIELD(iOSInterstitialAdUnitID);
    KV_FIELD(iOSBannerAdUnitID);
    KV_FIELD(bannerBGColor);
    KV_FIELD(canvasDesignWidth);
    KV_FIELD(canvasDesignHeight);
    KV_FIELD(canvasMatchWidthOrHeight);
    KV_FIELD(enableAndroidInterstitialAsReward);
    KV_FIELD(enableIOSInterstitialAsReward);
    KV_FIELD(enableAndroidQuill);
    KV_FIELD(enableIOSQuill);
    KV_FIELD(enableAndroidQuillInterstitial);
    KV_FIELD(androidQuillInterstitialUnits);
    KV_FIELD(enableIOSQuillInterstitial);
    KV_FIELD(iOSQuillInterstitialUnits);
    KV_FIELD(enableAndroidQuillRewarded);
    KV_FIELD(androidQuillRewardedUnits);
    KV_FIELD(enableIOSQuillRewarded);
    KV_FIELD(iOSQuillRewardedUnits);
    KV_FIELD(enableAndroidQuillRemote);
    KV_FIELD(enableIOSQuillRemote);
    KV_FIELD(SingularAPIkey);
    KV_FIELD(SingularSecretkey);
    KV_FIELD(enableAppsFlyerDevKeyOverride);
    KV_FIELD(appsFlyerDevKey);
    KV_FIELD(appsFlyerIosAppId);
    KV_FIELD(enableAppsFlyerDebug);
    KV_FIELD(enableAndroidTikTokIaaSdk);
    KV_FIELD(androidTikTokAppSecret);
    KV_FIELD(androidTikTokAppId);
    KV_FIELD(androidTikTokTTAppId);
    KV_FIELD(enableAndroidTikTokDebugMode);
    KV_FIELD(enableAndroidTikTokAutoIapTrack);
    KV_FIELD(enableMaxEventTracking);
    KV_FIELD(enableIronSourceAdQuality);
    KV_FIELD(IronSourceAdQualityKey);
    KV_FIELD(EditorIdfa);
#undef KV_FIELD
    return s;
}

}  // namespace Korvel::Bundles::Internal
