/*
 * Turns JSON text into a template object and looks up nodes inside it by path. Parse rejects bad
 * text with a logged error and a null result, so a template it returns has an object at its root.
 * FindChild walks the stored JSON directly and builds no game objects.
 */
#include "engine/assets/GameObjectTemplate.h"

#include "engine/core/Log.h"
#include "engine/store/Json.h"

namespace engine {

std::unique_ptr<GameObjectTemplate> GameObjectTemplate::Parse(const std::string& path,
                                                              const std::string& file,
                                                              const std::string& text) {
    // The JSON layer's parse: it refuses documents nested deeper than Json::kMaxDepth, so a template can
    // never take the builder's recursion past what the stack holds.
    JsonParseResult parsed = Json::Parse(text);
    if (!parsed.ok()) {
        Log::Error("Template \"" + path + "\" (" + file + ") is not valid JSON: " + parsed.error);
        return nullptr;
    }
    JsonValue root = std::move(parsed.value);
    if (!root.is_object()) {
        Log::Error("Template \"" + path + "\" (" + file + ") is not a JSON object");
        return nullptr;
    }
    std::string name;
    // A missing or non-string name falls back to the last part of the path: "UI/Win_Settings"
    // gives "Win_Settings".
    if (auto it = root.find("name"); it != root.end() && it->is_string()) {
        name = it->get<std::string>();
    } else {
        auto slash = path.find_last_of('/');
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return std::make_unique<GameObjectTemplate>(std::move(name), path, std::move(root));
}

const JsonValue* GameObjectTemplate::FindChild(const std::string& childPath) const {
    // The result points into root_, so it is valid only as long as this template.
    const JsonValue* node = &root_;
    size_t start = 0;
    while (start < childPath.size()) {
        size_t slash = childPath.find('/', start);
        if (slash == std::string::npos) slash = childPath.size();
        std::string part = childPath.substr(start, slash - start);
        // For "Top/Close" the first part is "Top" and start becomes 4; the second is "Close" and
        // start becomes 10, past the end, which stops the loop.
        start = slash + 1;
        // Leading, doubled and trailing slashes are ignored, so "/Top//Close" equals "Top/Close".
        if (part.empty()) continue;
        auto children = node->find("children");
        if (children == node->end() || !children->is_array()) return nullptr;
        const JsonValue* next = nullptr;
        for (const auto& c : *children) {
            auto n = c.find("name");
            if (n != c.end() && n->is_string() && n->get<std::string>() == part) {
                // The first of several siblings with the same name wins.
                next = &c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        node = next;
    }
    return node;
}

}  // namespace engine
