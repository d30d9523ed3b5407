#pragma once
// The researchers' talks and the gift collection.
//
// The collection: gifts the researchers gave are collected for good, and a collected gift stays "new" until
// the player has viewed it. Each complete category (every gift of it collected) raises all researcher pay by
// 20 %: the researcher manager's collection factor is 1 + 0.2 × the complete categories, set at start-up,
// after each collected gift and again after a world change (which puts the manager's factors back to 1).
// Saved as strings at each change: the pending gift ("RESEARCH_DIALOGUE_PENDING_GIFT"), the collected and
// viewed ids ("RESEARCH_DIALOGUE_COLLECTED_GIFTS", "RESEARCH_DIALOGUE_VIEWED_GIFTS", sorted, joined by "|")
// and the spoken line numbers of each researcher ("RESEARCH_DIALOGUE_SPOKEN_" + profile id).
//
// The talks themselves (the timers, the speech bubble, the talk window and its reward) need the researcher
// characters and are not here yet; the spoken lines are loaded and kept for them.
//
// A scene component; its waiting routines run on itself.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SingletonMonoBehavior.h"
#include "research/DialogueLineDefinition.h"
#include "research/ResearchDialogueContent.h"

struct ResearcherData;

class ResearchDialogueMgr : public SingletonMonoBehavior<ResearchDialogueMgr> {
public:
    static constexpr float EventIntervalSeconds = 180.0f;
    static constexpr float GiftEventIntervalSeconds = 360.0f;
    static constexpr float PromptDurationSeconds = 60.0f;
    static constexpr float CollectionSetBonus = 0.2f;
    static constexpr std::string_view PendingGiftKey = "RESEARCH_DIALOGUE_PENDING_GIFT";
    static constexpr std::string_view CollectedGiftKey = "RESEARCH_DIALOGUE_COLLECTED_GIFTS";
    static constexpr std::string_view ViewedGiftKey = "RESEARCH_DIALOGUE_VIEWED_GIFTS";
    static constexpr std::string_view DialogueSpokenKeyPrefix = "RESEARCH_DIALOGUE_SPOKEN_";

    ResearchDialogueMgr() = default;

    // Each profile's lines, the saved state, the collection bonus.
    void Init();
    // Binds the profile of every researcher in use and applies the collection bonus again.
    void OnStart();
    // The world change: the talk window counts as closed. The collection and the spoken lines stay.
    void OnReset();

    // Names, job titles and avatar from the profile of the data's ProfileId; defaults without one.
    void BindProfile(ResearcherData& data) const;

    // Collects a gift for good (saved, bonus applied, RefreshCollection); an already collected one changes
    // nothing.
    void CollectGift(const std::string& giftId);
    void ApplyCollectionBonus() const;

    const std::vector<ResearchDialogueContent::CategoryPtr>& Categories() const {
        return ResearchDialogueContent::Categories();
    }
    bool IsGiftCollected(const std::string& giftId) const { return collectedGiftIds.count(giftId) > 0; }
    int32_t GetCollectedGiftCount() const { return static_cast<int32_t>(collectedGiftIds.size()); }
    // Collected gifts of one category; 0 for a category the content does not have.
    int32_t GetCollectedGiftCount(const std::string& categoryId) const;
    float GetCategoryProgress(const std::string& categoryId) const;
    bool IsCategoryCompleted(const std::string& categoryId) const;
    int32_t GetCompletedCategoryCount() const;
    float GetCollectionSetBonusPercent() const { return CollectionSetBonus; }
    bool IsGiftNew(const std::string& giftId) const {
        return IsGiftCollected(giftId) && viewedGiftIds.count(giftId) == 0;
    }
    // Marks a collected gift viewed (saved, RefreshCollection); an empty, uncollected or viewed id changes
    // nothing.
    void MarkGiftViewed(const std::string& giftId);
    ResearchDialogueContent::GiftPtr GetGiftDefinition(const std::string& giftId) const;

    const std::string& PendingGiftId() const { return pendingGiftId; }
    const std::set<int32_t>& SpokenDialogueIndices(const std::string& profileId) const;
    bool IsInitialized() const { return isInitialized; }

    std::map<std::string, std::vector<DialogueLineDefinition>> dialogueCache;
    std::map<std::string, std::set<int32_t>> spokenDialogueIndices;
    std::set<std::string> collectedGiftIds;
    std::set<std::string> viewedGiftIds;

private:
    void LoadState();
    void SavePendingGift();
    void SaveCollectedGifts();
    void SaveViewedGifts();
    const GiftCollectionCategory* FindCategory(const std::string& categoryId) const;

    std::string pendingGiftId;
    bool isInitialized = false;
    bool isWindowOpen = false;
};
