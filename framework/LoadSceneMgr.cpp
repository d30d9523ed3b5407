/*
 * Wraps a scene load in two state switches, LoadingState before and nextState after, either within
 * one call or across a frame in a routine.
 */
#include "framework/LoadSceneMgr.h"

#include "engine/core/SceneManager.h"
#include "framework/CoDelegator.h"
#include "framework/Send.h"

void LoadSceneMgr::Switch(int32_t state) {
    // Without a function handed in, the switch is skipped and the scene still loads.
    if (switchState_) switchState_(state);
}

void LoadSceneMgr::LoadScene(std::string sceneName, int32_t nextState, bool syn) {
    Switch(LoadingState);
    if (syn) {
        LoadSceneSyn(std::move(sceneName), nextState);
    } else {
        CoDelegator::StartRoutine(LoadSceneAsyn(std::move(sceneName), nextState));
    }
}

void LoadSceneMgr::LoadSceneSyn(std::string sceneName, int32_t nextState) {
    engine::SceneManager::LoadScene(sceneName);
    Switch(nextState);
}

engine::Routine LoadSceneMgr::LoadSceneAsyn(std::string sceneName, int32_t nextState) {
    // Scenes load in one step here; the progress still goes out so the loading window sees it.
    Send::SendMsg(SendType::LoadingProgress, 0.0f);
    // The frame in between lets the loading state show before the load runs.
    co_await engine::NextFrame{};
    engine::SceneManager::LoadScene(sceneName);
    Send::SendMsg(SendType::LoadingProgress, 1.0f);
    Instance().Switch(nextState);
}
