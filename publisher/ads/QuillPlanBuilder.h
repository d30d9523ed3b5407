#pragma once
// Turns a tier list into a plan. A valid list (unique usable ids, strictly falling finite floors ending in 0)
// becomes the plan itself; an invalid settings list falls back to one unit (the legacy unit, else the list's
// tail when that is a usable 0-floor unit); an invalid remote list gives no plan at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publisher/ads/QuillAdPlan.h"
#include "publisher/ads/QuillPlanValidation.h"

// A tier list as parsed: an item may be missing (null in the document).
using QuillAdUnitList = std::vector<std::optional<QuillAdUnitConfig>>;

class QuillPlanBuilder {
public:
    // Unit ids of another ad network carry this mark; they never enter a plan.
    static constexpr const char* ADMOB_ID_MARK = "ca-app-pub";

    static QuillAdPlanPtr Build(const QuillAdUnitList& units, const std::optional<std::string>& legacyUnitId,
                                QuillPlanValidation& validation);
    static QuillAdPlanPtr Build(const std::vector<QuillAdUnitConfig>& units,
                                const std::optional<std::string>& legacyUnitId,
                                QuillPlanValidation& validation);
    static QuillAdPlanPtr BuildRemote(const QuillAdUnitList& units,
                                      const std::optional<std::string>& localDefaultUnitId,
                                      QuillPlanValidation& validation);
    static QuillPlanValidation Validate(const QuillAdUnitList& units,
                                        const std::optional<std::string>& legacyUnitId);

    static bool IsUsableUnitId(std::string_view unitId);
    static bool IsFiniteNonNegative(double value);
    static std::string Trim(std::string_view text);

    static QuillAdUnitList ToList(const std::vector<QuillAdUnitConfig>& units);
};
