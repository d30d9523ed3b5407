#include "research/ResearchDialogueMgr.h"

#include <optional>

#include "engine/text/NumberParse.h"
#include "engine/text/StringUtil.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "research/ResearcherData.h"
#include "research/ResearcherMgr.h"

namespace {

std::string JoinIds(const std::set<std::string>& ids) {
    return engine::Join("|", std::vector<std::string>(ids.begin(), ids.end()));
}

}  // namespace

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

void ResearchDialogueMgr::OnReset() {
    isWindowOpen = false;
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
        if (collectedGiftIds.count(id) > 0) viewedGiftIds.insert(id);
    }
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
    Send::SendMsg(SendType::RefreshCollection);
}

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

int32_t ResearchDialogueMgr::GetCollectedGiftCount(const std::string& categoryId) const {
    const GiftCollectionCategory* category = FindCategory(categoryId);
    if (category == nullptr) return 0;
    int32_t count = 0;
    for (const auto& gift : category->Items()) {
        if (IsGiftCollected(gift->Id())) ++count;
    }
    return count;
}

float ResearchDialogueMgr::GetCategoryProgress(const std::string& categoryId) const {
    const GiftCollectionCategory* category = FindCategory(categoryId);
    if (category == nullptr || category->Items().empty()) return 0.0f;
    return static_cast<float>(GetCollectedGiftCount(categoryId)) /
           static_cast<float>(category->Items().size());
}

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

const std::set<int32_t>& ResearchDialogueMgr::SpokenDialogueIndices(const std::string& profileId) const {
    static const std::set<int32_t> none;
    auto hit = spokenDialogueIndices.find(profileId);
    return hit != spokenDialogueIndices.end() ? hit->second : none;
}
