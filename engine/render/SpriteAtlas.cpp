/*
 * Builds an atlas from JSON and looks its sprites up by name. ReadJson resolves the optional
 * common texture first, because entries with a rect depend on it, then turns each entry into a
 * sprite. Plain names become shared named sprites through AddShared, and objects become sprites
 * owned by the atlas through Add. Both kinds end up in sprites_, the list that lookups, counts and
 * names read, in file order.
 */
#include "engine/render/SpriteAtlas.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/PngImage.h"

namespace engine {

Sprite* SpriteAtlas::GetSprite(const std::string& name) const {
    // Searching from the back finds the latest of several sprites with one name. The earlier ones
    // stay in the list, so spriteNames() repeats the name.
    for (auto it = sprites_.rbegin(); it != sprites_.rend(); ++it) {
        if ((*it)->name() == name) return *it;
    }
    return nullptr;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> out;
    for (Sprite* s : sprites_)
        out.push_back(s->name());
    return out;
}

Sprite* SpriteAtlas::Add(std::unique_ptr<Sprite> sprite) {
    // Taken before the move, which empties the unique_ptr. The pointer stays valid when owned_
    // grows, since only the unique_ptrs move and not the sprites.
    Sprite* s = sprite.get();
    owned_.push_back(std::move(sprite));
    sprites_.push_back(s);
    return s;
}

void SpriteAtlas::AddShared(Sprite* sprite) {
    if (sprite) sprites_.push_back(sprite);
}

bool SpriteAtlas::ReadJson(const JsonValue& json, const std::string& where) {
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
        Log::Error("SpriteAtlas " + where + ": expected an object with a \"sprites\" list");
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(Resources::root()) / "resources";
    auto pictureSize = [](const std::string& file, int32_t& w, int32_t& h) {
        std::ifstream f(file, std::ios::binary);
        std::string head(64, '\0');
        f.read(head.data(), 64);
        head.resize(static_cast<size_t>(f.gcount()));
        return PngImage::ReadSize(head, w, h);
    };
    std::string texture;
    if (json.contains("texture")) {
        if (!JsonCodec<std::string>::Read(json["texture"], texture)) {
            Log::Error("SpriteAtlas " + where + ": \"texture\" is not a path");
            return false;
        }
        texture = (resources / texture).string();
        int32_t w = 0, h = 0;
        if (!pictureSize(texture, w, h)) {
            Log::Warning("SpriteAtlas " + where + ": no readable picture at " + texture +
                         "; sprites are placeholders");
            // An empty texture tells the rect branch below that there is nothing to cut from. The
            // result stays true, so a missing picture alone does not fail the atlas.
            texture.clear();
        }
    }
    bool ok = true;
    for (const JsonValue& entry : json["sprites"]) {
        if (entry.is_string()) {
            AddShared(Sprite::Named(entry.get<std::string>()));
            continue;
        }
        std::string name;
        if (!entry.is_object() || !entry.contains("name") ||
            !JsonCodec<std::string>::Read(entry["name"], name)) {
            Log::Error("SpriteAtlas " + where + ": a sprite entry has no name; skipped");
            // One bad entry makes the final result false, but the loop goes on and the remaining
            // entries are still added.
            ok = false;
            continue;
        }
        auto sprite = std::make_unique<Sprite>(name);
        std::string file;
        Rect rect;
        // A "file" string takes precedence over "rect". If its picture cannot be read, the sprite
        // stays a placeholder and the rect is not tried.
        if (entry.contains("file") && JsonCodec<std::string>::Read(entry["file"], file)) {
            std::string path = (resources / file).string();
            int32_t w = 0, h = 0;
            if (pictureSize(path, w, h)) {
                sprite->SetPicture(path, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
            }
        } else if (entry.contains("rect")) {
            // Read before the texture is checked, so a malformed rect is reported even when there
            // is no picture. The sprite is still added below, as a placeholder.
            if (!JsonCodec<Rect>::Read(entry["rect"], rect)) {
                Log::Error("SpriteAtlas " + where + ": bad rect for '" + name + "'");
                ok = false;
            } else if (!texture.empty()) {
                sprite->SetPicture(texture, rect);
            }
        }
        // Applies to placeholders as well: a 64 × 64 rect at 32 pixels per unit measures 2 × 2
        // world units. A value that is not a number is ignored, leaving 100.
        if (entry.contains("pixelsPerUnit") && entry["pixelsPerUnit"].is_number())
            sprite->SetPixelsPerUnit(entry["pixelsPerUnit"].get<float>());
        Add(std::move(sprite));
    }
    return ok;
}

}  // namespace engine
