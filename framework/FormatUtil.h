#pragma once
// Small text helpers of the research panels and daily rewards: countdowns and hexadecimal colours.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace TK::Util {

class FormatUtil {
public:
    // "mm:ss" with no hour field (6000 s gives "100:00"); "--:--" for exactly 0 unless zero is to be shown.
    // Minutes get a leading zero while the rounded total is below 600 seconds.
    static std::string ToTimeFormat(float seconds, bool showZero);
    // "#RRGGBB" (every "#" removed) to a colour with alpha 1; black for text with fewer than six hex digits.
    static engine::Color HexToColor(std::string_view hex);
    static std::string ToPercentString(float value, int decimals);
    static std::string ToHexString(const engine::Color& color);
};

}  // namespace TK::Util
