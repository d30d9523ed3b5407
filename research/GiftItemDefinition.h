/*
 * Holds one gift's texts in a private struct that is moved in at construction and afterwards read
 * through const getters. The plain getters return references into the object, so these last only
 * as long as the gift does. The localized getters hand an English and Chinese pair to the
 * localization map and return a new string.
 */
#pragma once
// One collectible gift: its id and category, names, sprite (under "Atlas/UI/Gifts"), the words a researcher
// says when offering it and its description, each in English and Chinese. Read-only once made.
#include <string>
#include <utility>

#include "research/ResearchDialogueLocalizationMap.h"

class GiftItemDefinition {
public:
    // Named fields keep the many strings of one type from being swapped unnoticed, as they could
    // be in a long constructor call.
    struct Texts {
        std::string Id;
        std::string CategoryId;
        std::string CategoryDisplayName;
        std::string CategoryDisplayNameCN;
        std::string DisplayName;
        std::string DisplayNameCN;
        std::string SpriteName;
        std::string OfferDialogue;
        std::string OfferDialogueCN;
        // Dialogue is the gift's description, shown through GetLocalizedDescription; the words
        // spoken when offering it are in OfferDialogue.
        std::string Dialogue;
        std::string DialogueCN;
    };

    explicit GiftItemDefinition(Texts texts) : t_(std::move(texts)) {}

    const std::string& Id() const { return t_.Id; }
    const std::string& CategoryId() const { return t_.CategoryId; }
    const std::string& CategoryDisplayName() const { return t_.CategoryDisplayName; }
    const std::string& CategoryDisplayNameCN() const { return t_.CategoryDisplayNameCN; }
    const std::string& DisplayName() const { return t_.DisplayName; }
    const std::string& DisplayNameCN() const { return t_.DisplayNameCN; }
    const std::string& SpriteName() const { return t_.SpriteName; }
    const std::string& OfferDialogue() const { return t_.OfferDialogue; }
    const std::string& OfferDialogueCN() const { return t_.OfferDialogueCN; }
    const std::string& Dialogue() const { return t_.Dialogue; }
    const std::string& DialogueCN() const { return t_.DialogueCN; }

    // Looked up again on each call, so a text already on screen changes language only when its
    // owner asks again.
    std::string GetLocalizedDisplayName() const {
        return ResearchDialogueLocalizationMap::GetValue(t_.DisplayName, t_.DisplayNameCN);
    }
    std::string GetLocalizedDescription() const {
        return ResearchDialogueLocalizationMap::GetValue(t_.Dialogue, t_.DialogueCN);
    }
    std::string GetLocalizedOfferDialogue() const {
        return ResearchDialogueLocalizationMap::GetValue(t_.OfferDialogue, t_.OfferDialogueCN);
    }
    std::string GetLocalizedCategoryDisplayName() const {
        return ResearchDialogueLocalizationMap::GetValue(t_.CategoryDisplayName, t_.CategoryDisplayNameCN);
    }

private:
    Texts t_;
};
