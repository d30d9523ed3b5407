#pragma once
// Obstacle tests for grid scans built on physics: a node is blocked when a solid collider on the mask
// overlaps a sphere of `radius` at the node (lifted by `height` so that the floor itself does not count).
#include <cstdint>

#include "engine/nav/NavGraph.h"

namespace engine {

class NavObstacles {
public:
    static NavGraph::ObstacleTest Colliders(int32_t layerMask, float radius, float height = 0.5f);
};

}  // namespace engine
