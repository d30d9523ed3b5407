#pragma once
// Sizes its own rect to what its content needs along each axis (minimum or preferred size), so a text or a
// layout group grows its box. Applied when the layout is rebuilt.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout(int32_t axis);

protected:
    void OnEnable() override;
};

}  // namespace engine
