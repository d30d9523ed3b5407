#include "framework/SceneProxies.h"

#include "engine/core/Time.h"

namespace Tarvik {

void RotateProxy::Update() {
    transform()->Rotate(speed * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace Tarvik
