/*
 * Lists a scene's roots as game objects and takes transforms off its root list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_)
        out.push_back(t->gameObject());
    return out;
}

void Scene::RemoveRoot(Transform* t) {
    auto it = std::find(roots_.begin(), roots_.end(), t);
    // An absent transform changes nothing; the rest keep their order.
    if (it != roots_.end()) roots_.erase(it);
}

}  // namespace engine
