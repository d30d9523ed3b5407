/*
 * Drives the MeteoriteMgr singleton through a booted game, where messages trigger its refreshes
 * and simulated frames move its clocks. The stage (none, shown, base, extensions) and the research
 * cycle (send, under research, collect, cooldown) are separate states, and both are saved in
 * LocalSave under keys that end in the world's number. The tests change state through the
 * manager's calls or write those keys and restart, then check the state, the saved values and the
 * number of messages sent. Keys must be written before the restart or world change that loads
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavObstacles.h"
#include "engine/physics/LayerMask.h"
#include "framework/LocalSave.h"
#include "screens/KVMsgTipWindow.h"
#include "screens/MyAdManager.h"
#include "tests/construction/ConstructionFixture.h"
#include "workers/WorkerMgr.h"

namespace {

class MeteoriteMgrTest : public ConstructionFixture {
protected:
    void SetUp() override { Boot(); }
    static MeteoriteMgr& Mine() { return MeteoriteMgr::Instance(); }
    // Steps whole one-second frames, so n calls for n reports from a clock that ticks once a
    // second. Game time follows the engine's time scale, so at scale 0 the frames pass without
    // moving the clocks.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i)
            game.Frame(1.0f);
    }
};

TEST_F(MeteoriteMgrTest, ShowsWithTheSecondWorkerAndBuildsStageByStage) {
    Counter shown(SendType::FirshShowMeteorite);
    // One usable worker is below the threshold, so the refresh leaves the stage at None. The same
    // message after the count becomes 2 moves it to Show.
    WorkerMgr::Instance().SetCanUseViewCount(1);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    EXPECT_EQ(Mine().State(), MeteoriteState::None);
    EXPECT_FALSE(Mine().CanBuild());
    WorkerMgr::Instance().SetCanUseViewCount(2);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    EXPECT_EQ(Mine().State(), MeteoriteState::Show);
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::Send);
    // The suffix 1 is the world, and the value 1 is the saved number of the Show stage.
    EXPECT_EQ(LocalSave::GetInt("MeteoriteState_str_State_1"), 1);

    EXPECT_FALSE(Mine().CanBuild());  // 500 coins needed
    GiveCoins(500);
    ASSERT_TRUE(Mine().CanBuild());
    ASSERT_TRUE(Mine().BuildMeteorite());
    // The price is taken when the job opens, before any material is delivered.
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 0.0f);
    // With 5000 coins in hand, money cannot be the reason for the two refusals that follow.
    GiveCoins(5000);
    EXPECT_FALSE(Mine().CanBuild());  // a stage job is open
    EXPECT_FALSE(Mine().BuildMeteorite());
    BuildingItemData* stage = Mine().GetBuildItemData();
    Stock::PutFor(stage);
    // The stage is finished by deliveries: its materials are put in stock and a worker is assigned
    // to the mine. Without that assignment the wait for IsMax would depend on another worker
    // choosing this job.
    game.workers->workers[0]->servesMeteorite = true;
    ASSERT_TRUE(game.RunUntil([&] { return stage->IsMax(); }, 100));
    // The stage view announces the finished part; one refresh advances one stage.
    Counter complete(SendType::BuildMeteoriteComplete);
    // Two refreshes must give one completion. EX01Build is not built yet, so nothing may carry the
    // stage past BaseBuild, and the next item on offer becomes EX01Build.
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    EXPECT_EQ(Mine().State(), MeteoriteState::BaseBuild);
    EXPECT_EQ(complete.count, 1);
    EXPECT_TRUE(Mine().IsDrillRunning());
    EXPECT_EQ(Mine().GetBuildItemData(), &Part(BuildingUnlockedItem::EX01Build));

    // EX06Build is the last stage: there is no next item, so building is refused however many
    // coins there are.
    Mine().SetState(MeteoriteState::EX06Build);
    EXPECT_EQ(Mine().GetBuildItemData(), nullptr);
    EXPECT_FALSE(Mine().CanBuild());
}

// The rock and the institute come from the pool at start-up; the rock shows with the mine and, when first
// shown, blocks the ground under it for the walkers; the drill waits for the base stage.
TEST_F(MeteoriteMgrTest, RockShowsWithTheMineAndBlocksItsGround) {
    ASSERT_TRUE(Mine().objMeteorite);
    ASSERT_TRUE(Mine().objMeteoriteProject);
    ASSERT_TRUE(Mine().colliderMeteorite);
    EXPECT_FALSE(Mine().objMeteorite->activeSelf());
    EXPECT_FALSE(Mine().IsDrillRunning());

    // The graph is scanned while the rock is hidden and is not scanned again. The change seen
    // later must therefore come from showing the rock, which has to update the active graph
    // itself.
    engine::NavGraph graph;
    const engine::Vector3 rock = Mine().objMeteorite->transform()->position();
    graph.BuildGrid(engine::Bounds(engine::Vector3(rock.x, 0, rock.z), engine::Vector3(12, 0, 12)), 1.0f);
    graph.SetObstacleTest(engine::NavObstacles::Colliders(engine::LayerMask::Everything, 0.1f));
    graph.SetActive();
    graph.Scan();
    const engine::Vector3 underRock(rock.x, 0, rock.z);
    // The search is unconstrained so that it can return a blocked node. A search limited to
    // walkable nodes would slip to a free neighbour and hide the obstacle.
    auto walkableAt = [&](engine::Vector3 p) {
        auto nearest = graph.GetNearest(p, engine::NNConstraint::None());
        return nearest.found() && graph.Node(nearest.node).walkable;
    };
    EXPECT_TRUE(walkableAt(underRock));  // hidden: nothing blocks yet

    WorkerMgr::Instance().SetCanUseViewCount(2);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    EXPECT_TRUE(Mine().objMeteorite->activeSelf());
    EXPECT_FALSE(walkableAt(underRock));
    // The grid reaches 6 units from the rock on each axis, so an offset of 5 is still inside it
    // but clear of the rock. This shows that the block is local.
    EXPECT_TRUE(walkableAt(underRock + engine::Vector3(5, 0, 5)));
    EXPECT_FALSE(Mine().IsDrillRunning());  // shown, base not built

    Mine().SetState(MeteoriteState::BaseBuild);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    EXPECT_TRUE(Mine().IsDrillRunning());
}

TEST_F(MeteoriteMgrTest, ResearchCycleWithConfirmationCooldownAndSkip) {
    WorkerMgr::Instance().SetCanUseViewCount(2);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    Counter times(SendType::RefreshMeteoriteResearchTime);
    Mine().AddResearchMoney(50);  // not under research: ignored
    EXPECT_EQ(Mine().m_researchMoney, 0.0);
    Mine().SendResearch();
    EXPECT_TRUE(Mine().IsResearch());
    Seconds(10);
    Mine().AddResearchMoney(50);
    EXPECT_EQ(LocalSave::GetDouble("MeteoriteState_str_researchMoney_1"), 50.0);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("MeteoriteState_str_researchTime_1"), 10.0f);
    // Research lasts 300 s: 10 + 289 leaves it one second short, and the next single second ends
    // it.
    Seconds(289);
    EXPECT_TRUE(Mine().IsResearch());
    Seconds(1);
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::GetMoney);
    // The saved time returns to zero at the end, so the next research does not start from an old
    // value.
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("MeteoriteState_str_researchTime_1"), 0.0f);
    // The 300 seconds give 300 reports; the extra one is sent outside those ticks.
    EXPECT_EQ(times.count, 1 + 300);
    // The cooldown starts with this confirmation, not when the research ends, and the collected
    // money is cleared with it.
    Mine().ResearchOk();
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::CD);
    EXPECT_EQ(Mine().m_researchMoney, 0.0);
    Seconds(700);
    // The cooldown is 1200 s, so 700 s elapsed leave 500.
    EXPECT_FLOAT_EQ(Mine().WaitTimeLeft(), 500.0f);
    Mine().ResearchSkip();  // no advert ready: the player is told, the cooldown goes on
    ASSERT_FALSE(KVMsgTipWindow::Shown().empty());
    EXPECT_EQ(KVMsgTipWindow::Shown().back(), "Not AD Ready,Please Wait!");
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::CD);
    EXPECT_FLOAT_EQ(Mine().WaitTimeLeft(), 500.0f);
    // Keeps the advert's completion callback, so the test can look at the state between the
    // request and the reward.
    std::function<void()> reward;
    MyAdManager::SetRewardedRoadForTests(
        {[] { return true; },
         [&](const std::string& placement, std::function<void()> done, std::function<void()> failed) {
             EXPECT_EQ(placement, "MeteoriteResearchSkip");
             EXPECT_FALSE(failed) << "the skip is told nothing of a refusal";
             reward = std::move(done);
         }});
    Mine().ResearchSkip();
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::CD) << "nothing before the reward";
    ASSERT_TRUE(reward);
    reward();
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::Send);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("MeteoriteState_str_waitTime_1"), 0.0f);
}

TEST_F(MeteoriteMgrTest, ResearchAndCooldownResumeFromTheSavedTime) {
    struct Case {
        MeteoriteResearchState state;
        const char* key;
        float saved, left;
    };
    // What is saved is elapsed time, not time left: 300 - 120 = 180 for research and 1200 - 700 =
    // 500 for the cooldown.
    for (Case c : {Case{MeteoriteResearchState::UnderResearch, "MeteoriteState_str_researchTime_1", 120, 180},
                   Case{MeteoriteResearchState::CD, "MeteoriteState_str_waitTime_1", 700, 500}}) {
        LocalSave::SetInt("MeteoriteState_str_State_1", 2);
        LocalSave::SetInt("MeteoriteState_str_meteoriteResearchState_1", static_cast<int32_t>(c.state));
        LocalSave::SetFloat(c.key, c.saved);
        Restart();
        const float left =
            c.state == MeteoriteResearchState::CD ? Mine().WaitTimeLeft() : Mine().ResearchTimeLeft();
        EXPECT_FLOAT_EQ(left, c.left);
        // Stops one second before the end, so a resume that is off by a second in either direction
        // fails one of the two checks.
        Seconds(static_cast<int>(c.left) - 1);
        EXPECT_EQ(Mine().ResearchState(), c.state);
        Seconds(1);
        EXPECT_NE(Mine().ResearchState(), c.state);
    }
}

TEST_F(MeteoriteMgrTest, WorldChangeStopsTheOldClockAndDamagedStagesAreClamped) {
    WorkerMgr::Instance().SetCanUseViewCount(2);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    Mine().SendResearch();
    Seconds(5);
    // Counting starts after the research was sent, so only an ending can raise it. World 1 had 295
    // s left, and the 400 s below would reach that if its clock still ran.
    Counter ends(SendType::RefreshMeteoriteResearchMoney);
    GiveCoins(CurrencyMgr::GetLockWorldCoin());
    ASSERT_TRUE(game.BuyNextWorld());
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::None);  // world 2's own state
    Seconds(400);
    EXPECT_EQ(ends.count, 0);  // world 1's research did not finish in world 2
    EXPECT_EQ(LocalSave::GetInt("MeteoriteState_str_meteoriteResearchState_1"), 2);

    // 12 lies beyond the last stage; loading falls back to EX06Build and logs the bad value.
    LocalSave::SetInt("MeteoriteState_str_State_2", 12);
    Restart();
    EXPECT_EQ(Mine().State(), MeteoriteState::EX06Build);
    EXPECT_TRUE(log.Contains("MeteoriteMgr: saved stage 12 is out of range"));
}

TEST_F(MeteoriteMgrTest, ResearchRunsOnGameTimeAndReportsEachSecondFromTheSavedPoint) {
    LocalSave::SetInt("MeteoriteState_str_State_1", 2);
    LocalSave::SetInt("MeteoriteState_str_meteoriteResearchState_1",
                      static_cast<int32_t>(MeteoriteResearchState::CD));
    LocalSave::SetFloat("MeteoriteState_str_waitTime_1", 700);
    Restart();
    Counter waits(SendType::RefreshMeteoriteResearchWaitTime);
    Seconds(1);
    ASSERT_EQ(waits.count, 1);
    // The message carries the elapsed time first and the full length second.
    EXPECT_FLOAT_EQ(*Send::Read<float>(waits.last, 0, SendType::RefreshMeteoriteResearchWaitTime), 701.0f);
    EXPECT_FLOAT_EQ(*Send::Read<float>(waits.last, 1, SendType::RefreshMeteoriteResearchWaitTime), 1200.0f);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("MeteoriteState_str_waitTime_1"), 701.0f);

    // A paused game (time scale 0) stops the cooldown: frames pass, game time does not.
    engine::Time::SetTimeScale(0.0f);
    Seconds(1000);
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::CD);
    EXPECT_FLOAT_EQ(Mine().WaitTimeLeft(), 499.0f);
    EXPECT_EQ(waits.count, 1);
    engine::Time::SetTimeScale(1.0f);
    // 1200 - 701 = 499 s remain, and the tick that ends the cooldown is reported too.
    Seconds(499);
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::Send);
    EXPECT_EQ(waits.count, 1 + 499);
}

TEST_F(MeteoriteMgrTest, TheNewWorldsResearchEndsOnceAfterAWorldChangeMidResearch) {
    WorkerMgr::Instance().SetCanUseViewCount(2);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    Mine().SendResearch();
    Seconds(100);
    // World 2 was left under research at its start.
    LocalSave::SetInt("MeteoriteState_str_State_2", 2);
    LocalSave::SetInt("MeteoriteState_str_meteoriteResearchState_2",
                      static_cast<int32_t>(MeteoriteResearchState::UnderResearch));
    GiveCoins(CurrencyMgr::GetLockWorldCoin());
    ASSERT_TRUE(game.BuyNextWorld());
    ASSERT_TRUE(Mine().IsResearch());
    Counter ends(SendType::RefreshMeteoriteResearchMoney);
    Counter times(SendType::RefreshMeteoriteResearchTime);
    // World 1 had 200 s left and world 2 needs 300, so at 250 s only a leftover clock could have
    // ended anything.
    Seconds(250);  // world 1's research would have ended here
    EXPECT_EQ(ends.count, 0);
    EXPECT_TRUE(Mine().IsResearch());
    Seconds(60);
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::GetMoney);
    EXPECT_EQ(ends.count, 1);
    // If both clocks ran, world 1's remaining 200 ticks would push the count well over this limit.
    EXPECT_LE(times.count, 300);  // one report a second of world 2's research, none of world 1's
    EXPECT_EQ(LocalSave::GetInt("MeteoriteState_str_meteoriteResearchState_1"), 2);
}

}  // namespace
