/*
 * Turns the remote plan text into one result per format, and turns tier lists back into such text.
 * `Parse` narrows from the root to the platform array to its entries, and `ParseTiers` fills the
 * result of the format an entry names. Each level records its own kind of failure, because
 * `QuillRemotePlanPolicy` keeps stored plans for some and drops them for others. `Build` goes the
 * other way through `PlatformArray` and `TierArray`, using the same key constants for all but the
 * tier fields.
 */
#include "publisher/ads/QuillRemotePlanJson.h"

#include <cmath>

#include "engine/store/Json.h"
#include "engine/text/Format.h"
#include "publisher/ads/QuillPlanBuilder.h"

// A number outside the enum comes back as its digits, for example "7".
std::string EnumName(QuillRemoteFormatStatus status) {
    switch (status) {
        case QuillRemoteFormatStatus::Missing:
            return "Missing";
        case QuillRemoteFormatStatus::Invalid:
            return "Invalid";
        case QuillRemoteFormatStatus::Present:
            return "Present";
    }
    return std::to_string(static_cast<int32_t>(status));
}

namespace {

// The "tiers" array of one format entry.
void ParseTiers(const engine::JsonValue& entry, QuillRemoteFormatResult& out) {
    const engine::JsonValue* tiers = engine::Json::Find(entry, "tiers");
    if (tiers == nullptr || !tiers->is_array()) {
        out.status = QuillRemoteFormatStatus::Invalid;
        out.error = "tiers 不是数组";
        return;
    }
    // Collected locally and handed over only at the end, so an entry with a bad tier leaves
    // `out.units` empty instead of half filled.
    std::vector<QuillAdUnitConfig> units;
    int32_t position = 0;
    for (const auto& tier : *tiers) {
        // Counts from 1 for the error text: a fault in the second tier reads "第2档".
        ++position;
        const engine::JsonValue* id = engine::Json::Find(tier, "id");
        const std::string* idText = id != nullptr ? engine::Json::AsString(*id) : nullptr;
        if (!tier.is_object() || idText == nullptr) {
            // One bad tier rejects the whole format. Skipping it would quietly produce a different
            // plan from the one written.
            out.status = QuillRemoteFormatStatus::Invalid;
            out.error = engine::Format("第{0}档 id 不是字符串", position);
            return;
        }
        const engine::JsonValue* value = engine::Json::Find(tier, "value");
        std::optional<double> number = value != nullptr ? engine::Json::AsDouble(*value) : std::nullopt;
        if (!number) {
            out.status = QuillRemoteFormatStatus::Invalid;
            out.error = engine::Format("第{0}档 value 不是数字", position);
            return;
        }
        units.push_back(QuillAdUnitConfig{*idText, *number});
    }
    // An empty array also ends here, as `Present` with no units. Order, duplicates and value
    // ranges are not checked at this level; the units are passed on as read.
    out.status = QuillRemoteFormatStatus::Present;
    out.units = std::move(units);
}

engine::JsonValue TierArray(const std::vector<QuillAdUnitConfig>& units) {
    engine::JsonValue tiers = engine::JsonValue::array();
    for (const auto& unit : units) {
        engine::JsonValue tier = engine::JsonValue::object();
        tier["id"] = QuillPlanBuilder::Trim(unit.unitId);
        double v = unit.csEcpm;
        // Whole values are written without a fraction: 12.0 becomes 12, while 12.5 stays a double.
        // Below 10^15 the cast to `int64_t` fits and is exact; NaN, infinities and larger values
        // take the other branch.
        if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 1e15) {
            tier["value"] = static_cast<int64_t>(v);
        } else {
            tier["value"] = v;
        }
        tiers.push_back(std::move(tier));
    }
    return tiers;
}

engine::JsonValue PlatformArray(const std::vector<QuillAdUnitConfig>& interstitial,
                                const std::vector<QuillAdUnitConfig>& rewarded) {
    engine::JsonValue entries = engine::JsonValue::array();
    auto add = [&](const char* style, const std::vector<QuillAdUnitConfig>& units) {
        // A format without units gets no entry at all. `Parse` then reports it as `Missing`, which
        // drops an adopted plan, whereas an entry with empty tiers would read as `Present`.
        if (units.empty()) return;
        engine::JsonValue entry = engine::JsonValue::object();
        entry["ad_style"] = style;
        entry["tiers"] = TierArray(units);
        entries.push_back(std::move(entry));
    };
    add(QuillRemotePlanJson::STYLE_INTERSTITIAL, interstitial);
    add(QuillRemotePlanJson::STYLE_REWARD, rewarded);
    return entries;
}

}  // namespace

