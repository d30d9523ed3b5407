/*
 * Averages the frame rate over an interval instead of showing single frames. Update counts frames
 * and adds up unscaled time; once the interval is full it stores both rounded figures and starts
 * counting again. Until then the text keeps the last finished figures, while the two interval
 * getters read the running counters.
 */
#include "framework/FPSDisplay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace Tarvik {

namespace {
float Round2(float v) {
    return static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0);
}
}  // namespace

std::string FPSDisplay::GetFPSText() const {
    return Format("FPS: {0:0.00} ({1:0.00} ms)", fps, frameMS);
}

float FPSDisplay::GetIntervalFPS() const {
    return elapsedIntervalTime > 0.0f ? static_cast<float>(intervalFrameCount) / elapsedIntervalTime : 0.0f;
}

float FPSDisplay::GetIntervalFrameMS() const {
    return intervalFrameCount > 0 ? elapsedIntervalTime * 1000.0f / static_cast<float>(intervalFrameCount)
                                  : 0.0f;
}

Rect FPSDisplay::DrawRect(float screenWidth, float textWidth) const {
    // On the right, position.x is a margin from the right edge: 1000 - 16 - 150 puts a 150-wide
    // text at 834.
    float x = alignment == Alignment::Left ? position.x : screenWidth - position.x - textWidth;
    return {x, position.y, 200.0f, 100.0f};
}

void FPSDisplay::Update() {
    ++intervalFrameCount;
    elapsedIntervalTime += Time::unscaledDeltaTime();
    if (elapsedIntervalTime >= updateInterval) {
        fps = Round2(GetIntervalFPS());
        frameMS = Round2(GetIntervalFrameMS());
        // Cleared only after both getters have read the counters: 30 frames in 0.5 s give 60 FPS
        // and 16.67 ms.
        intervalFrameCount = 0;
        elapsedIntervalTime = 0.0f;
    }
    if (Text* t = text.Get()) {
        t->SetText(GetFPSText());
    } else {
        style.fontSize = size;
        style.bold = true;
        style.textColor = colour;
    }
}

}  // namespace Tarvik
