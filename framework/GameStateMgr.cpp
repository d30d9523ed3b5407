#include "framework/GameStateMgr.h"

#include <string>

#include "construction/BattleMgr.h"
#include "construction/CameraViewMgr.h"
#include "engine/core/Arg.h"
#include "engine/core/Log.h"
#include "framework/LoadingWindow.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "screens/MainWindow.h"
#include "screens/PlanetMgr.h"
#include "screens/PlanetWindow.h"
#include "screens/TopDataWindow.h"

void GameStateMgr::SwitchState(GameState state) {
    // Switching to the state already shown is a fault of the caller; the switch still runs in full.
    if (state == curState) engine::Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;

    WindowMgr& windows = WindowMgr::Instance();
    for (int32_t group = 0; group < 4; ++group)
        windows.CloseGroupWindow(group);

    CameraViewMgr& camera = CameraViewMgr::Instance();
    if (preState == GameState::Planet) {
        // The world camera flies back to where the player left it; the main screen opens when it arrives.
        // Without a world camera there is no flight to wait for.
        OnBackFromPlanet();
    }

    switch (state) {
        case GameState::None:
            break;
        case GameState::Loading:
            windows.OpenWindow<LoadingWindow>();
            break;
        case GameState::Main: {
            if (preState == GameState::Loading) {
                BattleMgr::Instance().state = BattleState::Game;
                windows.OpenWindow<MainWindow>();
                windows.OpenWindow<TopDataWindow>();
            } else if (preState == GameState::Planet) {
                windows.OpenWindow<TopDataWindow>();
            }
            camera.CanMove = true;
            PlanetType planet = PlanetMgr::Instance().PlanetType();
            Send::SendMsg(SendType::RefreshPlanetView,
                          engine::Arg::Enum(static_cast<int32_t>(planet), "PlanetType", RefEnumName(planet)));
            break;
        }
        case GameState::Planet:
            BattleMgr::Instance().state = BattleState::Planet;
            camera.CanMove = false;
            OnArrivedAtPlanet();
            break;
        default:
            engine::Log::Error("Undefined:" + std::string(EnumName(state)));
            break;
    }
}

void GameStateMgr::OnBackFromPlanet() {
    BattleMgr::Instance().state = BattleState::Game;
    WindowMgr::Instance().OpenWindow<MainWindow>();
}

void GameStateMgr::OnArrivedAtPlanet() {
    WindowMgr::Instance().OpenWindow<PlanetWindow>();
}
