#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
Vector3 SafeDiv(Vector3 a, Vector3 b) {
    return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)};
}
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    OnLocalPoseChanged();
}
void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r.normalized();
    OnLocalPoseChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    OnLocalPoseChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion r) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion r) {
    localPosition_ = p;
    localRotation_ = r.normalized();
    OnLocalPoseChanged();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return SafeDiv(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return SafeDiv(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Error("Cannot make '" + name() + "' a child of itself or of one of its children");
        return;
    }
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    GameObject* go = gameObject();
    Transform* oldParent = parent_;
    if (parent_ != nullptr) {
        parent_->RemoveChild(this);
    } else if (go->scene_ != nullptr) {
        go->scene_->RemoveRoot(this);
    }
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
        Scene* scene = parent->gameObject()->scene_;
        if (scene != go->scene_) {
            go->VisitPreOrder(true, [scene](const GameObject* g) {
                const_cast<GameObject*>(g)->scene_ = scene;
                return true;
            });
        }
    } else if (go->scene_ != nullptr) {
        go->scene_->AddRoot(this);
    }
    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            parent ? (Quaternion::Inverse(parent->rotation()) * worldRot).normalized() : worldRot;
        localScale_ = parent ? SafeDiv(worldScale, parent->lossyScale()) : worldScale;
    }
    OnTransformParentChanged(worldPositionStays);
    if (oldParent != nullptr) oldParent->OnTransformChildrenChanged();
    if (parent != nullptr) parent->OnTransformChildrenChanged();
    if (Runtime* rt = Runtime::Current()) rt->RefreshSubtree(go);
}

Transform* Transform::GetChild(int32_t index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds: index " + std::to_string(index) + " of '" + name() + "'");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int32_t Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (parent_ != nullptr) {
        list = &parent_->children_;
    } else if (gameObject()->scene() != nullptr) {
        list = &gameObject()->scene()->roots();
    }
    if (list == nullptr) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int32_t>(it - list->begin());
}

void Transform::SetSiblingIndex(int32_t index) {
    std::vector<Transform*>* list = nullptr;
    if (parent_ != nullptr) {
        list = &parent_->children_;
    } else if (gameObject()->scene_ != nullptr) {
        list = &gameObject()->scene_->roots_;
    }
    if (list == nullptr) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    int32_t clamped = std::clamp(index, 0, static_cast<int32_t>(list->size()));
    list->insert(list->begin() + clamped, this);
    if (parent_ != nullptr) parent_->OnTransformChildrenChanged();
}

void Transform::DetachChildren() {
    std::vector<Transform*> copy = children_;
    for (Transform* c : copy)
        c->SetParent(nullptr, true);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    size_t start = 0;
    bool any = false;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) continue;
        any = true;
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->name() == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return any ? const_cast<Transform*>(current) : nullptr;
}

Transform* Transform::FindChildNameContains(std::string_view text) const {
    for (Transform* c : children_) {
        if (c->name().find(text) != std::string::npos) return c;
        if (Transform* deep = c->FindChildNameContains(text)) return deep;
    }
    return nullptr;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target != nullptr) LookAt(target->position(), worldUp);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
