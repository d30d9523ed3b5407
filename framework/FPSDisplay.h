#pragma once
// A frame-rate readout for development: frames per second and milliseconds per frame over each
// `updateInterval` of real time, shown in its text component when it has one, else drawn as a label by the
// backend's immediate-mode pass (`DrawRect` says where).
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace Tarvik {

class FPSDisplay : public engine::Behaviour {
public:
    enum class Alignment : int32_t { Left = 0, Right = 1 };
    struct Style {
        int32_t fontSize = 0;
        bool bold = false;
        engine::Color textColor;
    };

    float fps = 0.0f;
    float frameMS = 0.0f;
    Style style;
    int32_t size = 16;
    engine::Vector2 position{16.0f, 16.0f};
    Alignment alignment = Alignment::Left;
    engine::Color colour{0.0f, 1.0f, 0.0f, 1.0f};
    float updateInterval = 0.5f;
    float elapsedIntervalTime = 0.0f;
    int32_t intervalFrameCount = 0;
    engine::Ref<engine::Text> text;

    std::string GetFPSText() const;
    float GetIntervalFPS() const;
    float GetIntervalFrameMS() const;
    // The label's rectangle for a screen width and the label's text width (no text component only).
    engine::Rect DrawRect(float screenWidth, float textWidth) const;

protected:
    void Update() override;
};

}  // namespace Tarvik
