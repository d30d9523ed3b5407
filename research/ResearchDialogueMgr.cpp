/*
 * Runs the talk scheduler and keeps the gift and spoken-line state, which it writes to LocalSave
 * at each change. Init must come first, because Step does nothing before it: it copies the lines,
 * restores the saves against them and sets the bonus. From then on Step drives one entry at a time
 * through currentEntry: TryCreateNextEntry puts it there, OpenCurrentDialogue records its outcome
 * and opens the window, and OnTalkWindowClosed or ClearCurrentEntry takes it away. currentEntry
 * and isWindowOpen both hold the scheduler's timers still, so a path that ends an opened talk has
 * to reset both.
 */
#include "research/ResearchDialogueMgr.h"

#include <algorithm>
#include <optional>

#include "construction/CurrencyMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/NumberParse.h"
#include "engine/text/StringUtil.h"
#include "framework/ListUtil.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherData.h"
#include "research/ResearcherMgr.h"
#include "research/TalkWindow.h"

namespace {

// The set gives sorted ids, so b and a are saved as a|b; LoadState splits at the bar, so an id
// must not contain one.
std::string JoinIds(const std::set<std::string>& ids) {
    return engine::Join("|", std::vector<std::string>(ids.begin(), ids.end()));
}

}  // namespace

// The order matters: LoadState walks dialogueCache to find the profiles to restore and to bound
// their line numbers, and the bonus counts the gifts that LoadState has read.
void ResearchDialogueMgr::Init() {
    dialogueCache.clear();
    for (const auto& profile : ResearchDialogueContent::Profiles())
        dialogueCache[profile->ProfileId()] = ResearchDialogueContent::BuildDialogues(profile.get());
    LoadState();
    ApplyCollectionBonus();
    isInitialized = true;
}

void ResearchDialogueMgr::OnStart() {
    for (ResearcherCtrl* researcher : ResearcherMgr::Instance().reasearcherInUseList)
        BindProfile(researcher->data);
    ApplyCollectionBonus();
}

// pendingGiftId survives the reset, so although giftEventTimer is back at 0 the next attempt still
// tries that gift first.
void ResearchDialogueMgr::OnReset() {
    ClearCurrentEntry(false);
    eventTimer = 0.0;
    promptTimer = 0.0;
    giftEventTimer = 0.0;
    isWindowOpen = false;
}

void ResearchDialogueMgr::Update() {
    Step(engine::Time::deltaTime());
}

void ResearchDialogueMgr::Step(float dt) {
    if (!isInitialized || isWindowOpen) return;
    // While a talk is on offer just the prompt timer runs, so the count towards the next attempt
    // goes on after the bubble is gone.
    if (currentEntry) {
        promptTimer += static_cast<double>(dt);
        if (promptTimer >= static_cast<double>(PromptDurationSeconds)) ClearCurrentEntry(true);
        return;
    }
    if (!ResearcherMgr::Instance().HaveResearcher()) return;
    eventTimer += static_cast<double>(dt);
    giftEventTimer += static_cast<double>(dt);
    // The gift timer is left alone here: attempts at 180 and 360 counted seconds see it at 180 and
    // 360, so the second is the first that may be a gift talk when none is pending.
    if (eventTimer >= static_cast<double>(EventIntervalSeconds)) {
        eventTimer = 0.0;
        TryCreateNextEntry();
    }
}

void ResearchDialogueMgr::TryCreateNextEntry() {
    std::shared_ptr<DialogueRuntimeEntry> entry;
    if (!pendingGiftId.empty() || giftEventTimer >= static_cast<double>(GiftEventIntervalSeconds)) {
        entry = CreateGiftEntry();
        // The gift timer goes back to 0 just when a gift talk is made; if nobody can offer one, it
        // stays past 360 s and the next attempt tries again.
        if (entry) giftEventTimer = 0.0;
    }
    if (!entry) entry = CreateNormalEntry();
    if (!entry) return;
    currentEntry = entry;
    promptTimer = 0.0;
    entry->Researcher->ShowDialoguePrompt(entry->IsGift, [this] { OpenCurrentDialogue(); });
}

std::vector<ResearcherCtrl*> ResearchDialogueMgr::GetInterruptibleResearchers() const {
    std::vector<ResearcherCtrl*> researchers;
    for (ResearcherCtrl* researcher : ResearcherMgr::Instance().reasearcherInUseList) {
        if (researcher != nullptr && researcher->CanInterruptForDialogue()) researchers.push_back(researcher);
    }
    return researchers;
}

