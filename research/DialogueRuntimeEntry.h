#pragma once
// One talk on offer or open: who speaks (the researcher and the names it had when the talk was made) and
// what: a story line, or a gift with the words that offer it. The talk window shows it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "research/DialogueLineDefinition.h"
#include "research/GiftItemDefinition.h"

class ResearcherCtrl;

class DialogueRuntimeEntry {
public:
    ResearcherCtrl* Researcher = nullptr;
    std::string ResearcherProfileId;
    std::string ResearcherName;
    std::string ResearcherNameCN;
    std::string ResearcherJobTitle;
    std::string ResearcherJobTitleCN;
    std::string AvatarSpriteName;
    std::optional<DialogueLineDefinition> StoryLine;
    // The gift's offer when there is no story line.
    std::string ContentKey;
    std::string ContentCN;
    bool IsGift = false;
    std::shared_ptr<const GiftItemDefinition> GiftItem;
    // The story line's number among its researcher's lines; -1 for gifts.
    int32_t DialogueIndex = -1;

    std::string GetLocalizedResearcherName() const;
    std::string GetLocalizedResearcherJobTitle() const;
    // The story line in the current language, else the offer text.
    std::string GetLocalizedContent() const;
};

// A researcher with the story line it would speak next.
struct DialogueCandidate {
    ResearcherCtrl* Researcher = nullptr;
    int32_t DialogueIndex = -1;
};
