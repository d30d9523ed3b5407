#pragma once
// Scene access of the current runtime. The game runs in one scene; `LoadScene` replaces the active scene
// with a new empty one of that name (objects kept with DontDestroyOnLoad survive) and raises
// `activeSceneChanged(previous, next)`.
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Scene;

class SceneManager {
public:
    static Scene* GetActiveScene();
    static Scene* LoadScene(const std::string& name);
    static Event<Scene*, Scene*>& activeSceneChanged();
};

}  // namespace engine
