#pragma once
// The one place that loads what ships with the game by name: window and object templates, sounds, materials,
// sprites and the table texts. Each loader puts its folder in front of the name, asks the engine's resource
// loader for an asset of the expected kind and logs the full path when nothing comes back; callers decide
// what to do with null. Only sprites are remembered here (the atlas is asked once per sprite name);
// templates are kept by their users (the object pool, the window manager).
//
// Table texts live under "refdata/": the resource "refdata/<name>" is the file tables/<name>.txt.
// Materials, sprites and atlases need the drawing module's loaders (engine::RegisterRenderModule at
// start-up).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/D2TableMgr.h"
#include "framework/Singleton.h"

namespace engine {
class AudioClip;
class GameObjectTemplate;
class Material;
class Mesh;
class Scene;
class Sprite;
class SpriteAtlas;
}  // namespace engine

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
    friend class Singleton<LocalAssetMgr>;

public:
    // The sprite folders searched, in order, when the UI atlas lacks a sprite.
    static constexpr std::string_view UI_FOLDERS[10] = {
        "Atlas/UI/ADReward", "Atlas/UI/Machine", "Atlas/UI/Machine/MR", "Atlas/UI/Machine/Room",
        "Atlas/UI/Planet",   "Atlas/UI/Space",   "Atlas/UI/SS_w1",      "Atlas/UI/SS_w2",
        "Atlas/UI/SS_w3",    "Atlas/UI/Gifts"};

    using RefDataCallback = std::function<void(const RefTextResource*)>;
    // Loads "refdata/" + name synchronously and always calls back: with the text, or with null after
    // logging "Failed Load_RefData from " + path.
    void Load_RefData(const std::string& name, const RefDataCallback& callback);

    // The template of the window class `name` ("ui/Win_" + name).
    engine::GameObjectTemplate* Load_UI(const std::string& name);
    // An object template ("Prefab/" + name; the pool passes "<folder>/<name>").
    engine::GameObjectTemplate* Load_Prefab(const std::string& name);
    // A user-interface piece ("ui/Prefab/" + name).
    engine::GameObjectTemplate* Load_UIPrefab(const std::string& name);
    engine::AudioClip* Load_Music(const std::string& name);    // "Sound/" + name
    engine::Material* Load_Material(const std::string& name);  // "Material/" + name
    engine::Sprite* Load_UISprite(const std::string& name);    // the UI atlas, then UI_FOLDERS
    engine::Mesh* Load_Mesh(const std::string& name);          // "Model/" + name
    engine::Sprite* Load_Avatar(const std::string& name);      // "Atlas/Avatar/" + name
    engine::Sprite* Load_Anim(const std::string& name);        // "Atlas/Anim/" + name
    // Any resource kind at path + "/" + name.
    template <class T>
    T* Load_Asset(const std::string& path, const std::string& name) {
        const std::string full = path + "/" + name;
        T* asset = engine::Resources::Load<T>(full);
        if (asset == nullptr) engine::Log::Error("Failed Load_Asset from " + full);
        return asset;
    }
    // Replaces the scene by the engine scene of that name.
    engine::Scene* Load_Scene(const std::string& name);

    // The editor's data folder: the shipped streaming-assets folder followed by "/Editor".
    std::string EditorFilePath;
    // Turns the forward slashes of EditorFilePath into backslashes, as the editor tools write it.
    void Init();
    void Clear() {}

    // Editor data files under EditorFilePath: ".dp" texts and ".png"/".jpg" pictures, by file name without
    // extension. Either slash works in EditorFilePath. Failures log and give false or nothing.
    bool CreateOrOpenFile(const std::string& fileName, const std::string& text);
    std::optional<std::string> LoadFile(const std::string& fileName);
    bool CreatPng(const std::string& fileName, const std::string& bytes);
    std::optional<std::string> LoadPng(const std::string& fileName);
    std::vector<std::string> GetAllDP();   // the ".dp" file names, sorted
    std::vector<std::string> GetAllPng();  // the ".png" and ".jpg" file names, sorted

    // Where table texts come from. The default is the engine's resource loader; tests may hand in their own
    // texts (a source answers the full resource path "refdata/<name>" with its text, or nothing).
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;
    void SetTextSource(TextSource source) { textSource_ = std::move(source); }
    void ResetTextSource() { textSource_ = nullptr; }

    // The text resource at a path, or nothing.
    std::optional<std::string> LoadText(const std::string& path) const;

    // Loaded atlases (the only key is "UI") and sprites already found, by name. They only grow.
    std::map<std::string, engine::SpriteAtlas*> atlasDic;
    std::map<std::string, engine::Sprite*> spriteCache;

private:
    LocalAssetMgr();
    engine::GameObjectTemplate* LoadTemplate(const std::string& path, std::string_view failure);
    engine::Sprite* LoadSprite(const std::string& path);
    std::string EditorFile(const std::string& fileName) const;

    TextSource textSource_;
};
