#pragma once
// The research institute's content, made once from the researcher-profile, researcher-dialogue and gift
// tables: the researchers' profiles (by ascending Index), each profile's story lines (by ascending
// DialogueOrder), the gifts (by ascending Index) and their categories (in order of first appearance, named
// after their first gift row).
//
// Every accessor first makes sure the caches are built; they are built again when the profile or gift table
// has changed its number of rows since. A researcher is expected to have exactly 50 lines; one that has not
// is logged ("Researcher {0} dialogue count is {1}, expected {2}.") at every build and keeps the lines it
// has.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "research/DialogueLineDefinition.h"
#include "research/GiftCollectionCategory.h"
#include "research/GiftItemDefinition.h"
#include "research/ResearcherDialogueProfile.h"

class ResearchDialogueContent {
public:
    static constexpr int32_t DialogueCountPerResearcher = 50;

    using ProfilePtr = std::shared_ptr<const ResearcherDialogueProfile>;
    using GiftPtr = std::shared_ptr<const GiftItemDefinition>;
    using CategoryPtr = std::shared_ptr<const GiftCollectionCategory>;

    static const std::vector<ProfilePtr>& Profiles();
    static const std::vector<CategoryPtr>& Categories();
    static const std::vector<GiftPtr>& AllGiftItems();
    static int32_t TotalGiftCount();
    // The profile with that id, or null.
    static ProfilePtr GetProfile(const std::string& profileId);
    // A new list with the profile's lines; empty for no profile or a profile without lines.
    static std::vector<DialogueLineDefinition> BuildDialogues(const ResearcherDialogueProfile* profile);
    static int32_t GetDialogueCount(const std::string& profileId);

    // Builds the caches when they were never built or the tables' row counts changed.
    static void EnsureCache();
    static void BuildCaches();
    // Forgets everything; the test reset of the singletons calls it too.
    static void ClearForTests();

private:
    static inline std::vector<ProfilePtr> profileCache;
    static inline std::map<std::string, ProfilePtr> profileMap;
    static inline std::map<std::string, std::vector<DialogueLineDefinition>> dialogueMap;
    static inline std::vector<CategoryPtr> categoryCache;
    static inline std::vector<GiftPtr> giftItemCache;
    static inline bool isCacheBuilt = false;
    static inline bool isTracked = false;
};
