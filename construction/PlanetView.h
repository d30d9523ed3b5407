#pragma once
// One planet backdrop in the world scene: the pool's "Planet" template named after the planet, hidden
// until the world view shows it. The world view switches planets by sliding the shown one out sideways
// and the new one in from the other side; local x 0 is the backdrop's resting place.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "screens/PlanetType.h"

class PlanetView {
public:
    // The pool folder of the backdrop templates.
    static constexpr const char* Folder = "Planet";

    explicit PlanetView(::PlanetType type);

    // Shows the backdrop. Animated, it starts at local x +offsetPosX (from the right) or -offsetPosX and
    // slides to 0 in `time`, then runs the callback; otherwise the callback runs at once.
    void Show(bool anim, bool right, const std::function<void()>& callback);
    // Hides the backdrop. Animated, it slides to local x -offsetPosX (leaving to the right) or
    // +offsetPosX in `time`, runs the callback and then hides; otherwise both happen at once.
    void Hide(bool anim, bool right, const std::function<void()>& callback);

    // Whether the template could be loaded (a missing one leaves a view that does nothing).
    bool IsValid() const { return static_cast<bool>(gameObject); }
    bool IsSliding() const { return moveTW.IsActive(); }

    ::PlanetType planetType;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Tween moveTW;
    float offsetPosX = 150.0f;
    float time = 0.25f;

private:
    void SetLocalX(float x);
};
