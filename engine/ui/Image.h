#pragma once
// A picture on a canvas: a sprite by name (drawn by the backend from resources/ when the picture exists,
// else as a coloured box), optionally filled only up to `fillAmount` along its fill method.
//
// Native sizes come from a sprite-size function that the drawing backend (or the sprite module) installs
// with `SetSpriteSizeResolver`; headless, sprites have no known size and `SetNativeSize` leaves the rect.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    using SpriteSizeResolver = std::function<std::optional<Vector2>(const std::string& sprite)>;
    static void SetSpriteSizeResolver(SpriteSizeResolver resolver);
    static std::optional<Vector2> SpriteSize(const std::string& sprite);

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name);
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

    // Sizes the rect to the sprite's pixel size, when the size is known.
    void SetNativeSize();

    // Filled horizontal and vertical images take rays only on their filled part.
    bool Raycast(Vector2 localPoint) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
