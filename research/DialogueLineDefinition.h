#pragma once
// One story line of a researcher: its English text key, its Chinese text, its kind, and the researchers who
// must be present for it to be spoken (never null; empty when the line needs nobody).
#include <string>
#include <utility>
#include <vector>

#include "research/ResearchDialogueLocalizationMap.h"
#include "research/ResearcherDialogueType.h"

class DialogueLineDefinition {
public:
    DialogueLineDefinition(std::string templateKey, std::string chineseText,
                           ResearcherDialogueType dialogueType, std::vector<std::string> relatedProfileIds)
        : templateKey_(std::move(templateKey)),
          chineseText_(std::move(chineseText)),
          dialogueType_(dialogueType),
          relatedProfileIds_(std::move(relatedProfileIds)) {}

    const std::string& TemplateKey() const { return templateKey_; }
    const std::string& ChineseText() const { return chineseText_; }
    ResearcherDialogueType DialogueType() const { return dialogueType_; }
    const std::vector<std::string>& RelatedProfileIds() const { return relatedProfileIds_; }

    std::string GetLocalizedText() const {
        return ResearchDialogueLocalizationMap::GetValue(templateKey_, chineseText_);
    }

private:
    std::string templateKey_;
    std::string chineseText_;
    ResearcherDialogueType dialogueType_;
    std::vector<std::string> relatedProfileIds_;
};
