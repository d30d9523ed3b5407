/*
 * Measures and places the children of a layout group, one axis at a time. For a row or column,
 * ChildSizes gives the minimum, preferred and flexible size of a child; Total combines them into
 * the group's own size, and SetLayout uses the same figures to divide the space it really has.
 * Both run over rectChildren, so a child left out of the measuring is left out of the placing too.
 * Positions are counted from the top left, with y growing downwards.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        // Looks at the child's own active flag and not at that of its parents, so the list does
        // not depend on whether the group itself is shown.
        if (rt == nullptr || !rt->gameObject()->activeSelf()) continue;
        bool ignore = false;
        // One enabled element with ignoreLayout is enough to take the child out; a disabled
        // element has no say.
        for (LayoutElement* e : rt->gameObject()->GetComponents<LayoutElement>())
            ignore = ignore || (e->enabled() && e->ignoreLayout);
        if (!ignore) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::OnEnable() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnDisable() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

float LayoutGroup::AlignmentOnAxis(int32_t axis) const {
    // The alignment is read as a 3 by 3 grid, row by row: value 5 is column 2 and row 1, which
    // gives 1 (right) horizontally and 0.5 (middle) vertically. The enum order must keep to that.
    int32_t a = static_cast<int32_t>(childAlignment);
    if (axis == 0) return static_cast<float>(a % 3) * 0.5f;
    return static_cast<float>(a / 3) * 0.5f;  // 0 top, 0.5 middle, 1 bottom
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int32_t axis, float pos, float size) {
    child->SetAnchorMin({0.0f, 1.0f});
    child->SetAnchorMax({0.0f, 1.0f});
    Vector2 sd = child->sizeDelta();
    if (axis == 0) {
        sd.x = size;
    } else {
        sd.y = size;
    }
    child->SetSizeDelta(sd);
    // The position comes after the size, because it is worked out from the child's rect and pivot
    // and so needs the new size.
    SetChildPosAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildPosAlongAxis(RectTransform* child, int32_t axis, float pos) {
    child->SetAnchorMin({0.0f, 1.0f});
    child->SetAnchorMax({0.0f, 1.0f});
    Vector2 ap = child->anchoredPosition();
    Rect r = child->rect();
    Vector2 pivot = child->pivot();
    if (axis == 0) {
        // The anchored position refers to the pivot, not the edge: pos 10, width 100 and pivot 0.5
        // give x = 60.
        ap.x = pos + r.width * pivot.x;
    } else {
        // Here y points up and the anchor is at the top, so going down is negative: pos 10, height
        // 40 and pivot 0.5 give -10 - 20 = -30.
        ap.y = -pos - r.height * (1.0f - pivot.y);
    }
    child->SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int32_t axis, bool control,
                                                 bool expand, float& min, float& pref, float& flex) const {
    if (!control) {
        float size = axis == 0 ? child->rect().width : child->rect().height;
        // Minimum and preferred are both the current size, so a child the group does not control
        // is never squeezed.
        min = pref = size;
        flex = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        // Preferred is raised to at least the minimum, which later steps rely on when they go from
        // one to the other.
        pref = std::max(min, LayoutUtility::GetPreferredSize(child, axis));
        flex = std::max(0.0f, LayoutUtility::GetFlexibleSize(child, axis));
    }
    // Forced expansion gives each child a share of at least 1, even where its own flexible size is
    // 0.
    if (expand) flex = std::max(flex, 1.0f);
}

float HorizontalOrVerticalLayoutGroup::Total(int32_t axis, bool preferred) const {
    // True when the axis is the one the children are lined up on: vertical for a column,
    // horizontal for a row.
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float total = 0.0f;
    auto kids = rectChildren();
    for (RectTransform* c : kids) {
        float mn = 0, pf = 0, fx = 0;
        ChildSizes(c, axis, control, expand, mn, pf, fx);
        float v = preferred ? pf : mn;
        // Along the line sizes add up; across it the largest child decides. Children of 30 and 50
        // with spacing 10 need 90 along and 50 across, plus padding.
        total = along ? total + v : std::max(total, v);
    }
    if (along && !kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    return total + pad;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int32_t axis) const {
    return Total(axis, false);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int32_t axis) const {
    return Total(axis, true);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int32_t axis) {
    RectTransform* self = rectTransform();
    if (self == nullptr) return;
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float size = axis == 0 ? self->rect().width : self->rect().height;
    float padStart = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float inner = size - pad;
    float align = AlignmentOnAxis(axis);
    auto kids = rectChildren();
    // Reverses only this local list, so the positions change but the order in the hierarchy does
    // not.
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());

    if (!along) {
        for (RectTransform* c : kids) {
            float mn = 0, pf = 0, fx = 0;
            ChildSizes(c, axis, control, expand, mn, pf, fx);
            float childSize = control ? std::clamp(inner, mn, fx > 0.0f ? inner : std::max(mn, pf)) : pf;
            // Without a flexible share the child gets its preferred size, cut to the space but not
            // below its minimum: preferred 100, minimum 30 and 80 available give 80.
            if (control && fx <= 0.0f) childSize = std::max(mn, std::min(inner, pf));
            float start = padStart + (inner - childSize) * align;
            if (control) {
                SetChildAlongAxis(c, axis, start, childSize);
            } else {
                SetChildPosAlongAxis(c, axis, start);
            }
        }
        return;
    }

    float totalMin = 0, totalPref = 0, totalFlex = 0;
    std::vector<float> mins, prefs, flexes;
    for (RectTransform* c : kids) {
        float mn = 0, pf = 0, fx = 0;
        ChildSizes(c, axis, control, expand, mn, pf, fx);
        mins.push_back(mn);
        prefs.push_back(pf);
        flexes.push_back(fx);
        totalMin += mn;
        totalPref += pf;
        totalFlex += fx;
    }
    float gaps = kids.empty() ? 0.0f : spacing * static_cast<float>(kids.size() - 1);
    float pos = padStart;
    float surplus = inner - gaps - totalPref;
    // With nobody to take the spare space, the whole line is shifted by the alignment; otherwise
    // the cells absorb it and the line starts at the padding.
    if (surplus > 0.0f && totalFlex <= 0.0f) pos += surplus * align;
    // Between min and preferred when space is short; beyond preferred by flexible share when it is spare.
    float minToPref =
        totalPref > totalMin ? Mathf::Clamp01((inner - gaps - totalMin) / (totalPref - totalMin)) : 1.0f;
    for (size_t i = 0; i < kids.size(); ++i) {
        // The child's cell; a child the group does not size keeps its own size, placed in its cell by the
        // alignment (so expanding spreads a bar's buttons over the bar).
        float cell = mins[i] + (prefs[i] - mins[i]) * minToPref;
        // Spare space is split by flexible share: 60 over shares of 1 and 2 adds 20 and 40 to the
        // preferred sizes.
        if (surplus > 0.0f && totalFlex > 0.0f) cell = prefs[i] + surplus * flexes[i] / totalFlex;
        if (control) {
            SetChildAlongAxis(kids[i], axis, pos, cell);
        } else {
            SetChildPosAlongAxis(kids[i], axis, pos + (cell - prefs[i]) * align);
        }
        // Advances by the cell and not by the child's size, so a smaller child in a wide cell does
        // not pull the next one closer.
        pos += cell + spacing;
    }
}

}  // namespace engine
