#include "engine/sdk/MaxAdInfo.h"

#include <charconv>
#include <cstdlib>

namespace engine {

namespace {

std::string Text(const JsonValue& d, const char* key) {
    const JsonValue* v = Json::Find(d, key);
    if (v == nullptr || v->is_null()) return {};
    if (const std::string* s = Json::AsString(*v)) return *s;
    return Json::Dump(*v);
}

double Number(const JsonValue& d, const char* key, double fallback) {
    const JsonValue* v = Json::Find(d, key);
    if (v == nullptr) return fallback;
    if (auto n = Json::AsDouble(*v)) return *n;
    if (const std::string* s = Json::AsString(*v)) {
        double out = 0;
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        if (ec == std::errc() && p == s->data() + s->size()) return out;
    }
    return fallback;
}

}  // namespace

std::shared_ptr<const MaxAdInfo> MaxAdInfo::FromDictionary(const JsonValue& d) {
    auto info = std::make_shared<MaxAdInfo>();
    info->adUnitIdentifier = Text(d, "adUnitId");
    info->adFormat = Text(d, "adFormat");
    info->networkName = Text(d, "networkName");
    info->networkPlacement = Text(d, "networkPlacement");
    info->placement = Text(d, "placement");
    info->creativeIdentifier = Text(d, "creativeId");
    info->revenue = Number(d, "revenue", -1.0);
    info->revenuePrecision = Text(d, "revenuePrecision");
    info->dspName = Text(d, "dspName");
    info->latencyMillis = static_cast<int64_t>(Number(d, "latencyMillis", 0));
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
