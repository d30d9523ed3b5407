#pragma once
// The switch between the top-level states. Every switch closes all window groups first, so no window of the
// old state stays open, then opens the new state's windows: the loading screen, the main screen and top bar,
// or the planet chooser (after the world camera has flown to the planet view).
#include "engine/core/Math.h"
#include "framework/GameState.h"
#include "framework/Singleton.h"

class GameStateMgr : public Singleton<GameStateMgr> {
    friend class Singleton<GameStateMgr>;

public:
    // Layers the world camera sees in the base and on the planet screen.
    static constexpr const char* BaseLayers[] = {"Default", "TransparentFx", "Ignore Raycast", "Ground",
                                                 "Water",   "Wall",          "People",         "Door",
                                                 "Event",   "Planet"};
    static constexpr float MoveTime = 1.0f;

    void Init() {}
    void Clear() {}
    void SwitchState(GameState state);

    GameState curState = GameState::None;
    GameState preState = GameState::None;
    engine::Vector3 pos;
    engine::Vector3 rot;
    float view = 0.0f;

private:
    GameStateMgr() = default;
    void OnBackFromPlanet();
    void OnArrivedAtPlanet();
};
