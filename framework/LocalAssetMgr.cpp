/*
 * Loads table texts, templates and music by name and logs the full path on failure. Table texts go
 * through LoadText, which reads a file under GAME_SOURCE_ROOT unless a text source is set;
 * templates and music come from engine::Resources.
 */
#include "framework/LocalAssetMgr.h"

#include <fstream>
#include <sstream>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

std::optional<std::string> LocalAssetMgr::LoadText(const std::string& path) const {
    // A source that is set answers for every path; when it gives nothing, the files are not tried.
    if (textSource_) return textSource_(path);
    static constexpr std::string_view kPrefix = "refdata/";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (path.rfind(kPrefix, 0) != 0) return std::nullopt;
    const std::string file =
        std::string(GAME_SOURCE_ROOT) + "/tables/" + path.substr(kPrefix.size()) + ".txt";
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void LocalAssetMgr::Load_RefData(const std::string& name, const RefDataCallback& callback) {
    const std::string path = "refdata/" + name;
    std::optional<std::string> text = LoadText(path);
    if (!text) {
        engine::Log::Error("Failed Load_RefData from " + path);
        if (callback) callback(nullptr);
        return;
    }
    // The resource is a local, so the callback's pointer holds only during the call; a receiver
    // must copy what it keeps.
    RefTextResource resource{name, std::move(*text)};
    if (callback) callback(&resource);
}

engine::GameObjectTemplate* LocalAssetMgr::Load_Prefab(const std::string& name) {
    const std::string path = "Prefab/" + name;
    auto* loaded = engine::Resources::Load<engine::GameObjectTemplate>(path);
    // The template loader shares its failure text with the interface pieces.
    if (loaded == nullptr) engine::Log::Error("Failed Load_UIPrefab from " + path);
    return loaded;
}

engine::AudioClip* LocalAssetMgr::Load_Music(const std::string& name) {
    const std::string path = "Sound/" + name;
    auto* loaded = engine::Resources::Load<engine::AudioClip>(path);
    if (loaded == nullptr) engine::Log::Error("Failed Load_Music from " + path);
    return loaded;
}
