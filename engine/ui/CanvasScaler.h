#pragma once
// Scales a root canvas with the screen: with `ScaleWithScreenSize` the canvas keeps the reference
// resolution's proportions (750 × 1334 by default), blending between matching the width (0) and the height
// (1) logarithmically, so a layout made for the reference fits every phone.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{750.0f, 1334.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // for ConstantPixelSize

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
