/*
 * Builds a predicate that holds its three parameters by value and sphere-checks each node's lifted
 * position when called.
 */
#include "engine/nav/NavObstacles.h"

#include "engine/physics/Physics.h"

namespace engine {

NavGraph::ObstacleTest NavObstacles::Colliders(int32_t layerMask, float radius, float height) {
    return [layerMask, radius, height](const NavNode& n) {
        return Physics::CheckSphere(n.position + Vector3(0, height, 0), radius, layerMask, false);
    };
}

}  // namespace engine
