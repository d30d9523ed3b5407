/*
 * Swaps marker children for build points as a scene object awakes: Awake loads the template once
 * and hands it to each proxy, which replaces the markers under its own transform.
 */
#include "construction/BuildPointCreateMain.h"

#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/LocalAssetMgr.h"

void BuildPointCreateProxy::Func(const engine::GameObjectTemplate* point) {
    if (point == nullptr) return;
    // Markers are collected first, because the second loop adds and destroys children and would
    // disturb a walk over the child list.
    std::vector<engine::Transform*> markers;
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->CompareTag("BuildingItem")) markers.push_back(child);
    }
    for (engine::Transform* marker : markers) {
        engine::GameObject* made = engine::Instantiate(point, transform());
        // When no copy could be made, the marker stays in place.
        if (made == nullptr) continue;
        made->transform()->SetPositionAndRotation(marker->position(), marker->rotation());
        made->SetName(marker->gameObject()->name());
        made->SetTag("BuildPoint");
        engine::Object::DestroyImmediate(marker->gameObject());
    }
}

void BuildPointCreateMain::Awake() {
    if (objPoint.empty()) return;
    const engine::GameObjectTemplate* point = LocalAssetMgr::Instance().Load_Prefab(objPoint);
    if (point == nullptr) {
        engine::Log::Error("BuildPointCreateMain: no build point \"" + objPoint + "\"");
        return;
    }
    for (BuildPointCreateProxy* proxy : gameObject()->GetComponentsInChildren<BuildPointCreateProxy>(false))
        proxy->Func(point);
}
