/*
 * Adds a sprite and a partial fill to a graphic. Sizes come from one resolver shared by all
 * images; without it, or for an unknown sprite, the preferred sizes are 0 and the rect is left
 * alone.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Image::SpriteSizeResolver& Resolver() {
    static Image::SpriteSizeResolver r;
    return r;
}
}  // namespace

void Image::SetSpriteSizeResolver(SpriteSizeResolver resolver) {
    Resolver() = std::move(resolver);
}

std::optional<Vector2> Image::SpriteSize(const std::string& sprite) {
    if (sprite.empty() || !Resolver()) return std::nullopt;
    return Resolver()(sprite);
}

void Image::SetSprite(std::string name) {
    // Setting the same name again returns early and so causes no layout rebuild.
    if (name == sprite_) return;
    sprite_ = std::move(name);
    SetLayoutDirty();
}

void Image::SetFillAmount(float v) {
    fillAmount_ = Mathf::Clamp01(v);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    auto size = SpriteSize(sprite_);
    if (rt == nullptr || !size) return;
    // The anchors are brought together first, because the size delta equals the rect's size only
    // when they do not stretch it.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(*size);
}

bool Image::Raycast(Vector2 p) const {
    if (type != ImageType::Filled || rectTransform() == nullptr) return true;
    Rect r = rectTransform()->rect();
    if (fillMethod == FillMethod::Horizontal && r.width > 0.0f) {
        float t = (p.x - r.xMin()) / r.width;
        // Origin 0 fills from the low edge, any other value from the high edge: with a fill of
        // 0.25 the latter accepts t from 0.75 up.
        return fillOrigin == 0 ? t <= fillAmount_ : t >= 1.0f - fillAmount_;
    }
    if (fillMethod == FillMethod::Vertical && r.height > 0.0f) {
        float t = (p.y - r.yMin()) / r.height;
        return fillOrigin == 0 ? t <= fillAmount_ : t >= 1.0f - fillAmount_;
    }
    // The radial methods do not test the angle: the whole rect takes rays as soon as anything is
    // filled.
    return fillAmount_ > 0.0f;
}

float Image::preferredWidth() const {
    auto s = SpriteSize(sprite_);
    return s ? s->x : 0.0f;
}

float Image::preferredHeight() const {
    auto s = SpriteSize(sprite_);
    return s ? s->y : 0.0f;
}

}  // namespace engine
