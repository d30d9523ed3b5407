/*
 * Checks whether a folder holds a named picture and puts that name on an image, warning about
 * missing ones.
 */
#include "research/ResearchSprites.h"

#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

bool ResearchSprites::Exists(std::string_view folder, const std::string& name) {
    if (name.empty()) return false;
    return !engine::Resources::Locate<engine::Sprite>(std::string(folder) + "/" + name).empty();
}

bool ResearchSprites::Set(engine::Image* image, std::string_view folder, const std::string& name) {
    if (image == nullptr) return false;
    // The name is set before the check, so an empty name clears the picture and returns false
    // without a warning.
    image->SetSprite(name);
    if (name.empty()) return false;
    const bool exists = Exists(folder, name);
    if (!exists) {
        // The set lasts as long as the program and is keyed by folder and name.
        static std::set<std::string> reported;
        const std::string path = std::string(folder) + "/" + name;
        if (reported.insert(path).second) engine::Log::Warning("no picture " + path);
    }
    return exists;
}
