// The talk scheduler over the booted game: when talks come, who speaks and what, the bubble, the tap, the
// reward, and what survives a restart or a world change. Frames are a quarter second, so 180 s are exactly
// 720 frames.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "construction/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/WindowMgr.h"
#include "research/ResearchDialogueContent.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherTalkPromptView.h"
#include "research/TalkWindow.h"
#include "tests/research/ResearchFixture.h"

namespace {

constexpr float Tick = 0.25f;
constexpr int32_t FramesPerAttempt = 720;  // 180 s
constexpr int32_t FramesPerPrompt = 240;   // 60 s

class ResearchTalkTest : public ResearchFixture {
protected:
    static ResearchDialogueMgr& Dialogue() { return ResearchDialogueMgr::Instance(); }
    static ResearcherMgr& Researchers() { return ResearcherMgr::Instance(); }
    static ResearcherCtrl* AddResearcher() {
        return Researchers().CreateResearcherAtPosition({1.0f, 0.0f, 2.0f});
    }
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            runtime->Step(Tick);
    }
    static const DialogueRuntimeEntry* Talk() { return Dialogue().CurrentEntry().get(); }
    static std::string SpokenKey(const std::string& profile) {
        return std::string(ResearchDialogueMgr::DialogueSpokenKeyPrefix) + profile;
    }
    static std::string Saved(std::string_view key) { return LocalSave::GetString(key, "<none>"); }
    static std::string GiftAt(size_t i) { return ResearchDialogueContent::AllGiftItems().at(i)->Id(); }
    static std::string AllGifts() {
        std::set<std::string> ids;
        for (const auto& gift : ResearchDialogueContent::AllGiftItems())
            ids.insert(gift->Id());
        std::string joined;
        for (const std::string& id : ids)
            joined += (joined.empty() ? "" : "|") + id;
        return joined;
    }
    // The tap on the talk's speech bubble.
    static void TapBubble() {
        ASSERT_NE(Talk(), nullptr);
        ResearcherTalkPromptView* bubble = Talk()->Researcher->DialoguePromptView();
        ASSERT_NE(bubble, nullptr);
        ASSERT_TRUE(bubble->button);
        bubble->button->Press();
    }
    // Presses the window's close button and steps through the closing animation, up to the frame in which
    // the window has told the scheduler; the scheduler counts again from the next frame on.
    void CloseTalkWindow() {
        TalkWindow* w = TalkWindow::Instance();
        ASSERT_NE(w, nullptr);
        w->btnClose->Press();
        for (int32_t i = 0; i < 20 && w->hasOpen; ++i)
            Frames(1);
        for (int32_t i = 0; i < 20 && w->currentEntry != nullptr; ++i)
            Frames(1);
        ASSERT_EQ(w->currentEntry, nullptr) << "the window did not finish closing";
    }
};

