#pragma once
// A set of sprites loaded as one asset: `Resources::Load<SpriteAtlas>("Atlas/UI")` reads
// resources/Atlas/UI.json:
//
//   { "texture": "Atlas/UI.png",                        optional: one picture the rects cut from
//     "sprites": [ "btn_close",                          by name: the PNG of that name under resources/
//                  { "name": "coin", "rect": [0, 0, 64, 64] },          a rectangle of the texture
//                  { "name": "gem", "file": "Atlas/UI/Gem/gem.png" } ] }  a picture of its own
//
// A listed sprite without a picture is a named placeholder. `GetSprite` of a name the atlas does not list
// is null (the caller then tries its next folder).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas : public Object {
public:
    explicit SpriteAtlas(std::string name) : Object(std::move(name)) {}

    // Null when the atlas does not list the name.
    Sprite* GetSprite(const std::string& name) const;
    int32_t spriteCount() const { return static_cast<int32_t>(sprites_.size()); }
    std::vector<std::string> spriteNames() const;

    // Builds the atlas from its file; false with an error line on a malformed file (what was read stays).
    bool ReadJson(const JsonValue& json, const std::string& where);
    // Adds a sprite that the atlas owns; a second sprite of the same name replaces the first in lookups.
    Sprite* Add(std::unique_ptr<Sprite> sprite);
    // Lists a sprite owned elsewhere (a named sprite).
    void AddShared(Sprite* sprite);

private:
    std::vector<std::unique_ptr<Sprite>> owned_;
    std::vector<Sprite*> sprites_;
};

}  // namespace engine
