/*
 * Steps the advert offers on a booted game and follows them through the states Ready, Show and
 * InUse. SetUp registers a listener that turns four kinds of offer message into lines of text and
 * notes when each type was first shown. Run moves the game, the test's own clock and the offers
 * forward together, and the tests then compare states, clocks and recorded lines. An offer's first
 * wait is its first delay plus its show time; later waits are the show time alone. Times are
 * compared exactly, so they have to fall on whole steps.
 */
#include "screens/ADRewardMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/TutorialMgr.h"
#include "research/ResearcherMgr.h"
#include "screens/AdsWindow.h"
#include "tests/construction/ConstructionFixture.h"
#include "workers/WorkerMgr.h"

namespace {

// The offers on a booted construction model (the meteorite mine needs it), stepped the way the boot object
// steps them: game time first, then the offers.
class ADRewardMgrTest : public ConstructionFixture {
protected:
    void SetUp() override {
        Boot();
        // The fixture's workers are dropped for the long runs; the mine test brings in its own set
        // when it needs the stage built.
        game.workers.reset();
        Offers().Init();
        for (SendType kind : {SendType::ADRewardShow, SendType::ADRewardStateChange, SendType::AdRewardHide,
                              SendType::AdRewardUse}) {
            Send::RegisterMsg(
                kind, BroadcastCallBack(this, "record", [this, kind](const MsgArgs& a) {
                    // A line is the message name followed by its arguments, for example
                    // "ADRewardShow ADRewardType.ExtraWorker False".
                    std::string line(EnumName(kind));
                    for (const engine::Arg& arg : a)
                        line += " " + arg.ToString();
                    messages.push_back(line);
                    // ADRewardShow is also sent with false, when an offer is used, so only true
                    // counts as appearing.
                    if (kind == SendType::ADRewardShow && a.size() == 2 && a[1].TryGet<bool>() == true) {
                        auto type = a[0].TryGet<ADRewardType>();
                        // Keeps the first time only; a later show of the same type is not noted
                        // until the map is cleared.
                        if (type && !firstShown.count(*type)) firstShown[*type] = elapsed;
                    }
                }));
        }
    }
    // The callbacks hold a pointer to this fixture, so they must be gone before it is destroyed.
    void TearDown() override { Send::UnregisterAll(this); }

    static ADRewardMgr& Offers() { return ADRewardMgr::Instance(); }
    static ADRewardInfo& Offer(ADRewardType type) { return *Offers().GetInfo(type); }

    void Run(float seconds, float dt = 0.5f) {
        // The margin keeps rounding from adding a step. Steps of 0.5 add up exactly in a float,
        // which lets tests compare elapsed with 60.0f directly.
        for (float t = 0.0f; t < seconds - 1e-3f; t += dt) {
            game.Frame(dt);
            // Raised before Update, so a message sent during the update is stamped with the end of
            // its step.
            elapsed += dt;
            Offers().Update();
        }
    }

    // Opens the mine and starts its first stage, so the meteorite worker's offer may run.
    void OpenMineJob() {
        WorkerMgr::Instance().SetCanUseViewCount(2);
        Send::SendMsg(SendType::RefreshMeteoriteShow);
        GiveCoins(500);
        ASSERT_TRUE(MeteoriteMgr::Instance().BuildMeteorite());
    }

    // The recorded messages that name one type.
    std::vector<std::string> Of(ADRewardType type) const {
        std::vector<std::string> out;
        // The lines are searched for this text anywhere, so it works as long as no type's name is
        // the beginning of another's.
        const std::string name = "ADRewardType." + std::string(EnumName(type));
        for (const std::string& m : messages)
            if (m.find(name) != std::string::npos) out.push_back(m);
        return out;
    }

