/*
 * Runs a state switch in a fixed order: record the states, close the windows, stop old camera
 * flights, start the flight back if the planet is being left, then do the new state's own work. A
 * flight is three tweens of equal length for position, rotation and field of view. The completion
 * of the position tween opens the window that waits for the camera, so a switch to or from the
 * planet finishes some time after SwitchState has returned. Without a camera that completion step
 * is called directly.
 */
#include "framework/GameStateMgr.h"

#include <string>

#include "construction/BattleMgr.h"
#include "construction/CameraViewMgr.h"
#include "engine/core/Arg.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTweens.h"
#include "engine/tween/TransformTweens.h"
#include "framework/LoadingWindow.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "screens/MainWindow.h"
#include "screens/PlanetMgr.h"
#include "screens/PlanetWindow.h"
#include "screens/TopDataWindow.h"

namespace {

int32_t BaseMask() {
    int32_t mask = 0;
    for (const char* layer : GameStateMgr::BaseLayers)
        mask |= engine::LayerMask::GetMask({layer});
    return mask;
}

}  // namespace

void GameStateMgr::SwitchState(GameState state) {
    // Switching to the state already shown is a fault of the caller; the switch still runs in full.
    if (state == curState) engine::Log::Error("The Same State, Please Check Code");
    // The branches below choose by the state being left, so it must be saved before curState is
    // overwritten. Loading to Main opens the main window at once, while Planet to Main leaves that
    // to OnBackFromPlanet.
    preState = curState;
    curState = state;

    WindowMgr& windows = WindowMgr::Instance();
    for (int32_t group = 0; group < 4; ++group)
        windows.CloseGroupWindow(group);

    // Must come before LeavePlanet and EnterPlanet, which add their new tweens to the same list;
    // run later, it would stop the flights just started.
    KillFlights();
    CameraViewMgr& camera = CameraViewMgr::Instance();
    if (preState == GameState::Planet) LeavePlanet();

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
                // The main screen follows once the camera is back over the base.
                windows.OpenWindow<TopDataWindow>();
            }
            camera.SetCanMove(true);
            PlanetType planet = PlanetMgr::Instance().PlanetType();
            Send::SendMsg(SendType::RefreshPlanetView,
                          engine::Arg::Enum(static_cast<int32_t>(planet), "PlanetType", RefEnumName(planet)));
            break;
        }
        case GameState::Planet:
            BattleMgr::Instance().state = BattleState::Planet;
            EnterPlanet();
            break;
        default:
            engine::Log::Error("Undefined:" + std::string(EnumName(state)));
            break;
    }
}

void GameStateMgr::LeavePlanet() {
    engine::Camera* cam = CameraViewMgr::Instance().camera();
    if (cam == nullptr) {
        // No camera to fly back: the base is shown at once.
        OnBackFromPlanet();
        return;
    }
    // The base layers are switched on before the camera moves, so the base is drawn during the
    // whole flight back.
    cam->SetCullingMask(BaseMask());
    engine::Transform* t = cam->transform();
    // One tween alone carries the completion; on all three it would open the main window three
    // times.
    flights_.push_back(engine::DOMove(t, pos, MoveTime).OnComplete([this] { OnBackFromPlanet(); }));
    flights_.push_back(engine::DORotate(t, rot, MoveTime));
    flights_.push_back(engine::DOFieldOfView(cam, view, MoveTime));
}

void GameStateMgr::EnterPlanet() {
    CameraViewMgr& cameras = CameraViewMgr::Instance();
    engine::Camera* cam = cameras.camera();
    // Done ahead of the camera test, so movement is locked even when there is no camera to fly.
    // The Main case unlocks it again.
    cameras.SetCanMove(false);
    if (cam == nullptr) {
        OnArrivedAtPlanet();
        return;
    }
    cam->SetCullingMask(engine::LayerMask::GetMask({PlanetLayer}));
    engine::Transform* t = cam->transform();
    // The pose is taken anew at every entry, so the base view returns to where the player left it.
    pos = t->position();
    rot = t->eulerAngles();
    view = cam->fieldOfView();
    flights_.push_back(engine::DOMove(t, {PlanetPosX, PlanetPosY, PlanetPosZ}, MoveTime).OnComplete([this] {
        OnArrivedAtPlanet();
    }));
    flights_.push_back(engine::DORotate(t, {PlanetRotX, PlanetRotY, PlanetRotZ}, MoveTime));
    flights_.push_back(engine::DOFieldOfView(cam, PlanetView, MoveTime));
}

void GameStateMgr::KillFlights() {
    for (engine::Tween& flight : flights_) {
        // Finished tweens stay in the list until the next switch, so some handles here may no
        // longer be active.
        if (flight.IsActive()) flight.Kill();
    }
    flights_.clear();
}

void GameStateMgr::OnBackFromPlanet() {
    // Set on arrival rather than at the switch, so this class leaves the battle state at Planet
    // while the camera flies back.
    BattleMgr::Instance().state = BattleState::Game;
    WindowMgr::Instance().OpenWindow<MainWindow>();
}

void GameStateMgr::OnArrivedAtPlanet() {
    WindowMgr::Instance().OpenWindow<PlanetWindow>();
}
