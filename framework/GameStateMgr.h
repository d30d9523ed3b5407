#pragma once
// The switch between the top-level states. Every switch closes all window groups first, so no window of the
// old state stays open, then opens the new state's windows: the loading screen, the main screen and top bar,
// or the planet chooser. Entering the planet screen flies the world camera to the planet view (the pose of
// the base is kept to come back to); leaving it flies the camera back, and the main screen opens when the
// camera has arrived.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "framework/GameState.h"
#include "framework/Singleton.h"

class GameStateMgr : public Singleton<GameStateMgr> {
    friend class Singleton<GameStateMgr>;

public:
    // Layers the world camera sees in the base ("TransparentFx" is spelled so and adds nothing) and on the
    // planet screen.
    static constexpr const char* BaseLayers[] = {"Default", "TransparentFx", "Ignore Raycast", "Ground",
                                                 "Water",   "Wall",          "People",         "Door",
                                                 "Event",   "Planet"};
    static constexpr const char* PlanetLayer = "Planet";
    // The camera pose of the planet screen.
    static constexpr float PlanetPosX = -22.3f, PlanetPosY = -10.7f, PlanetPosZ = -134.2f;
    static constexpr float PlanetRotX = 35.0f, PlanetRotY = 15.0f, PlanetRotZ = 0.0f;
    static constexpr float PlanetView = 30.0f;
    // Every camera move of a switch lasts this long (game time).
    static constexpr float MoveTime = 1.0f;

    void Init() {}
    void Clear() {}
    void SwitchState(GameState state);

    GameState curState = GameState::None;
    GameState preState = GameState::None;
    // The world camera's pose when the planet screen was entered.
    engine::Vector3 pos;
    engine::Vector3 rot;
    float view = 0.0f;

private:
    GameStateMgr() = default;
    void LeavePlanet();
    void EnterPlanet();
    void OnBackFromPlanet();
    void OnArrivedAtPlanet();
    // Stops this switch's camera flights still running (their completions do not run): a new switch
    // replaces them. Moves of other callers are left alone.
    void KillFlights();

    std::vector<engine::Tween> flights_;
};
