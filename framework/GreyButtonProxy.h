#pragma once
// Greys a button out and back: `Show(false)` turns its image and shadow to the shared greys and switches the
// button off; `Show(true)` restores the colours it had when the proxy was made and switches it on. Asking
// for the state it is already in does nothing. A button without an image or shadow greys what it has.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Shadow;
}  // namespace engine

namespace Tarvik {

class GreyButtonProxy {
public:
    explicit GreyButtonProxy(engine::Button* button);
    void Show(bool show);
    bool shown() const { return shown_; }

private:
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::Shadow> shadow_;
    engine::Color imageColor_;
    engine::Color shadowColor_;
    bool shown_ = true;
};

}  // namespace Tarvik
