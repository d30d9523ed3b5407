/*
 * Turns optional numeric age codes into yes/no answers and printable text; the Describe functions
 * share one bounded table lookup.
 */
#include "publisher/services/AgeSignalsPolicy.h"

namespace Korvel::Bundles::Internal::AgeSignals {
namespace {

// An absent value gives "null". A code outside the table, negative ones included, is printed as
// its number, so 7 gives "7". The count is the sole bound on the index, so it must match the
// length of the table.
std::string Describe(std::optional<int32_t> v, const char* const* names, int32_t count) {
    if (!v) return "null";
    if (*v >= 0 && *v < count) return names[*v];
    return std::to_string(*v);
}

}  // namespace

bool AgeSignalsPolicy::IsShared(std::optional<int32_t> status) {
    return status && *status == STATUS_SHARED;
}

// With status 1, an upper age of 12 passes, while 13 or an absent upper age does not.
bool AgeSignalsPolicy::IsConfirmedChild(std::optional<int32_t> status, std::optional<int32_t> ageUpper) {
    return IsShared(status) && ageUpper && *ageUpper <= CHILD_AGE_UPPER_MAX;
}

std::string AgeSignalsPolicy::DescribeStatus(std::optional<int32_t> status) {
    static const char* const names[] = {"UNSPECIFIED", "SHARED", "NOT_SHARED", "VERIFICATION_REQUIRED"};
    return Describe(status, names, 4);
}

std::string AgeSignalsPolicy::DescribeSource(std::optional<int32_t> source) {
    static const char* const names[] = {"UNSPECIFIED", "TIER_A", "TIER_B", "TIER_C", "TIER_D"};
    return Describe(source, names, 5);
}

std::string AgeSignalsPolicy::DescribeSignificantChange(std::optional<int32_t> change) {
    static const char* const names[] = {"UNSPECIFIED", "APPROVED", "PENDING", "DECLINED"};
    return Describe(change, names, 4);
}

}  // namespace Korvel::Bundles::Internal::AgeSignals
