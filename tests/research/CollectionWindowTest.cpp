// The gift collection and gift detail windows over the booted game: progress, bonus and completed mark of a
// category, the slots' states, the tap on a gift, and the main screen's collection button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/D2TableMgr.h"
#include "framework/LanguageMgr.h"
#include "framework/LocalSave.h"
#include "framework/SoundType.h"
#include "framework/WindowMgr.h"
#include "research/CollectionWindow.h"
#include "research/NewGiftWindow.h"
#include "research/RefGiftCollection.h"
#include "research/ResearchDialogueContent.h"
#include "research/ResearchDialogueMgr.h"
#include "screens/MainWindow.h"
#include "tests/research/ResearchFixture.h"

namespace {

using Slot = CollectionWindow::CollectionSlotView;
using Category = CollectionWindow::CollectionCategoryView;

// The tests act through button presses or the dialogue manager, step the runtime where opening or
// closing needs time, and then read the windows' own view objects. Boot() comes first in each
// test, since the helpers work on the running game.
class CollectionWindowTest : public ResearchFixture {
protected:
    static ResearchDialogueMgr& Dialogue() { return ResearchDialogueMgr::Instance(); }
    // Each step advances the game by 0.1 s, so the usual Frames(5) gives a window half a second to
    // open or close.
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            runtime->Step(0.1f);
    }
    // A fatal assertion cannot be used in a function that returns a value, so a failed open is
    // only recorded here and the callers check the pointer with ASSERT_NE before they use it.
    CollectionWindow* Open() {
        EXPECT_TRUE(CollectionWindow::OpenThis());
        Frames(5);
        return CollectionWindow::Instance();
    }
    // Reads the object's own active flag, not that of its parents; a null reference counts as not
    // shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Takes a position in the list of all gifts, not a slot number. at() throws when the table has
    // fewer gifts, so a short table fails the test instead of reading past the end.
    static std::string Id(size_t gift) { return ResearchDialogueContent::AllGiftItems().at(gift)->Id(); }

    // A gift table of its own: "tools" with 8 gifts (its block has 2 slots), "garden" with 1 (its block has
    // 2), and "secret" with 2, which has no block in the window.
    static void EightToolsOneGardenTwoSecret() {
        std::string rows =
            "d\nIndex\tGiftId\tCategoryId\tCategoryName\tCategoryNameCN\tDisplayName\tDisplayNameCN\t"
            "SpriteName\tOfferDialogue\tOfferDialogueCN\tDescription\tDescriptionCN\n";
        int32_t index = 1;
        // Each call appends one tab-separated line in the column order of the heading above. The
        // shared index numbers the rows 1 to 11 across the three categories, which also fixes the
        // order of the gifts: t0 is row 1 and s1 is row 11.
        auto row = [&](const std::string& id, const std::string& category, const std::string& sprite) {
            rows += std::to_string(index++) + "\t" + id + "\t" + category + "\t" + category + "\t类\t" + id +
                    "\t礼物\t" + sprite + "\tFor you\t给你\tA thing\t一个东西\n";
        };
        for (int32_t i = 0; i < 8; ++i)
            row("t" + std::to_string(i), "tools", i == 0 ? "gift_wrench" : "gift_drill");
        row("g0", "garden", "gift_seed");
        row("s0", "secret", "gift_lens");
        row("s1", "secret", "gift_mug");
        // The map is emptied first so that the eleven rows stand alone; the count below and the
        // "/11" in the window title depend on that.
        RefGiftCollection::cacheMap.Clear();
        D2TableMgr::LoadByTable(RefGiftCollection::cacheMap,
                                D2TableMgr::LoadTableByText("giftcollection", rows, 2, 3));
        // The fatal assertion is possible because this helper returns void. Asking for the count
        // also makes the content pick up the new rows before a window is opened.
        ASSERT_EQ(ResearchDialogueContent::TotalGiftCount(), 11) << "the content follows the new table";
    }
};

