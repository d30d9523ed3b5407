/*
 * Looks up the speaker's name, job title and words on each call, pairing an English key with its
 * Chinese text.
 */
#include "research/DialogueRuntimeEntry.h"

#include "research/ResearchDialogueLocalizationMap.h"

std::string DialogueRuntimeEntry::GetLocalizedResearcherName() const {
    return ResearchDialogueLocalizationMap::GetValue(ResearcherName, ResearcherNameCN);
}

std::string DialogueRuntimeEntry::GetLocalizedResearcherJobTitle() const {
    return ResearchDialogueLocalizationMap::GetValue(ResearcherJobTitle, ResearcherJobTitleCN);
}

std::string DialogueRuntimeEntry::GetLocalizedContent() const {
    // A story line wins even when ContentKey is filled.
    if (StoryLine) return StoryLine->GetLocalizedText();
    return ResearchDialogueLocalizationMap::GetValue(ContentKey, ContentCN);
}
