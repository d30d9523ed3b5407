#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Scene* SceneManager::GetActiveScene() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->activeScene() : nullptr;
}

Scene* SceneManager::LoadScene(const std::string& name) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) {
        Log::Error("LoadScene(\"" + name + "\"): no runtime");
        return nullptr;
    }
    return rt->LoadScene(name);
}

Event<Scene*, Scene*>& SceneManager::activeSceneChanged() {
    if (Runtime* rt = Runtime::Current()) return rt->activeSceneChanged();
    static Event<Scene*, Scene*> none;
    return none;
}

}  // namespace engine
