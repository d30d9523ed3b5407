/*
 * Checks a tier list and turns it into a plan. Check walks the list once, gathering the errors,
 * the trimmed ids and the floors, and then picks a default unit. Build and Validate both rest on
 * it, so they agree about the same input. BuildRemote adds a comparison with the local default and
 * takes no fallback.
 */
#include "publisher/ads/QuillPlanBuilder.h"

#include <cmath>
#include <limits>
#include <set>

namespace {

std::string Numbered(const char* before, size_t n, const char* after) {
    return std::string(before) + std::to_string(n) + after;
}

// ids and floors run parallel to the input, with an entry even for a missing or faulty item, so
// back() is the last item of the list once the loop ends.
struct Collected {
    QuillPlanValidation validation;
    std::vector<std::string> ids;
    std::vector<double> floors;
};

Collected Check(const QuillAdUnitList& units, const std::optional<std::string>& legacyUnitId) {
    Collected c;
    if (units.empty()) {
        c.validation.AddError("计划为空");
    } else {
        std::set<std::string> seen;
        for (size_t i = 0; i < units.size(); ++i) {
            size_t n = i + 1;
            const auto& item = units[i];
            std::string id = item ? QuillPlanBuilder::Trim(item->unitId) : std::string();
            // A missing item gets a NaN floor, which fails the finite test, so it is reported for
            // both its id and its floor.
            double floor = item ? item->csEcpm : std::numeric_limits<double>::quiet_NaN();
            if (!QuillPlanBuilder::IsUsableUnitId(id)) {
                c.validation.AddError(Numbered("第", n, "项 ID 为空或不是 MAX 广告位"));
            } else if (!seen.insert(id).second) {
                c.validation.AddError(Numbered("第", n, "项 ID 重复"));
            }
            if (!QuillPlanBuilder::IsFiniteNonNegative(floor)) {
                c.validation.AddError(Numbered("第", n, "项阈值必须是有限非负数"));
            } else if (n > 1 && QuillPlanBuilder::IsFiniteNonNegative(c.floors.back()) &&
                       !(floor < c.floors.back())) {
                c.validation.AddError(Numbered("第", n, "项阈值必须严格小于上一项（按高→低排列）"));
            }
            c.ids.push_back(id);
            c.floors.push_back(floor);
        }
        // Written as a negated equality so that NaN fails too.
        if (!(c.floors.back() == 0.0)) c.validation.AddError("末项（默认 ID）阈值必须为 0");
    }
    bool valid = c.validation.Errors().empty();
    c.validation.SetIsPlanValid(valid);
    // The order sets the priority: the list's own tail when valid, then the legacy unit, then the
    // tail of a faulty list. With none of them the default stays unset and Build returns null. An
    // empty list has already recorded an error, so ids.back() is safe to read in the first branch.
    if (valid) {
        c.validation.SetDefaultUnitId(c.ids.back());
        c.validation.SetDefaultSource(std::string(QuillAdPlan::SOURCE_SETTINGS));
    } else if (legacyUnitId && QuillPlanBuilder::IsUsableUnitId(*legacyUnitId)) {
        c.validation.SetDefaultUnitId(QuillPlanBuilder::Trim(*legacyUnitId));
        c.validation.SetDefaultSource(std::string(QuillAdPlan::SOURCE_LEGACY_FALLBACK));
    } else if (!c.ids.empty() && QuillPlanBuilder::IsUsableUnitId(c.ids.back()) && c.floors.back() == 0.0) {
        c.validation.SetDefaultUnitId(c.ids.back());
        c.validation.SetDefaultSource(std::string(QuillAdPlan::SOURCE_PLAN_TAIL_FALLBACK));
    }
    return c;
}

}  // namespace

// Strips the six ASCII blanks from both ends without depending on the locale; text made only of
// blanks becomes empty.
std::string QuillPlanBuilder::Trim(std::string_view text) {
    auto space = [](char ch) {
        return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
    };
    size_t b = 0;
    size_t e = text.size();
    while (b < e && space(text[b]))
        ++b;
    while (e > b && space(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

bool QuillPlanBuilder::IsUsableUnitId(std::string_view unitId) {
    std::string trimmed = Trim(unitId);
    // The mark disqualifies an id wherever it appears, not only at the start.
    return !trimmed.empty() && trimmed.find(ADMOB_ID_MARK) == std::string::npos;
}

bool QuillPlanBuilder::IsFiniteNonNegative(double value) {
    return std::isfinite(value) && value >= 0.0;
}

QuillAdUnitList QuillPlanBuilder::ToList(const std::vector<QuillAdUnitConfig>& units) {
    QuillAdUnitList list;
    list.reserve(units.size());
    for (const auto& u : units)
        list.emplace_back(u);
    return list;
}

QuillPlanValidation QuillPlanBuilder::Validate(const QuillAdUnitList& units,
                                               const std::optional<std::string>& legacyUnitId) {
    return Check(units, legacyUnitId).validation;
}

QuillAdPlanPtr QuillPlanBuilder::Build(const QuillAdUnitList& units,
                                       const std::optional<std::string>& legacyUnitId,
                                       QuillPlanValidation& validation) {
    Collected c = Check(units, legacyUnitId);
    // Overwrites whatever the caller's object held. A fallback plan is returned while IsPlanValid
    // remains false, so test the returned pointer to learn whether there is a plan.
    validation = c.validation;
    if (validation.IsPlanValid()) return QuillAdPlan::Create(c.ids, c.floors, QuillAdPlan::SOURCE_SETTINGS);
    if (validation.HasValidDefault())
        return QuillAdPlan::CreateSingle(*validation.DefaultUnitId(), *validation.DefaultSource());
    return nullptr;
}

QuillAdPlanPtr QuillPlanBuilder::Build(const std::vector<QuillAdUnitConfig>& units,
                                       const std::optional<std::string>& legacyUnitId,
                                       QuillPlanValidation& validation) {
    return Build(ToList(units), legacyUnitId, validation);
}

QuillAdPlanPtr QuillPlanBuilder::BuildRemote(const QuillAdUnitList& units,
                                             const std::optional<std::string>& localDefaultUnitId,
                                             QuillPlanValidation& validation) {
    Collected c = Check(units, std::nullopt);
    validation = c.validation;
    if (validation.IsPlanValid()) {
        std::optional<std::string> local;
        if (localDefaultUnitId) local = Trim(*localDefaultUnitId);
        // A remote list must end in the same unit as the local default; with no local default it
        // is refused as well. The validity flag has to be cleared by hand, because AddError only
        // appends the message.
        if (!local || c.ids.back() != *local) {
            validation.AddError("末档 ID 与本地默认 ID 不同");
            validation.SetIsPlanValid(false);
        }
    }
    if (!validation.IsPlanValid()) return nullptr;
    return QuillAdPlan::Create(c.ids, c.floors, QuillAdPlan::SOURCE_REMOTE);
}
