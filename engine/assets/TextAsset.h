#pragma once
// A text file shipped with the game (tables, JSON data), loaded through Resources.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string text) : Object(std::move(name)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    // The raw bytes; the same storage as the text.
    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
