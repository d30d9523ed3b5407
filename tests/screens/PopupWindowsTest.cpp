// The small pop-ups over the booted game: the self-closing toast, the reveal of a finished building and the
// new-worker notice. Frames are a quarter of a second, so every countdown lands on an exact frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/BuildingInfo.h"
#include "construction/FactoryMgr.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "framework/CoDelegator.h"
#include "framework/LanguageMgr.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "screens/KVMsgTipWindow.h"
#include "screens/MyAdManager.h"
#include "screens/NewWorkerWindow.h"
#include "screens/RevealWindow.h"
#include "tests/support/GameFixture.h"

namespace {

// A quarter is exact in binary, so the frame times add up without rounding: six frames are exactly
// 1.5 s and eight exactly 2 s.
constexpr float Quarter = 0.25f;

// The recorders set up here write to one list, events, and mark each entry by asking about the
// window named in watched at that very moment. A test that cares about the mark must therefore set
// watched before it opens or closes anything.
class PopupTest : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        // Every interstitial request and click sound, in the order they come, with whether the window that
        // asked was still open at that moment.
        MyAdManager::SetRewardedRoadForTests(
            {[] { return false; }, [](const std::string&, std::function<void()>, std::function<void()>) {},
             [this] { events.push_back("interstitial" + OpenMark()); }});
        Send::RegisterMsg(SendType::PlaySound, BroadcastCallBack(this, "sound", [this](const MsgArgs&) {
                              events.push_back("pop" + OpenMark());
                          }));
    }
    // The sound callback captures this fixture, so it is taken out of Send by its owner before the
    // fixture goes away.
    void TearDown() override { Send::UnregisterAll(this); }

    void Frames(int32_t n) { runtime->StepFrames(n, Quarter); }

    static KVMsgTipWindow& Tip() { return *KVMsgTipWindow::Instance(); }
    static bool TipOpen() { return WindowMgr::Instance().IsOpen("KVMsgTipWindow"); }
    static bool TipClosing() { return Tip().IsClosing(); }
    static void TapTip() { Tip().btnClose->onClick().Invoke(); }
    // Counts the active routines of the whole scheduler, not just the toast's, so a test compares
    // it with an earlier count and never with a fixed number.
    int32_t RunningRoutines() const {
        return static_cast<int32_t>(runtime->Service<engine::RoutineScheduler>().activeCount());
    }
    // Frames of a quarter second until the toast has closed (at most `limit`), -1 when it stays.
    int32_t FramesUntilTipCloses(int32_t limit = 40) {
        // Counting from 1 makes the result include the frame in which the toast closed: 1 means it
        // was gone after the very next frame.
        for (int32_t i = 1; i <= limit; ++i) {
            Frames(1);
            if (!TipOpen()) return i;
        }
        return -1;
    }

    // " (open)" while the window under test is open.
    std::string OpenMark() const {
        // With no name in watched the window manager is not asked and the entry stays unmarked.
        return !watched.empty() && WindowMgr::Instance().IsOpen(watched) ? " (open)" : "";
    }

    // Name of the window whose open state marks the events; empty in the tests that do not look at
    // the events.
    std::string watched;
    std::vector<std::string> events;
};