// Percent halves go to the even neighbour: 1 of 8 shows 12 %, 3 of 8 shows 38 %. The bonus text is full
// only when the category is complete, which also shows the completed mark.
TEST_F(CollectionWindowTest, ACategoryShowsItsProgressBonusAndCompletion) {
    Boot();
    EightToolsOneGardenTwoSecret();
    CollectionWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(log.Contains("no child"));
    ASSERT_EQ(w->categoryViews.size(), 2u) << "the category without a block is left out";
    // The reference is kept through all the steps below, so a redraw has to update this view in
    // place and not build another one.
    Category& tools = *w->categoryViews[0];
    ASSERT_EQ(tools.category->CategoryId(), "tools");
    ASSERT_EQ(tools.slots.size(), 2u) << "two slot children: the first two gifts";
    EXPECT_EQ(tools.slots[0]->currentItem->Id(), "t0");
    EXPECT_EQ(tools.slots[1]->currentItem->Id(), "t1");
    ASSERT_EQ(w->categoryViews[1]->slots.size(), 1u) << "one gift: the second child stays unused";

    struct Step {
        int32_t collected;
        const char* percent;
        bool complete;
    };
    const Step steps[] = {
        {0, "0%", false}, {1, "12%", false}, {3, "38%", false}, {4, "50%", false}, {8, "100%", true},
    };
    // Runs on from step to step, so each step collects just the missing gifts: going from 4 to 8
    // collects t4 to t7.
    int32_t have = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.collected);
        for (; have < step.collected; ++have)
            Dialogue().CollectGift("t" + std::to_string(have));  // RefreshCollection redraws the open window
        EXPECT_EQ(tools.progressText->text(), step.percent);
        // The bar takes the exact fraction while the text is rounded: 1 of 8 fills 0.125 and reads
        // 12%.
        EXPECT_FLOAT_EQ(tools.progressImage->fillAmount(), static_cast<float>(step.collected) / 8.0f);
        EXPECT_EQ(Shown(tools.completedObject), step.complete);
        // The bonus is worded the same at every step; its alpha alone tells whether it has been
        // earned.
        EXPECT_EQ(tools.bonusText->text(), "Researcher earnings +20%");
        EXPECT_FLOAT_EQ(tools.bonusText->color().a, step.complete ? 1.0f : 0.75f);
        // The title counts the gifts of every category, including the two of "secret" that have no
        // block here, so completing "tools" gives 8/11.
        EXPECT_EQ(w->txtTitle->text(), "Collection Atlas " + std::to_string(step.collected) + "/11");
    }
    for (auto [collected, percent] :
         std::vector<std::pair<int32_t, int32_t>>{{1, 12}, {3, 38}, {5, 62}, {7, 88}, {1, 50}, {0, 0}}) {
        // The pair with 50 percent is the one measured against a total of 2; the others are out of
        // 8. 5 of 8 is 62.5 and goes down to 62, 7 of 8 is 87.5 and goes up to 88.
        const int32_t total = percent == 50 ? 2 : 8;
        EXPECT_EQ(CollectionWindow::ProgressPercent(collected, total), percent) << collected << "/" << total;
    }
    // A total of zero gives 0 and must not lead to a division.
    EXPECT_EQ(CollectionWindow::ProgressPercent(0, 0), 0);
}

TEST_F(CollectionWindowTest, SlotsShowCollectedNewAndLockedGifts) {
    Boot();
    // The state is written straight into the save, ids joined by "|", and the restart then makes
    // the game take it from there. Gift 0 is left out of the viewed list, which is what makes it
    // new.
    LocalSave::SetString(ResearchDialogueMgr::CollectedGiftKey, Id(0) + "|" + Id(1));
    LocalSave::SetString(ResearchDialogueMgr::ViewedGiftKey, Id(1));
    Restart();
    CollectionWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u) << "the template builds cleanly";
    EXPECT_EQ(w->categoryViews.size(), ResearchDialogueContent::Categories().size());
    struct Case {
        size_t category, slot;
        bool collected, isNew;
    };
    const Case cases[] = {
        {0, 0, true, true},    // collected, not viewed
        {0, 1, true, false},   // collected and viewed
        {1, 0, false, false},  // not collected
    };
    for (const Case& c : cases) {
        // The cases rely on the first two gifts of the whole list being the first two slots of the
        // first category. A missing view or slot throws through at().
        Slot& slot = *w->categoryViews.at(c.category)->slots.at(c.slot);
        SCOPED_TRACE(slot.currentItem->Id());
        EXPECT_EQ(slot.isCollected, c.collected);
        EXPECT_EQ(slot.pictureImage->sprite(), slot.currentItem->SpriteName())
            << "the picture shows under the cover";
        EXPECT_EQ(Shown(slot.maskObject), !c.collected);
        EXPECT_EQ(Shown(slot.lockObject), !c.collected);
        EXPECT_EQ(Shown(slot.newObject), c.isNew);
        EXPECT_EQ(slot.clickButton->interactable(), c.collected);
        // This stays on for the locked slot too; there it is the button that refuses the tap.
        EXPECT_TRUE(slot.clickImage->raycastTarget);
    }
    // The two saved gifts are all that the first category holds, so it counts as complete, while
    // the second has a gift still locked.
    EXPECT_TRUE(Shown(w->categoryViews[0]->completedObject));
    EXPECT_FALSE(Shown(w->categoryViews[1]->completedObject));
    EXPECT_FALSE(log.Contains("no picture"));
}

