#pragma once
// A viewport that the player drags its content through, with inertia, and that code scrolls by normalised
// position (vertical: 1 shows the top, 0 the bottom; horizontal: 0 the left, 1 the right).
//
// `onValueChanged` reports the normalised position whenever the content moved (a drag, inertia, the wheel,
// or code). With `Clamped` the content never leaves the view's bounds; `Elastic` lets a drag pull past them
// and springs back; `Unrestricted` never holds it. Motion runs on unscaled time in LateUpdate.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2(); }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    // Content and view bounds in the viewport's space.
    Rect viewBounds() const;
    Rect contentBounds() const;
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // Reports a move made by code at once (the list that owns the content calls it).
    void NotifyMoved();

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetNormalized(int32_t axis, float value);
    float Normalized(int32_t axis) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    Vector2 ScreenToView(Vector2 screen) const;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Event<Vector2> onValueChanged_;
};

}  // namespace engine
