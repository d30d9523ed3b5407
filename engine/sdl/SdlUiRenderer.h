#pragma once
// Draws the screen canvases over the world: every active image and text of each screen-space root canvas,
// in the order the UI raycasts them (nested canvases by their sorting order, then hierarchy pre-order), as
// coloured boxes, sprites and text lines through the painter. UI units are screen pixels with y up.
#include <cstdint>

namespace engine {

class SdlPainter;

class SdlUiRenderer {
public:
    void Draw(SdlPainter& painter, int32_t width, int32_t height);
    // Graphics drawn by the last `Draw` (for tests and the debug overlay).
    int32_t lastGraphicCount() const { return lastGraphicCount_; }

private:
    int32_t lastGraphicCount_ = 0;
};

}  // namespace engine