// `error` is set only when the root or its "ad" object is unusable. Later faults go to the format
// concerned or to `warnings`, so one broken format does not spoil the other.
QuillRemoteParseResult QuillRemotePlanJson::Parse(std::string_view json, bool isIOS) {
    QuillRemoteParseResult result;
    engine::JsonParseResult parsed = engine::Json::Parse(json);
    if (!parsed.ok()) {
        result.error = "不是合法 JSON：" + parsed.error;
        return result;
    }
    if (!parsed.value.is_object()) {
        result.error =
            std::string("不是合法 JSON：") + "expected an object, found " + parsed.value.type_name();
        return result;
    }
    const engine::JsonValue* ad = engine::Json::Find(parsed.value, ROOT_KEY);
    if (ad == nullptr || !ad->is_object()) {
        result.error = "缺少 ad 对象";
        return result;
    }
    // Set before the platform lookup to keep two cases apart: an unreadable document leaves
    // adopted plans alone, while a readable one without this platform clears them.
    result.isParsed = true;
    const engine::JsonValue* platform = engine::Json::Find(*ad, isIOS ? IOS_KEY : ANDROID_KEY);
    if (platform == nullptr) return result;
    result.isPlatformPresent = true;
    // Both formats are marked `Invalid`, not left `Missing`, so a malformed platform node does not
    // delete the adopted plans.
    if (!platform->is_array()) {
        for (QuillRemoteFormatResult* part : {&result.interstitial, &result.rewarded}) {
            part->status = QuillRemoteFormatStatus::Invalid;
            part->error = "平台节点不是数组";
        }
        return result;
    }
    for (const auto& entry : *platform) {
        if (!entry.is_object()) {
            result.warnings.push_back("忽略非对象的条目");
            continue;
        }
        const engine::JsonValue* styleValue = engine::Json::Find(entry, "ad_style");
        const std::string* style = styleValue != nullptr ? engine::Json::AsString(*styleValue) : nullptr;
        QuillRemoteFormatResult* part = nullptr;
        // The match is exact and case-sensitive; "Reward" would be reported as unsupported.
        if (style != nullptr && *style == STYLE_INTERSTITIAL) part = &result.interstitial;
        if (style != nullptr && *style == STYLE_REWARD) part = &result.rewarded;
        if (part == nullptr) {
            result.warnings.push_back("忽略不支持的 ad_style：" +
                                      (style != nullptr ? *style : std::string("(缺失)")));
            continue;
        }
        // The first entry of a style wins even when it is faulty, because `ParseTiers` moves the
        // status away from `Missing` in either case. With two "reward" entries, the first lacking
        // "tiers", the result is `Invalid` and the second is only a warning.
        if (part->status != QuillRemoteFormatStatus::Missing) {
            result.warnings.push_back(*style + " 出现多条，只取第一条");
            continue;
        }
        ParseTiers(entry, *part);
    }
    return result;
}

// Both platform keys are written even when their lists are empty. An empty platform array still
// counts as present when parsed, with both formats `Missing`.
std::string QuillRemotePlanJson::Build(const std::vector<QuillAdUnitConfig>& androidInterstitial,
                                       const std::vector<QuillAdUnitConfig>& androidRewarded,
                                       const std::vector<QuillAdUnitConfig>& iosInterstitial,
                                       const std::vector<QuillAdUnitConfig>& iosRewarded) {
    engine::JsonValue ad = engine::JsonValue::object();
    ad[ANDROID_KEY] = PlatformArray(androidInterstitial, androidRewarded);
    ad[IOS_KEY] = PlatformArray(iosInterstitial, iosRewarded);
    engine::JsonValue root = engine::JsonValue::object();
    root[ROOT_KEY] = std::move(ad);
    return engine::Json::Dump(root, 2);
}