TEST_F(PopupTest, TipShowsTheTranslatedFilledTextForOneAndAHalfSecondsThenPlaysItsCloseForHalfASecond) {
    ASSERT_NE(KVMsgTipWindow::Instance(), nullptr);
    struct Case {
        int32_t language;
        const char* format;
        std::vector<std::string> args;
        const char* shown;
    };
    // The cases share one toast, so each must leave it fully closed for the next one to start a
    // new countdown. The pairs cover a plain text and one with an argument in both languages; in
    // Chinese the argument 5 lands inside the sentence, not at its end.
    for (const Case& c :
         {Case{LanguageMgr::English, "Queue Max", {}, "Queue Max"},
          Case{LanguageMgr::English, "Day {0}", {"3"}, "Day 3"},
          Case{LanguageMgr::ChineseSimplified, "Not AD Ready,Please Wait!", {}, "广告尚未准备好，请稍候！"},
          Case{LanguageMgr::ChineseSimplified, "Day {0}", {"5"}, "第5天"}}) {
        SCOPED_TRACE(c.shown);
        LanguageMgr::Instance().SetCurLang(c.language);
        KVMsgTipWindow::ShowTip(c.format, c.args);
        ASSERT_TRUE(TipOpen());
        EXPECT_EQ(Tip().txtTitle->text(), c.shown);
        // The record of shown tips keeps the untranslated format, "Day {0}" and not "Day 3", so
        // tests can compare it whatever the language.
        EXPECT_EQ(KVMsgTipWindow::Shown().back(), c.format);
        EXPECT_TRUE(Tip().m_anim->IsInState("Show")) << "the toast pops in";

        Frames(5);  // 1.25 s
        EXPECT_FALSE(TipClosing());
        EXPECT_FALSE(Tip().m_anim->IsInState("Close"));
        Frames(1);  // 1.5 s: the close begins and its animation plays
        EXPECT_TRUE(TipClosing());
        // The countdown is back at zero as soon as the close begins, not only when the toast is
        // gone.
        EXPECT_FLOAT_EQ(Tip().curTime, 0.0f);
        Frames(1);
        // The animator is read one frame after the close began, while the window still counts as
        // open: the closing animation needs an open window to be seen.
        EXPECT_TRUE(Tip().m_anim->IsInState("Close"));
        EXPECT_TRUE(TipOpen());
        Frames(1);  // 2 s: half a second after the close began
        EXPECT_FALSE(TipOpen());
        EXPECT_FALSE(TipClosing());
        EXPECT_FALSE(Tip().coDelay) << "the finished close is forgotten";
        EXPECT_FALSE(Tip().gameObject()->activeSelf());
    }
    EXPECT_TRUE(log.Contains("Tip: Queue Max"));
}

TEST_F(PopupTest, TappingTheTipClosesItOnTheNextFrameAndASecondTapStartsNoSecondClose) {
    struct Case {
        const char* name;
        int32_t framesBeforeTap;  // a quarter second each
        int32_t tapsBeforeNextFrame;
        bool tapAgainWhileClosing;
    };
    for (const Case& c :
         {Case{"one tap at once", 0, 1, false}, Case{"two taps in one frame", 0, 2, false},
          Case{"tap after a second", 4, 1, false}, Case{"tap, then tap while closing", 2, 1, true},
          Case{"two taps, then one while closing", 1, 2, true}}) {
        SCOPED_TRACE(c.name);
        KVMsgTipWindow::ShowTip("Queue Max", {});
        Frames(c.framesBeforeTap);
        // Taken after the waiting frames and before the taps, so the only difference expected
        // later is the one routine of the close.
        const int32_t routinesBefore = RunningRoutines();
        for (int32_t i = 0; i < c.tapsBeforeNextFrame; ++i)
            TapTip();
        EXPECT_FALSE(TipClosing()) << "the close starts on the next frame";
        Frames(1);
        ASSERT_TRUE(TipClosing());
        // Two taps in one frame also add just one routine: the taps only ask for a close, and the
        // next frame starts it once.
        EXPECT_EQ(RunningRoutines(), routinesBefore + 1);
        // Kept to compare with the handle after a further tap; an equal handle shows that the same
        // close is still running and was not replaced by a new one.
        const engine::RoutineHandle closing = Tip().coDelay;
        if (c.tapAgainWhileClosing) {
            TapTip();
            EXPECT_FLOAT_EQ(Tip().curTime, 0.0f) << "a tap while closing changes nothing";
            Frames(1);
            EXPECT_EQ(Tip().coDelay, closing);
            EXPECT_EQ(RunningRoutines(), routinesBefore + 1);
            // One of the close's two frames has already passed in this branch, so one is left; the
            // other branch has both still ahead.
            EXPECT_EQ(FramesUntilTipCloses(), 1) << "half a second after the first tap's close began";
        } else {
            EXPECT_EQ(FramesUntilTipCloses(), 2);
        }
        // Twelve frames are 3 s, longer than the 2 s a toast needs to count down and close, so a
        // toast that reopened would have been caught here or in the next case.
        Frames(12);
        EXPECT_FALSE(TipOpen()) << "and it does not open again by itself";
    }
}