// The timers by frames: nothing counts without a researcher; then 180 s to the first attempt (a story talk),
// 60 s of bubble, 180 s to the second attempt, which is the first gift talk (the timers stood still while
// the bubble showed), and a pending gift offered again at the third.
TEST_F(ResearchTalkTest, TalksComeOnTheFramesTheTimersSay) {
    Boot();
    Frames(FramesPerAttempt * 2);  // no researcher: no timer runs
    EXPECT_EQ(Talk(), nullptr);
    ResearcherCtrl* james = AddResearcher();
    ASSERT_NE(james, nullptr);

    struct Step {
        const char* what;
        int32_t frames;
        bool offered;
        bool gift;
    };
    const Step steps[] = {
        {"one frame short of the first attempt", FramesPerAttempt - 1, false, false},
        {"first attempt: a story talk", 1, true, false},
        {"the bubble one frame before it expires", FramesPerPrompt - 1, true, false},
        {"the bubble expires", 1, false, false},
        {"one frame short of the second attempt", FramesPerAttempt - 1, false, false},
        {"second attempt: the first gift", 1, true, true},
        {"the gift's bubble expires", FramesPerPrompt, false, false},
        {"third attempt: the pending gift again", FramesPerAttempt, true, true},
    };
    std::string firstGift;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Frames(step.frames);
        ASSERT_EQ(Talk() != nullptr, step.offered);
        EXPECT_EQ(james->IsDialoguePromptVisible(), step.offered);
        EXPECT_EQ(james->data.State, step.offered ? ResearcherState::DialogueLocked : ResearcherState::Idle);
        if (!step.offered) continue;
        EXPECT_EQ(Talk()->IsGift, step.gift);
        EXPECT_EQ(Talk()->Researcher, james);
        if (!step.gift) {
            ASSERT_TRUE(Talk()->StoryLine.has_value());
            EXPECT_EQ(Talk()->DialogueIndex, 0);
            EXPECT_EQ(Talk()->GetLocalizedContent(), Dialogue().dialogueCache.at("James")[0].TemplateKey());
            continue;
        }
        ASSERT_NE(Talk()->GiftItem, nullptr);
        EXPECT_EQ(Talk()->DialogueIndex, -1);
        EXPECT_FALSE(Talk()->StoryLine.has_value());
        EXPECT_EQ(Talk()->ContentKey, Talk()->GiftItem->OfferDialogue());
        EXPECT_EQ(Dialogue().PendingGiftId(), Talk()->GiftItem->Id());
        EXPECT_EQ(Saved(ResearchDialogueMgr::PendingGiftKey), Talk()->GiftItem->Id());
        if (firstGift.empty()) firstGift = Talk()->GiftItem->Id();
        EXPECT_EQ(Talk()->GiftItem->Id(), firstGift);
    }
    EXPECT_TRUE(Dialogue().SpokenDialogueIndices("James").empty()) << "nothing was tapped";
}

// The gift timer runs on across attempts while the attempt timer restarts at each: at any frame length the
// second attempt is the gift (the 360 s are counted exactly, not short by the rounding of many small steps).
TEST_F(ResearchTalkTest, TheSecondAttemptIsTheGiftAtAnyFrameLength) {
    Boot();
    AddResearcher();
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.02f, 1.0f / 120.0f, 1.0f / 144.0f, 0.0166f}) {
        SCOPED_TRACE(dt);
        Dialogue().OnReset();  // both timers from 0
        std::vector<bool> gifts;
        for (int64_t frame = 0; frame < 2000000 && gifts.size() < 2; ++frame) {
            Dialogue().Step(dt);
            if (Talk() == nullptr) continue;
            gifts.push_back(Talk()->IsGift);
            // A collected gift is no longer pending, so the next frame length starts afresh.
            if (Talk()->IsGift) Dialogue().CollectGift(Talk()->GiftItem->Id());
            Dialogue().ClearCurrentEntry(true);
        }
        EXPECT_EQ(gifts, (std::vector<bool>{false, true}));
    }
}

