#pragma once
// Scene loading with the loading state around it. The game never changes scene, so nothing calls it; it is
// kept for the tools. The game-state switch is handed in (`SetSwitchState`), since the state manager
// stands above this layer.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "framework/Singleton.h"

class LoadSceneMgr : public Singleton<LoadSceneMgr> {
    friend class Singleton<LoadSceneMgr>;

public:
    static constexpr int32_t LoadingState = 1;

    void SetSwitchState(std::function<void(int32_t state)> fn) { switchState_ = std::move(fn); }

    void LoadScene(std::string sceneName, int32_t nextState, bool syn);
    void LoadSceneSyn(std::string sceneName, int32_t nextState);
    engine::Routine LoadSceneAsyn(std::string sceneName, int32_t nextState);
    void Init() {}
    void Clear() {}

private:
    LoadSceneMgr() = default;
    void Switch(int32_t state);
    std::function<void(int32_t)> switchState_;
};
