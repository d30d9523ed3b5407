/*
 * Folds the enabled groups from an object up through its parents into one alpha or one yes/no
 * answer. The three queries share one walk and differ in what they gather and when they stop. A
 * null object has no groups, so it gets alpha 1 and is allowed everything.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

namespace {
template <class F>
void ForGroups(const GameObject* go, F&& f) {
    for (const Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!f(*g)) return;
            // Checked after the callback: a group that ignores its parents still applies itself.
            // Alpha 0.5 under a parent of 0.5 gives 0.25, or 0.5 if the inner group ignores
            // parents.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForGroups(go, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace engine
