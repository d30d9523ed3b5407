/*
 * Computes the factor by which a canvas is scaled, falling back to 1 for sizes or factors that are
 * not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f ||
        screenHeight <= 0.0f) {
        return 1.0f;
    }
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // In logarithms, doubling and halving cancel: twice the reference width and half its height,
    // matched at 0.5, give 2^0 = 1, where a plain average would give 1.25.
    float lw = std::log2(screenWidth / referenceResolution.x);
    float lh = std::log2(screenHeight / referenceResolution.y);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

}  // namespace engine
