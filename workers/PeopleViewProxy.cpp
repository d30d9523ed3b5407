/*
 * Collects the parts of a character object once, at construction, and then forwards animator and
 * shadow calls to them. Each call tests its part first, so callers can use the proxy on an
 * incomplete template or one built from null.
 */
#include "workers/PeopleViewProxy.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Dereferences `go`, so the constructor must return on null before calling it. The path is
// relative to the character's root.
engine::Transform* Child(engine::GameObject* go, const char* path) {
    engine::Transform* t = go->transform()->Find(path);
    if (t == nullptr)
        engine::Log::Warning("PeopleViewProxy: " + go->name() + " has no child \"" + path + "\"");
    return t;
}

}  // namespace

PeopleViewProxy::PeopleViewProxy(engine::GameObject* go) : gameObject(go) {
    if (go == nullptr) return;
    // Looked up on the character object itself, not on its children, and not added when missing.
    animator = go->GetComponent<engine::Animator>();
    layerMask = engine::LayerMask::NameToLayer("People");
    if (engine::Transform* col = Child(go, "Col")) {
        objCol = col->gameObject();
        capsuleCollider = objCol->GetOrAddComponent<engine::CapsuleCollider>();
        rigidbody = objCol->GetOrAddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by gravity or collisions, so the collider stays with the
        // character.
        rigidbody->SetIsKinematic(true);
        // Only the "Col" object changes layer; the character's root and its other children keep
        // theirs.
        objCol->SetLayer(layerMask);
    }
    transShadow = Child(go, "shadow");
    transTrail = Child(go, "Trail");
    // The child can exist without a particle system, so `parComplete` may be empty although no
    // warning was logged.
    if (engine::Transform* complete = Child(go, "Complete")) {
        parComplete = complete->GetComponent<engine::ParticleSystem>();
    }
}

void PeopleViewProxy::SetTrigger(const std::string& name) {
    if (animator) animator->SetTrigger(name);
}

void PeopleViewProxy::ReSetTrigger(const std::string& name) {
    if (animator) animator->ResetTrigger(name);
}

void PeopleViewProxy::SetBool(const std::string& name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void PeopleViewProxy::SetFloat(const std::string& name, float value) {
    if (animator) animator->SetFloat(name, value);
}

void PeopleViewProxy::SetSpeed(float value) {
    if (animator) animator->SetSpeed(value);
}

void PeopleViewProxy::Rebind() {
    if (animator) animator->Rebind();
}

void PeopleViewProxy::ResetAllTriggers() {
    if (animator) animator->ResetAllTriggers();
}

void PeopleViewProxy::SetShadow(bool value) {
    if (transShadow) transShadow->gameObject()->SetActive(value);
}
