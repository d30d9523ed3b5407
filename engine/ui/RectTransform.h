#pragma once
// The transform of every UI object: a rectangle placed against its parent rectangle.
//
// `anchorMin`/`anchorMax` are fractions of the parent rectangle; `sizeDelta` is the size beyond the anchor
// span (the whole size when both anchors coincide); `pivot` is the fraction of the own rectangle that sits
// at the anchored point, and `anchoredPosition` offsets it from the anchors' pivot-weighted reference point.
// The anchored values are the truth while the parent resizes: a rect whose size changes, for whatever
// reason, re-places its children. A direct change of the local position (a tween) updates
// `anchoredPosition` so the two always agree. Moved under a new parent without keeping its world pose, a
// rect keeps its anchored values and is laid out against the new parent's rect, as if it had been built
// there; keeping its world pose, it stays put on screen and its anchored position is read back. Either way
// a stretched rect takes its size from the new parent and its children are re-placed.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Sets the size along one axis (0 horizontal, 1 vertical) whatever the anchors span.
    void SetSizeWithCurrentAnchors(int32_t axis, float size);

    // The rectangle in local space: position is its lower-left corner relative to the pivot.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // True when the world point, projected onto this rectangle's plane, lies inside it.
    bool ContainsWorldPoint(Vector3 world) const;

    // The rectangle of the parent (zero for a root or a parent without a rect).
    Rect parentRect() const;

protected:
    void OnTransformParentChanged(bool worldPositionStays) override;
    // A child came or went: a layout group here places the children again.
    void OnTransformChildrenChanged() override;
    void OnLocalPoseChanged() override;

private:
    Vector2 AnchorReference() const;
    void Place();          // local position from the anchored values
    void ReadBack();       // anchored position from the local position
    void PlaceChildren();  // after a size change

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    bool placing_ = false;
};

}  // namespace engine
