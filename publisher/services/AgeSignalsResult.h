#pragma once
// What one age-signal request produced: the result record, or the error record that ended it.
#include <cstdint>
#include <optional>
#include <string>

namespace Korvel::Bundles::Internal::AgeSignals {

struct AgeSignalsResult {
    std::optional<int32_t> ageSignalsStatus;
    std::optional<int32_t> ageLower;
    std::optional<int32_t> ageUpper;
    std::optional<int32_t> ageRangeSource;
    std::optional<int32_t> significantChangeStatus;
    std::optional<int64_t> significantChangeApprovalDate;  // unix milliseconds, UTC
    std::optional<std::string> installId;
    int64_t timestamp = 0;  // unix milliseconds, UTC, when the result was built

    bool IsShared() const;
    bool IsConfirmedChild() const;
    // "13-15", "18+" (lower only), "0-12" (upper only), else the status description.
    std::string GetAgeRangeDescription() const;
    std::string ToString() const;
};

struct AgeSignalsError {
    static constexpr int32_t SDK_VERSION_OUTDATED = -10;
    int32_t errorCode = 0;
    std::string errorMessage;

    bool IsSdkVersionOutdated() const { return errorCode == SDK_VERSION_OUTDATED; }
    std::string ToString() const;
};

// Unix milliseconds as round-trip UTC text ("2024-01-14T00:00:00.0000000Z").
std::string FormatRoundTripUtc(int64_t unixMs);

}  // namespace Korvel::Bundles::Internal::AgeSignals
