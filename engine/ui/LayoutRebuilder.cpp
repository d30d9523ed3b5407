/*
 * Turns layout requests into work on the rectangle tree. A change marks a root with the UI
 * service, found by climbing while parents have layout, and a rebuild walks the tree below its
 * rect once per axis, letting fitters and groups write sizes and positions. Those writers ask the
 * size queries here what each rectangle needs, so measuring and placing share one set of rules.
 * The fitter's and layout element's own methods are here too, because they only query or mark.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"

namespace engine {

namespace {

enum class Quantity { Min, Preferred, Flexible };

// Elements are tried in component order and the first enabled one with a value of 0 or more ends
// the search, so an explicit 0 counts as set while a negative value means unset. A null rect
// reports 0.
float Query(const RectTransform* rect, int32_t axis, Quantity q) {
    if (rect == nullptr) return 0.0f;
    const GameObject* go = rect->gameObject();
    // An enabled layout element with a value set wins.
    for (LayoutElement* e : go->GetComponents<LayoutElement>()) {
        if (!e->enabled()) continue;
        float v = q == Quantity::Min         ? (axis == 0 ? e->minWidth : e->minHeight)
                  : q == Quantity::Preferred ? (axis == 0 ? e->preferredWidth() : e->preferredHeight())
                                             : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
        if (v >= 0.0f) return v;
    }
    // Starting from 0 hides negative answers, such as the -1 a group gives by default for its
    // flexible size.
    float best = 0.0f;
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>()) {
        if (!g->enabled()) continue;
        float v = q == Quantity::Min         ? g->MinSize(axis)
                  : q == Quantity::Preferred ? g->PreferredSize(axis)
                                             : g->FlexibleSize(axis);
        best = std::max(best, v);
    }
    // Graphics take part in the preferred size only; they add nothing to minimum or flexible
    // sizes.
    if (q == Quantity::Preferred) {
        for (Graphic* g : go->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            best = std::max(best, axis == 0 ? g->preferredWidth() : g->preferredHeight());
        }
    }
    return best;
}

// Parents must come before children: a group sizes its children here, and they then lay out their
// own content against that size. An inactive object ends the walk for its whole subtree.
void Pass(RectTransform* rect, int32_t axis) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>()) {
        if (f->enabled()) f->SetLayout(axis);
    }
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>()) {
        if (g->enabled()) g->SetLayout(axis);
    }
    // Iterates over a copy of the child list, so a change to the children during the recursion
    // can't invalidate the loop.
    for (Transform* t : std::vector<Transform*>(rect->children())) {
        if (auto* rc = dynamic_cast<RectTransform*>(t)) Pass(rc, axis);
    }
}

bool HasLayout(const GameObject* go) {
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>()) {
        if (g->enabled()) return true;
    }
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>()) {
        if (f->enabled()) return true;
    }
    return false;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int32_t axis) {
    return Query(rect, axis, Quantity::Min);
}

// Never below the minimum: with a minimum of 80 and a preferred size of 50 the result is 80.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int32_t axis) {
    return std::max(Query(rect, axis, Quantity::Min), Query(rect, axis, Quantity::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int32_t axis) {
    return Query(rect, axis, Quantity::Flexible);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect == nullptr || !rect->IsAlive()) return;
    Pass(rect, 0);
    Pass(rect, 1);
}

// For a text in a row group inside a list group on a plain panel, the climb stops at the panel and
// marks the list group. With no layout around it, `rect` itself is marked.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect == nullptr) return;
    RectTransform* root = rect;
    for (Transform* t = rect->parent(); t != nullptr; t = t->parent()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt == nullptr || !HasLayout(rt->gameObject())) break;
        root = rt;
    }
    if (UIService* s = UIService::Current()) s->MarkLayoutDirty(root);
}

void LayoutRebuilder::MarkLayoutForRebuildIfLaidOut(RectTransform* rect) {
    // Never makes the UI service (objects also come and go while a runtime shuts down).
    if (rect == nullptr || !rect->IsAlive() || UIService::Find() == nullptr) return;
    const Transform* parent = rect->parent();
    if (HasLayout(rect->gameObject()) || (parent != nullptr && HasLayout(parent->gameObject())))
        MarkLayoutForRebuild(rect);
}

// An axis left unconstrained keeps its size. The size comes from the same object's groups and
// graphics, which are measured without being laid out.
void ContentSizeFitter::SetLayout(int32_t axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (rt == nullptr || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Turning an element on or off changes which value wins in the size query, so the layout around it
// is marked again.
void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuildIfLaidOut(dynamic_cast<RectTransform*>(transform()));
}

void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuildIfLaidOut(dynamic_cast<RectTransform*>(transform()));
}

// The setters mark without first checking that a layout is near, unlike the enable and disable
// hooks.
void LayoutElement::SetPreferredWidth(float v) {
    preferredWidth_ = v;
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::SetPreferredHeight(float v) {
    preferredHeight_ = v;
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
