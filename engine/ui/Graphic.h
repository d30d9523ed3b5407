#pragma once
// Something drawn on a canvas: a colour, a rect and whether it takes pointer rays.
//
// Graphics are drawn, and raycast, in the pre-order of their canvas's hierarchy: a later sibling lies on top
// of an earlier one and a child on top of its parent. `Raycast` is the graphic's own filter (a filled image
// turns away rays outside its filled part; subclasses may refine it).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object; null when the graphic is on none.
    Canvas* canvas() const;
    // Alpha as drawn: own colour alpha times the canvas groups above.
    float EffectiveAlpha() const;

    // Whether a ray hitting the rect at `localPoint` (the rect's local space) counts.
    virtual bool Raycast(Vector2 localPoint) const;

    // The size the graphic would like in a layout (a text's measured size, an image's sprite size).
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

    // Marks the layout around this graphic for a rebuild (its content changed size).
    void SetLayoutDirty();

protected:
    // A graphic shown or hidden inside a layout group re-lays the group.
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white();
};

}  // namespace engine
