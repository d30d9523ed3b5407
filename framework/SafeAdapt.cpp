/*
 * On Awake, reads the Android API level, sorts the screen by its shape and shifts the panel only
 * when the level is 0 to 27 and the shape is PhoneX.
 */
#include "framework/SafeAdapt.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

int32_t SafeAdapt::AndroidSDKVersion() {
    if (_sdkVersion != -1) return _sdkVersion;
    const std::string os = Application::operatingSystem();
    size_t dash = os.find('-');
    if (dash == std::string::npos) return -1;
    // For "API-27 (" this takes "27 ", and the trailing blank is left out below, giving 27.
    std::string digits = os.substr(dash + 1, 3);
    // Blanks around the number are allowed; anything else is not a level.
    size_t b = digits.find_first_not_of(' ');
    size_t e = digits.find_last_not_of(' ');
    if (b == std::string::npos) return -1;
    int32_t value = 0;
    for (size_t i = b; i <= e; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return -1;
        value = value * 10 + (digits[i] - '0');
    }
    // Only a level that was read is kept; after a failure the field stays -1 and the next call
    // reads the text again.
    _sdkVersion = value;
    return _sdkVersion;
}

void SafeAdapt::GetDeviceType() {
    float w = static_cast<float>(Application::screenWidth());
    float h = static_cast<float>(Application::screenHeight());
    float aspect = h > 0.0f ? w / h : 0.0f;
    // Width over height: 1536x2048 gives 0.75, Ipad; 1080x1920 gives 0.56, Phone; 1080x2160 is
    // exactly 0.5 and so PhoneX, as is a screen height of 0.
    if (aspect > 0.7f) {
        device = Device::Ipad;
    } else if (aspect > 0.5f) {
        device = Device::Phone;
    } else {
        device = Device::PhoneX;
    }
}

void SafeAdapt::Awake() {
    int32_t level = AndroidSDKVersion();
    // No readable level (not the platform this is for): the panel stays where it is.
    if (level < 0 || level > 27) return;
    GetDeviceType();
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (rt == nullptr) {
        Log::Error("RectTransfrom is null!");
        return;
    }
    if (device == Device::PhoneX) {
        Vector2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({p.x, p.y + AdaptMoveY});
    }
}
