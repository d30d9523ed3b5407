#pragma once
// Alpha, interactivity and ray blocking for a whole subtree. Groups multiply their alpha and combine their
// flags up the hierarchy until a group that ignores its parents.
#include "engine/core/Behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Over the groups of `go` and its parents (enabled groups only).
    static float EffectiveAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