// A gift still pending from an earlier run comes at the very first attempt; with every gift collected a gift
// attempt falls back to a story talk and the pending id stays empty.
TEST_F(ResearchTalkTest, APendingGiftComesFirstAndACompleteCollectionGivesStories) {
    Boot();
    const std::string known = GiftAt(3);
    const std::string everyGift = AllGifts();
    struct Case {
        const char* what;
        std::string pending;
        bool collectAll;
        int32_t attempts;  // the attempt looked at; earlier ones expire untouched
        bool gift;
    };
    const Case cases[] = {
        {"pending from the last run", known, false, 1, true},
        {"pending but no longer in the content: a new gift", "g_gone", false, 1, true},
        {"everything collected, second attempt", known, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart([&] {
            LocalSave::SetString(ResearchDialogueMgr::PendingGiftKey, c.pending);
            LocalSave::SetString(ResearchDialogueMgr::CollectedGiftKey, c.collectAll ? everyGift : "");
        });
        AddResearcher();
        for (int32_t i = 1; i < c.attempts; ++i)
            Frames(FramesPerAttempt + FramesPerPrompt);
        Frames(FramesPerAttempt);
        ASSERT_NE(Talk(), nullptr);
        EXPECT_EQ(Talk()->IsGift, c.gift);
        if (c.gift) {
            ASSERT_NE(Talk()->GiftItem, nullptr);
            if (c.pending == known) {
                EXPECT_EQ(Talk()->GiftItem->Id(), known);
            } else {
                EXPECT_NE(Talk()->GiftItem->Id(), c.pending);
            }
            EXPECT_EQ(Saved(ResearchDialogueMgr::PendingGiftKey), Talk()->GiftItem->Id());
        } else {
            EXPECT_EQ(Dialogue().PendingGiftId(), "");
            EXPECT_EQ(Saved(ResearchDialogueMgr::PendingGiftKey), "");
        }
        Frames(FramesPerPrompt);
    }
}

// A story line naming a researcher who is not here waits, and the speaker's later lines wait behind it; once
// the named researcher has arrived, the line can be spoken.
TEST_F(ResearchTalkTest, ALineWaitsForTheResearchersItNames) {
    Boot();
    const std::vector<DialogueLineDefinition> lines =
        ResearchDialogueContent::BuildDialogues(ResearchDialogueContent::GetProfile("James").get());
    int32_t waiting = -1;
    std::string named;
    for (size_t i = 0; i < lines.size() && waiting < 0; ++i) {
        if (!lines[i].RelatedProfileIds().empty()) {
            waiting = static_cast<int32_t>(i);
            named = lines[i].RelatedProfileIds()[0];
        }
    }
    ASSERT_GT(waiting, 0);
    ASSERT_EQ(named, "Mary") << "the second profile, so she is the next researcher to arrive";
    std::string spoken;
    for (int32_t i = 0; i < waiting; ++i)
        spoken += (i == 0 ? "" : "|") + std::to_string(i);
    const std::string everyGift = AllGifts();  // no gift talks get in the way
    Restart([&] {
        LocalSave::SetString(SpokenKey("James"), spoken);
        LocalSave::SetString(ResearchDialogueMgr::CollectedGiftKey, everyGift);
    });
    ResearcherCtrl* james = AddResearcher();

    const std::set<std::string> alone{"James"};
    EXPECT_EQ(Dialogue().GetNextDialogueIndex(*james, alone), -1) << "later lines are not offered first";
    Frames(FramesPerAttempt);
    EXPECT_EQ(Talk(), nullptr) << "James alone has nothing to say";

    ResearcherCtrl* mary = AddResearcher();
    ASSERT_EQ(mary->data.ProfileId, named);
    EXPECT_EQ(Dialogue().GetNextDialogueIndex(*james, {"James", "Mary"}), waiting);
    mary->data.State = ResearcherState::NewlyArrived;  // still walking out of the ship: not present yet
    Frames(FramesPerAttempt);
    EXPECT_EQ(Talk(), nullptr);
    mary->data.State = ResearcherState::Idle;
    std::set<std::string> speakers;
    for (int32_t attempt = 0; attempt < 12; ++attempt) {
        Frames(FramesPerAttempt);
        ASSERT_NE(Talk(), nullptr);
        speakers.insert(Talk()->ResearcherProfileId);
        ASSERT_FALSE(Talk()->IsGift);
        EXPECT_EQ(Talk()->DialogueIndex, Talk()->Researcher == james ? waiting : 0);
        Frames(FramesPerPrompt);
    }
    EXPECT_EQ(speakers, (std::set<std::string>{"James", "Mary"})) << "both get their turn";
}

// A tap opens the talk window on the talk (the line is spoken and saved at once, the gift collected); both
// buttons end the talk, whose reward (3 × 7 s of daze pay at multiplier 1 = 21 coins) is paid once; the
// researcher goes back to work.
TEST_F(ResearchTalkTest, AStoryTalkReadToItsEndPaysOnce) {
    Boot();
    ResearcherCtrl* james = AddResearcher();
    Frames(FramesPerAttempt);
    ASSERT_NE(Talk(), nullptr);
    const float before = CurrencyMgr::Instance().Coin();
    ASSERT_FLOAT_EQ(Researchers().CalculateDialogueReward(), 21.0f);

    TapBubble();
    EXPECT_TRUE(Dialogue().IsWindowOpen());
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("TalkWindow"));
    EXPECT_FALSE(james->IsDialoguePromptVisible());
    EXPECT_EQ(Saved(SpokenKey("James")), "0") << "spoken as soon as the window opens";
    EXPECT_EQ(james->data.State, ResearcherState::DialogueLocked) << "held while the window is open";
    james->OnDialogueClick();  // the hidden bubble takes no more taps
    Frames(FramesPerAttempt);  // no timer runs while the window is open
    EXPECT_EQ(TalkWindow::Instance()->currentEntry.get(), Talk());

    TalkWindow* w = TalkWindow::Instance();
    w->btnUpgrade->Press();  // both buttons at once: one close
    CloseTalkWindow();
    w->btnUpgrade->Press();
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("TalkWindow"));
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), before + 21.0f);
    EXPECT_EQ(james->LastFxMoneyText(), "21");
    EXPECT_EQ(Talk(), nullptr);
    EXPECT_FALSE(Dialogue().IsWindowOpen());
    EXPECT_EQ(james->data.State, ResearcherState::Idle);
    Dialogue().OnTalkWindowClosed(nullptr);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), before + 21.0f);

    // The next talk comes 180 s after the window closed; the open window stopped both timers, so it is the
    // first gift (180 + 180 s).
    Frames(FramesPerAttempt - 1);
    EXPECT_EQ(Talk(), nullptr);
    Frames(1);
    ASSERT_NE(Talk(), nullptr);
    EXPECT_TRUE(Talk()->IsGift);
}

