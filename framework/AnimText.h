#pragma once
// A number text that counts up or down to a new value instead of jumping, with a fixed text in front
// ("Lv." + 12). Small changes (up to `skipNumLimit`) and the first change after the text was shown again
// jump straight to the value, so a counter that comes back on screen never replays old gains.
#include <cstdint>
#include <string>

#include "engine/ui/Text.h"

class AnimText : public engine::Text {
public:
    std::string headStr;
    float animTime = 0.5f;
    float curAnimTime = 0.0f;
    int32_t targetValue = 0;
    int32_t curValue = 0;
    int32_t lastValue = 0;
    bool skipAnim = true;
    int32_t skipNumLimit = 3;

    void SetTarget(int32_t value);
    void SetHeadStr(const std::string& head);
    void SetAnimTime(float seconds) { animTime = seconds; }
    bool counting() const { return counting_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Show(int32_t value);
    bool counting_ = false;
};
