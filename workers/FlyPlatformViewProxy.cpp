/*
 * Looks up a flying platform's attachment points once, at construction, and logs a warning for
 * each one the template lacks.
 */
#include "workers/FlyPlatformViewProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

// Needs a non-null `go`. A missing child gives null, which the constructor stores as it is.
engine::Transform* Child(engine::GameObject* go, const char* path) {
    engine::Transform* t = go->transform()->Find(path);
    if (t == nullptr) {
        engine::Log::Warning("FlyPlatformViewProxy: " + go->name() + " has no child \"" + path + "\"");
    }
    return t;
}

}  // namespace

FlyPlatformViewProxy::FlyPlatformViewProxy(engine::GameObject* go) : gameObject(go) {
    if (go == nullptr) return;
    transform = go->transform();
    transPeoplePos = Child(go, "Astronaut_1");
    transMatPos = Child(go, "Mat/Alloy");
    transTrail = Child(go, "Trail");
}
