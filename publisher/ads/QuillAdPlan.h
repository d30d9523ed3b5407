#pragma once
// The tier plan of one full-screen format: ad units from the dearest floor down to one default unit whose
// floor is 0. Plans are immutable values shared by pointer; a cycle keeps the plan it started with.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "publisher/ads/QuillAdUnitConfig.h"

class QuillPlanEntry {
public:
    QuillPlanEntry(std::string unitId, double csEcpm, int32_t index, bool isDefault)
        : m_unitId(std::move(unitId)), m_csEcpm(csEcpm), m_index(index), m_isDefault(isDefault) {}

    const std::string& UnitId() const { return m_unitId; }
    double CsEcpm() const { return m_csEcpm; }
    int32_t Index() const { return m_index; }
    bool IsDefault() const { return m_isDefault; }

private:
    std::string m_unitId;
    double m_csEcpm;
    int32_t m_index;
    bool m_isDefault;
};

class QuillAdPlan {
public:
    static constexpr const char* SOURCE_SETTINGS = "SDKSettings";
    static constexpr const char* SOURCE_LEGACY_FALLBACK = "LegacyUnitFallback";
    static constexpr const char* SOURCE_PLAN_TAIL_FALLBACK = "PlanTailFallback";
    static constexpr const char* SOURCE_REMOTE = "Remote";

    // Entry i takes id i and floor i; the last entry is the default. The lists must be equally long and not
    // empty (a shorter floor list reads missing floors as 0).
    static std::shared_ptr<const QuillAdPlan> Create(const std::vector<std::string>& unitIds,
                                                     const std::vector<double>& floors, std::string source);
    static std::shared_ptr<const QuillAdPlan> CreateSingle(std::string unitId, std::string source);
    // FNV-1a over "id=R(floor);" for every entry, as eight lower-case hex digits. The source is not hashed.
    static std::string ComputeVersion(const std::vector<QuillPlanEntry>& entries);

    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
    const QuillPlanEntry& Item(int32_t index) const { return m_entries.at(static_cast<size_t>(index)); }
    const QuillPlanEntry& Default() const { return m_entries.back(); }
    const std::vector<QuillPlanEntry>& Entries() const { return m_entries; }
    const std::string& Version() const { return m_version; }
    const std::string& Source() const { return m_source; }

    int32_t IndexOf(std::string_view unitId) const;
    bool IsDefaultUnit(std::string_view unitId) const;
    std::string ToString() const;

    QuillAdPlan(std::vector<QuillPlanEntry> entries, std::string source);

private:
    std::vector<QuillPlanEntry> m_entries;
    std::string m_version;
    std::string m_source;
};

using QuillAdPlanPtr = std::shared_ptr<const QuillAdPlan>;
