#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/BattleMgr.h"
#include "framework/GameStateMgr.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "tests/support/GameFixture.h"

namespace {

class GameStateMgrTest : public GameFixture {
protected:
    std::vector<std::string> Opened() {
        std::vector<std::string> out;
        for (const auto& r : WindowMgr::Instance().requests) {
            if (r.rfind("Open ", 0) == 0) out.push_back(r.substr(5));
        }
        WindowMgr::Instance().requests.clear();
        return out;
    }
    GameStateMgr& states = GameStateMgr::Instance();
};

TEST_F(GameStateMgrTest, EachSwitchClosesEveryGroupThenOpensItsWindows) {
    states.SwitchState(GameState::Loading);
    EXPECT_EQ(WindowMgr::Instance().requests,
              (std::vector<std::string>{"CloseGroup 0", "CloseGroup 1", "CloseGroup 2", "CloseGroup 3",
                                        "Open LoadingWindow"}));
    WindowMgr::Instance().requests.clear();
    states.SwitchState(GameState::Main);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"MainWindow", "TopDataWindow"}));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);

    states.SwitchState(GameState::Planet);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Planet);
    EXPECT_EQ(Opened(), std::vector<std::string>{"PlanetWindow"});
    EXPECT_EQ(states.preState, GameState::Main);

    states.SwitchState(GameState::Main);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"MainWindow", "TopDataWindow"}));
    EXPECT_FALSE(log.Contains("The Same State, Please Check Code"));
}

TEST_F(GameStateMgrTest, EverySwitchToMainAnnouncesThePlanet) {
    int32_t planets = 0;
    Send::RegisterMsg(SendType::RefreshPlanetView,
                      BroadcastCallBack(this, "planet", [&planets](const MsgArgs& args) {
                          ++planets;
                          EXPECT_EQ(args.at(0).ToString(), "PlanetType.Earth");
                      }));
    states.SwitchState(GameState::Loading);
    states.SwitchState(GameState::Main);
    states.SwitchState(GameState::Planet);
    states.SwitchState(GameState::Main);
    EXPECT_EQ(planets, 2);
}

TEST_F(GameStateMgrTest, TheSameStateAgainIsLoggedAndRunsInFull) {
    states.SwitchState(GameState::Loading);
    WindowMgr::Instance().requests.clear();
    states.SwitchState(GameState::Loading);
    EXPECT_TRUE(log.Contains("The Same State, Please Check Code", engine::LogType::Error));
    EXPECT_EQ(Opened(), std::vector<std::string>{"LoadingWindow"});
}

}  // namespace
