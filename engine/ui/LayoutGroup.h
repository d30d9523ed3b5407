#pragma once
// Layout groups place the active children of their object (those not ignoring layout) and report the size
// they need. The horizontal and vertical groups stack children with `spacing` inside `padding`; with
// `childControlWidth/Height` they size the children (preferred size, plus a share of spare room by flexible
// size, or all room with `childForceExpand`), otherwise children keep their own size. `childAlignment` places
// the stack when it is smaller than the group. Children get top-left anchors.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes along an axis (0 horizontal, 1 vertical) that this group needs.
    virtual float MinSize(int32_t axis) const = 0;
    virtual float PreferredSize(int32_t axis) const = 0;
    virtual float FlexibleSize(int32_t) const { return -1.0f; }
    // Places and sizes the children along one axis.
    virtual void SetLayout(int32_t axis) = 0;

    RectTransform* rectTransform() const;
    std::vector<RectTransform*> rectChildren() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    float AlignmentOnAxis(int32_t axis) const;
    // Sets a child's anchors to the top-left corner and places it at `pos` from that corner with `size`.
    static void SetChildAlongAxis(RectTransform* child, int32_t axis, float pos, float size);
    static void SetChildPosAlongAxis(RectTransform* child, int32_t axis, float pos);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    float MinSize(int32_t axis) const override;
    float PreferredSize(int32_t axis) const override;
    void SetLayout(int32_t axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void ChildSizes(RectTransform* child, int32_t axis, bool control, bool expand, float& min, float& pref,
                    float& flex) const;

private:
    float Total(int32_t axis, bool preferred) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
