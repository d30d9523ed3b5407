/*
 * Drives GameStateMgr through its loading, main and planet states and checks which windows are
 * open, which battle state is set and which messages go out. The first fixture works on a
 * temporary copy of the game's resources with an additional window, and there the windows change
 * at once. The derived fixture initialises CameraViewMgr and starts in the main state, so a visit
 * to the planet becomes a timed camera flight and the windows depend on frames being stepped.
 * Managers are singletons, so each test reads the same instances that the switches change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "construction/BattleMgr.h"
#include "construction/CameraViewMgr.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/GameStateMgr.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "tests/support/GameFixture.h"

namespace {

// A window of another group, open before a switch: every switch closes groups 0 to 3.
class SideWindow : public BaseWindowWrapper<SideWindow> {};

// Builds its own resource root so that a window can be added without writing into the source tree.
class GameStateMgrTest : public GameFixture {
protected:
    GameStateMgrTest() {
        namespace fs = std::filesystem;
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        root = fs::temp_directory_path() / ("state_mgr_" + std::to_string(::getpid()));
        // Ids are reused, so a directory left by an earlier run could still be there and would
        // make the copy fail on existing files.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(GAME_SOURCE_ROOT) / "resources", root / "resources", fs::copy_options::recursive);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it. Group 2 differs from the file's layer and is what
        // places the window among the groups a switch closes.
        std::ofstream(root / "resources" / "ui" / "Win_SideWindow.json")
            << R"({"name":"Win_SideWindow","layer":5,"transform":{"type":"RectTransform"},
                  "components":[{"type":"WindowInfo","group":2},{"type":"SideWindow"}]})";
        engine::Resources::SetRoot(root.string());
        // The component type named in the JSON has to be registered under the same string before
        // the window is first opened.
        engine::ComponentRegistry::Register<SideWindow>("SideWindow");
    }
    ~GameStateMgrTest() override {
        // The root goes back to the source tree before the copy is deleted, so later tests don't
        // load from a missing directory.
        engine::Resources::SetRoot(GAME_SOURCE_ROOT);
        std::error_code ec;
        // The overload with an error code does not throw on a failed deletion, which matters
        // inside a destructor.
        std::filesystem::remove_all(root, ec);
    }
    // Returns the live list, not a copy, so it shows the state at the moment of each call. The
    // order is the opening order.
    const std::vector<std::string>& Open() { return WindowMgr::Instance().openList; }
    GameStateMgr& states = GameStateMgr::Instance();
    std::filesystem::path root;
};

using Names = std::vector<std::string>;

TEST_F(GameStateMgrTest, EachSwitchClosesEveryGroupThenOpensItsWindows) {
    // The side window is not opened by any state, so its absence afterwards proves that the switch
    // closed it.
    WindowMgr::Instance().OpenWindow<SideWindow>();
    states.SwitchState(GameState::Loading);
    EXPECT_EQ(Open(), Names{"LoadingWindow"});

    WindowMgr::Instance().OpenWindow<SideWindow>();
    states.SwitchState(GameState::Main);
    EXPECT_EQ(Open(), (Names{"MainWindow", "TopDataWindow"}));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);

    states.SwitchState(GameState::Planet);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Planet);
    // No camera flight runs in this fixture, so the window is open without a single frame being
    // stepped.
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
    // Entering the main state counts, once from loading and once from the planet; the switches to
    // loading and planet add nothing.
    EXPECT_EQ(planets, 2);
}

TEST_F(GameStateMgrTest, TheSameStateAgainIsLoggedAndRunsInFull) {
    states.SwitchState(GameState::Loading);
    WindowMgr::Instance().OpenWindow<SideWindow>();
    states.SwitchState(GameState::Loading);
    // The repeated state is an error in the log but not an early return: the side window opened in
    // between is closed and the loading window stands open once.
    EXPECT_TRUE(log.Contains("The Same State, Please Check Code", engine::LogType::Error));
    EXPECT_EQ(Open(), Names{"LoadingWindow"});
}

// With the world camera in the scene the planet screen is a flight there and back.
class GameStateFlightTest : public GameStateMgrTest {
protected:
    // Passing through loading to main gives each test a start in the base view, which is the pose
    // a flight leaves from.
    GameStateFlightTest() {
        CameraViewMgr::Instance().Init();
        cam = CameraViewMgr::Instance().camera();
        states.SwitchState(GameState::Loading);
        states.SwitchState(GameState::Main);
    }
    void Seconds(float s) {
        // Adds up whole frames. The small margin stops rounding in the sum from adding one frame
        // too many.
        for (float t = 0.0f; t < s - 1e-4f; t += Frame)
            runtime->Step(Frame);
    }
    bool Near(engine::Vector3 a, engine::Vector3 b) const { return engine::Vector3::Distance(a, b) < 1e-3f; }
    bool IsOpen(const char* window) const { return WindowMgr::Instance().IsOpen(window); }
    engine::Camera* cam = nullptr;
};

TEST_F(GameStateFlightTest, ThePlanetScreenOpensWhenTheCameraHasArrivedAndTheBaseComesBackWhereItWasLeft) {
    ASSERT_NE(cam, nullptr);
    engine::Transform* t = cam->transform();
    // A pose of its own, so that a return to some fixed start position would be noticed.
    t->SetPosition({1.0f, 20.0f, -12.0f});
    const engine::Vector3 basePos = t->position();
    const engine::Vector3 baseRot = t->eulerAngles();

    states.SwitchState(GameState::Planet);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Planet);
    EXPECT_FALSE(CameraViewMgr::Instance().CanMove);
    EXPECT_EQ(cam->cullingMask(), engine::LayerMask::GetMask({"Planet"}));
    EXPECT_TRUE(Open().empty()) << "nothing until the camera arrives";
    // 0.9 s and then another 0.2 s bracket the arrival at 1 s: the window must be shut before it
    // and open after it.
    Seconds(0.9f);
    EXPECT_FALSE(IsOpen("PlanetWindow"));
    Seconds(0.2f);
    EXPECT_TRUE(IsOpen("PlanetWindow"));
    EXPECT_TRUE(Near(t->position(), {-22.3f, -10.7f, -134.2f}));
    EXPECT_TRUE(Near(t->eulerAngles(), {35.0f, 15.0f, 0.0f}));
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 30.0f);

    // Back: the top bar at once, the main screen after the 1 s flight; the battle state waits for it too.
    states.SwitchState(GameState::Main);
    EXPECT_EQ(Open(), Names{"TopDataWindow"});
    EXPECT_TRUE(CameraViewMgr::Instance().CanMove);
    for (const char* layer : {"Default", "Ground", "Water", "Wall", "People", "Door", "Event", "Planet"})
        EXPECT_TRUE(cam->Shows(engine::LayerMask::NameToLayer(layer))) << layer;
    EXPECT_FALSE(cam->Shows(engine::LayerMask::NameToLayer("UI")));
    EXPECT_FALSE(cam->Shows(engine::LayerMask::NameToLayer("TransparentFX")))
        << "spelled otherwise in the list";
    Seconds(0.9f);
    EXPECT_FALSE(IsOpen("MainWindow"));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Planet);
    Seconds(0.2f);
    // The order is reversed compared with a switch without a flight, because the top bar opens
    // first and the main screen follows on arrival.
    EXPECT_EQ(Open(), (Names{"TopDataWindow", "MainWindow"}));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    EXPECT_TRUE(Near(t->position(), basePos));
    EXPECT_TRUE(Near(t->eulerAngles(), baseRot));
    EXPECT_FLOAT_EQ(cam->fieldOfView(), CameraViewMgr::StartFieldOfView);

    // A second visit keeps the pose of the second departure.
    t->SetPosition({-5.0f, 18.0f, -20.0f});
    states.SwitchState(GameState::Planet);
    Seconds(1.1f);
    states.SwitchState(GameState::Main);
    Seconds(1.1f);
    EXPECT_TRUE(Near(t->position(), {-5.0f, 18.0f, -20.0f}));
}

TEST_F(GameStateFlightTest, LeavingBeforeTheCameraArrivesNeverOpensThePlanetScreen) {
    states.SwitchState(GameState::Planet);
    Seconds(0.5f);
    states.SwitchState(GameState::Main);
    // Long enough for the rest of the outward flight and the whole way back, so a leftover arrival
    // callback would have opened the planet window by now.
    Seconds(2.0f);
    EXPECT_FALSE(IsOpen("PlanetWindow"));
    EXPECT_EQ(Open(), (Names{"TopDataWindow", "MainWindow"}));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
}

}  // namespace
