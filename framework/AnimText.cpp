/*
 * Shows an integer that moves from its current value to a target over `animTime` seconds.
 * SetTarget starts the count or jumps, Update advances it, and both write through Show, which
 * records the shown number in `curValue`.
 */
#include "framework/AnimText.h"

#include <cstdlib>

#include "engine/core/Time.h"

void AnimText::SetTarget(int32_t value) {
    targetValue = value;
    // Widened to 64 bits so the difference cannot overflow. With the default limit, 10 to 13 jumps
    // and 10 to 14 counts.
    const int64_t diff = static_cast<int64_t>(value) - curValue;
    if (std::llabs(diff) > skipNumLimit && !skipAnim && animTime > 0.0f) {
        lastValue = curValue;
        curAnimTime = 0.0f;
        counting_ = true;
        return;
    }
    counting_ = false;
    skipAnim = false;
    Show(value);
}

void AnimText::SetHeadStr(const std::string& head) {
    headStr = head;
    Show(curValue);
}

void AnimText::Update() {
    Text::Update();
    if (!counting_) return;
    curAnimTime += engine::Time::deltaTime();
    if (curAnimTime >= animTime) {
        counting_ = false;
        Show(targetValue);
        return;
    }
    // Whole steps only: the shown number never runs ahead of the part of the count that has passed.
    const double span = static_cast<double>(targetValue) - lastValue;
    // From 10 to 20, at 0.52 of the time, 5.2 is cut to 5 and 15 is shown.
    Show(lastValue + static_cast<int32_t>(curAnimTime / animTime * span));
}

void AnimText::OnDisable() {
    Text::OnDisable();
    skipAnim = true;
}

void AnimText::Show(int32_t value) {
    curValue = value;
    SetText(headStr + std::to_string(value));
}
