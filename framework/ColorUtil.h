#pragma once
// Colour arithmetic on red, green and blue (each kept within 0..1); alpha is kept unless a member says so.
#include "engine/core/Math.h"

namespace TK::Util {

class ColorUtil {
public:
    static engine::Color Darken(engine::Color c, float amount) { return Shift(c, -amount); }
    static engine::Color Lighten(engine::Color c, float amount) { return Shift(c, amount); }
    static engine::Color WithAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    static engine::Color Invert(engine::Color c) { return {1.0f - c.r, 1.0f - c.g, 1.0f - c.b, c.a}; }
    // Luminance 0.299 R + 0.587 G + 0.114 B.
    static float GetGrayscale(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
    static engine::Color ToGrayscale(engine::Color c) {
        const float g = GetGrayscale(c);
        return {g, g, g, c.a};
    }
    // Linear blend, the factor clamped to 0..1.
    static engine::Color Blend(engine::Color a, engine::Color b, float t) {
        return engine::Color::Lerp(a, b, t);
    }

private:
    static engine::Color Shift(engine::Color c, float by) {
        using engine::Mathf;
        return {Mathf::Clamp01(c.r + by), Mathf::Clamp01(c.g + by), Mathf::Clamp01(c.b + by), c.a};
    }
};

}  // namespace TK::Util
