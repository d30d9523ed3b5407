/*
 * Feeds small tab-separated tables into the reference data and checks what the dialogue content
 * builds from them: profiles, dialogue lines, gifts and categories, their order, and the text
 * shown in each language. The tables and the content's caches are static, so the fixture empties
 * both around every test. A test loads its tables first; the content then builds itself at the
 * first access and again once a table has grown. The last test runs the same checks on the shipped
 * tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/D2TableMgr.h"
#include "framework/LanguageMgr.h"
#include "framework/RefDataMgr.h"
#include "framework/RefLanguage.h"
#include "research/RefGiftCollection.h"
#include "research/RefResearcherDialogue.h"
#include "research/RefResearcherProfile.h"
#include "research/ResearchDialogueContent.h"
#include "tests/support/KernelFixture.h"

namespace {

// The three headings fix the column order that the rows in this file follow, with one tab between
// fields. A column added or moved here has to be moved in the row helpers and in the literal rows
// as well.
constexpr const char* kProfileHead =
    "d\nIndex\tProfileId\tDisplayName\tDisplayNameCN\tIsMale\tAvatarSpriteName\tJobTitle\tJobTitleCN\n";
constexpr const char* kDialogueHead =
    "d\nIndex\tProfileId\tDialogueOrder\tDialogueType\tRelatedProfileIds\tDialogueKey\tDialogueCN\n";
constexpr const char* kGiftHead =
    "d\nIndex\tGiftId\tCategoryId\tCategoryName\tCategoryNameCN\tDisplayName\tDisplayNameCN\tSpriteName\t"
    "OfferDialogue\tOfferDialogueCN\tDescription\tDescriptionCN\n";

class ResearchDialogueContentTest : public KernelFixture {
protected:
    // Rows or caches left by an earlier test in the same process would otherwise mix into this
    // one; the destructor does the same for the tests that follow.
    ResearchDialogueContentTest() {
        RefDataMgr::ClearAll();
        ResearchDialogueContent::ClearForTests();
    }
    ~ResearchDialogueContentTest() override {
        RefDataMgr::ClearAll();
        ResearchDialogueContent::ClearForTests();
    }

    template <class Row>
    static void Load(const char* name, const std::string& text) {
        // Replaces the rows of one table, chosen by the Row type. The content's own caches are not
        // touched, so a test that loads twice depends on the content noticing the change by
        // itself.
        Row::cacheMap.Clear();
        D2TableMgr::LoadByTable(Row::cacheMap, D2TableMgr::LoadTableByText(name, text, 2, 3));
    }
    static void Profiles(const std::string& rows) {
        Load<RefResearcherProfile>("researcherprofile", kProfileHead + rows);
    }
    // `count` lines of one profile, their orders given in reverse table order.
    static std::string Lines(const std::string& profile, int32_t count, int32_t firstIndex) {
        std::string rows;
        for (int32_t i = count; i >= 1; --i) {
            rows += std::to_string(firstIndex++) + "\t" + profile + "\t" + std::to_string(i) +
                    "\tPersonal\t\t" + profile + " line " + std::to_string(i) + "\t第" + std::to_string(i) +
                    "句\n";
        }
        return rows;
    }
    static void Dialogues(const std::string& rows) {
        Load<RefResearcherDialogue>("researcherdialogue", kDialogueHead + rows);
    }
    static void Gifts(const std::string& rows) {
        Load<RefGiftCollection>("giftcollection", kGiftHead + rows);
    }
    static std::string Gift(int32_t index, const std::string& id, const std::string& category,
                            const std::string& categoryName) {
        // The other texts are derived from the id and the category name, so that each can be
        // recognised: Gift(2, "cup", "life", "Life") gives the category "LifeCN" in Chinese, the
        // name "cup name" and the sprite "gift_cup".
        return std::to_string(index) + "\t" + id + "\t" + category + "\t" + categoryName + "\t" +
               categoryName + "CN\t" + id + " name\t" + id + "名\tgift_" + id +
               "\tFor you\t给你\tNice\t不错\n";
    }
    static void SetLanguage(engine::SystemLanguage language) {
        LanguageMgr::Instance().SetCurLang(static_cast<int32_t>(language));
    }
};

TEST_F(ResearchDialogueContentTest, AResearcherWithoutFiftyLinesIsReportedAtEachBuildAndKeepsItsLines) {
    Profiles("1\tada\tAda\t艾达\tFalse\ta\tPilot\t飞行员\n2\tbo\tBo\t博\tTrue\tb\tCook\t厨师\n");
    // One researcher is a single line short and the other has exactly fifty. Their rows take the
    // indexes 1 to 49 and 100 to 149, so none replaces another.
    Dialogues(Lines("ada", 49, 1) + Lines("bo", 50, 100));
    Gifts("");
    EXPECT_EQ(ResearchDialogueContent::GetDialogueCount("ada"), 49);
    EXPECT_EQ(ResearchDialogueContent::GetDialogueCount("bo"), 50);
    // Both counts above were answered from one build, hence a single warning; a researcher with
    // the full number is not mentioned at all.
    EXPECT_EQ(log.Count("Researcher ada dialogue count is 49, expected 50.", engine::LogType::Warning), 1u);
    EXPECT_EQ(log.Count("Researcher bo dialogue count"), 0u);

    // The lines follow DialogueOrder, not the table's order.
    const auto lines =
        ResearchDialogueContent::BuildDialogues(ResearchDialogueContent::GetProfile("ada").get());
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines.front().TemplateKey(), "ada line 1");
    EXPECT_EQ(lines.back().TemplateKey(), "ada line 49");
    EXPECT_EQ(lines.front().ChineseText(), "第1句");
    EXPECT_TRUE(lines.front().RelatedProfileIds().empty());

    ResearchDialogueContent::Profiles();  // the caches stand: nothing is logged again
    EXPECT_EQ(log.Count("Researcher ada dialogue count"), 1u);
    // An explicit call builds again even though no table changed, and so repeats the warning.
    ResearchDialogueContent::BuildCaches();
    EXPECT_EQ(log.Count("Researcher ada dialogue count"), 2u);
}

TEST_F(ResearchDialogueContentTest, ProfilesFollowTheirIndexAndTheLaterRowOfAnIdWins) {
    // The rows are given out of order to show that the list is sorted by Index. Two rows share the
    // id "ada".
    Profiles(
        "3\tcy\tCy\t赛\tTrue\tc\tMedic\t医生\n"
        "1\tada\tAda\t艾达\tFalse\ta\tPilot\t飞行员\n"
        "2\tada\tAda Two\t艾达二\tFalse\ta2\tChief\t主管\n");
    Dialogues("");
    Gifts("");
    const auto& profiles = ResearchDialogueContent::Profiles();
    // The list keeps both "ada" rows and has three entries; only the lookup by id settles on one
    // of them, the row with Index 2.
    ASSERT_EQ(profiles.size(), 3u);
    EXPECT_EQ(profiles[0]->Index(), 1);
    EXPECT_EQ(profiles[1]->Index(), 2);
    EXPECT_EQ(profiles[2]->ProfileId(), "cy");
    EXPECT_EQ(ResearchDialogueContent::GetProfile("ada")->DisplayName(), "Ada Two");
    EXPECT_EQ(ResearchDialogueContent::GetProfile("nobody"), nullptr);
    // A null profile and a profile without lines both give an empty list, and an unknown id counts
    // 0 lines, so callers need no check of their own.
    EXPECT_TRUE(ResearchDialogueContent::BuildDialogues(nullptr).empty());
    EXPECT_TRUE(ResearchDialogueContent::BuildDialogues(profiles[2].get()).empty());
    EXPECT_EQ(ResearchDialogueContent::GetDialogueCount("nobody"), 0);
}

TEST_F(ResearchDialogueContentTest, CategoriesKeepTheNamesOfTheirLowestRowAndTheirFirstPlace) {
    Profiles("");
    Dialogues("");
    // By index the gifts run cup 2, seed 3, mug 5, fork 9. "life" comes before "garden" because
    // cup precedes seed, and it takes its name from cup's row although mug's row is written first.
    Gifts(Gift(5, "mug", "life", "Station Life") + Gift(2, "cup", "life", "Life") +
          Gift(3, "seed", "garden", "Garden") + Gift(9, "fork", "life", "Kitchen"));
    const auto& categories = ResearchDialogueContent::Categories();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0]->CategoryId(), "life");
    EXPECT_EQ(categories[0]->DisplayName(), "Life");
    EXPECT_EQ(categories[0]->DisplayNameCN(), "LifeCN");
    std::vector<std::string> items;
    for (const auto& gift : categories[0]->Items())
        items.push_back(gift->Id());
    EXPECT_EQ(items, (std::vector<std::string>{"cup", "mug", "fork"}));
    EXPECT_EQ(categories[1]->CategoryId(), "garden");
    EXPECT_EQ(ResearchDialogueContent::TotalGiftCount(), 4);
    // The list of all gifts follows the index across categories. Grouped by category it would end
    // with seed; here the last one is fork, which the next check relies on.
    EXPECT_EQ(ResearchDialogueContent::AllGiftItems()[0]->Id(), "cup");
    // A gift keeps its own row's category names.
    EXPECT_EQ(ResearchDialogueContent::AllGiftItems()[3]->CategoryDisplayName(), "Kitchen");
}

TEST_F(ResearchDialogueContentTest, AddedGiftRowsRebuildTheContentAtTheNextAccess) {
    Profiles("");
    Dialogues("");
    Gifts(Gift(1, "cup", "life", "Life"));
    // This access builds the caches from the one-row table. Without it the count of 2 below could
    // come from a first build and would prove nothing about rebuilding. The entry is copied, not
    // bound as a reference into the list, because the list changes with the rebuild.
    const auto kept = ResearchDialogueContent::AllGiftItems().at(0);
    Gifts(Gift(1, "cup", "life", "Life") + Gift(2, "seed", "garden", "Garden"));
    EXPECT_EQ(ResearchDialogueContent::TotalGiftCount(), 2);
    EXPECT_EQ(ResearchDialogueContent::Categories().size(), 2u);
    EXPECT_EQ(kept->Id(), "cup");  // a gift held across the rebuild stays whole
}

TEST_F(ResearchDialogueContentTest, TextsShowTheirTranslationOrTheChineseColumnInChinese) {
    // Just one key has a translation. The order of choice in Chinese is the language table, then
    // the line's Chinese column, then the key itself: "Translated line" shows its table entry even
    // though its column holds another text.
    Load<RefLanguage>("language", "d\nKey\tCN\nTranslated line\t译文\n");
    struct Case {
        const char* what;
        engine::SystemLanguage language;
        std::string key;
        std::string chinese;
        std::string shown;
    };
    // Traditional Chinese falls back on the same column as simplified. In the last case the column
    // holds a backslash followed by the letter n, as a table cell would, and the shown text has a
    // real line break there.
    const Case cases[] = {
        {"untranslated, English", engine::SystemLanguage::English, "Plain line", "中文", "Plain line"},
        {"untranslated, simplified", engine::SystemLanguage::ChineseSimplified, "Plain line", "中文", "中文"},
        {"untranslated, traditional", engine::SystemLanguage::ChineseTraditional, "Plain line", "中文",
         "中文"},
        {"untranslated, no Chinese column", engine::SystemLanguage::ChineseSimplified, "Plain line", "",
         "Plain line"},
        {"translated, simplified", engine::SystemLanguage::ChineseSimplified, "Translated line", "别的",
         "译文"},
        {"translated, English", engine::SystemLanguage::English, "Translated line", "别的",
         "Translated line"},
        {"empty key, English", engine::SystemLanguage::English, "", "只有中文", "只有中文"},
        {"line breaks", engine::SystemLanguage::ChineseSimplified, "Other", "第一行\\n第二行",
         "第一行\n第二行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The current language carries over from one case to the next, so every case sets its own.
        SetLanguage(c.language);
        const DialogueLineDefinition line(c.key, c.chinese, ResearcherDialogueType::MainStory, {});
        EXPECT_EQ(line.GetLocalizedText(), c.shown);
    }
    EXPECT_EQ(ResearchDialogueLocalizationMap::GetChineseFallback(""), "");
    // Every backslash-n pair becomes one line break, also at the very end: six characters go in
    // and four come out.
    EXPECT_EQ(ResearchDialogueLocalizationMap::GetChineseFallback("a\\nb\\n"), "a\nb\n");
    // A backslash followed by another letter, or by nothing, is kept as it is.
    EXPECT_EQ(ResearchDialogueLocalizationMap::GetChineseFallback("a\\b\\"), "a\\b\\");
}

TEST_F(ResearchDialogueContentTest, EveryContentTextGoesThroughTheSameResolver) {
    Profiles("1\tada\tAda\t艾达\tFalse\ta\tPilot\t飞行员\n");
    Dialogues("");
    Gifts(Gift(1, "cup", "life", "Life"));
    // This test loads no language rows, so each text has to come from its Chinese column.
    SetLanguage(engine::SystemLanguage::ChineseSimplified);
    const auto ada = ResearchDialogueContent::GetProfile("ada");
    EXPECT_EQ(ada->GetLocalizedDisplayName(), "艾达");
    EXPECT_EQ(ada->GetLocalizedJobTitle(), "飞行员");
    const auto cup = ResearchDialogueContent::AllGiftItems().at(0);
    EXPECT_EQ(cup->GetLocalizedDisplayName(), "cup名");
    EXPECT_EQ(cup->GetLocalizedOfferDialogue(), "给你");
    EXPECT_EQ(cup->GetLocalizedDescription(), "不错");
    EXPECT_EQ(cup->GetLocalizedCategoryDisplayName(), "LifeCN");
    EXPECT_EQ(ResearchDialogueContent::Categories().at(0)->GetLocalizedDisplayName(), "LifeCN");
    // The same ada and cup objects are asked again, so the language must be looked up at each call
    // and not fixed when the content was built.
    SetLanguage(engine::SystemLanguage::English);
    EXPECT_EQ(ada->GetLocalizedJobTitle(), "Pilot");
    EXPECT_EQ(cup->GetLocalizedOfferDialogue(), "For you");
}

// The shipped content: every researcher has its fifty lines and each line names only known researchers.
TEST_F(ResearchDialogueContentTest, ShippedResearchersEachHaveFiftyLines) {
    // Loads the shipped tables; the constructor has emptied the caches, so the content is built
    // from these rows.
    RefDataMgr::Instance().InitBasic();
    const auto& profiles = ResearchDialogueContent::Profiles();
    // Stops here on an empty table, where the loop below would pass without checking a line.
    ASSERT_FALSE(profiles.empty());
    for (const auto& profile : profiles) {
        SCOPED_TRACE(profile->ProfileId());
        const auto lines = ResearchDialogueContent::BuildDialogues(profile.get());
        EXPECT_EQ(lines.size(), 50u);
        for (const auto& line : lines) {
            for (const std::string& related : line.RelatedProfileIds()) {
                // Blank entries in the list of related ids are allowed and skipped.
                if (!related.empty()) {
                    EXPECT_NE(ResearchDialogueContent::GetProfile(related), nullptr) << related;
                }
            }
        }
    }
    // The text searched for leaves out the name, so a warning about any researcher would be found.
    EXPECT_EQ(log.Count("dialogue count is"), 0u);
    EXPECT_GT(ResearchDialogueContent::Categories().size(), 1u);
}

}  // namespace
