/*
 * Checks the life of the Launch object: the order of its start-up, reset and frame passes, and
 * what focus, pause and quit events send and store. GameFixture creates the object, steps frames,
 * and supplies the recorded steps, the log and a clock the tests move by hand. Messages are
 * counted through listeners, so where a listener is registered relative to Boot decides whether
 * start-up messages are included. The storage tests reopen the store to see just what would
 * survive the end of the process.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/CoDelegator.h"
#include "framework/GameStateMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/TimeMgr.h"
#include "framework/WindowMgr.h"
#include "screens/OfflineMgr.h"
#include "tests/support/GameFixture.h"

namespace {

class LaunchTest : public GameFixture {
protected:
    // Counts the messages of one kind sent from now on.
    int32_t& Count(SendType kind) {
        // References into a std::map stay valid when other keys are added, so both the caller and
        // the listener can keep this one. A second call for the same kind continues the old count
        // instead of starting at 0.
        int32_t& n = counts[static_cast<int32_t>(kind)];
        Send::RegisterMsg(
            kind, BroadcastCallBack(this, std::string(EnumName(kind)), [&n](const MsgArgs&) { ++n; }));
        return n;
    }
    std::map<int32_t, int32_t> counts;
};

const std::vector<std::string> kInitPass = {"TimeMgr.Init",
                                            "MyAdManager.Init",
                                            "ObjectPool.Init",
                                            "BattleMgr.Init",
                                            "TutorialMgr.Init",
                                            "FactoryMgr.Init",
                                            "TaskMgr.Init",
                                            "SatelliteMgr.Init",
                                            "PlanetMgr.Init",
                                            "ADRewardMgr.Init",
                                            "SpinMgr.Init",
                                            "SignMgr.Init",
                                            "MeteoriteMgr.Init",
                                            "WorkerMgr.Init",
                                            "UpgradeMgr.Init",
                                            "ResearcherMgr.Init",
                                            "ResearchDialogueMgr.Init",
                                            "ResearchInterMgr.Init",
                                            "ResearchShipMgr.Init",
                                            "CameraViewMgr.Init",
                                            "FactoryViewMgr.Init"};
// Not simply the initialisation order again: CurrencyMgr comes first and SatelliteMgr moves from
// before MeteoriteMgr to the very end.
const std::vector<std::string> kStartPass = {"CurrencyMgr.Init",        "MeteoriteMgr.OnStart",
                                             "WorkerMgr.OnStart",       "UpgradeMgr.OnStart",
                                             "ResearcherMgr.OnStart",   "ResearchDialogueMgr.OnStart",
                                             "ResearchShipMgr.OnStart", "SatelliteMgr.OnStart"};
const std::vector<std::string> kFrameLoop = {
    "TimeMgr.Update",      "FactoryMgr.Update",    "TaskMgr.Update",
    "SatelliteMgr.Update", "ADRewardMgr.Update",   "MeteoriteMgr.Update",
    "WorkerMgr.OnUpdate",  "CameraViewMgr.Update", "FactoryViewMgr.Update"};

TEST_F(LaunchTest, StartUpRunsEveryPassInItsOrderAndTheLoopOnlyAfterIt) {
    // Tracing has to begin before Boot, otherwise the start-up steps would be missed.
    TraceSteps();
    Boot();
    ASSERT_TRUE(launch->isAllInit);
    std::vector<std::string> expected = kInitPass;
    ASSERT_EQ(kInitPass.size(), 21u);
    // The battle starts between the two passes, and the offline calculation comes after every
    // manager has started.
    expected.push_back("TutorialCtrl.StartBattle");
    expected.insert(expected.end(), kStartPass.begin(), kStartPass.end());
    expected.push_back("OfflineMgr.Init");
    EXPECT_EQ(steps, expected);  // nothing of the frame loop yet

    // Dropping the start-up steps leaves exactly one frame's worth to compare.
    steps.clear();
    runtime->Step(Frame);
    EXPECT_EQ(steps, kFrameLoop);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
}

TEST_F(LaunchTest, ResetPassOrder) {
    Boot();
    // Traced only after Boot, so the list holds nothing but the reset. CurrencyMgr, first in the
    // start pass, is last here.
    TraceSteps();
    launch->OnReset();
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "WorkerMgr.OnReset", "MeteoriteMgr.OnReset", "SatelliteMgr.Reset",
                         "UpgradeMgr.OnReset", "ResearcherMgr.OnReset", "ResearchDialogueMgr.OnReset",
                         "ResearchInterMgr.OnReset", "ResearchShipMgr.OnReset", "CurrencyMgr.OnReset"}));
}

TEST_F(LaunchTest, AwakeLogsAndSetsTheDevice) {
    // Creating the object is enough for everything checked here; no frame is stepped.
    CreateLaunch();
    EXPECT_TRUE(log.Contains(" Launch Awake Begin......"));
    EXPECT_TRUE(log.Contains(" VORudovOzid Version:0.2.7"));
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(engine::Application::vSyncCount(), 1);
    EXPECT_NE(launch->gameObject()->GetComponent<CoDelegator>(), nullptr);
    EXPECT_NE(launch->gameObject()->GetComponent<SoundMgr>(), nullptr);
}

TEST_F(LaunchTest, NoManagerTicksBeforeStartUpHasFinished) {
    // This message marks a manager tick. The listeners are registered before the object exists, so
    // even a tick during creation would be counted.
    int32_t& ticks = Count(SendType::RefreshRewardPlusTime);
    int32_t& daily = Count(SendType::RefreshDaily);
    CreateLaunch();
    int32_t frames = 0;
    // The limit of 20 frames ends the loop if the flag is never set; the frame count below then
    // fails.
    while (!launch->isAllInit && frames < 20) {
        runtime->Step(Frame);
        ++frames;
        EXPECT_EQ(ticks, 0) << "frame " << frames;
    }
    EXPECT_EQ(frames, 2);  // InitLogic ends in frame 1; the flag is set one frame later
    EXPECT_EQ(daily, 0);
    // The first frame after the flag brings the first tick, exactly one.
    runtime->Step(Frame);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(daily, 1);  // the very first run starts a new day at the first tick
}

TEST_F(LaunchTest, StartUpOpensLoadingThenMainScreenAndAnnouncesThePlanet) {
    int32_t& planet = Count(SendType::RefreshPlanetView);
    Boot();
    // The loading window closed with its group when the main state opened its windows.
    EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"MainWindow", "TopDataWindow"}));
    // A closed window leaves openList but stays known in allList, which proves that it had been
    // opened.
    EXPECT_TRUE(WindowMgr::Instance().allList.contains("LoadingWindow"));
    EXPECT_FALSE(log.Contains("open window fail window is null"));
    EXPECT_EQ(planet, 1);
    EXPECT_FALSE(log.Contains("The Same State, Please Check Code"));
}

TEST_F(LaunchTest, FocusBackSendsFocusOnAndNeverSaves) {
    Boot();
    // Registered after Boot, so messages from start-up do not count.
    int32_t& save = Count(SendType::TrySaveData);
    int32_t& focusOn = Count(SendType::FocusOn);
    runtime->SendApplicationFocus(true);
    EXPECT_EQ(focusOn, 1);
    EXPECT_EQ(save, 0);
    EXPECT_TRUE(log.Contains("OffTime :"));
}

TEST_F(LaunchTest, ResumeSendsNothingAndPauseSavesWithoutTheStamp) {
    Boot();
    int32_t& save = Count(SendType::TrySaveData);
    int32_t& focusOn = Count(SendType::FocusOn);
    runtime->SendApplicationPause(false);
    // Neither count can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(save + focusOn, 0);

    std::string stampBefore = LocalSave::GetString(OfflineMgr::OFFLINE_DATE_KEY);
    // Moves the clock so that a stamp written during the pause would differ from the old one.
    clock().Advance(120.0);
    runtime->SendApplicationPause(true);
    EXPECT_EQ(save, 1);
    EXPECT_EQ(LocalSave::GetString(OfflineMgr::OFFLINE_DATE_KEY), stampBefore);
}

TEST_F(LaunchTest, FocusLossAndQuitStoreTheOfflineStampDurably) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "focus loss");
        Boot();
        int32_t& save = Count(SendType::TrySaveData);
        // The counts live in the fixture, so the second round would otherwise start with the 1 of
        // the first, and anything sent by Boot is left out as well.
        save = 0;
        clock().Advance(250.0);
        // The clock stands still between this line and the event, so the stored stamp must match
        // to the second.
        std::string now = std::to_string(TimeMgr::Instance().GetTimeStamp(true));
        if (quit) {
            runtime->SendApplicationQuit();
        } else {
            runtime->SendApplicationFocus(false);
        }
        EXPECT_EQ(save, 1);
        ASSERT_TRUE(ReopenStore());  // what a killed process leaves behind
        // Read straight from PlayerPrefs after reopening, so a value that was only held in memory
        // would not pass.
        EXPECT_EQ(engine::PlayerPrefs::GetString("OfflineDate"), now);
    }
}

TEST_F(LaunchTest, FirstLaunchHoldsForTheWholeFirstRunOnly) {
    EXPECT_TRUE(Engine::Launch::IsFirstLaunch());
    // The first question already stores 0, yet the answer stays true: it is remembered for the
    // rest of the run.
    EXPECT_TRUE(Engine::Launch::IsFirstLaunch());
    // The default is 1, so 0 can only come from a stored value.
    EXPECT_EQ(LocalSave::GetInt("isFirstTime", 1), 0);
    LocalSave::SaveAll();
    ASSERT_TRUE(ReopenStore());
    // Drops the remembered answer, as the end of the process would, so the next question reads the
    // store again.
    Engine::Launch::ForgetFirstLaunchForTests();  // the next run
    EXPECT_FALSE(Engine::Launch::IsFirstLaunch());
}

TEST_F(LaunchTest, FirstLaunchNeverAskedStaysFirstForTheNextRun) {
    Boot();
    LocalSave::SaveAll();
    ASSERT_TRUE(ReopenStore());
    // Start-up itself does not ask the question, so the key was never written and the reopened
    // store still counts as a first run.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("isFirstTime"));
    EXPECT_TRUE(Engine::Launch::IsFirstLaunch());
}

}  // namespace