TEST_F(PopupTest, ASecondTipWhileOpenOnlyChangesTheText) {
    struct Case {
        const char* name;
        int32_t framesBeforeSecond;
        int32_t framesLeft;  // until the toast is gone, counted from the first tip
    };
    // The three moments lie on both sides of the close at frame 6: frames 3 and 5 are still
    // counting, frame 7 is halfway through the close.
    for (const Case& c :
         {Case{"while counting", 3, 8}, Case{"just before the close", 5, 8}, Case{"while closing", 7, 8}}) {
        SCOPED_TRACE(c.name);
        KVMsgTipWindow::ShowTip("Queue Max", {});
        Frames(c.framesBeforeSecond);
        ASSERT_TRUE(TipOpen());
        KVMsgTipWindow::ShowTip("Not AD Ready,Please Wait!", {});
        EXPECT_EQ(Tip().txtTitle->text(), "Not AD Ready,Please Wait!");
        // The end stays at frame 8 of the first tip in all three cases, so 5, 3 and 1 frames
        // remain. A countdown restarted by the second tip would give 8 each time.
        EXPECT_EQ(FramesUntilTipCloses(), c.framesLeft - c.framesBeforeSecond)
            << "the countdown or close of the first tip goes on";
    }
}

TEST_F(PopupTest, ATipOpenedAgainAfterItWasClosedWhileClosingCountsAfresh) {
    KVMsgTipWindow::ShowTip("Queue Max", {});
    Frames(6);
    ASSERT_TRUE(TipClosing());
    // Closing through the group goes past the toast's own timed close, which leaves its routine
    // pending while the window is already shut.
    WindowMgr::Instance().CloseGroupWindow(Tip().windowInfo()->group);  // closed some other way
    ASSERT_FALSE(TipOpen());
    EXPECT_TRUE(TipClosing()) << "its close is still pending";

    KVMsgTipWindow::ShowTip("Queue Max", {});
    // If the old routine survived the reopening, it would shut the new toast after two frames,
    // well before its 1.5 s.
    EXPECT_FALSE(Tip().coDelay) << "the pending close is stopped and forgotten";
    EXPECT_FLOAT_EQ(Tip().curTime, 0.0f);
    EXPECT_TRUE(Tip().m_anim->IsInState("Show")) << "the animation starts over";
    // Four frames pass the old close's due time but stay short of the new countdown; the fifth
    // reaches 1.25 s and the sixth 1.5 s.
    Frames(4);
    EXPECT_TRUE(TipOpen()) << "the old close, due after two frames, did not fire";
    EXPECT_FALSE(TipClosing());
    Frames(1);
    EXPECT_FALSE(TipClosing());
    Frames(1);
    EXPECT_TRUE(TipClosing()) << "1.5 s after the second opening";
    EXPECT_EQ(FramesUntilTipCloses(), 2);

    // Closed some other way and left closed: the pending close finds nothing to do.
    KVMsgTipWindow::ShowTip("Queue Max", {});
    Frames(6);
    WindowMgr::Instance().CloseWindow<KVMsgTipWindow>();
    // Two frames let the pending close run to its end on a window that is already shut; it must
    // still clear its handle, or the toast would go on reporting that it is closing.
    Frames(2);
    EXPECT_FALSE(TipOpen());
    EXPECT_FALSE(Tip().coDelay);
}

TEST_F(PopupTest, ATipWhoseCloseWasStoppedWithEveryRoutineStillClosesItself) {
    KVMsgTipWindow::ShowTip("Queue Max", {});
    Frames(6);
    ASSERT_TRUE(TipClosing());
    // Stopping every routine from outside gives the toast no notice, so whether it is closing has
    // to be answered from the state of the routine and not from a flag set when the close began.
    CoDelegator::Instance().StopAllCoroutines();  // what the world change does
    EXPECT_FALSE(TipClosing());
    Frames(5);
    EXPECT_TRUE(TipOpen());
    // Five frames have passed since the stop: the sixth reaches 1.5 s and starts a new close, and
    // two more finish it, which makes three.
    EXPECT_EQ(FramesUntilTipCloses(), 3) << "it counts its 1.5 s again and closes";
}

TEST_F(PopupTest, AdvertNotReadyShowsTheRealToast) {
    // The advert road given in SetUp answers false, so the request ends in the toast and neither
    // callback is needed.
    MyAdManager::ShowRewardAD(
        ADRewardType::Spin, [] {}, nullptr);
    ASSERT_TRUE(TipOpen());
    EXPECT_EQ(Tip().txtTitle->text(), "Not AD Ready,Please Wait!");
}

