/*
 * Hands out one sprite per name from a process-wide cache. The first lookup scans the resources
 * directory into an index from file stem to path, and later lookups reuse it until the resource
 * root changes or ResetNamed() is called. A name with a readable PNG gets its path and full size;
 * any other name still yields a sprite, which is drawn from a colour computed from the name.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/PngImage.h"

namespace engine {

namespace {
struct NamedSprites {
    bool indexed = false;
    std::string indexedRoot;                             // the resource root the index was built for
    std::unordered_map<std::string, std::string> files;  // file stem -> path, first found in path order
    std::unordered_map<std::string, Sprite*> byName;
    std::vector<std::unique_ptr<Sprite>> all;  // never freed before the process ends
};

NamedSprites& Named() {
    static auto* named = new NamedSprites();  // outlives every image that points at one
    return *named;
}

void Index(NamedSprites& n) {
    n.indexed = true;
    n.indexedRoot = Resources::root();
    n.files.clear();
    n.byName.clear();
    namespace fs = std::filesystem;
    fs::path dir = fs::path(Resources::root()) / "resources";
    std::error_code ec;
    // The index already counts as built here, so a missing directory leaves it empty and is not
    // scanned again on each lookup.
    if (!fs::is_directory(dir, ec)) return;
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".png") found.push_back(it->path());
    }
    // Directory iteration has no fixed order. Sorting settles which duplicate wins: with a/x.png
    // and b/x.png, emplace below keeps a/x.png and ignores the other.
    std::sort(found.begin(), found.end());
    for (const fs::path& p : found)
        n.files.emplace(p.stem().string(), p.string());
}
}  // namespace

Sprite* Sprite::Named(const std::string& name) {
    NamedSprites& n = ::engine::Named();
    if (!n.indexed || n.indexedRoot != Resources::root()) Index(n);
    auto hit = n.byName.find(name);
    if (hit != n.byName.end()) return hit->second;
    auto sprite = std::make_unique<Sprite>(name);
    auto file = n.files.find(name);
    if (file != n.files.end()) {
        std::ifstream f(file->second, std::ios::binary);
        std::string head(64, '\0');
        f.read(head.data(), 64);
        // A PNG states its size within its first 24 bytes, so the pixels need not be read. Cutting
        // the buffer to the bytes received keeps the zero filling of a short or unopened file from
        // passing as header data.
        head.resize(static_cast<size_t>(f.gcount()));
        int32_t w = 0, h = 0;
        if (PngImage::ReadSize(head, w, h)) {
            sprite->SetPicture(file->second, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
        } else {
            Log::Error("Sprite '" + name + "': " + file->second +
                       " is not a readable PNG; drawn as a placeholder");
        }
    }
    Sprite* out = sprite.get();
    n.all.push_back(std::move(sprite));
    // Placeholders are cached too, so a PNG added later is not noticed until the index is rebuilt.
    n.byName[name] = out;
    return out;
}

// The list of owned sprites is left alone, which keeps old pointers valid. The next lookup of the
// same name makes a new object, so pointers from before and after a reset differ.
void Sprite::ResetNamed() {
    NamedSprites& n = ::engine::Named();
    n.indexed = false;
    n.files.clear();
    n.byName.clear();
}

Color Sprite::placeholderColor() const {
    uint32_t h = 2166136261u;
    for (unsigned char c : name())
        h = (h ^ c) * 16777619u;
    // Mid-tone colours, so a white name label stays readable on them.
    auto channel = [](uint32_t v) { return 0.25f + 0.5f * static_cast<float>(v & 0xFF) / 255.0f; };
    // Each channel uses its own byte of the hash: byte 0 gives 0.25 and byte 255 gives 0.75.
    return {channel(h), channel(h >> 8), channel(h >> 16), 1.0f};
}

}  // namespace engine
