/*
 * Keeps two descriptions of a rectangle in step: the anchored values and the local position that
 * the base transform stores. Setters change the anchored values and derive the position, while an
 * outside change of the position is read back into the anchored position. Sizes are not cached:
 * they are computed up the parent chain on demand, so only positions have to be pushed down to the
 * children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

Rect RectTransform::parentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect::zero();
}

// In a parent 200 wide, anchors 0.25 to 0.75 and a size delta of 20 give 200 * 0.5 + 20 = 120;
// with pivot 0.5, x is -60.
Rect RectTransform::rect() const {
    Rect pr = parentRect();
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The result is in the parent's local space, measured from its pivot. A parent 200 wide with pivot
// 0.5 starts at x -100, so an anchor point of 0.25 lies at -50.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    Vector2 a = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Place() {
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    // Marks the move as our own, so OnLocalPoseChanged doesn't read the position back and
    // overwrite the anchored value with a rounded one.
    placing_ = true;
    SetLocalPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z});
    placing_ = false;
}

void RectTransform::ReadBack() {
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::PlaceChildren() {
    for (Transform* c : children()) {
        if (auto* rc = dynamic_cast<RectTransform*>(c)) {
            rc->Place();
            rc->PlaceChildren();
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Place();
    PlaceChildren();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Place();
    PlaceChildren();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Place();
    PlaceChildren();
}
// Children stay as they are: they are placed relative to this rect, whose size and pivot haven't
// changed.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Place();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    // An unchanged size returns early, sparing the walk over the whole subtree.
    if (v.x == sizeDelta_.x && v.y == sizeDelta_.y) return;
    sizeDelta_ = v;
    Place();
    PlaceChildren();
}
// Solves the size formula for the size delta: stretched over a parent 200 wide, a size of 150
// needs -50.
void RectTransform::SetSizeWithCurrentAnchors(int32_t axis, float size) {
    Rect pr = parentRect();
    Vector2 sd = sizeDelta_;
    if (axis == 0) {
        sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& v : c)
        v = TransformPoint(v);
    return c;
}

// The local z is ignored, which is what projects the point onto the plane; the edges count as
// inside.
bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    Vector3 local = InverseTransformPoint(world);
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
    // The local position was worked out against the old parent's rect; only the anchored values still
    // mean something under the new one, unless the caller asked to stay where it is in the world.
    if (worldPositionStays) {
        ReadBack();
    } else {
        Place();
    }
    // The own size may follow the new parent (stretched anchors), which moves everything laid out inside.
    PlaceChildren();
}

void RectTransform::OnTransformChildrenChanged() {
    LayoutRebuilder::MarkLayoutForRebuildIfLaidOut(this);
}

void RectTransform::OnLocalPoseChanged() {
    if (!placing_) ReadBack();
}

}  // namespace engine
