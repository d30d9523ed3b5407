/*
 * Fills a row from its named columns and gathers one speaker's rows by scanning the whole table,
 * since the table is keyed by an integer and not by profile id.
 */
#include "research/RefResearcherDialogue.h"

#include <algorithm>

OrderedDictionary<int32_t, RefResearcherDialogue> RefResearcherDialogue::cacheMap;

void RefResearcherDialogue::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    ProfileId = GetString("ProfileId");
    DialogueOrder = GetInt("DialogueOrder");
    DialogueType = GetEnum<ResearcherDialogueType>("DialogueType");
    RelatedProfileIds = GetList<std::string>("RelatedProfileIds");
    DialogueKey = GetString("DialogueKey");
    DialogueCN = GetString("DialogueCN");
}

std::vector<const RefResearcherDialogue*> RefResearcherDialogue::GetByProfileId(
    const std::string& profileId) {
    std::vector<const RefResearcherDialogue*> list;
    for (const auto& [key, row] : cacheMap) {
        if (row->ProfileId == profileId) list.push_back(row.get());
    }
    // Orders 2, 1, 2 come out as 1, 2, 2 with the two 2s as scanned; the pointers stay owned by
    // cacheMap.
    std::stable_sort(list.begin(), list.end(),
                     [](auto* a, auto* b) { return a->DialogueOrder < b->DialogueOrder; });
    return list;
}