std::shared_ptr<DialogueRuntimeEntry> ResearchDialogueMgr::CreateEntry(ResearcherCtrl& researcher) const {
    auto entry = std::make_shared<DialogueRuntimeEntry>();
    const ResearcherData& data = researcher.data;
    entry->Researcher = &researcher;
    entry->ResearcherProfileId = data.ProfileId;
    entry->ResearcherName = data.Name.empty() ? data.ProfileId : data.Name;
    entry->ResearcherNameCN = data.NameCN;
    entry->ResearcherJobTitle = data.JobTitle.empty() ? std::string("Researcher") : data.JobTitle;
    entry->ResearcherJobTitleCN = data.JobTitleCN;
    entry->AvatarSpriteName = data.AvatarSpriteName;
    return entry;
}

// Nothing is picked or saved before somebody is free to offer it. A pending id that the content
// still knows is offered again, so a bubble that ran out brings the same gift back; an unknown id
// leaves gift null and is replaced by a new random pick.
std::shared_ptr<DialogueRuntimeEntry> ResearchDialogueMgr::CreateGiftEntry() {
    const std::vector<ResearcherCtrl*> researchers = GetInterruptibleResearchers();
    if (researchers.empty()) return nullptr;
    ResearchDialogueContent::GiftPtr gift =
        pendingGiftId.empty() ? nullptr : GetGiftDefinition(pendingGiftId);
    if (gift == nullptr) {
        std::vector<ResearchDialogueContent::GiftPtr> open;
        for (const auto& candidate : ResearchDialogueContent::AllGiftItems()) {
            if (!IsGiftCollected(candidate->Id())) open.push_back(candidate);
        }
        if (open.empty()) {
            if (!pendingGiftId.empty()) {
                pendingGiftId.clear();
                SavePendingGift();
            }
            return nullptr;
        }
        gift = TK::Util::ListUtil::RandomValue(open);
        pendingGiftId = gift->Id();
        SavePendingGift();
    }
    ResearcherCtrl* researcher = TK::Util::ListUtil::RandomValue(researchers);
    auto entry = CreateEntry(*researcher);
    entry->ContentKey = gift->OfferDialogue();
    entry->ContentCN = gift->OfferDialogueCN();
    entry->IsGift = true;
    entry->GiftItem = gift;
    entry->DialogueIndex = -1;
    return entry;
}

int32_t ResearchDialogueMgr::GetNextDialogueIndex(const ResearcherCtrl& researcher,
                                                  const std::set<std::string>& present) const {
    auto lines = dialogueCache.find(researcher.data.ProfileId);
    if (lines == dialogueCache.end()) return -1;
    const std::set<int32_t>& spoken = SpokenDialogueIndices(researcher.data.ProfileId);
    for (size_t i = 0; i < lines->second.size(); ++i) {
        if (spoken.count(static_cast<int32_t>(i)) > 0) continue;
        // The lowest unspoken line waits until everyone it names is here; later lines wait behind it.
        for (const std::string& id : lines->second[i].RelatedProfileIds()) {
            if (!id.empty() && present.count(id) == 0) return -1;
        }
        return static_cast<int32_t>(i);
    }
    return -1;
}

std::shared_ptr<DialogueRuntimeEntry> ResearchDialogueMgr::CreateNormalEntry() {
    // Presence is wider than being free: a busy researcher that is active and past NewlyArrived
    // counts for the lines that name it, although it cannot be chosen as the speaker.
    std::set<std::string> present;
    for (const ResearcherCtrl* researcher : ResearcherMgr::Instance().reasearcherInUseList) {
        if (researcher == nullptr || !researcher->IsActive()) continue;
        if (researcher->data.State == ResearcherState::NewlyArrived) continue;
        if (!researcher->data.ProfileId.empty()) present.insert(researcher->data.ProfileId);
    }
    std::vector<DialogueCandidate> candidates;
    for (ResearcherCtrl* researcher : GetInterruptibleResearchers()) {
        const int32_t index = GetNextDialogueIndex(*researcher, present);
        if (index >= 0) candidates.push_back({researcher, index});
    }
    if (candidates.empty()) return nullptr;
    const DialogueCandidate chosen = TK::Util::ListUtil::RandomValue(candidates);
    auto entry = CreateEntry(*chosen.Researcher);
    entry->StoryLine =
        dialogueCache.at(chosen.Researcher->data.ProfileId)[static_cast<size_t>(chosen.DialogueIndex)];
    entry->IsGift = false;
    entry->DialogueIndex = chosen.DialogueIndex;
    return entry;
}

