/*
 * Answers name, tag and transform from the owning game object, falling back to empty text or null
 * while there is none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
const std::string& EmptyName() {
    // Static because name() and tag() return a reference, which must outlive the call.
    static const std::string empty;
    return empty;
}
}  // namespace

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : EmptyName();
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const {
    return gameObject_ ? gameObject_->tag() : EmptyName();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

}  // namespace engine
