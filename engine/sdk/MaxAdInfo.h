#pragma once
// The ad-mediation SDK's description of one loaded or shown advert, and its error and reward records. An ad
// information record is built from the SDK's dictionary (the same keys the native bridge sends in "adInfo");
// a missing revenue reads as -1, "no value known".
#include <cstdint>
#include <memory>
#include <string>

#include "engine/store/Json.h"

namespace engine {

struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = -1.0;
    std::string revenuePrecision;
    std::string dspName;
    int64_t latencyMillis = 0;

    // Keys: "adUnitId", "adFormat", "networkName", "networkPlacement", "placement", "creativeId", "revenue",
    // "revenuePrecision", "dspName", "latencyMillis". Values of another type read as their defaults; a
    // numeric string is accepted for the numbers. A number its field cannot hold (a revenue that is not
    // finite, a latency beyond 64 bits, NaN or infinite) is logged and read as missing.
    static std::shared_ptr<const MaxAdInfo> FromDictionary(const JsonValue& dictionary);
    JsonValue ToDictionary() const;
    std::string ToString() const;
};

using MaxAdInfoPtr = std::shared_ptr<const MaxAdInfo>;

struct MaxErrorInfo {
    int32_t code = 0;
    std::string message;
    int32_t mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
};

struct MaxReward {
    std::string label;
    int32_t amount = 0;
};

}  // namespace engine
