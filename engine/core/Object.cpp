/*
 * Gives each object a process-wide id and a shared control block, and serves the scene-wide calls.
 * Destruction requests and searches go to the current Runtime; without one, requests do nothing
 * and searches come back empty. Searches walk the runtime's components in creation order, so game
 * objects themselves are not matched.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Atomic, so objects built on different threads still get distinct ids. Counting starts at 1.
std::atomic<uint64_t> g_nextInstanceId{1};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(g_nextInstanceId.fetch_add(1)),
      control_(std::make_shared<detail::ObjectControl>()) {
    control_->object = this;
}

Object::~Object() {
    // Refs share ownership of the control block, so it can outlive this object; clearing the
    // pointer is what turns them null. Repeating it after MarkDestroyed is harmless.
    control_->object = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (Runtime* rt = Runtime::Current()) rt->Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (Runtime* rt = Runtime::Current()) rt->DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (Runtime* rt = Runtime::Current()) rt->DontDestroyOnLoad(object);
}

namespace {
// Components that a search may report: alive, not on their way out, on an active object unless asked.
bool Findable(const Component* c, bool includeInactive) {
    if (c == nullptr || !c->IsAlive() || c->pendingDestroy()) return false;
    const GameObject* g = c->gameObject();
    // Checked apart from the component's own flag, and even when inactive objects are wanted.
    if (g->pendingDestroy()) return false;
    return includeInactive || g->activeInHierarchy();
}
}  // namespace

Object* Object::FindFirst(bool (*match)(const Object*), bool includeInactive) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return nullptr;
    for (Component* c : rt->componentsInCreationOrder()) {
        // Findable runs first, so match never receives a null or destroyed component.
        if (Findable(c, includeInactive) && match(c)) return c;
    }
    return nullptr;
}

std::vector<Object*> Object::FindAll(bool (*match)(const Object*), bool includeInactive) {
    std::vector<Object*> out;
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return out;
    for (Component* c : rt->componentsInCreationOrder()) {
        if (Findable(c, includeInactive) && match(c)) out.push_back(c);
    }
    return out;
}

}  // namespace engine