TEST_F(ResearchTalkTest, AGiftTalkCollectsTheGiftAndRaisesNoSecondBubble) {
    Boot();
    AddResearcher();
    Frames(FramesPerAttempt * 2 + FramesPerPrompt);
    ASSERT_NE(Talk(), nullptr);
    ASSERT_TRUE(Talk()->IsGift);
    const std::string gift = Talk()->GiftItem->Id();
    Counter refreshes(SendType::RefreshCollection);
    TapBubble();
    EXPECT_TRUE(Dialogue().IsGiftCollected(gift));
    EXPECT_TRUE(Dialogue().IsGiftNew(gift));
    EXPECT_EQ(Dialogue().PendingGiftId(), "");
    EXPECT_EQ(Saved(ResearchDialogueMgr::CollectedGiftKey), gift);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(Saved(SpokenKey("James")), "<none>") << "a gift talk speaks no story line";
    CloseTalkWindow();
    EXPECT_EQ(Talk(), nullptr);
}

// Spoken lines and the pending gift are saved at once, so the next run goes on where this one stopped.
TEST_F(ResearchTalkTest, SpokenMarksAndThePendingGiftSurviveARestart) {
    Boot();
    AddResearcher();
    Frames(FramesPerAttempt);
    TapBubble();
    CloseTalkWindow();
    Frames(FramesPerAttempt);  // second attempt: the first gift, left untouched
    ASSERT_NE(Talk(), nullptr);
    ASSERT_TRUE(Talk()->IsGift);
    const std::string pending = Talk()->GiftItem->Id();

    Restart();
    EXPECT_EQ(Dialogue().SpokenDialogueIndices("James"), (std::set<int32_t>{0}));
    EXPECT_EQ(Dialogue().PendingGiftId(), pending);
    EXPECT_EQ(Talk(), nullptr) << "the talk on offer is not saved";
    ResearcherCtrl* james = AddResearcher();
    EXPECT_EQ(Dialogue().GetNextDialogueIndex(*james, {"James"}), 1);
    Frames(FramesPerAttempt);
    ASSERT_NE(Talk(), nullptr);
    ASSERT_TRUE(Talk()->IsGift) << "the pending gift comes at the first attempt";
    EXPECT_EQ(Talk()->GiftItem->Id(), pending);
}

// A world change drops the bubble (the researcher is reset with its world, not sent back to work) and
// starts both timers again: the first attempt in the new world is a story talk, 180 s after the change.
TEST_F(ResearchTalkTest, AWorldChangeDropsTheBubbleAndRestartsBothTimers) {
    Boot();
    ResearcherCtrl* james = AddResearcher();
    Frames(FramesPerAttempt);
    ASSERT_NE(Talk(), nullptr);
    ChangeWorld();
    EXPECT_EQ(Talk(), nullptr);
    EXPECT_FALSE(james->IsDialoguePromptVisible());
    EXPECT_FALSE(james->IsActive());
    EXPECT_FALSE(Dialogue().IsWindowOpen());

    ResearcherCtrl* again = AddResearcher();
    ASSERT_EQ(again, james) << "the same researcher object, reused";
    EXPECT_EQ(again->data.State, ResearcherState::Idle);
    Frames(FramesPerAttempt - 1);
    EXPECT_EQ(Talk(), nullptr);
    Frames(1);
    ASSERT_NE(Talk(), nullptr);
    EXPECT_FALSE(Talk()->IsGift) << "the gift timer started again from 0";
}

