/*
 * Follows timed offers from their state to what the main screen shows of them. Each offer is kept
 * by ADRewardMgr; the strip holds a button view and a timer view per type, the first visible while
 * the offer is on show and the second while its bonus is in use. Tests move an offer by letting
 * time pass or by calling Show and Use directly, then read texts and visibility. The countdown
 * text and the offer that flies across the screen are tested here too.
 */
#include "screens/RewardTimePanelProxy.h"

#include <gtest/gtest.h>

#include <string>

#include "construction/CurrencyMgr.h"
#include "construction/MeteoriteMgr.h"
#include "framework/Send.h"
#include "framework/TutorialMgr.h"
#include "framework/WindowMgr.h"
#include "screens/ADRewardMgr.h"
#include "screens/AdsWindow.h"
#include "screens/MainWindow.h"
#include "tests/support/GameFixture.h"
#include "workers/WorkerMgr.h"

namespace {

// The strip on the booted game's main screen: the boot object ticks the offers, the screen ticks the strip.
class RewardTimePanelProxyTest : public GameFixture {
protected:
    void SetUp() override { Boot(); }
    void Seconds(float s, float dt = 0.1f) {
        // The small margin stops rounding in the summed steps from adding one more: Seconds(0.2f)
        // steps at 0 and 0.1 and ends there, even if the sum lands just below 0.2.
        for (float t = 0.0f; t < s - 1e-4f; t += dt)
            runtime->Step(dt);
    }
    static RewardTimePanelProxy& Strip() { return *MainWindow::Instance()->rewardTimeProxy; }
    // Uses at, so asking for a type without a view throws instead of adding an empty entry.
    static ADRewardBtnView& Btn(ADRewardType type) { return *Strip().btnDic.at(type); }
    static ADRewardTimeView& Timer(ADRewardType type) { return *Strip().timeDic.at(type); }
    static ADRewardInfo& Offer(ADRewardType type) { return *ADRewardMgr::Instance().GetInfo(type); }
};

TEST(RewardCountdownTextTest, MinutesAndSecondsOfATimeSpanNeverNegative) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, so 299.5 reads 04:59, but a value a hair below a whole second, such
    // as 299.99995, counts as that second. Hours are dropped: 3661 s is 1 h 1 min 1 s and reads
    // 01:01.
    for (Case c :
         {Case{300.0f, "05:00"}, Case{120.0f, "02:00"}, Case{299.5f, "04:59"}, Case{75.5f, "01:15"},
          Case{299.99995f, "05:00"}, Case{0.0f, "00:00"}, Case{-3.0f, "00:00"}, Case{3661.0f, "01:01"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(RewardCountdownText(c.seconds), c.text);
    }
}

TEST_F(RewardTimePanelProxyTest, AnOfferButtonCountsDownItsTimeOnOfferAndGoesWithTheOffer) {
    ADRewardBtnView& worker = Btn(ADRewardType::ExtraWorker);
    EXPECT_FALSE(worker.IsShown());
    // Steps until the offer appears, for at most 700 steps or 70 s, and stops on that very step so
    // that the full 05:00 can still be read.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 700 && Offer(ADRewardType::ExtraWorker).state != ADRewardState::Show; ++i)
            Seconds(0.1f);
        return Offer(ADRewardType::ExtraWorker).state == ADRewardState::Show;
    }());
    EXPECT_TRUE(worker.IsShown());
    EXPECT_EQ(worker.txtTime->text(), "05:00");
    Seconds(1.0f);
    EXPECT_EQ(worker.txtTime->text(), "04:59");
    Seconds(60.0f);
    // 61 s have passed in all, and 300 - 61 = 239 s is 3 min 59 s.
    EXPECT_EQ(worker.txtTime->text(), "03:59");

    // Used: the button goes and the bonus timer reads the whole bonus at once.
    ADRewardTimeView& timer = Timer(ADRewardType::ExtraWorker);
    EXPECT_FALSE(timer.IsShown());
    Offer(ADRewardType::ExtraWorker).Use();
    EXPECT_FALSE(worker.IsShown());
    EXPECT_TRUE(timer.IsShown());
    // Read without a step in between: using the offer must fill in the timer's text itself, not
    // leave it to the next tick.
    EXPECT_EQ(timer.txtTime->text(), "02:00");
    Seconds(1.0f);
    EXPECT_EQ(timer.txtTime->text(), "01:59");
    // Together with the second before, this makes 120.5 s, half a second past the end of the 120 s
    // bonus.
    Seconds(119.5f);
    EXPECT_FALSE(timer.IsShown()) << "hidden when the offer waits again";

    // Shown again, then timed out.
    Seconds(60.0f);
    EXPECT_TRUE(worker.IsShown());
    // The whole 300 s on offer go by without a press, so this time the button leaves because the
    // offer ran out.
    Seconds(300.0f);
    EXPECT_FALSE(worker.IsShown());
}

