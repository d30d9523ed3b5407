/*
 * Turns the SDK's advert dictionary into a typed record and back. Each field is read by a small
 * helper that settles what missing, null, wrongly typed or oversized values become, so
 * FromDictionary itself has no failure path. Numbers that do not fit are logged and replaced by
 * the field's "missing" value, -1 for revenue and 0 for latency.
 */
#include "engine/sdk/MaxAdInfo.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace engine {

namespace {

// Missing and null both read as empty. Other types are kept as their JSON text, so the number 42
// becomes "42".
std::string Text(const JsonValue& d, const char* key) {
    const JsonValue* v = Json::Find(d, key);
    if (v == nullptr || v->is_null()) return {};
    if (const std::string* s = Json::AsString(*v)) return *s;
    return Json::Dump(*v);
}

// A number (or a numeric string), when the dictionary holds one.
std::optional<double> Number(const JsonValue& d, const char* key) {
    const JsonValue* v = Json::Find(d, key);
    if (v == nullptr) return std::nullopt;
    if (auto n = Json::AsDouble(*v)) return *n;
    if (const std::string* s = Json::AsString(*v)) {
        double out = 0;
        // from_chars ignores the locale, so the decimal sign is a point on every machine.
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        // The whole string has to be a number: "1.5" is accepted, "1.5x" falls through to missing.
        if (ec == std::errc() && p == s->data() + s->size()) return out;
        // Beyond the doubles: out of range for every field.
        if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

void ReportOutOfRange(const char* key, double value) {
    Log::Warning(std::string("MaxAdInfo: ") + key + " out of range (" + ToString(value, "R") +
                 "), read as missing");
}

// The revenue: a finite number, else missing (-1, "no value known").
double Revenue(const JsonValue& d) {
    // An absent revenue is normal and passes silently; only one that is present but not finite is
    // logged.
    std::optional<double> n = Number(d, "revenue");
    if (!n) return -1.0;
    if (!std::isfinite(*n)) {
        ReportOutOfRange("revenue", *n);
        return -1.0;
    }
    return *n;
}

// A 64-bit whole number; a value the type cannot hold (NaN, infinite, beyond +/-2^63) is missing (0).
int64_t Int64(const JsonValue& d, const char* key) {
    const JsonValue* v = Json::Find(d, key);
    if (v != nullptr) {
        // Tried first because a double cannot hold every whole number above 2^53: 9007199254740993
        // would come back as 9007199254740992.
        if (auto exact = Json::AsInt64(*v)) return *exact;
    }
    std::optional<double> n = Number(d, key);
    if (!n) return 0;
    // -2^63 is representable, 2^63 is not.
    if (!std::isfinite(*n) || *n < -9223372036854775808.0 || *n >= 9223372036854775808.0) {
        ReportOutOfRange(key, *n);
        return 0;
    }
    // Drops the fraction, so 12.7 becomes 12. The range check has to come first, since casting a
    // double that does not fit is undefined.
    return static_cast<int64_t>(*n);
}

}  // namespace

std::shared_ptr<const MaxAdInfo> MaxAdInfo::FromDictionary(const JsonValue& d) {
    // Filled in here, then handed out as const, because several holders may share one record.
    auto info = std::make_shared<MaxAdInfo>();
    info->adUnitIdentifier = Text(d, "adUnitId");
    info->adFormat = Text(d, "adFormat");
    info->networkName = Text(d, "networkName");
    info->networkPlacement = Text(d, "networkPlacement");
    info->placement = Text(d, "placement");
    info->creativeIdentifier = Text(d, "creativeId");
    info->revenue = Revenue(d);
    info->revenuePrecision = Text(d, "revenuePrecision");
    info->dspName = Text(d, "dspName");
    info->latencyMillis = Int64(d, "latencyMillis");
    return info;
}

JsonValue MaxAdInfo::ToDictionary() const {
    JsonValue d = JsonValue::object();
    d["adUnitId"] = adUnitIdentifier;
    d["adFormat"] = adFormat;
    d["networkName"] = networkName;
    d["networkPlacement"] = networkPlacement;
    d["placement"] = placement;
    d["creativeId"] = creativeIdentifier;
    // An unknown revenue is written as -1 and reads back as the same -1.
    d["revenue"] = revenue;
    d["revenuePrecision"] = revenuePrecision;
    d["dspName"] = dspName;
    d["latencyMillis"] = latencyMillis;
    return d;
}

std::string MaxAdInfo::ToString() const {
    return "AdInfo(unit=" + adUnitIdentifier + ",format=" + adFormat + ",network=" + networkName +
           ",revenue=" + std::to_string(revenue) + ")";
}

}  // namespace engine