TEST_F(PopupTest, RevealShowsItsTextUntranslatedAndItsPictureAndAnOpenRevealTakesTheNext) {
    LanguageMgr::Instance().SetCurLang(LanguageMgr::ChineseSimplified);
    RevealWindow::OpenThis("Cloister", "Show_Cloister");  // "Cloister" has a translation: not used here
    RevealWindow* w = RevealWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->hasOpen);
    EXPECT_EQ(w->txtDesc->text(), "Cloister");
    EXPECT_EQ(w->imgIcon->sprite(), "Show_Cloister");

    // The window is not closed in between, and the same pointer w is read again: the second
    // opening refills the open window.
    RevealWindow::OpenThis("Pressing Machine Unlocked\nCapacity 10", "MPressingMachine_L1");
    EXPECT_TRUE(w->hasOpen);
    EXPECT_EQ(w->txtDesc->text(), "Pressing Machine Unlocked\nCapacity 10");
    EXPECT_EQ(w->imgIcon->sprite(), "MPressingMachine_L1");
    EXPECT_EQ(WindowMgr::Instance().openList.back(), "RevealWindow");
    EXPECT_FALSE(log.Contains("Sprite is null")) << "both pictures are in the UI sprites";

    RevealWindow::OpenThis("Nothing", "no_such_picture");
    EXPECT_TRUE(log.Contains("Sprite is null no_such_picture"));
    // An unknown picture clears the icon instead of leaving the previous one beside the new text.
    EXPECT_EQ(w->imgIcon->sprite(), "");
    EXPECT_EQ(w->txtDesc->text(), "Nothing");
    // The opening with the unknown picture is recorded as well, hence three entries.
    ASSERT_EQ(RevealWindow::Openings().size(), 3u);
    EXPECT_EQ(RevealWindow::Openings()[1].icon, "MPressingMachine_L1");
}

TEST_F(PopupTest, ClosingARevealOrTheNewWorkerNoticeAsksForAnInterstitial) {
    struct Case {
        const char* window;
        std::vector<std::string> events;
    };
    // The two windows work in opposite order. The reveal plays its sound while open and asks for
    // the advert once it is shut; the notice asks first, then plays its sound, both while still
    // open.
    for (const Case& c : {Case{"RevealWindow", {"pop (open)", "interstitial"}},
                          Case{"NewWorkerWindow", {"interstitial (open)", "pop (open)"}}}) {
        SCOPED_TRACE(c.window);
        watched = c.window;
        events.clear();
        if (watched == "RevealWindow") {
            RevealWindow::OpenThis("Ring Support Unlocked", "Show_Ring_support");
        } else {
            WindowMgr::Instance().OpenWindow<NewWorkerWindow>();
        }
        Frames(2);
        ASSERT_TRUE(WindowMgr::Instance().IsOpen(c.window));
        engine::Button* close = watched == "RevealWindow" ? RevealWindow::Instance()->btnClose.Get()
                                                          : NewWorkerWindow::Instance()->btnClose.Get();
        ASSERT_NE(close, nullptr);
        close->onClick().Invoke();
        // The list was cleared before the window opened, so it also proves that opening adds no
        // events beyond these two.
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(WindowMgr::Instance().IsOpen(c.window));
        close->onClick().Invoke();  // the button of a closed window is no longer bound
        EXPECT_EQ(events.size(), 2u);

        // Closed with the others (a switch of the game state): no advert asked.
        events.clear();
        if (watched == "RevealWindow") {
            RevealWindow::OpenThis("Ring Support Unlocked", "Show_Ring_support");
        } else {
            WindowMgr::Instance().OpenWindow<NewWorkerWindow>();
        }
        WindowMgr::Instance().CloseGroupWindow(
            WindowMgr::Instance().GetWindow(c.window)->windowInfo()->group);
        EXPECT_FALSE(WindowMgr::Instance().IsOpen(c.window));
        // The sound is played on this way too, though no button was pressed; only the advert is
        // tied to the button.
        EXPECT_EQ(events, std::vector<std::string>{"pop (open)"});
    }
}

TEST_F(PopupTest, TheLastPartOfABuildingOpensTheRevealWithItsPicture) {
    BuildingInfo& buildings = *FactoryMgr::Instance().curFactoryInfo->buildingInfo;
    BuildingItemData* part =
        buildings.GetBuildingDataFromUnlockedItem(BuildingUnlockedItem::Ring_support_Base);
    ASSERT_NE(part, nullptr);
    // The building is found through one of its parts and finished in one call. No frame is run
    // afterwards, so the reveal must open within that call.
    part->BuildAll();
    RevealWindow* w = RevealWindow::Instance();
    ASSERT_TRUE(w->hasOpen);
    EXPECT_EQ(w->txtDesc->text(), "Ring Support Unlocked");
    EXPECT_EQ(w->imgIcon->sprite(), "Show_Ring_support");
}

}  // namespace