// The outcome is saved before the window opens, so a talk cut short is not offered again.
// isWindowOpen is set early to hold Step, and the local shared pointer keeps the entry alive if
// currentEntry is reset during the call.
void ResearchDialogueMgr::OpenCurrentDialogue() {
    if (!currentEntry) return;
    const std::shared_ptr<DialogueRuntimeEntry> entry = currentEntry;
    if (entry->Researcher != nullptr) entry->Researcher->HideDialoguePrompt();
    promptTimer = 0.0;
    isWindowOpen = true;
    if (entry->IsGift && entry->GiftItem) {
        CollectGift(entry->GiftItem->Id());
    } else {
        AdvanceDialogue(*entry);
    }
    if (!TalkWindow::OpenThis(entry)) {
        // Without its window the talk cannot be read: it ends at once, without the reward.
        engine::Log::Error("ResearchDialogueMgr: the talk window cannot open; the talk ends");
        ClearCurrentEntry(true);
        // ClearCurrentEntry leaves this flag alone; left true, it would keep Step returning early.
        isWindowOpen = false;
    }
}

void ResearchDialogueMgr::AdvanceDialogue(const DialogueRuntimeEntry& entry) {
    if (entry.DialogueIndex < 0) return;
    if (spokenDialogueIndices[entry.ResearcherProfileId].insert(entry.DialogueIndex).second)
        SaveSpoken(entry.ResearcherProfileId);
}

void ResearchDialogueMgr::SaveSpoken(const std::string& profileId) {
    std::vector<std::string> parts;
    for (int32_t i : spokenDialogueIndices[profileId])
        parts.push_back(std::to_string(i));
    LocalSave::SetString(std::string(DialogueSpokenKeyPrefix) + profileId, engine::Join("|", parts));
}

// The entry is compared by address, so a second close of the same talk finds currentEntry empty
// and pays nothing more. The researcher goes back to work even when the reward is 0.
void ResearchDialogueMgr::OnTalkWindowClosed(const DialogueRuntimeEntry* entry) {
    if (entry == nullptr || entry != currentEntry.get()) return;
    if (ResearcherCtrl* researcher = currentEntry->Researcher) {
        const float reward = ResearcherMgr::Instance().CalculateDialogueReward();
        if (reward > 0.0f) {
            CurrencyMgr::Instance().AddCoin(reward);
            researcher->ShowFxMoney(reward);
        }
        researcher->ResumeAfterDialogue();
    }
    currentEntry.reset();
    isWindowOpen = false;
    promptTimer = 0.0;
}

void ResearchDialogueMgr::ClearCurrentEntry(bool resume) {
    if (currentEntry) {
        if (ResearcherCtrl* researcher = currentEntry->Researcher) {
            researcher->HideDialoguePrompt();
            if (resume) researcher->ResumeAfterDialogue();
        }
    }
    currentEntry.reset();
    promptTimer = 0.0;
}

void ResearchDialogueMgr::BindProfile(ResearcherData& data) const {
    if (const auto profile = ResearchDialogueContent::GetProfile(data.ProfileId)) {
        data.Name = profile->DisplayName();
        data.NameCN = profile->DisplayNameCN();
        data.JobTitle = profile->JobTitle();
        data.JobTitleCN = profile->JobTitleCN();
        data.AvatarSpriteName = profile->AvatarSpriteName();
        return;
    }
    data.Name = data.ProfileId;
    data.NameCN.clear();
    data.JobTitle = "Researcher";
    data.JobTitleCN = "研究员";
    data.AvatarSpriteName.clear();
}

void ResearchDialogueMgr::LoadState() {
    pendingGiftId = LocalSave::GetString(PendingGiftKey, "");

    spokenDialogueIndices.clear();
    for (const auto& [profileId, lines] : dialogueCache) {
        std::set<int32_t>& spoken = spokenDialogueIndices[profileId];
        const std::string saved = LocalSave::GetString(std::string(DialogueSpokenKeyPrefix) + profileId, "");
        for (const std::string& part : engine::Split(saved, '|')) {
            // With 50 lines, 0 to 49 are accepted; text that is no number, negative or past the
            // end is dropped, so GetNextDialogueIndex meets valid positions.
            std::optional<int32_t> i = engine::TryParseInt(part);
            if (i && *i >= 0 && *i < static_cast<int32_t>(lines.size())) spoken.insert(*i);
        }
    }

    collectedGiftIds.clear();
    for (const std::string& id : engine::Split(LocalSave::GetString(CollectedGiftKey, ""), '|')) {
        if (!id.empty()) collectedGiftIds.insert(id);
    }
    viewedGiftIds.clear();
    for (const std::string& id : engine::Split(LocalSave::GetString(ViewedGiftKey, ""), '|')) {
        // Filtering by collectedGiftIds needs that set filled first, and it drops empty parts too,
        // as no empty id is in it.
        if (collectedGiftIds.count(id) > 0) viewedGiftIds.insert(id);
    }
    // A collected gift must not stay pending, or CreateGiftEntry would offer it again.
    if (!pendingGiftId.empty() && collectedGiftIds.count(pendingGiftId) > 0) {
        pendingGiftId.clear();
        SavePendingGift();
    }
}

