/*
 * Fills a researcher's row from its named columns and offers the table in two ways: as a list
 * sorted by Index, and by a scan for a profile id.
 */
#include "research/RefResearcherProfile.h"

#include <algorithm>

OrderedDictionary<int32_t, RefResearcherProfile> RefResearcherProfile::cacheMap;

void RefResearcherProfile::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    ProfileId = GetString("ProfileId");
    DisplayName = GetString("DisplayName");
    DisplayNameCN = GetString("DisplayNameCN");
    IsMale = GetBool("IsMale");
    AvatarSpriteName = GetString("AvatarSpriteName");
    JobTitle = GetString("JobTitle");
    JobTitleCN = GetString("JobTitleCN");
}

std::vector<const RefResearcherProfile*> RefResearcherProfile::GetOrderedList() {
    std::vector<const RefResearcherProfile*> list;
    for (const auto& [key, row] : cacheMap)
        list.push_back(row.get());
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->Index < b->Index; });
    return list;
}

// The table is keyed by an integer, so a string id needs this scan: the first row that carries the
// id wins, and null means none does.
const RefResearcherProfile* RefResearcherProfile::GetRef(const std::string& profileId) {
    for (const auto& [key, row] : cacheMap) {
        if (row->ProfileId == profileId) return row.get();
    }
    return nullptr;
}
