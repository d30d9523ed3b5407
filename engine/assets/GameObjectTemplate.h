#pragma once
// A template of an object tree (window, character, world piece), read from a JSON file under resources/:
//
//   { "name": "Win_Settings", "active": true, "layer": 5, "tag": "Untagged",
//     "transform": { "type": "RectTransform", "localPosition": [0, 0, 0], "localEulerAngles": [0, 0, 0],
//                    "localScale": [1, 1, 1], ...fields of a registered transform type },
//     "components": [ { "type": "Image", "enabled": true, "sprite": "btn_close", "color": "#FFFFFF" } ],
//     "children": [ { "name": "Close", ... } ] }
//
// Every key is optional except that a component needs its "type". "localRotation" ([x, y, z, w]) may stand in
// for "localEulerAngles". Instantiate it with `Instantiate` (engine/assets/Instantiate.h); the template
// itself can be read without instantiating it.
#include <memory>
#include <string>

#include "engine/assets/JsonCodec.h"
#include "engine/core/Object.h"

namespace engine {

class GameObjectTemplate : public Object {
public:
    GameObjectTemplate(std::string name, std::string path, JsonValue root)
        : Object(std::move(name)), path_(std::move(path)), root_(std::move(root)) {}

    // Null, after an error line naming the file, for text that is not a JSON object.
    static std::unique_ptr<GameObjectTemplate> Parse(const std::string& path, const std::string& file,
                                                     const std::string& text);

    const std::string& path() const { return path_; }
    const JsonValue& json() const { return root_; }
    // The node at a child path ("Top/Close"; "" for the root), or null.
    const JsonValue* FindChild(const std::string& childPath) const;

private:
    std::string path_;
    JsonValue root_;
};

}  // namespace engine
