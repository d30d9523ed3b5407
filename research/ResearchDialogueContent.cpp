/*
 * Turns table rows into shared, immutable content objects and serves them from static caches. The
 * accessors go through EnsureCache, which compares row counts and hands over to BuildCaches when
 * needed; that one empties everything and refills it, profiles first, then the lines looked up per
 * profile, then gifts grouped into categories. The lists come back as references into the caches,
 * so a later rebuild changes them, while a held shared pointer keeps its object alive.
 */
#include "research/ResearchDialogueContent.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "framework/SingletonRegistry.h"
#include "research/RefGiftCollection.h"
#include "research/RefResearcherDialogue.h"
#include "research/RefResearcherProfile.h"

const std::vector<ResearchDialogueContent::ProfilePtr>& ResearchDialogueContent::Profiles() {
    EnsureCache();
    return profileCache;
}

const std::vector<ResearchDialogueContent::CategoryPtr>& ResearchDialogueContent::Categories() {
    EnsureCache();
    return categoryCache;
}

const std::vector<ResearchDialogueContent::GiftPtr>& ResearchDialogueContent::AllGiftItems() {
    EnsureCache();
    return giftItemCache;
}

int32_t ResearchDialogueContent::TotalGiftCount() {
    EnsureCache();
    return static_cast<int32_t>(giftItemCache.size());
}

ResearchDialogueContent::ProfilePtr ResearchDialogueContent::GetProfile(const std::string& profileId) {
    EnsureCache();
    auto hit = profileMap.find(profileId);
    return hit != profileMap.end() ? hit->second : nullptr;
}

// The lines are copied out, so the caller's list stays as it is when the caches are rebuilt.
std::vector<DialogueLineDefinition> ResearchDialogueContent::BuildDialogues(
    const ResearcherDialogueProfile* profile) {
    EnsureCache();
    if (profile == nullptr) return {};
    auto hit = dialogueMap.find(profile->ProfileId());
    return hit != dialogueMap.end() ? hit->second : std::vector<DialogueLineDefinition>{};
}

int32_t ResearchDialogueContent::GetDialogueCount(const std::string& profileId) {
    EnsureCache();
    auto hit = dialogueMap.find(profileId);
    return hit != dialogueMap.end() ? static_cast<int32_t>(hit->second.size()) : 0;
}

// Only counts are compared: with 10 profiles cached and 11 rows loaded it rebuilds, but a row
// edited in place goes unnoticed until BuildCaches is called or ClearForTests has run.
// profileCache is measured, not profileMap, because the map folds repeated ids into one entry and
// would then differ at every call.
void ResearchDialogueContent::EnsureCache() {
    if (!isCacheBuilt || profileCache.size() != RefResearcherProfile::cacheMap.Count() ||
        giftItemCache.size() != RefGiftCollection::cacheMap.Count()) {
        BuildCaches();
    }
}

void ResearchDialogueContent::BuildCaches() {
    // Tests that start from a blank game forget the content with the managers.
    if (!isTracked) {
        SingletonRegistry::Track(&ClearForTests);
        isTracked = true;
    }
    profileCache.clear();
    profileMap.clear();
    dialogueMap.clear();
    categoryCache.clear();
    giftItemCache.clear();

    for (const RefResearcherProfile* row : RefResearcherProfile::GetOrderedList()) {
        auto profile = std::make_shared<const ResearcherDialogueProfile>(
            row->Index, row->ProfileId, row->DisplayName, row->DisplayNameCN, row->IsMale,
            row->AvatarSpriteName, row->JobTitle, row->JobTitleCN);
        profileCache.push_back(profile);
        // With a repeated profile id the later row takes over the map entry, while profileCache
        // keeps both.
        profileMap[row->ProfileId] = profile;
    }

    // The loop runs over profiles, so dialogue rows whose id has no profile are left out.
    for (const ProfilePtr& profile : profileCache) {
        std::vector<DialogueLineDefinition> lines;
        for (const RefResearcherDialogue* row : RefResearcherDialogue::GetByProfileId(profile->ProfileId()))
            lines.emplace_back(row->DialogueKey, row->DialogueCN, row->DialogueType, row->RelatedProfileIds);
        const auto count = static_cast<int32_t>(lines.size());
        if (count != DialogueCountPerResearcher) {
            engine::Log::Warning(engine::Format("Researcher {0} dialogue count is {1}, expected {2}.",
                                                profile->ProfileId(), count, DialogueCountPerResearcher));
        }
        dialogueMap[profile->ProfileId()] = std::move(lines);
    }

    // Categories in order of first appearance, named after their first row.
    struct Pending {
        std::string id, name, nameCN;
        std::vector<GiftPtr> items;
    };
    std::vector<Pending> categories;
    for (const RefGiftCollection* row : RefGiftCollection::GetOrderedList()) {
        auto gift = std::make_shared<const GiftItemDefinition>(GiftItemDefinition::Texts{
            row->GiftId, row->CategoryId, row->CategoryName, row->CategoryNameCN, row->DisplayName,
            row->DisplayNameCN, row->SpriteName, row->OfferDialogue, row->OfferDialogueCN, row->Description,
            row->DescriptionCN});
        giftItemCache.push_back(gift);
        // Points into the vector, which push_back may reallocate, so it is looked up afresh for
        // every row and not kept across them.
        Pending* category = nullptr;
        for (Pending& c : categories) {
            if (c.id == row->CategoryId) category = &c;
        }
        if (category == nullptr) {
            categories.push_back(Pending{row->CategoryId, row->CategoryName, row->CategoryNameCN, {}});
            category = &categories.back();
        }
        // The category shares the gift object with giftItemCache rather than holding a second one.
        category->items.push_back(gift);
    }
    for (Pending& c : categories) {
        categoryCache.push_back(
            std::make_shared<const GiftCollectionCategory>(c.id, c.name, c.nameCN, std::move(c.items)));
    }
    isCacheBuilt = true;
}

// Dropping isTracked along with the caches makes the next build register this function again.
void ResearchDialogueContent::ClearForTests() {
    profileCache.clear();
    profileMap.clear();
    dialogueMap.clear();
    categoryCache.clear();
    giftItemCache.clear();
    isCacheBuilt = false;
    isTracked = false;
}
