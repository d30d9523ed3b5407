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

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

engine::Color FormatUtil::HexToColor(std::string_view hex) {
    std::string digits;
    for (char c : hex) {
        if (c != '#') digits.push_back(c);
    }
    if (digits.size() < 6) return engine::Color(0, 0, 0, 1);
    float channel[3];
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(digits[2 * i]);
        int lo = HexDigit(digits[2 * i + 1]);
        if (hi < 0 || lo < 0) return engine::Color(0, 0, 0, 1);
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color(channel[0], channel[1], channel[2], 1.0f);
}

std::string FormatUtil::ToPercentString(float value, int decimals) {
    const std::string format = "F" + std::to_string(decimals < 0 ? 0 : decimals);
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
