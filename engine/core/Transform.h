#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
//
// The local pose is stored; world values are composed through the parents on demand. Children keep their
// sibling order; a root keeps its order among its scene's roots. Reparenting keeps the world pose by
// default, and changes which of the object's behaviours are active when the new parent's activity differs.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space : int32_t { World = 0, Self = 1 };

class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion r);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion r);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(Vector3 u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }
    void SetRight(Vector3 r) { SetRotation(Quaternion::FromToRotation(Vector3::right(), r)); }

    Transform* parent() const { return parent_; }
    // Makes this a child of `parent` (last sibling), or a root of its scene for null. A parent that is this
    // transform or one of its descendants is refused with an error line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    bool IsRoot() const { return parent_ == nullptr; }
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    // Null with an error line when out of range.
    Transform* GetChild(int32_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void DetachChildren();
    // Child by name, or by a path of names "A/B/C" below this transform; inactive children included; the
    // first child of a name wins. Null when absent.
    Transform* Find(std::string_view path) const;
    // First descendant (pre-order, this excluded) whose name contains `text`.
    Transform* FindChildNameContains(std::string_view text) const;

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

protected:
    // Hooks for derived transforms (rect transforms re-lay themselves out). After a reparent the local pose
    // is already the new one: recomputed from the world pose when `worldPositionStays`, else kept.
    virtual void OnTransformParentChanged(bool worldPositionStays) { (void)worldPositionStays; }
    virtual void OnTransformChildrenChanged() {}
    virtual void OnLocalPoseChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    void RemoveChild(Transform* child);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine

// Completes the component templates for files that start from a transform.
#include "engine/core/GameObject.h"  // IWYU pragma: export
