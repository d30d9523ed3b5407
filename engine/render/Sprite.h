#pragma once
// A named picture for images: a PNG under resources/ (all of it, or a rectangle of an atlas picture), or,
// when no picture exists, a placeholder that knows only its name (the backend draws those as a coloured box
// with the name in it, so a screen without its art still shows what goes where).
//
// Ways to get one:
// - `Resources::Load<Sprite>("Atlas/UI/Common/btn_close")` reads resources/Atlas/UI/Common/btn_close.png
// (null
//   and a warning when there is no such file, as for every resource);
// - `SpriteAtlas::GetSprite(name)` from a loaded atlas;
// - `Sprite::Named("btn_close")`, what templates use: the PNG of that file name anywhere under resources/,
//   else a placeholder. Named sprites live as long as the process, so images may keep plain pointers.
#include <cstdint>
#include <string>

#include "engine/assets/JsonCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Sprite : public Object {
public:
    explicit Sprite(std::string name) : Object(std::move(name)) {}

    static Sprite* Named(const std::string& name);
    // Forgets the file index behind `Named` (after the resource root changes); sprites handed out stay valid.
    static void ResetNamed();

    // The PNG file holding the picture; empty for a placeholder.
    const std::string& texturePath() const { return texturePath_; }
    bool hasPicture() const { return !texturePath_.empty(); }
    // The sprite's pixels inside its picture (top-left origin); 100 × 100 for a placeholder.
    Rect rect() const { return rect_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units (pixels / pixels per unit).
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // A stable colour made from the name, for drawing a placeholder.
    Color placeholderColor() const;

    void SetPicture(std::string texturePath, Rect rect) {
        texturePath_ = std::move(texturePath);
        rect_ = rect;
    }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0.0f ? ppu : 100.0f; }

private:
    std::string texturePath_;
    Rect rect_{0, 0, 100, 100};
    float pixelsPerUnit_ = 100.0f;
};

// Template fields hold a sprite by name ("btn_close"); null or "" is no sprite.
template <>
struct JsonCodec<Sprite*> {
    static bool Read(const JsonValue& j, Sprite*& v) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return false;
        const std::string& name = j.get_ref<const std::string&>();
        v = name.empty() ? nullptr : Sprite::Named(name);
        return true;
    }
    static JsonValue Write(const Sprite* v) { return v ? JsonValue(v->name()) : JsonValue(nullptr); }
};

}  // namespace engine
