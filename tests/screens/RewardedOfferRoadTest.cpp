// The whole road of a timed offer on the headless game: the boot object ticks the offers, the main screen
// shows the offer's button, the advert-reward window asks the game-side advert manager, the publisher's ad
// manager and ad handler play the mediation stand-in's rewarded advert, and the window pays the bonus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/Launch.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/Send.h"
#include "framework/SingletonRegistry.h"
#include "framework/TutorialMgr.h"
#include "framework/WindowMgr.h"
#include "screens/ADRewardMgr.h"
#include "screens/AdsWindow.h"
#include "screens/KVMsgTipWindow.h"
#include "screens/MainWindow.h"
#include "screens/ScreensUiRegistration.h"
#include "tests/publisher/ads/AdsFixture.h"

using namespace adstest;

namespace {

class RewardedOfferRoadTest : public AdsFixture {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        AdsFixture::SetUp();
        RefDataMgr::ClearAll();
        Engine::Launch::ForgetFirstLaunchForTests();
        RegisterScreensUiComponents();
    }
    void TearDown() override {
        if (Send::HasInstance()) Send::UnregisterAll(this);
        AdsFixture::TearDown();
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
        Engine::Launch::ForgetFirstLaunchForTests();
    }

    // A fresh install past the first run's guide (the offers wait while it runs): the game boots, the advert
    // layer starts, the bonus messages are counted.
    void StartGame() {
        LocalSave::SetBool(TutorialMgr::Instance().tutorialCtrl.GetSaveKey(TutorialCtrl::ISEND), true);
        Engine::Launch* launch = engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        for (int i = 0; i < 20 && !launch->isAllInit; ++i)
            Step(0.02f);
        ASSERT_TRUE(launch->isAllInit);
        Send::RegisterMsg(SendType::AdRewardUse,
                          BroadcastCallBack(this, "use", [this](const MsgArgs&) { ++uses; }));
        Boot();
    }

    static ADRewardInfo& Worker() { return *ADRewardMgr::Instance().GetInfo(ADRewardType::ExtraWorker); }
    static ADRewardBtnView& WorkerButton() {
        return *MainWindow::Instance()->rewardTimeProxy->btnDic.at(ADRewardType::ExtraWorker);
    }
    static AdsPanelView& WorkerPanel() {
        return *AdsWindow::Instance()->viewDic.at(ADRewardType::ExtraWorker);
    }
    static bool WindowOpen() { return WindowMgr::Instance().IsOpen("AdsWindow"); }

    // Waits for the offer on its timer, presses its button and then the window's advert button.
    void AskForTheOffer() {
        ASSERT_FALSE(WorkerButton().IsShown());
        ASSERT_TRUE(RunUntil([] { return WorkerButton().IsShown(); }, 70.0f));
        EXPECT_EQ(Worker().state, ADRewardState::Show);
        WorkerButton().button->Press();
        ASSERT_EQ(AdsWindow::OpenKind(), ADRewardType::ExtraWorker);
        Run(0.5f);  // the window's opening animation
        WorkerPanel().button->Press();
    }

    int uses = 0;
};

TEST_F(RewardedOfferRoadTest, AWatchedAdvertPaysTheOfferExactlyOnce) {
    StartGame();
    AskForTheOffer();
    EXPECT_EQ(KVMsgTipWindow::Shown().size(), 0u) << "an advert was ready";
    EXPECT_EQ(uses, 0) << "nothing before the reward";
    ASSERT_TRUE(RunUntil([this] { return uses > 0; }, 10.0f));
    EXPECT_EQ(Worker().state, ADRewardState::InUse);
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(WorkerButton().IsShown());
    EXPECT_TRUE(MainWindow::Instance()->rewardTimeProxy->timeDic.at(ADRewardType::ExtraWorker)->IsShown());
    Run(5.0f);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(Ads().RewardAdCount(), 1);
}

TEST_F(RewardedOfferRoadTest, AnAdvertClosedEarlyPaysNothing) {
    NeverFill(MaxAdFormat::Interstitial);
    MaxSdk::QueueShow(MaxAdFormat::Rewarded, MaxShowScript::Of(MaxShowScript::Kind::CloseEarly));
    StartGame();
    AskForTheOffer();
    Run(10.0f);
    EXPECT_EQ(uses, 0);
    EXPECT_EQ(Worker().state, ADRewardState::Show);
    EXPECT_TRUE(WindowOpen()) << "the window stays as it was";
    EXPECT_FALSE(Ads().IsPlayingAD());
}

TEST_F(RewardedOfferRoadTest, WithNothingReadyThePlayerIsToldAndNothingIsPaid) {
    NeverFill(MaxAdFormat::Interstitial, 200);
    NeverFill(MaxAdFormat::Rewarded, 200);
    StartGame();
    AskForTheOffer();
    ASSERT_EQ(KVMsgTipWindow::Shown().size(), 1u);
    EXPECT_EQ(KVMsgTipWindow::Shown().back(), "Not AD Ready,Please Wait!");
    Run(10.0f);
    EXPECT_EQ(uses, 0);
    EXPECT_TRUE(WindowOpen());
}

}  // namespace
