#include "publisher/services/AgeSignalsResult.h"

#include <chrono>
#include <cstdio>

#include "publisher/services/AgeSignalsPolicy.h"

namespace Korvel::Bundles::Internal::AgeSignals {
namespace {
std::string OrNull(const std::optional<int32_t>& v) {
    return v ? std::to_string(*v) : "null";
}
}  // namespace

bool AgeSignalsResult::IsShared() const {
    return AgeSignalsPolicy::IsShared(ageSignalsStatus);
}

bool AgeSignalsResult::IsConfirmedChild() const {
    return AgeSignalsPolicy::IsConfirmedChild(ageSignalsStatus, ageUpper);
}

std::string AgeSignalsResult::GetAgeRangeDescription() const {
    if (ageLower && ageUpper) return std::to_string(*ageLower) + "-" + std::to_string(*ageUpper);
    if (ageLower) return std::to_string(*ageLower) + "+";
    if (ageUpper) return "0-" + std::to_string(*ageUpper);
    return AgeSignalsPolicy::DescribeStatus(ageSignalsStatus);
}

std::string AgeSignalsResult::ToString() const {
    return "AgeSignalsResult[Status=" + AgeSignalsPolicy::DescribeStatus(ageSignalsStatus) +
           ", Age=" + OrNull(ageLower) + "-" + OrNull(ageUpper) +
           ", Source=" + AgeSignalsPolicy::DescribeSource(ageRangeSource) +
           ", SignificantChange=" + AgeSignalsPolicy::DescribeSignificantChange(significantChangeStatus) +
           "]";
}

std::string AgeSignalsError::ToString() const {
    return "AgeSignalsError[Code=" + std::to_string(errorCode) + ", Message=" + errorMessage + "]";
}

std::string FormatRoundTripUtc(int64_t unixMs) {
    using namespace std::chrono;
    sys_time<milliseconds> tp{milliseconds(unixMs)};
    auto day = floor<days>(tp);
    year_month_day ymd{day};
    hh_mm_ss<milliseconds> hms{tp - day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03d0000Z", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    return buf;
}

}  // namespace Korvel::Bundles::Internal::AgeSignals
