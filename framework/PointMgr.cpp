/*
 * Answers point lookups by name or by distance from one list of weak references, filled on first
 * use and shared by both lookups.
 */
#include "framework/PointMgr.h"

#include "engine/core/Log.h"

using namespace engine;

namespace Tarvik {

PointMgr::PointMgr(Transform* parent)
    : objParent(parent ? parent->gameObject() : nullptr), transParent(parent) {}

const std::vector<Ref<PointProxy>>& PointMgr::Nodes() {
    if (!collected_) {
        // Set before the parent is checked, so a parent already gone leaves the list empty for
        // good.
        collected_ = true;
        if (GameObject* go = objParent.Get()) {
            for (PointProxy* p : go->GetComponentsInChildren<PointProxy>(false))
                _nodes.emplace_back(p);
        }
    }
    return _nodes;
}

PointProxy* PointMgr::GetPointProxy(const std::string& name) {
    // A remembered point that has since been destroyed fails the second test and the name is
    // searched again.
    if (auto it = _dicNodes.find(name); it != _dicNodes.end() && it->second) return it->second.Get();
    for (const auto& p : Nodes()) {
        if (p && p->gameObject()->name() == name) {
            _dicNodes[name] = p;
            return p.Get();
        }
    }
    Log::Error("找不到名为:<color=red>" + name + "</color>的路径节点");
    return nullptr;
}

PointProxy* PointMgr::GetNearProxy(Vector3 position) {
    PointProxy* best = nullptr;
    float bestD = 0.0f;
    for (const auto& p : Nodes()) {
        if (!p) continue;
        float d = Vector3::Distance(p->Position(), position);
        // On equal distances the earlier point stays; null comes back only when no live point
        // exists.
        if (best == nullptr || d < bestD) {
            best = p.Get();
            bestD = d;
        }
    }
    return best;
}

}  // namespace Tarvik
