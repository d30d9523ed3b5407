#pragma once
// The researchers' talks and the gift collection.
//
// Talks: every 180 s of game time (counted only while a researcher exists, no talk is on offer and the talk
// window is closed) the scheduler tries to make a talk. Once 360 s have been counted since the last gift
// talk, or while a gift is still pending, the attempt is a gift talk (a gift not collected yet, offered by a
// random researcher who can be interrupted); otherwise, or when no gift talk can be made, a story talk (a
// random researcher's next unspoken line, once every researcher the line names is present). The chosen
// researcher stops and shows its speech bubble for up to 60 s; a tap opens the talk window, which counts the
// line as spoken or the gift as collected at once. Closing the window pays the talk reward (3 × the pay of
// 7 s at the best daze spot) and lets the researcher go back to work. Timers and the talk on offer are not
// saved.
//
// The collection: gifts the researchers gave are collected for good, and a collected gift stays "new" until
// the player has viewed it. Each complete category (every gift of it collected) raises all researcher pay by
// 20 %: the researcher manager's collection factor is 1 + 0.2 × the complete categories, set at start-up,
// after each collected gift and again after a world change (which puts the manager's factors back to 1).
// Saved as strings at each change: the pending gift ("RESEARCH_DIALOGUE_PENDING_GIFT"), the collected and
// viewed ids ("RESEARCH_DIALOGUE_COLLECTED_GIFTS", "RESEARCH_DIALOGUE_VIEWED_GIFTS", sorted, joined by "|")
// and the spoken line numbers of each researcher ("RESEARCH_DIALOGUE_SPOKEN_" + profile id).
//
// A scene component ticked by the engine every frame; its waiting routines run on itself.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SingletonMonoBehavior.h"
#include "research/DialogueLineDefinition.h"
#include "research/DialogueRuntimeEntry.h"
#include "research/ResearchDialogueContent.h"

class ResearcherCtrl;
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
    // The world change: the talk on offer or open is dropped (its researcher is not sent back to work, the
    // world's researchers are reset anyway), the timers start again from 0 and the window counts as closed.
    // The collection and the spoken lines stay.
    void OnReset();

    // One step of the scheduler with the frame's scaled time.
    void Step(float dt);
    // A talk attempt: a gift talk when one is due, else (or without one) a story talk; the chosen researcher
    // shows its bubble. Nothing when neither can be made.
    void TryCreateNextEntry();
    std::shared_ptr<DialogueRuntimeEntry> CreateGiftEntry();
    std::shared_ptr<DialogueRuntimeEntry> CreateNormalEntry();
    // The bubble's tap: opens the talk window on the talk on offer (the line is spoken, the gift collected).
    void OpenCurrentDialogue();
    // The talk window closed on `entry`: the talk reward and the researcher back to work. A window closing
    // on a talk that is no longer the current one (a world change dropped it) changes nothing.
    void OnTalkWindowClosed(const DialogueRuntimeEntry* entry);
    // Drops the talk: hides the bubble, sends the researcher back to work when asked.
    void ClearCurrentEntry(bool resume);
    // Those in use who can be stopped for a talk, in the researcher manager's order.
    std::vector<ResearcherCtrl*> GetInterruptibleResearchers() const;
    // The researcher's next line: its lowest unspoken line, when every researcher that line names is present;
    // -1 otherwise.
    int32_t GetNextDialogueIndex(const ResearcherCtrl& researcher,
                                 const std::set<std::string>& present) const;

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
    bool IsWindowOpen() const { return isWindowOpen; }
    const std::shared_ptr<DialogueRuntimeEntry>& CurrentEntry() const { return currentEntry; }

    std::map<std::string, std::vector<DialogueLineDefinition>> dialogueCache;
    std::map<std::string, std::set<int32_t>> spokenDialogueIndices;
    std::set<std::string> collectedGiftIds;
    std::set<std::string> viewedGiftIds;
    std::shared_ptr<DialogueRuntimeEntry> currentEntry;
    // Seconds; counted in double so that the gift timer, which runs across attempts, reaches 360 exactly
    // when the second attempt's 180 s are full, whatever the frame length.
    double eventTimer = 0.0;
    double promptTimer = 0.0;
    double giftEventTimer = 0.0;

protected:
    void Update() override;

private:
    std::shared_ptr<DialogueRuntimeEntry> CreateEntry(ResearcherCtrl& researcher) const;
    // Marks the talk's line spoken (saved when it is new).
    void AdvanceDialogue(const DialogueRuntimeEntry& entry);
    void SaveSpoken(const std::string& profileId);
    void LoadState();
    void SavePendingGift();
    void SaveCollectedGifts();
    void SaveViewedGifts();
    const GiftCollectionCategory* FindCategory(const std::string& categoryId) const;

    std::string pendingGiftId;
    bool isInitialized = false;
    bool isWindowOpen = false;
};
