#pragma once
// The one place that loads what ships with the game by name. Table texts live under "refdata/": the
// resource "refdata/<name>" is the file tables/<name>.txt of the game's source tree.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AudioClip.h"
#include "framework/D2TableMgr.h"
#include "framework/Singleton.h"

// Declared only: the template header and the save store's JSON type cannot share a source file.
namespace engine {
class GameObjectTemplate;
}

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    using RefDataCallback = std::function<void(const RefTextResource*)>;
    // Loads "refdata/" + name synchronously and always calls back: with the text, or with null after
    // logging "Failed Load_RefData from " + path.
    void Load_RefData(const std::string& name, const RefDataCallback& callback);

    // An object template under "Prefab/" (the pool passes folder + "/" + name); null after logging
    // "Failed Load_UIPrefab from " + path when there is none.
    engine::GameObjectTemplate* Load_Prefab(const std::string& name);

    // A sound under "Sound/"; null after logging "Failed Load_Music from " + path when there is none.
    engine::AudioClip* Load_Music(const std::string& name);

    // Where table texts come from. The default reads tables/<name>.txt; tests may hand in their own texts
    // (a source answers the full resource path "refdata/<name>" with its text, or nothing).
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;
    void SetTextSource(TextSource source) { textSource_ = std::move(source); }
    void ResetTextSource() { textSource_ = nullptr; }

    // The text resource at a path, or nothing.
    std::optional<std::string> LoadText(const std::string& path) const;

    void Init() {}
    void Clear() {}

private:
    TextSource textSource_;
};
