/*
 * Builds tier plans from unit ids and floors and answers lookups by unit id. Both factories number
 * the entries by position and mark the last as default, then the constructor derives the version
 * from the finished entries. Order is taken as given, so the caller has to pass the dearest tier
 * first.
 */
#include "publisher/ads/QuillAdPlan.h"

#include "publisher/ads/QuillInvariant.h"

QuillAdPlan::QuillAdPlan(std::vector<QuillPlanEntry> entries, std::string source)
    : m_entries(std::move(entries)), m_version(ComputeVersion(m_entries)), m_source(std::move(source)) {}

std::shared_ptr<const QuillAdPlan> QuillAdPlan::Create(const std::vector<std::string>& unitIds,
                                                       const std::vector<double>& floors,
                                                       std::string source) {
    std::vector<QuillPlanEntry> entries;
    entries.reserve(unitIds.size());
    for (size_t i = 0; i < unitIds.size(); ++i) {
        // Ids a, b, c with floors 20, 10 give c the floor 0; surplus floors are ignored.
        double floor = i < floors.size() ? floors[i] : 0.0;
        entries.emplace_back(unitIds[i], floor, static_cast<int32_t>(i), i + 1 == unitIds.size());
    }
    // Null instead of an empty plan, because Default() needs a last entry.
    if (entries.empty()) return nullptr;
    return std::make_shared<const QuillAdPlan>(std::move(entries), std::move(source));
}

std::shared_ptr<const QuillAdPlan> QuillAdPlan::CreateSingle(std::string unitId, std::string source) {
    std::vector<QuillPlanEntry> entries;
    entries.emplace_back(std::move(unitId), 0.0, 0, true);
    return std::make_shared<const QuillAdPlan>(std::move(entries), std::move(source));
}

std::string QuillAdPlan::ComputeVersion(const std::vector<QuillPlanEntry>& entries) {
    std::string text;
    // Entry order is part of the hashed text, so swapping two different tiers also changes it.
    for (const auto& e : entries) {
        text += e.UnitId();
        text += '=';
        text += QuillInvariant::RoundTrip(e.CsEcpm());
        text += ';';
    }
    return QuillInvariant::Hex8(QuillInvariant::Fnv1aUtf16(text));
}

int32_t QuillAdPlan::IndexOf(std::string_view unitId) const {
    // The first match wins, so a unit listed twice yields its dearer position, unlike the start
    // search in CsMaxPolicy, which yields the cheaper.
    for (const auto& e : m_entries)
        if (e.UnitId() == unitId) return e.Index();
    return -1;
}

bool QuillAdPlan::IsDefaultUnit(std::string_view unitId) const {
    // Compares ids and not the entry's flag: a unit that also appears higher up still counts as
    // the default.
    return !m_entries.empty() && m_entries.back().UnitId() == unitId;
}

std::string QuillAdPlan::ToString() const {
    std::string text = "plan(v=" + m_version + ",src=" + m_source + ",";
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (i > 0) text += "|";
        text += m_entries[i].UnitId() + "@" + QuillInvariant::RoundTrip(m_entries[i].CsEcpm());
    }
    return text + ")";
}
