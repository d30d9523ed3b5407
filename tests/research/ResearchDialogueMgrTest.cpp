/*
 * Checks how ResearchDialogueMgr loads, changes and saves its record of spoken lines and of
 * collected, viewed and pending gifts, and how it names a researcher from a profile. Tests that
 * need stored state write LocalSave strings first and then call Init(), which is when the manager
 * reads and filters them. Later changes go through the manager, and their effects are read back
 * from its fields, the saved strings, the refresh messages and the income multiplier in
 * ResearcherMgr.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/Send.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearcherData.h"
#include "research/ResearcherMgr.h"
#include "tests/support/KernelFixture.h"

namespace {

class ResearchDialogueMgrTest : public KernelFixture {
protected:
    // The reference tables are shared by the whole process, so each test starts from a cleared and
    // reloaded set, and the destructor clears it again for whatever runs next.
    ResearchDialogueMgrTest() {
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
    ~ResearchDialogueMgrTest() override { RefDataMgr::ClearAll(); }

    static ResearchDialogueMgr& Dialogue() { return ResearchDialogueMgr::Instance(); }
    static std::vector<std::string> GiftsOf(size_t category) {
        std::vector<std::string> ids;
        for (const auto& gift : ResearchDialogueContent::Categories().at(category)->Items())
            ids.push_back(gift->Id());
        return ids;
    }
    // The fallback text tells a key that was never written from one saved as an empty string; the
    // tests below rely on that difference.
    static std::string Saved(std::string_view key) { return LocalSave::GetString(key, "<none>"); }

    // Counts refreshes from its construction on, so tests create it after Init() to leave out
    // anything sent while loading. The callback captures this, so the destructor has to take it
    // off the bus before the counter goes; HasInstance() covers a bus that is already gone.
    struct Refreshes {
        Refreshes() {
            Send::RegisterMsg(SendType::RefreshCollection,
                              BroadcastCallBack(this, "count", [this](const MsgArgs&) { ++count; }));
        }
        ~Refreshes() {
            if (Send::HasInstance()) Send::UnregisterAll(this);
        }
        int count = 0;
    };
};

TEST_F(ResearchDialogueMgrTest, LoadingKeepsOnlyWhatStillMakesSense) {
    const std::string james = ResearchDialogueContent::Profiles().at(0)->ProfileId();
    const auto lines = static_cast<int32_t>(ResearchDialogueContent::GetDialogueCount(james));
    ASSERT_EQ(lines, 50);
    const std::vector<std::string> tools = GiftsOf(0);
    const std::vector<std::string> garden = GiftsOf(1);
    // With 50 lines the valid indices are 0 to 49, so loading drops abc, -1, 50 and the empty
    // entry, and the repeated 3 collapses in the set, leaving 0, 3, 7 and 49.
    LocalSave::SetString(std::string(ResearchDialogueMgr::DialogueSpokenKeyPrefix) + james,
                         "0|3|abc|-1|49|50|7||3");
    LocalSave::SetString(ResearchDialogueMgr::CollectedGiftKey, tools[0] + "||" + garden[0] + "|");
    LocalSave::SetString(ResearchDialogueMgr::ViewedGiftKey, garden[0] + "|" + tools[1]);
    LocalSave::SetString(ResearchDialogueMgr::PendingGiftKey, tools[0]);

    Dialogue().Init();
    EXPECT_EQ(Dialogue().SpokenDialogueIndices(james), (std::set<int32_t>{0, 3, 7, 49}));
    EXPECT_TRUE(Dialogue().SpokenDialogueIndices("nobody").empty());
    EXPECT_EQ(Dialogue().collectedGiftIds, (std::set<std::string>{tools[0], garden[0]}));
    EXPECT_EQ(Dialogue().viewedGiftIds, (std::set<std::string>{garden[0]}));  // a viewed gift is collected
    EXPECT_EQ(Dialogue().PendingGiftId(), "");                                // already collected
    EXPECT_EQ(Saved(ResearchDialogueMgr::PendingGiftKey), "");
    // New means collected and not yet viewed, so tools[1], which is not collected, is not new
    // although it is missing from the viewed set too.
    EXPECT_TRUE(Dialogue().IsGiftNew(tools[0]));
    EXPECT_FALSE(Dialogue().IsGiftNew(garden[0]));
    EXPECT_FALSE(Dialogue().IsGiftNew(tools[1]));
    EXPECT_EQ(Dialogue().dialogueCache.at(james).size(), 50u);
    EXPECT_TRUE(Dialogue().IsInitialized());
}

TEST_F(ResearchDialogueMgrTest, CollectingSavesSortedClearsThePendingGiftAndRaisesPayPerCompleteCategory) {
    Dialogue().Init();
    const std::vector<std::string> tools = GiftsOf(0);
    const std::vector<std::string> garden = GiftsOf(1);
    ASSERT_GE(tools.size(), 2u);
    LocalSave::SetString(ResearchDialogueMgr::PendingGiftKey, tools[1]);
    Dialogue().Init();
    ASSERT_EQ(Dialogue().PendingGiftId(), tools[1]);
    Refreshes refreshes;

    Dialogue().CollectGift(tools[1]);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(Dialogue().PendingGiftId(), "");
    EXPECT_EQ(Saved(ResearchDialogueMgr::PendingGiftKey), "");
    EXPECT_EQ(Dialogue().GetCollectedGiftCount(), 1);
    EXPECT_FLOAT_EQ(Dialogue().GetCategoryProgress(ResearchDialogueContent::Categories()[0]->CategoryId()),
                    1.0f / static_cast<float>(tools.size()));
    // One gift out of several moves the progress but not the pay; the multiplier rises when a
    // whole category is complete.
    EXPECT_FLOAT_EQ(ResearcherMgr::Instance().m_CollectionIncomeMultiplier, 1.0f);

    Dialogue().CollectGift(tools[1]);  // again: nothing
    EXPECT_EQ(refreshes.count, 1);

    struct Step {
        std::vector<std::string> gifts;
        int32_t complete;
        float multiplier;
    };
    // Each complete category adds 0.2 to a base of 1, so two give 1 + 0.2 + 0.2 = 1.4, not 1.2 *
    // 1.2 = 1.44. The first step contains tools[1] again, which is ignored as a repeat.
    const std::vector<Step> steps = {
        {std::vector<std::string>(tools.begin(), tools.end()), 1, 1.2f},
        {std::vector<std::string>(garden.begin(), garden.end()), 2, 1.4f},
    };
    for (const Step& step : steps) {
        for (const std::string& id : step.gifts)
            Dialogue().CollectGift(id);
        EXPECT_EQ(Dialogue().GetCompletedCategoryCount(), step.complete);
        EXPECT_FLOAT_EQ(ResearcherMgr::Instance().m_CollectionIncomeMultiplier, step.multiplier);
    }
    // A std::set yields the ids in string order, which is how the manager saves them whatever the
    // order of collecting.
    std::set<std::string> all(tools.begin(), tools.end());
    all.insert(garden.begin(), garden.end());
    std::string joined;
    for (const std::string& id : all)
        joined += (joined.empty() ? "" : "|") + id;
    EXPECT_EQ(Saved(ResearchDialogueMgr::CollectedGiftKey), joined);
    const std::string toolsId = ResearchDialogueContent::Categories()[0]->CategoryId();
    EXPECT_TRUE(Dialogue().IsCategoryCompleted(toolsId));
    EXPECT_EQ(Dialogue().GetCollectedGiftCount(toolsId), static_cast<int32_t>(tools.size()));
    EXPECT_FALSE(Dialogue().IsCategoryCompleted("no such category"));
    EXPECT_EQ(Dialogue().GetCollectedGiftCount("no such category"), 0);
    EXPECT_FLOAT_EQ(Dialogue().GetCategoryProgress("no such category"), 0.0f);
    // This is the share for one category: it reads 0.2 even with two complete.
    EXPECT_FLOAT_EQ(Dialogue().GetCollectionSetBonusPercent(), 0.2f);
}

TEST_F(ResearchDialogueMgrTest, OnlyACollectedGiftNotViewedYetCanBeMarkedViewed) {
    const std::vector<std::string> tools = GiftsOf(0);
    LocalSave::SetString(ResearchDialogueMgr::CollectedGiftKey, tools[1] + "|" + tools[0]);
    Dialogue().Init();
    Refreshes refreshes;
    // An empty id, a real gift not collected yet and an unknown id are all ignored: no refresh
    // goes out and the key is not even written.
    for (const std::string& id : {std::string(), GiftsOf(1)[0], std::string("unknown")})
        Dialogue().MarkGiftViewed(id);
    EXPECT_EQ(refreshes.count, 0);
    EXPECT_EQ(Saved(ResearchDialogueMgr::ViewedGiftKey), "<none>");

    Dialogue().MarkGiftViewed(tools[1]);
    Dialogue().MarkGiftViewed(tools[0]);
    // The second mark of the same gift changes nothing, so three calls give two refreshes.
    Dialogue().MarkGiftViewed(tools[0]);
    EXPECT_EQ(refreshes.count, 2);
    const std::set<std::string> sorted{tools[0], tools[1]};
    EXPECT_EQ(Saved(ResearchDialogueMgr::ViewedGiftKey), *sorted.begin() + "|" + *sorted.rbegin());
    EXPECT_FALSE(Dialogue().IsGiftNew(tools[0]));
}

TEST_F(ResearchDialogueMgrTest, AResearcherTakesItsProfilesNamesOrPlainDefaults) {
    const auto& profile = ResearchDialogueContent::Profiles().at(1);
    ResearcherData known;
    known.ProfileId = profile->ProfileId();
    Dialogue().BindProfile(known);
    EXPECT_EQ(known.Name, profile->DisplayName());
    EXPECT_EQ(known.NameCN, profile->DisplayNameCN());
    EXPECT_EQ(known.JobTitle, profile->JobTitle());
    EXPECT_EQ(known.JobTitleCN, profile->JobTitleCN());
    EXPECT_EQ(known.AvatarSpriteName, profile->AvatarSpriteName());

    ResearcherData stranger;
    stranger.ProfileId = "Visitor";
    // Old values are set first to prove that binding overwrites them. Without a matching profile
    // the name falls back to the profile id and the titles to fixed defaults, while NameCN and the
    // sprite name are emptied.
    stranger.NameCN = "旧名";
    stranger.AvatarSpriteName = "old";
    Dialogue().BindProfile(stranger);
    EXPECT_EQ(stranger.Name, "Visitor");
    EXPECT_EQ(stranger.NameCN, "");
    EXPECT_EQ(stranger.JobTitle, "Researcher");
    EXPECT_EQ(stranger.JobTitleCN, "研究员");
    EXPECT_EQ(stranger.AvatarSpriteName, "");
}

TEST_F(ResearchDialogueMgrTest, GiftDefinitionsAreFoundByTheirId) {
    const auto& first = ResearchDialogueContent::AllGiftItems().at(0);
    EXPECT_EQ(Dialogue().GetGiftDefinition(first->Id()), first);
    EXPECT_EQ(Dialogue().GetGiftDefinition("unknown"), nullptr);
    EXPECT_EQ(Dialogue().Categories().size(), ResearchDialogueContent::Categories().size());
}

}  // namespace