    float elapsed = 0.0f;
    std::map<ADRewardType, float> firstShown;
    std::vector<std::string> messages;
};

TEST_F(ADRewardMgrTest, FirstOffersAppearOnTheirTimersAndResearcherPayWaitsForTheFirstResearcher) {
    Run(300.0f);
    const std::map<ADRewardType, float> expected{{ADRewardType::ExtraWorker, 60.0f},
                                                 {ADRewardType::Manager, 120.0f},
                                                 {ADRewardType::FlyBag, 180.0f},
                                                 {ADRewardType::Resources, 240.0f}};
    EXPECT_EQ(firstShown, expected) << "no researcher, no mine job: those two never show";

    ResearcherMgr::Instance().Init();
    ASSERT_NE(ResearcherMgr::Instance().CreateResearcherAtPosition(engine::Vector3()), nullptr);
    // The 300 s already run do not count for this offer: its wait of 150 s begins when the first
    // researcher arrives.
    Run(149.5f);
    EXPECT_EQ(Offer(ADRewardType::ResearcherReward).state, ADRewardState::Ready);
    Run(0.5f);
    EXPECT_EQ(Offer(ADRewardType::ResearcherReward).state, ADRewardState::Show) << "90 + 60 s after arriving";
    // An offer on show pays nothing yet; the multiplier goes from 1 to 2 only with Use.
    EXPECT_FLOAT_EQ(ResearcherMgr::Instance().GetCurrentRewardMultiplier(), 1.0f);
    Offer(ADRewardType::ResearcherReward).Use();
    EXPECT_FLOAT_EQ(ResearcherMgr::Instance().GetCurrentRewardMultiplier(), 2.0f) << "researcher pay doubles";
}

TEST_F(ADRewardMgrTest, NothingAdvancesWhileTheTutorialRuns) {
    TutorialMgr::Instance().tutorialCtrl.SetProgress(true, BaseTutorialState::BuildBuildingMain);
    Run(400.0f);
    EXPECT_TRUE(messages.empty());
    for (const auto& info : Offers().infoDic())
        EXPECT_EQ(info->curTime, 0.0f) << EnumName(info->adRewardType);

    TutorialMgr::Instance().tutorialCtrl.SetProgress(false, BaseTutorialState::BuildFacility);
    // The clocks stood at 0 for the whole 400 s, so the first offer comes 60 s after the tutorial
    // ends, at 460.
    const float ended = elapsed;
    Run(60.0f);
    EXPECT_EQ(firstShown, (std::map<ADRewardType, float>{{ADRewardType::ExtraWorker, ended + 60.0f}}));
}

TEST_F(ADRewardMgrTest, AnOfferTimesOutUsedOrNotAndWaitsItsShowTimeAgain) {
    ADRewardInfo& worker = Offer(ADRewardType::ExtraWorker);
    Run(60.0f);
    ASSERT_EQ(worker.state, ADRewardState::Show);
    EXPECT_FLOAT_EQ(worker.GetShowProgress(), 0.0f);
    // Half of the 300 s on offer, hence a progress of 0.5.
    Run(150.0f);
    EXPECT_FLOAT_EQ(worker.GetShowProgress(), 0.5f);
    // Leaves only the messages of the timeout to compare: the state change with False first, then
    // the hiding.
    messages.clear();
    Run(150.0f);
    EXPECT_EQ(worker.state, ADRewardState::Ready) << "on offer for 300 s";
    EXPECT_EQ(Of(ADRewardType::ExtraWorker),
              (std::vector<std::string>{"ADRewardStateChange ADRewardType.ExtraWorker False",
                                        "AdRewardHide ADRewardType.ExtraWorker"}));
    Run(59.5f);
    EXPECT_EQ(worker.state, ADRewardState::Ready);
    Run(0.5f);
    EXPECT_EQ(worker.state, ADRewardState::Show) << "the second wait is the show time alone";

    messages.clear();
    // Use takes the offer off show first, then reports the state with True, then the use itself;
    // the comparison depends on this order.
    worker.Use();
    EXPECT_EQ(Of(ADRewardType::ExtraWorker),
              (std::vector<std::string>{"ADRewardShow ADRewardType.ExtraWorker False",
                                        "ADRewardStateChange ADRewardType.ExtraWorker True",
                                        "AdRewardUse ADRewardType.ExtraWorker"}));
    EXPECT_TRUE(Offers().IsRewardInUse(ADRewardType::ExtraWorker));
    Run(60.0f);
    EXPECT_FLOAT_EQ(worker.GetTimeProgress(), 0.5f);
    Run(60.0f);
    EXPECT_EQ(worker.state, ADRewardState::Ready) << "the 120 s bonus ran out";
    EXPECT_FALSE(Offers().IsRewardInUse(ADRewardType::ExtraWorker));
    Run(60.0f);
    EXPECT_EQ(worker.state, ADRewardState::Show);
}

TEST_F(ADRewardMgrTest, TheResourcePackageIsInUseForOneUpdateAndMayBeUsedWhileWaiting) {
    ADRewardInfo& package = Offer(ADRewardType::Resources);
    // Shown at 240, timed out at 540, and now 10 s into its next wait of 60 s.
    Run(240.0f + 300.0f + 10.0f);  // shown once, timed out, waiting again
    ASSERT_EQ(package.state, ADRewardState::Ready);
    package.Use();  // a worker short of material opened the window for it
    EXPECT_EQ(package.state, ADRewardState::InUse);
    Run(0.5f);
    EXPECT_EQ(package.state, ADRewardState::Ready);
    // The 10 s waited before the use are lost: the package shows again 60 s after it returned to
    // Ready, not after 50.
    Run(59.5f);
    EXPECT_EQ(package.state, ADRewardState::Ready);
    Run(0.5f);
    EXPECT_EQ(package.state, ADRewardState::Show) << "the wait restarts at 60 s";
}

TEST_F(ADRewardMgrTest, AnOfferShownInTheAdvertWindowOutlastsItsTimeUntilTheWindowLetsGo) {
    ADRewardInfo& manager = Offer(ADRewardType::Manager);
    Run(120.0f);
    ASSERT_EQ(manager.state, ADRewardState::Show);
    AdsWindow::OpenWindow(ADRewardType::Manager, nullptr);
    // On show since 120, the offer would end at 420; at 440 it is still there, because the window
    // holds it.
    Run(320.0f);
    EXPECT_EQ(manager.state, ADRewardState::Show);
    AdsWindow::Close();
    Run(0.5f);
    EXPECT_EQ(manager.state, ADRewardState::Ready) << "hidden on the first frame after the window closed";

    // Open on another type, the offer times out as usual.
    Run(60.0f);
    ASSERT_EQ(manager.state, ADRewardState::Show);
    // The window holds only the type it was opened for, so the manager's offer ends after its 300
    // s.
    AdsWindow::OpenWindow(ADRewardType::Schedule, nullptr);
    Run(300.0f);
    EXPECT_EQ(manager.state, ADRewardState::Ready);
    AdsWindow::Close();
}

TEST_F(ADRewardMgrTest, TheMeteoriteWorkerRunsOnlyWhileAMineJobIsOpenAndNeverTimesOut) {
    ADRewardInfo& miner = Offer(ADRewardType::ExtraMeteoriteWorker);
    Run(100.0f);
    EXPECT_EQ(miner.state, ADRewardState::Ready);
    // With its clock standing at 0, the wait is not used up in advance; the offer appears because
    // a mine job opens.
    EXPECT_EQ(miner.curTime, 0.0f) << "its clock stands while the mine is closed";
    OpenMineJob();
    Run(0.5f);
    EXPECT_EQ(miner.state, ADRewardState::Show) << "shown on the first frame with a mine job";
    Run(1000.0f);
    EXPECT_EQ(miner.state, ADRewardState::Show);
    // The clock also stands while the offer is on show, which is why even 1000 s do not end it.
    EXPECT_EQ(miner.curTime, 0.0f);

    miner.Use();
    Run(90.0f);
    EXPECT_FLOAT_EQ(miner.curTime, 90.0f);
    // The stage job is done: the running bonus stands still until another job opens.
    BuildingItemData* stage = MeteoriteMgr::Instance().GetBuildItemData();
    Stock::PutFor(stage);
    game.workers = std::make_unique<FakeWorkerSet>(1, 50, 1);
    // Moves only the game: Offers().Update is called from Run, so the bonus clock is read
    // afterwards as it was left.
    ASSERT_TRUE(game.RunUntil([&] { return stage->IsMax(); }, 200));
    game.workers.reset();
    Send::SendMsg(SendType::RefreshMeteoriteShow);  // the stage view announces the finished part
    ASSERT_FALSE(MeteoriteMgr::Instance().HasTask());
    // Taken once the job is gone; 500 s later the clock must still show the same value and the
    // bonus must still be in use.
    const float held = miner.curTime;
    Run(500.0f);
    EXPECT_EQ(miner.curTime, held);
    EXPECT_EQ(miner.state, ADRewardState::InUse);
}

TEST_F(ADRewardMgrTest, ClearEndsRunningBonusesAndReArmsEveryFirstDelay) {
    // At 130 s the worker's offer has been on show since 60 and the manager's since 120, so Clear
    // meets one bonus in use and one offer on show.
    Run(130.0f);
    Offer(ADRewardType::ExtraWorker).Use();
    ASSERT_EQ(Offer(ADRewardType::Manager).state, ADRewardState::Show);
    messages.clear();
    firstShown.clear();
    Offers().Clear();
    std::vector<std::string> hidden;
    // An rfind that may match only at position 0 is a test for the beginning of the line.
    for (const std::string& m : messages)
        if (m.rfind("AdRewardHide", 0) == 0) hidden.push_back(m);
    EXPECT_EQ(hidden.size(), 6u) << "every offer is announced hidden, so the old world's characters leave";
    for (const auto& info : Offers().infoDic()) {
        EXPECT_EQ(info->state, ADRewardState::Ready);
        EXPECT_TRUE(info->isFirst);
        EXPECT_EQ(info->curTime, 0.0f);
    }
    const float cleared = elapsed;
    Run(120.0f);
    // 120 s and not 60 shows that the first delay counts again; an ordinary later wait would have
    // been the show time alone.
    EXPECT_EQ(firstShown[ADRewardType::Manager], cleared + 120.0f);
    EXPECT_EQ(firstShown[ADRewardType::ExtraWorker], cleared + 60.0f);
}

TEST_F(ADRewardMgrTest, ProgressOfAnOfferOfNoLengthIsZeroAndBonusProgressIsClamped) {
    struct Case {
        int32_t maxRewardTime;
        float hideTime;
        float curTime;
        float time;
        float show;
    };
    // The bonus progress is the clock over the bonus time, at most 1: 60 / 120 is 0.5, and 240 /
    // 120 is cut to 1. The show progress is the clock over the hide time without a limit: 240 /
    // 300 is 0.8, and a hide time of -1 turns 45 into -45. A length of 0 gives 0 instead of a
    // division.
    for (Case c : {Case{120, 300, 60, 0.5f, 0.2f}, Case{120, 300, 240, 1.0f, 0.8f}, Case{0, 0, 5, 0.0f, 0.0f},
                   Case{180, -1, 45, 0.25f, -45.0f}}) {
        SCOPED_TRACE(c.maxRewardTime);
        ADRewardInfo info(ADRewardType::Manager, 0, 0, c.maxRewardTime, c.hideTime);
        info.curTime = c.curTime;
        EXPECT_FLOAT_EQ(info.GetTimeProgress(), c.time);
        EXPECT_FLOAT_EQ(info.GetShowProgress(), c.show);
    }
    // No offer is registered for this type, so the lookup gives null and the question whether it
    // is in use is answered with false.
    EXPECT_EQ(Offers().GetInfo(ADRewardType::Spin), nullptr);
    EXPECT_FALSE(Offers().IsRewardInUse(ADRewardType::Spin));
    Offers().Init();
    EXPECT_EQ(Offers().infoDic().size(), 6u) << "a second registration of a type is ignored";
}

}  // namespace
