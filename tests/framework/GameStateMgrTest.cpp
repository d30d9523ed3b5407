#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "construction/BattleMgr.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/GameStateMgr.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "tests/support/GameFixture.h"

namespace {

// A window of another group, open before a switch: every switch closes groups 0 to 3.
class SideWindow : public BaseWindowWrapper<SideWindow> {};

class GameStateMgrTest : public GameFixture {
protected:
    GameStateMgrTest() {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("state_mgr_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(GAME_SOURCE_ROOT) / "resources", root / "resources", fs::copy_options::recursive);
        std::ofstream(root / "resources" / "ui" / "Win_SideWindow.json")
            << R"({"name":"Win_SideWindow","layer":5,"transform":{"type":"RectTransform"},
                  "components":[{"type":"WindowInfo","group":2},{"type":"SideWindow"}]})";
        engine::Resources::SetRoot(root.string());
        engine::ComponentRegistry::Register<SideWindow>("SideWindow");
    }
    ~GameStateMgrTest() override {
        engine::Resources::SetRoot(GAME_SOURCE_ROOT);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    const std::vector<std::string>& Open() { return WindowMgr::Instance().openList; }
    GameStateMgr& states = GameStateMgr::Instance();
    std::filesystem::path root;
};

using Names = std::vector<std::string>;

TEST_F(GameStateMgrTest, EachSwitchClosesEveryGroupThenOpensItsWindows) {
    WindowMgr::Instance().OpenWindow<SideWindow>();
    states.SwitchState(GameState::Loading);
    EXPECT_EQ(Open(), Names{"LoadingWindow"});

    WindowMgr::Instance().OpenWindow<SideWindow>();
    states.SwitchState(GameState::Main);
    EXPECT_EQ(Open(), (Names{"MainWindow", "TopDataWindow"}));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);

    states.SwitchState(GameState::Planet);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Planet);
    EXPECT_EQ(Open(), Names{"PlanetWindow"});
    EXPECT_EQ(states.preState, GameState::Main);

    states.SwitchState(GameState::Main);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    EXPECT_EQ(Open(), (Names{"MainWindow", "TopDataWindow"}));
    EXPECT_FALSE(log.Contains("The Same State, Please Check Code"));
    EXPECT_FALSE(log.Contains("open window fail window is null"));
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
    WindowMgr::Instance().OpenWindow<SideWindow>();
    states.SwitchState(GameState::Loading);
    EXPECT_TRUE(log.Contains("The Same State, Please Check Code", engine::LogType::Error));
    EXPECT_EQ(Open(), Names{"LoadingWindow"});
}

}  // namespace
