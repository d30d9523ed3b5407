#pragma once
// The researchers' dialogue lines, ordered per speaker by DialogueOrder.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/RefBase.h"
#include "research/ResearcherDialogueType.h"

class RefResearcherDialogue : public RefBase {
    REF_ROW_CLASS(RefResearcherDialogue, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // The lines of one profile by ascending DialogueOrder; equal orders keep table order.
    static std::vector<const RefResearcherDialogue*> GetByProfileId(const std::string& profileId);

    int32_t Index = 0;
    std::string ProfileId;
    int32_t DialogueOrder = 0;
    ResearcherDialogueType DialogueType = ResearcherDialogueType::Personal;
    std::vector<std::string> RelatedProfileIds;
    std::string DialogueKey;
    std::string DialogueCN;
};
