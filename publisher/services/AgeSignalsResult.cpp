/*
 * Answers questions about one age-signal result by passing its raw fields to AgeSignalsPolicy, and
 * renders results, errors and timestamps as text.
 */
#include "publisher/services/AgeSignalsResult.h"

#include "engine/text/DateTime.h"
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

// The bounds are tested before the status, so a range is shown whatever the status says. With
// neither bound, an absent status ends up as "null".
std::string AgeSignalsResult::GetAgeRangeDescription() const {
    if (ageLower && ageUpper) return std::to_string(*ageLower) + "-" + std::to_string(*ageUpper);
    if (ageLower) return std::to_string(*ageLower) + "+";
    if (ageUpper) return "0-" + std::to_string(*ageUpper);
    return AgeSignalsPolicy::DescribeStatus(ageSignalsStatus);
}

// Both bounds are printed even when missing, so a lower bound of 18 alone reads "Age=18-null"
// here, not "18+". The install id, approval date and timestamp are left out.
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
    return engine::DateTime::FromUnixMilliseconds(unixMs).ToString("o");
}

}  // namespace Korvel::Bundles::Internal::AgeSignals
