/*
 * Decides from a status and an upper age whether the player is a confirmed child, and defines the
 * codes that the text functions translate. It holds no state, and an absent value is normal input
 * that simply fails the checks.
 */
#pragma once
// Rules over the raw age-signal values the platform reports, and their printable names.
#include <cstdint>
#include <optional>
#include <string>

namespace Korvel::Bundles::Internal::AgeSignals {

class AgeSignalsPolicy {
public:
    // The status, source and change codes double as indexes into the name tables of the Describe
    // functions, so adding or renumbering one means changing the matching table and its count.
    static constexpr int32_t STATUS_UNSPECIFIED = 0;
    static constexpr int32_t STATUS_SHARED = 1;
    static constexpr int32_t STATUS_NOT_SHARED = 2;
    static constexpr int32_t STATUS_VERIFICATION_REQUIRED = 3;
    static constexpr int32_t SOURCE_UNSPECIFIED = 0;
    static constexpr int32_t SOURCE_TIER_A = 1;
    static constexpr int32_t SOURCE_TIER_B = 2;
    static constexpr int32_t SOURCE_TIER_C = 3;
    static constexpr int32_t SOURCE_TIER_D = 4;
    static constexpr int32_t CHANGE_UNSPECIFIED = 0;
    static constexpr int32_t CHANGE_APPROVED = 1;
    static constexpr int32_t CHANGE_PENDING = 2;
    static constexpr int32_t CHANGE_DECLINED = 3;
    static constexpr int32_t CHILD_AGE_UPPER_MAX = 12;

    static bool IsShared(std::optional<int32_t> status);
    // Shared, and an upper age below 13: adverts must run restricted.
    static bool IsConfirmedChild(std::optional<int32_t> status, std::optional<int32_t> ageUpper);
    // A missing status or upper age gives false, so absent data alone does not restrict adverts.
    static bool ShouldRestrictAds(std::optional<int32_t> status, std::optional<int32_t> ageUpper) {
        return IsConfirmedChild(status, ageUpper);
    }

    static std::string DescribeStatus(std::optional<int32_t> status);
    static std::string DescribeSource(std::optional<int32_t> source);
    static std::string DescribeSignificantChange(std::optional<int32_t> change);
};

}  // namespace Korvel::Bundles::Internal::AgeSignals