// Tapping a new gift marks it viewed (saved), clears its mark here and, being the last new one, the main
// screen's badge; it plays a sound and opens the gift's detail. A locked gift takes no tap.
TEST_F(CollectionWindowTest, TappingANewGiftMarksItViewedAndOpensItsDetail) {
    Boot();
    Dialogue().CollectGift(Id(0));
    Frames(5);
    MainWindow* main = MainWindow::Instance();
    ASSERT_TRUE(main->broCollection->IsActive());
    EXPECT_TRUE(Shown(main->transCollectionTip));

    main->btnCollection->Press();  // the main screen's collection button opens the window
    Frames(5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("CollectionWindow"));
    CollectionWindow* w = CollectionWindow::Instance();
    Slot& locked = *w->categoryViews[0]->slots[1];
    locked.clickButton->Press();
    locked.OnTap();  // even a tap that reaches it does nothing
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("NewGiftWindow"));

    // Counting starts after the window was opened and the locked slot tried, so the single sound
    // expected below belongs to the tap on the new gift.
    Counter sounds(SendType::PlaySound);
    Slot& gift = *w->categoryViews[0]->slots[0];
    // No frames are stepped after this press: the mark, the save, the badge, the sound and the
    // opened detail must all be there when it returns.
    gift.clickButton->Press();
    EXPECT_FALSE(Dialogue().IsGiftNew(Id(0)));
    EXPECT_EQ(LocalSave::GetString(ResearchDialogueMgr::ViewedGiftKey, ""), Id(0));
    EXPECT_FALSE(Shown(gift.newObject));
    EXPECT_FALSE(Shown(main->transCollectionTip)) << "the last new gift: the badge goes";
    ASSERT_EQ(sounds.count, 1);
    EXPECT_EQ(sounds.all[0][0].TryGet<SoundType>(), SoundType::Do);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("NewGiftWindow"));
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u) << "the templates build cleanly";
    NewGiftWindow* detail = NewGiftWindow::Instance();
    const GiftItemDefinition& def = *ResearchDialogueContent::AllGiftItems()[0];
    EXPECT_EQ(detail->txtName->text(), def.DisplayName());
    EXPECT_EQ(detail->txtDesc->text(), def.Dialogue());
    EXPECT_EQ(detail->imgIcon->sprite(), def.SpriteName());
    EXPECT_FLOAT_EQ(detail->imgIcon->color().a, 1.0f);

    // Both windows are open at this point and have to change their texts at once, without being
    // reopened.
    LanguageMgr::Instance().SetCurLang(static_cast<int32_t>(engine::SystemLanguage::ChineseSimplified));
    EXPECT_EQ(detail->txtName->text(), def.DisplayNameCN());
    EXPECT_EQ(detail->txtDesc->text(), def.DialogueCN());
    EXPECT_EQ(w->txtTitle->text(), "收藏图鉴 1/" + std::to_string(ResearchDialogueContent::TotalGiftCount()));

    detail->btnClose->Press();
    Frames(5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("NewGiftWindow"));
    gift.clickButton->Press();  // viewed already: the detail opens, nothing more is saved or sent
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("NewGiftWindow"));
}

TEST_F(CollectionWindowTest, TheDetailHidesAPictureItCannotShow) {
    Boot();
    struct Case {
        const char* sprite;
        float alpha;
    };
    // A picture that can be shown comes first, so the later cases also prove that the alpha is
    // taken back to 0 when the same window is opened again for another gift.
    const Case cases[] = {{"gift_seed", 1.0f}, {"no_such_picture", 0.0f}, {"", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        GiftItemDefinition::Texts texts;
        texts.Id = "x";
        texts.DisplayName = "Thing";
        texts.SpriteName = c.sprite;
        ASSERT_TRUE(NewGiftWindow::OpenThis(std::make_shared<GiftItemDefinition>(texts)));
        EXPECT_FLOAT_EQ(NewGiftWindow::Instance()->imgIcon->color().a, c.alpha);
        EXPECT_EQ(NewGiftWindow::Instance()->txtName->text(), "Thing");
    }
}

TEST_F(CollectionWindowTest, OpeningScrollsToTheTopAndBothButtonsClose) {
    Boot();
    // The first pass closes with btnClose, the second with btnCloseBg.
    for (int32_t which = 0; which < 2; ++which) {
        CollectionWindow* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_FLOAT_EQ(w->scrollRect->verticalNormalizedPosition(), 1.0f);
        // Leaves the list at the bottom before closing, so that the second pass finds 1.0 only if
        // opening really scrolls back up.
        w->scrollRect->SetVerticalNormalizedPosition(0.0f);
        (which == 0 ? w->btnClose : w->btnCloseBg)->Press();
        Frames(5);
        EXPECT_FALSE(WindowMgr::Instance().IsOpen("CollectionWindow"));
    }
}

}  // namespace
