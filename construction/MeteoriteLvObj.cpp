/*
 * Gathers the pieces of one level look and shows, hides or queries them as a unit. OnInit has to
 * run first: SetGrey reaches only the flags collected there, and SetActive passes the grey choice
 * on through it.
 */
#include "construction/MeteoriteLvObj.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void MeteoriteLvObj::OnInit() {
    // Pieces already listed are kept, so a second call adds no duplicates. The merged piece is
    // left out because it is switched separately.
    if (transforms.empty()) {
        engine::Transform* own = transform();
        for (int32_t i = 0; i < own->childCount(); ++i) {
            engine::Transform* child = own->GetChild(i);
            if (child != transMerge.Get()) transforms.emplace_back(child);
        }
    }
    lvInfos.clear();
    for (auto& piece : transforms) {
        engine::Transform* t = piece.Get();
        if (t == nullptr) continue;
        MeteoriteLvInfo* info = t->gameObject()->GetComponent<MeteoriteLvInfo>();
        if (info == nullptr) info = t->gameObject()->AddComponent<MeteoriteLvInfo>();
        lvInfos.emplace_back(info);
    }
}

bool MeteoriteLvObj::IsActive() const {
    // A visible merged piece settles the answer, even while the renderers it replaces are off.
    if (const engine::Transform* merge = transMerge.Get()) {
        if (merge->gameObject()->activeSelf()) return true;
    }
    for (const auto& piece : transforms) {
        const engine::Transform* t = piece.Get();
        if (t == nullptr) continue;
        if (!t->gameObject()->activeSelf()) return false;
        const auto* renderer = t->gameObject()->GetComponent<engine::MeshRenderer>();
        if (renderer != nullptr && !renderer->enabled()) return false;
    }
    return true;
}

void MeteoriteLvObj::SetActive(bool isActive) {
    for (auto& piece : transforms) {
        if (engine::Transform* t = piece.Get()) t->gameObject()->SetActive(isActive);
    }
    if (engine::Transform* merge = transMerge.Get()) merge->gameObject()->SetActive(isActive);
    // Lv 1 sets ShowGrey; Lv 2 clears it. Hiding leaves the flags as they were.
    if (isActive) SetGrey(Lv == 1);
}

void MeteoriteLvObj::SetGrey(bool isGrey) {
    for (auto& info : lvInfos) {
        if (MeteoriteLvInfo* i = info.Get()) i->ShowGrey = isGrey;
    }
}