void ResearchDialogueMgr::SavePendingGift() {
    LocalSave::SetString(PendingGiftKey, pendingGiftId);
}

void ResearchDialogueMgr::SaveCollectedGifts() {
    LocalSave::SetString(CollectedGiftKey, JoinIds(collectedGiftIds));
}

void ResearchDialogueMgr::SaveViewedGifts() {
    LocalSave::SetString(ViewedGiftKey, JoinIds(viewedGiftIds));
}

void ResearchDialogueMgr::CollectGift(const std::string& giftId) {
    if (IsGiftCollected(giftId)) return;
    collectedGiftIds.insert(giftId);
    SaveCollectedGifts();
    if (pendingGiftId == giftId) {
        pendingGiftId.clear();
        SavePendingGift();
    }
    ApplyCollectionBonus();
    // State, save and bonus are settled before the message goes out, so its receivers read the new
    // values.
    Send::SendMsg(SendType::RefreshCollection);
}

// The factor is set from the full count, not multiplied onto the old one, so repeated calls do not
// add up: 2 complete categories give 1.4 each time.
void ResearchDialogueMgr::ApplyCollectionBonus() const {
    ResearcherMgr::Instance().SetCollectionIncomeMultiplier(
        1.0f + CollectionSetBonus * static_cast<float>(GetCompletedCategoryCount()));
}

const GiftCollectionCategory* ResearchDialogueMgr::FindCategory(const std::string& categoryId) const {
    for (const auto& category : ResearchDialogueContent::Categories()) {
        if (category->CategoryId() == categoryId) return category.get();
    }
    return nullptr;
}

// Counts through the category's own items, so a saved id that the content no longer has adds
// nothing here, unlike in the overload without arguments.
int32_t ResearchDialogueMgr::GetCollectedGiftCount(const std::string& categoryId) const {
    const GiftCollectionCategory* category = FindCategory(categoryId);
    if (category == nullptr) return 0;
    int32_t count = 0;
    for (const auto& gift : category->Items()) {
        if (IsGiftCollected(gift->Id())) ++count;
    }
    return count;
}

// 3 of 4 gifts give 0.75; an unknown or empty category gives 0 and avoids the division by zero.
float ResearchDialogueMgr::GetCategoryProgress(const std::string& categoryId) const {
    const GiftCollectionCategory* category = FindCategory(categoryId);
    if (category == nullptr || category->Items().empty()) return 0.0f;
    return static_cast<float>(GetCollectedGiftCount(categoryId)) /
           static_cast<float>(category->Items().size());
}

// Without the check for empty items, 0 of 0 would count as complete and raise the bonus.
bool ResearchDialogueMgr::IsCategoryCompleted(const std::string& categoryId) const {
    const GiftCollectionCategory* category = FindCategory(categoryId);
    return category != nullptr && !category->Items().empty() &&
           GetCollectedGiftCount(categoryId) == static_cast<int32_t>(category->Items().size());
}

int32_t ResearchDialogueMgr::GetCompletedCategoryCount() const {
    int32_t count = 0;
    for (const auto& category : ResearchDialogueContent::Categories()) {
        if (IsCategoryCompleted(category->CategoryId())) ++count;
    }
    return count;
}

void ResearchDialogueMgr::MarkGiftViewed(const std::string& giftId) {
    if (giftId.empty() || !IsGiftCollected(giftId) || viewedGiftIds.count(giftId) > 0) return;
    viewedGiftIds.insert(giftId);
    SaveViewedGifts();
    Send::SendMsg(SendType::RefreshCollection);
}

ResearchDialogueContent::GiftPtr ResearchDialogueMgr::GetGiftDefinition(const std::string& giftId) const {
    for (const auto& gift : ResearchDialogueContent::AllGiftItems()) {
        if (gift->Id() == giftId) return gift;
    }
    return nullptr;
}

// Looks up with find, since operator[] would insert; an unknown profile gets a shared empty set,
// so the returned reference stays valid.
const std::set<int32_t>& ResearchDialogueMgr::SpokenDialogueIndices(const std::string& profileId) const {
    static const std::set<int32_t> none;
    auto hit = spokenDialogueIndices.find(profileId);
    return hit != spokenDialogueIndices.end() ? hit->second : none;
}
