/*
 * Moves the content rect by changing its anchored position, with every write going through
 * SetContentAnchoredPosition. The drag and wheel handlers only write the position; LateUpdate then
 * adds spring or inertia, compares the result with prevPosition_ and raises the event. Positions
 * set by code take the other path, SetNormalized, and report at once through NotifyMoved.
 * CalculateOffset serves both input and LateUpdate as the test for content that has left the view.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Maps an overshoot to a shorter one that keeps its sign and approaches viewSize but never reaches
// it. With a view of 100, an overshoot of 100 gives (1 - 1/1.55) * 100, about 35.5.
float Rubber(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (Mathf::Abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}
float Axis(Vector2 v, int32_t a) {
    return a == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int32_t a, float value) {
    (a == 0 ? v.x : v.y) = value;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = viewRect();
    return v ? v->rect() : Rect::zero();
}

// Takes the min and max of the content's corners in view space, so the result compares directly
// with viewBounds. An undersized axis is padded to the view's size, which keeps CalculateOffset
// from seeing both edges inside the view.
Rect ScrollRect::contentBounds() const {
    RectTransform* v = viewRect();
    RectTransform* c = content.Get();
    if (v == nullptr || c == nullptr) return Rect::zero();
    auto corners = c->GetWorldCorners();
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    for (const Vector3& w : corners) {
        Vector3 p = v->InverseTransformPoint(w);
        xmin = std::min(xmin, p.x);
        ymin = std::min(ymin, p.y);
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
    }
    // Content smaller than the view sits at the view's top-left corner.
    Rect view = viewBounds();
    float w = xmax - xmin, h = ymax - ymin;
    if (w < view.width) xmax = xmin + view.width;
    if (h < view.height) ymin = ymax - view.height;
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

float ScrollRect::Normalized(int32_t axis) const {
    Rect view = viewBounds();
    Rect c = contentBounds();
    float contentSize = Axis(c.size(), axis), viewSize = Axis(view.size(), axis);
    float hidden = contentSize - viewSize;
    float viewMin = Axis(view.min(), axis), contentMin = Axis(c.min(), axis);
    // With nothing to scroll the division below would blow up, so the answer is 0, or 1 when the
    // content's min edge lies below the view's.
    if (hidden <= 0.0001f) return viewMin > contentMin + 0.0001f ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}

// Inverts Normalized: with a view of 0 to 100 and content 300 long, value 1 wants the content's
// min at -200, and 0 wants it at 0. A move below 1e-5 returns early and raises no event.
void ScrollRect::SetNormalized(int32_t axis, float value) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    Rect view = viewBounds();
    Rect cb = contentBounds();
    float hidden = Axis(cb.size(), axis) - Axis(view.size(), axis);
    if (hidden < 0.0f) hidden = 0.0f;
    float wantedMin = Axis(view.min(), axis) - value * hidden;
    float delta = wantedMin - Axis(cb.min(), axis);
    if (Mathf::Abs(delta) < 1e-5f) return;
    Vector2 p = c->anchoredPosition();
    SetAxis(p, axis, Axis(p, axis) + delta);
    SetContentAnchoredPosition(p);
    NotifyMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}

// Returns the correction to add after moving the content by `delta` so that no gap shows, or zero
// on an axis that is disabled or already covered. For a view of 0 to 100 and content of 0 to 300,
// a delta of +20 on x leaves a gap at the left and yields -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view = viewBounds();
    Rect c = contentBounds();
    Vector2 cmin = c.min() + delta, cmax = c.max() + delta;
    for (int32_t a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        float vmin = Axis(view.min(), a), vmax = Axis(view.max(), a);
        float lo = Axis(cmin, a), hi = Axis(cmax, a);
        if (a == 1) {
            if (hi < vmax)
                SetAxis(offset, a, vmax - hi);
            else if (lo > vmin)
                SetAxis(offset, a, vmin - lo);
        } else {
            if (lo > vmin)
                SetAxis(offset, a, vmin - lo);
            else if (hi < vmax)
                SetAxis(offset, a, vmax - hi);
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) c->SetAnchoredPosition(p);
}

void ScrollRect::NotifyMoved() {
    if (RectTransform* c = content.Get()) {
        // Recording the position first keeps LateUpdate from reporting the same move again.
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
    }
    onValueChanged_.Invoke(normalizedPosition());
}

Vector2 ScrollRect::ScreenToView(Vector2 screen) const {
    RectTransform* v = viewRect();
    if (v == nullptr) return screen;
    Vector3 p = v->InverseTransformPoint({screen.x, screen.y, v->position().z});
    return {p.x, p.y};
}

// A press stops a running fling even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || content.Get() == nullptr) return;
    pointerStart_ = ScreenToView(data.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || content.Get() == nullptr) return;
    Vector2 local = ScreenToView(data.position);
    // Works from the positions saved at drag start, not the last event, so rubber-banding doesn't
    // accumulate and the content returns exactly when the pointer does.
    Vector2 position = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // The offset puts the content back on the edge; for Elastic, subtracting the damped overshoot
    // then lets it out again by a smaller amount.
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        Rect view = viewBounds();
        if (offset.x != 0.0f) position.x -= Rubber(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= Rubber(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || content.Get() == nullptr) return;
    Vector2 delta = data.scrollDelta;
    delta.y *= -1.0f;  // wheel up shows what lies above
    // A vertical-only rect takes whichever wheel axis is larger, so sideways wheel input scrolls
    // it too.
    if (vertical && !horizontal) {
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic is held to the edge here as well: the wheel has no release to spring back from.
    if (movementType == MovementType::Clamped || movementType == MovementType::Elastic) {
        position = position + CalculateOffset(position - content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2());
    if (!dragging_ && dt > 0.0f &&
        (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        Vector2 position = c->anchoredPosition();
        for (int32_t a = 0; a < 2; ++a) {
            float v = Axis(velocity_, a);
            float off = Axis(offset, a);
            if (movementType == MovementType::Elastic && off != 0.0f) {
                // Spring back over about `elasticity` seconds.
                float k = elasticity > 0.0f ? std::min(1.0f, dt / elasticity) : 1.0f;
                // Each frame covers the share k of the remaining distance: with elasticity 0.1 and
                // dt 0.02, an offset of 100 moves 20. A remainder under 0.5 is closed at once, so
                // the spring ends on the edge instead of creeping towards it.
                SetAxis(position, a, Axis(position, a) + off * k);
                if (Mathf::Abs(off * (1.0f - k)) < 0.5f)
                    SetAxis(position, a, Axis(position, a) + off * (1.0f - k));
                SetAxis(velocity_, a, 0.0f);
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: at a rate of 0.135,
                // 13.5% of the speed is left after one second. Speeds below 1 unit per second drop
                // to zero so the motion ends.
                v *= std::pow(decelerationRate, dt);
                if (Mathf::Abs(v) < 1.0f) v = 0.0f;
                SetAxis(velocity_, a, v);
                SetAxis(position, a, Axis(position, a) + v * dt);
            } else {
                SetAxis(velocity_, a, 0.0f);
            }
        }
        // Inertia may have carried the content past an edge, so pull it back and drop the speed on
        // that axis, or it would keep pushing against the edge.
        if (movementType == MovementType::Clamped) {
            Vector2 o = CalculateOffset(position - c->anchoredPosition());
            position = position + o;
            if (o.x != 0.0f) velocity_.x = 0.0f;
            if (o.y != 0.0f) velocity_.y = 0.0f;
        }
        SetContentAnchoredPosition(position);
    }
    // Tracks the drag speed so that inertia can continue it after release. It must run before
    // prevPosition_ is updated below. The blend smooths jitter: a dt of 0.02 takes 20% of the new
    // speed, and a pause in the drag lets the speed fade.
    if (dragging_ && inertia && dt > 0.0f && hasPrev_) {
        Vector2 nv = (c->anchoredPosition() - prevPosition_) * (1.0f / dt);
        velocity_ = velocity_ + (nv - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    Vector2 now = c->anchoredPosition();
    // The first pass only stores a baseline; later ones raise the event if anything moved the
    // content since the last report.
    if (!hasPrev_ || now.x != prevPosition_.x || now.y != prevPosition_.y) {
        bool moved = hasPrev_;
        prevPosition_ = now;
        hasPrev_ = true;
        if (moved) onValueChanged_.Invoke(normalizedPosition());
    }
}

// Clearing the flag makes OnDrag ignore the rest of an interrupted drag until a new OnBeginDrag.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2();
}

}  // namespace engine