// Only researchers that can be stopped are chosen: not one walking out of the ship, not one already held,
// not an inactive one. A working researcher is stopped without pay for its job.
TEST_F(ResearchTalkTest, OnlyResearchersThatCanBeStoppedAreChosen) {
    Boot();
    ResearcherCtrl* james = AddResearcher();
    ResearcherCtrl* mary = AddResearcher();
    struct Case {
        const char* what;
        ResearcherState state;
        bool chosen;
    };
    const Case cases[] = {
        {"newly arrived", ResearcherState::NewlyArrived, false},
        {"already held", ResearcherState::DialogueLocked, false},
        {"idle", ResearcherState::Idle, true},
        {"walking", ResearcherState::Move, true},
        {"working", ResearcherState::Things, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        james->data.State = ResearcherState::NewlyArrived;  // never the speaker here
        mary->data.State = c.state;
        mary->data.SkipCurrentWorkSettlement = false;
        EXPECT_EQ(mary->CanInterruptForDialogue(), c.chosen);
        const auto chosen = Dialogue().GetInterruptibleResearchers();
        EXPECT_EQ(chosen.size(), c.chosen ? 1u : 0u);
        mary->PauseForDialogue();
        EXPECT_EQ(mary->data.State, c.chosen ? ResearcherState::DialogueLocked : c.state);
        EXPECT_EQ(mary->data.SkipCurrentWorkSettlement, c.state == ResearcherState::Things);
    }
    mary->data.State = ResearcherState::Idle;
    mary->OnReset();  // inactive
    EXPECT_FALSE(mary->CanInterruptForDialogue());
    EXPECT_TRUE(Dialogue().GetInterruptibleResearchers().empty());
    EXPECT_EQ(Dialogue().CreateNormalEntry(), nullptr);
    EXPECT_EQ(Dialogue().CreateGiftEntry(), nullptr);
}

// A talk window that closes on a talk the world change already dropped changes nothing: the talk on offer
// since then keeps its bubble, and nobody is paid.
TEST_F(ResearchTalkTest, ClosingTheTalkWindowClearsOnlyItsOwnTalk) {
    Boot();
    AddResearcher();
    Frames(FramesPerAttempt);
    TapBubble();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("TalkWindow"));
    ChangeWorld();  // the world change here leaves the window open
    ResearcherCtrl* james = AddResearcher();
    Frames(FramesPerAttempt);
    ASSERT_NE(Talk(), nullptr) << "a new talk on offer";
    const DialogueRuntimeEntry* offered = Talk();
    const float before = CurrencyMgr::Instance().Coin();

    CloseTalkWindow();
    EXPECT_EQ(Talk(), offered);
    EXPECT_TRUE(james->IsDialoguePromptVisible());
    EXPECT_EQ(james->data.State, ResearcherState::DialogueLocked);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), before);

    // The new talk opens and pays as usual.
    TapBubble();
    EXPECT_EQ(TalkWindow::Instance()->currentEntry.get(), offered);
    CloseTalkWindow();
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), before + 21.0f);
}

// A talk already open when the next tap comes shows the new talk in the same window.
TEST_F(ResearchTalkTest, OpeningTheOpenTalkWindowShowsTheNewTalk) {
    Boot();
    AddResearcher();
    Frames(FramesPerAttempt);
    const auto first = Dialogue().CurrentEntry();
    TapBubble();
    auto other = std::make_shared<DialogueRuntimeEntry>(*first);
    other->ResearcherName = "Someone";
    ASSERT_TRUE(TalkWindow::OpenThis(other));
    EXPECT_EQ(TalkWindow::Instance()->txtName->text(), "Someone");
}

TEST_F(ResearchTalkTest, ThePayTextShowsTheAdvertBonusApart) {
    EXPECT_EQ(ResearcherCtrl::FxMoneyText(2400.0f, false), "2400");
    EXPECT_EQ(ResearcherCtrl::FxMoneyText(2400.0f, true), "1200 x2");
}

}  // namespace
