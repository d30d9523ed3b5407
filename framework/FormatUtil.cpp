#include "framework/FormatUtil.h"

#include <cmath>

#include "engine/text/NumberFormat.h"

namespace TK::Util {

std::string FormatUtil::ToTimeFormat(float seconds, bool showZero) {
    if (seconds == 0.0f && !showZero) return "--:--";
    // Halves away from zero, as the countdowns have always shown them.
    const auto total = static_cast<long long>(std::llround(static_cast<double>(seconds)));
    const long long minutes = total / 60;
    const long long secs = total % 60;
    std::string m = std::to_string(minutes);
    if (total < 600) m = "0" + m;
    std::string s = std::to_string(secs);
    if (secs <= 9) s = "0" + s;
    return m + ":" + s;
}

engine::Color FormatUtil::HexToColor(std::string_view hex) {
    std::string digits;
    for (char c : hex) {
        if (c != '#') digits.push_back(c);
    }
    // The first six digits as an HTML colour; its reader gives alpha 1 for "#RRGGBB".
    engine::Color color;
    if (digits.size() < 6) return engine::Color(0, 0, 0, 1);
    // Appended, not `"#" + digits.substr(...)`: GCC 12 flags that form with a false -Wrestrict in release.
    std::string html = "#";
    html.append(digits, 0, 6);
    if (!engine::Color::TryParseHtmlString(html, color)) {
        return engine::Color(0, 0, 0, 1);
    }
    return color;
}

std::string FormatUtil::ToPercentString(float value, int decimals) {
    std::string format = "F";
    format += std::to_string(decimals < 0 ? 0 : decimals);
    return engine::ToString(static_cast<double>(value) * 100.0, format) + "%";
}

std::string FormatUtil::ToHexString(const engine::Color& color) {
    auto byte = [](float v) {
        return static_cast<int32_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f));
    };
    return engine::ToString(byte(color.r), "X2") + engine::ToString(byte(color.g), "X2") +
           engine::ToString(byte(color.b), "X2");
}

}  // namespace TK::Util
