// The talk window over the booted game: what it shows for a story talk and for a gift talk, the language
// switch, and the gift that flies to the main screen's collection button when the talk ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/FxCoinProxy.h"
#include "framework/LanguageMgr.h"
#include "framework/WindowMgr.h"
#include "research/ResearchDialogueContent.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/TalkWindow.h"
#include "screens/MainWindow.h"
#include "tests/research/ResearchFixture.h"

namespace {

class TalkWindowTest : public ResearchFixture {
protected:
    static ResearchDialogueMgr& Dialogue() { return ResearchDialogueMgr::Instance(); }
    void Frames(int32_t n, float dt = 0.25f) {
        for (int32_t i = 0; i < n; ++i)
            runtime->Step(dt);
    }
    // Boots with one researcher (James) and opens the first talk (a story) or the second (a gift).
    TalkWindow* OpenTalk(bool gift) {
        if (launch == nullptr) {
            Boot();
        } else {
            Restart();  // the next run: a fresh game on the same store
        }
        ResearcherMgr::Instance().CreateResearcherAtPosition({});
        Frames(720);
        if (gift) Frames(240 + 720);  // let the story expire: the second attempt is the gift
        const DialogueRuntimeEntry* talk = Dialogue().CurrentEntry().get();
        if (talk == nullptr || talk->IsGift != gift) return nullptr;
        talk->Researcher->OnDialogueClick();
        Frames(4);  // the opening animation
        return TalkWindow::Instance();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::vector<FxCoinProxy*> FlyingCoins() {
        std::vector<FxCoinProxy*> flying;
        for (FxCoinProxy* coin : engine::Object::FindObjectsOfType<FxCoinProxy>()) {
            if (coin->gameObject()->activeInHierarchy()) flying.push_back(coin);
        }
        return flying;
    }
    static bool Pulsing() { return MainWindow::Instance()->collectionScaleTweener.IsActive(); }
};

TEST_F(TalkWindowTest, AStoryTalkShowsTheResearcherAndTheLineWithoutAGift) {
    TalkWindow* w = OpenTalk(false);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(log.Contains("no child"));
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u) << "the template builds cleanly";
    EXPECT_EQ(w->txtName->text(), "James");
    EXPECT_EQ(w->txtJob->text(), "Chief Engineer");
    EXPECT_EQ(w->txtDialog->text(), Dialogue().dialogueCache.at("James")[0].TemplateKey());
    EXPECT_EQ(w->portraitImage->sprite(), "avatar_james");
    EXPECT_FALSE(log.Contains("no picture"));
    EXPECT_FALSE(Shown(w->giftRoot));
    EXPECT_TRUE(Shown(w->extraButtonRoot));

    w->btnUpgrade->Press();
    Frames(4);
    EXPECT_TRUE(FlyingCoins().empty()) << "a story talk flies nothing";
    Frames(20, 0.1f);
    EXPECT_FALSE(Pulsing());
}

TEST_F(TalkWindowTest, AGiftTalkShowsTheGiftsNameAndPicture) {
    TalkWindow* w = OpenTalk(true);
    ASSERT_NE(w, nullptr);
    const GiftItemDefinition& gift = *w->currentEntry->GiftItem;
    EXPECT_TRUE(Shown(w->giftRoot));
    EXPECT_EQ(w->txtGiftName->text(), "Gift: " + gift.DisplayName());
    EXPECT_EQ(w->giftIconImage->sprite(), gift.SpriteName());
    EXPECT_EQ(w->txtDialog->text(), gift.OfferDialogue());
    EXPECT_FALSE(log.Contains("no picture"));
}

TEST_F(TalkWindowTest, ChangingTheLanguageWhileOpenRedrawsEveryText) {
    TalkWindow* w = OpenTalk(true);
    ASSERT_NE(w, nullptr);
    const GiftItemDefinition& gift = *w->currentEntry->GiftItem;
    LanguageMgr::Instance().SetCurLang(static_cast<int32_t>(engine::SystemLanguage::ChineseSimplified));
    EXPECT_EQ(w->txtName->text(), "詹姆斯");
    EXPECT_EQ(w->txtJob->text(), "总工程师");
    EXPECT_EQ(w->txtDialog->text(), gift.OfferDialogueCN());
    EXPECT_EQ(w->txtGiftName->text(), "礼物：" + gift.DisplayNameCN());
    LanguageMgr::Instance().SetCurLang(static_cast<int32_t>(engine::SystemLanguage::English));
    EXPECT_EQ(w->txtName->text(), "James");
    EXPECT_EQ(w->txtGiftName->text(), "Gift: " + gift.DisplayName());
}

TEST_F(TalkWindowTest, AResearcherWithoutAnAvatarShowsAnEmptyPortrait) {
    Boot();
    auto entry = std::make_shared<DialogueRuntimeEntry>();
    entry->ResearcherName = "Visitor";
    entry->ResearcherJobTitle = "Researcher";
    entry->ResearcherJobTitleCN = "研究员";
    entry->ContentKey = "Hello";
    ASSERT_TRUE(TalkWindow::OpenThis(entry));
    TalkWindow* w = TalkWindow::Instance();
    EXPECT_EQ(w->portraitImage->sprite(), "");
    EXPECT_EQ(w->txtName->text(), "Visitor");
    EXPECT_EQ(w->txtDialog->text(), "Hello");
    EXPECT_FALSE(Shown(w->giftRoot));
}

// The gift flies from its picture to the collection button at 500 screen pixels a second; the button pulses
// when it lands, so a button further away pulses later. Without the main screen nothing flies.
TEST_F(TalkWindowTest, TheGiftFliesToTheCollectionButtonWhichPulsesWhenItLands) {
    struct Case {
        const char* what;
        float dx, dy;  // where the collection button is moved, from the gift picture
        bool mainScreen;
    };
    const Case cases[] = {
        {"near", 0.0f, 250.0f, true},
        {"far", 300.0f, 800.0f, true},
        {"no main screen", 0.0f, 250.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TalkWindow* w = OpenTalk(true);
        ASSERT_NE(w, nullptr);
        MainWindow* main = MainWindow::Instance();
        const engine::Vector3 picture = w->giftIconImage->transform()->position();
        main->btnCollection->transform()->SetPosition(picture + engine::Vector3(c.dx, c.dy, 0.0f));
        if (!c.mainScreen) WindowMgr::Instance().CloseWindow<MainWindow>();
        Frames(4);
        const float flight = TalkWindow::GiftFlyTime(std::hypot(c.dx, c.dy));
        ASSERT_NEAR(flight, std::hypot(c.dx, c.dy) / 500.0f, 1e-5f);

        const std::string sprite = w->currentEntry->GiftItem->SpriteName();
        w->btnClose->Press();
        const std::vector<FxCoinProxy*> coins = FlyingCoins();
        if (!c.mainScreen) {
            EXPECT_TRUE(coins.empty());
            Frames(40, 0.1f);
            EXPECT_FALSE(Pulsing());
            continue;
        }
        ASSERT_EQ(coins.size(), 1u);
        EXPECT_EQ(coins[0]->imgCoin->sprite(), sprite);
        float waited = 0.0f;
        while (!Pulsing() && waited < 5.0f) {
            runtime->Step(0.01f);
            waited += 0.01f;
        }
        EXPECT_TRUE(Pulsing());
        EXPECT_NEAR(waited, flight, 0.021f);
    }
}

}  // namespace
