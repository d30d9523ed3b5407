#pragma once
// Looks the named points of a world up by name. The points are collected once, at the first lookup (only
// those active then); a name found is remembered, a name missing logs every time it is asked for.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/PointProxy.h"

namespace Tarvik {

class PointMgr {
public:
    explicit PointMgr(engine::Transform* parent);

    const std::vector<engine::Ref<PointProxy>>& Nodes();
    // Null (after the error line) when no collected point has the name.
    PointProxy* GetPointProxy(const std::string& name);
    PointProxy* GetNearProxy(engine::Vector3 position);

    engine::Ref<engine::GameObject> objParent;
    engine::Ref<engine::Transform> transParent;

private:
    std::vector<engine::Ref<PointProxy>> _nodes;
    bool collected_ = false;
    std::unordered_map<std::string, engine::Ref<PointProxy>> _dicNodes;
};

}  // namespace Tarvik
