#pragma once
// Pictures of the research windows that live in a folder of their own ("Atlas/UI/People",
// "Atlas/UI/Gifts"): the image shows the picture of that name (the drawing backend finds the file), or
// nothing for an empty name.
#include <string>
#include <string_view>

namespace engine {
class Image;
}

class ResearchSprites {
public:
    // True when the folder holds the picture; a missing picture is logged once per name and still named on
    // the image (drawn as a placeholder box).
    static bool Set(engine::Image* image, std::string_view folder, const std::string& name);
    static bool Exists(std::string_view folder, const std::string& name);
};