TEST_F(RewardTimePanelProxyTest, ThePressOpensTheAdvertWindowOnceHoweverOftenTheScreenReopened) {
    Offer(ADRewardType::Manager).Show();
    // Each round opens the screen again. If every opening added another click handler, the single
    // press below would open the window and play the sound several times.
    for (int i = 0; i < 3; ++i) {
        WindowMgr::Instance().CloseWindow<MainWindow>();
        Seconds(0.5f);
        WindowMgr::Instance().OpenWindow<MainWindow>();
    }
    EXPECT_TRUE(Btn(ADRewardType::Manager).IsShown()) << "the opening shows what is on offer";
    int pops = 0;
    // Registered after the reopenings so that their sounds are not counted. It captures a local
    // variable, so it has to be unregistered before the test returns.
    Send::RegisterMsg(SendType::PlaySound, BroadcastCallBack(this, "sound", [&](const MsgArgs&) { ++pops; }));
    const int before = AdsWindow::OpenCount();
    Btn(ADRewardType::Manager).button->Press();
    EXPECT_EQ(AdsWindow::OpenCount(), before + 1);
    EXPECT_EQ(AdsWindow::OpenKind(), ADRewardType::Manager);
    EXPECT_EQ(pops, 1);
    Send::UnregisterAll(this);
}

TEST_F(RewardTimePanelProxyTest, TheMeteoriteWorkerButtonShowsOnlyWhileTheMineIsLookedAtWithAJobOpen) {
    WorkerMgr::Instance().SetCanUseViewCount(2);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    CurrencyMgr::Instance().AddCoin(500);
    ASSERT_TRUE(MeteoriteMgr::Instance().BuildMeteorite());
    Send::SendMsg(SendType::BuildMeteorite);
    Seconds(0.2f);
    ASSERT_EQ(Offer(ADRewardType::ExtraMeteoriteWorker).state, ADRewardState::Show);
    ADRewardBtnView& miner = Btn(ADRewardType::ExtraMeteoriteWorker);
    // The offer is already on show, yet its button stays hidden: this type also needs the camera
    // to be at the mine.
    EXPECT_FALSE(miner.IsShown()) << "the camera looks elsewhere";
    Send::SendMsg(SendType::RefreshLookMeteoriteView, true);
    EXPECT_TRUE(miner.IsShown());
    Send::SendMsg(SendType::RefreshLookMeteoriteView, false);
    EXPECT_FALSE(miner.IsShown());
    Send::SendMsg(SendType::RefreshLookMeteoriteView, true);
    EXPECT_TRUE(miner.IsShown()) << "back at the mine";

    // Used, its timer shows while the job is open.
    Offer(ADRewardType::ExtraMeteoriteWorker).Use();
    EXPECT_FALSE(miner.IsShown());
    EXPECT_TRUE(Timer(ADRewardType::ExtraMeteoriteWorker).IsShown());
    // The bonus length belongs to the type: three minutes here, two for the extra worker.
    EXPECT_EQ(Timer(ADRewardType::ExtraMeteoriteWorker).txtTime->text(), "03:00");
}

TEST_F(RewardTimePanelProxyTest, CountdownsStandStillWhileTheTutorialRuns) {
    Offer(ADRewardType::FlyBag).Show();
    Seconds(2.0f);
    const std::string shown = Btn(ADRewardType::FlyBag).txtTime->text();
    EXPECT_EQ(shown, "04:58");
    TutorialMgr::Instance().tutorialCtrl.SetProgress(true, BaseTutorialState::BuildBuildingMain);
    Seconds(5.0f);
    EXPECT_EQ(Btn(ADRewardType::FlyBag).txtTime->text(), shown);
    // curTime counts up the time spent while the text shows what is left, so 2 s spent matches
    // 04:58. Both stand still during the 5 s of tutorial.
    EXPECT_FLOAT_EQ(Offer(ADRewardType::FlyBag).curTime, 2.0f);
}

}  // namespace

namespace {

TEST_F(RewardTimePanelProxyTest, TheFlyingOfferCrossesTheScreenSwayingAndOpensThePackageOffer) {
    FlyRewardProxy& fly = *MainWindow::Instance()->flyRewardProxy;
    engine::GameObject* button = fly.button->gameObject();
    EXPECT_FALSE(button->activeSelf()) << "nothing launches it";
    fly.Show();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FLOAT_EQ(button->transform()->localPosition().x, -475.0f);
    float low = 0.0f, high = 0.0f;
    // Ninety steps are 9 s, and the way from -475 to 380 is 855 units, or 95 per second. The
    // tolerance of 10 is about one step of 9.5.
    for (int i = 0; i < 90; ++i) {
        Seconds(0.1f);
        // The height is sampled once per step and may miss the exact peak, hence the tolerance of
        // 1 on both extremes below.
        low = std::min(low, button->transform()->localPosition().y);
        high = std::max(high, button->transform()->localPosition().y);
    }
    EXPECT_NEAR(button->transform()->localPosition().x, 380.0f, 10.0f);
    EXPECT_NEAR(low, -150.0f, 1.0f);
    EXPECT_NEAR(high, 150.0f, 1.0f);
    Seconds(1.5f);
    EXPECT_FALSE(button->activeSelf()) << "gone at the right edge";

    // A finished flight can be launched again; this one is ended by the reward while still on its
    // way, not by reaching the edge.
    fly.Show();
    fly.button->Press();
    EXPECT_EQ(AdsWindow::OpenKind(), ADRewardType::Resources);
    AdsWindow::Instance()->SuccessAD();  // paid by diamonds or an advert: the flight ends
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
