#include "framework/LocalAssetMgr.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/anim/AudioClip.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteWholeFile(const std::filesystem::path& file, const std::string& contents) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << contents;
    return static_cast<bool>(out.flush());
}

}  // namespace

LocalAssetMgr::LocalAssetMgr()
    : EditorFilePath(engine::Resources::root() + "/resources/StreamingAssets/Editor") {}

std::optional<std::string> LocalAssetMgr::LoadText(const std::string& path) const {
    if (textSource_) return textSource_(path);
    const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(path);
    if (asset == nullptr) return std::nullopt;
    return asset->text();
}

void LocalAssetMgr::Load_RefData(const std::string& name, const RefDataCallback& callback) {
    const std::string path = "refdata/" + name;
    std::optional<std::string> text = LoadText(path);
    if (!text) {
        engine::Log::Error("Failed Load_RefData from " + path);
        if (callback) callback(nullptr);
        return;
    }
    RefTextResource resource{name, std::move(*text)};
    if (callback) callback(&resource);
}

engine::GameObjectTemplate* LocalAssetMgr::LoadTemplate(const std::string& path, std::string_view failure) {
    engine::GameObjectTemplate* asset = engine::Resources::Load<engine::GameObjectTemplate>(path);
    if (asset == nullptr) engine::Log::Error(std::string(failure) + path);
    return asset;
}

engine::GameObjectTemplate* LocalAssetMgr::Load_UI(const std::string& name) {
    return LoadTemplate("ui/Win_" + name, "Failed UIPrb_Local from ");
}

engine::GameObjectTemplate* LocalAssetMgr::Load_Prefab(const std::string& name) {
    // The object templates have always logged the UI piece's failure text.
    return LoadTemplate("Prefab/" + name, "Failed Load_UIPrefab from ");
}

engine::GameObjectTemplate* LocalAssetMgr::Load_UIPrefab(const std::string& name) {
    return LoadTemplate("ui/Prefab/" + name, "Failed Load_UIPrefab from ");
}

engine::AudioClip* LocalAssetMgr::Load_Music(const std::string& name) {
    const std::string path = "Sound/" + name;
    engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(path);
    if (clip == nullptr) engine::Log::Error("Failed Load_Music from " + path);
    return clip;
}

engine::Material* LocalAssetMgr::Load_Material(const std::string& name) {
    const std::string path = "Material/" + name;
    engine::Material* material = engine::Resources::Load<engine::Material>(path);
    if (material == nullptr) engine::Log::Error("Failed Load_Material from " + path);
    return material;
}

// The game ships no model files (its meshes are built in code), so a mesh by name is always a miss.
engine::Mesh* LocalAssetMgr::Load_Mesh(const std::string& name) {
    engine::Log::Error("Failed Load_Mesh from Model/" + name);
    return nullptr;
}

engine::Sprite* LocalAssetMgr::LoadSprite(const std::string& path) {
    // Asked for only where a file exists, so the folder search does not warn for every folder it passes.
    if (engine::Resources::Locate<engine::Sprite>(path).empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(path);
}

engine::Sprite* LocalAssetMgr::Load_Avatar(const std::string& name) {
    const std::string path = "Atlas/Avatar/" + name;
    engine::Sprite* sprite = LoadSprite(path);
    if (sprite == nullptr) engine::Log::Error("Failed Load_UIPrefab from " + path);
    return sprite;
}

engine::Sprite* LocalAssetMgr::Load_Anim(const std::string& name) {
    const std::string path = "Atlas/Anim/" + name;
    engine::Sprite* sprite = LoadSprite(path);
    if (sprite == nullptr) engine::Log::Error("Failed Load_Anim from " + path);
    return sprite;
}

engine::Sprite* LocalAssetMgr::Load_UISprite(const std::string& name) {
    auto cached = spriteCache.find(name);
    if (cached != spriteCache.end()) return cached->second;
    if (atlasDic.find("UI") == atlasDic.end()) {
        // A missing atlas is looked for again on the next call.
        if (!engine::Resources::Locate<engine::SpriteAtlas>("Atlas/UI").empty()) {
            if (engine::SpriteAtlas* atlas = engine::Resources::Load<engine::SpriteAtlas>("Atlas/UI")) {
                atlasDic.emplace("UI", atlas);
            }
        }
    }
    auto atlas = atlasDic.find("UI");
    if (atlas != atlasDic.end()) {
        if (engine::Sprite* sprite = atlas->second->GetSprite(name)) {
            spriteCache.emplace(name, sprite);
            return sprite;
        }
    }
    for (std::string_view folder : UI_FOLDERS) {
        if (engine::Sprite* sprite = LoadSprite(std::string(folder) + "/" + name)) {
            spriteCache.emplace(name, sprite);
            return sprite;
        }
    }
    engine::Log::Error("Load_UISprite: sprite = " + name + ", failed!");
    return nullptr;
}

engine::Scene* LocalAssetMgr::Load_Scene(const std::string& name) {
    engine::Log::Warning("Load_Scene : " + name);
    return engine::SceneManager::LoadScene(name);
}

void LocalAssetMgr::Init() {
    std::replace(EditorFilePath.begin(), EditorFilePath.end(), '/', '\\');
}

std::string LocalAssetMgr::EditorFile(const std::string& fileName) const {
    std::string folder = EditorFilePath;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder + "/" + fileName;
}

bool LocalAssetMgr::CreateOrOpenFile(const std::string& fileName, const std::string& text) {
    const std::string file = EditorFile(fileName + ".dp");
    if (WriteWholeFile(file, text)) return true;
    engine::Log::Error("CreateOrOpenFile failed: " + file);
    return false;
}

std::optional<std::string> LocalAssetMgr::LoadFile(const std::string& fileName) {
    const std::string file = EditorFile(fileName + ".dp");
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) engine::Log::Error("LoadFile failed: " + file);
    return text;
}

bool LocalAssetMgr::CreatPng(const std::string& fileName, const std::string& bytes) {
    const std::string file = EditorFile(fileName + ".png");
    if (WriteWholeFile(file, bytes)) return true;
    engine::Log::Error("CreatPng failed: " + file);
    return false;
}

std::optional<std::string> LocalAssetMgr::LoadPng(const std::string& fileName) {
    const std::string file = EditorFile(fileName + ".png");
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) engine::Log::Error("LoadPng failed: " + file);
    return bytes;
}

namespace {

std::vector<std::string> ListFiles(const std::string& folder, std::initializer_list<std::string_view> exts) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        if (std::find(exts.begin(), exts.end(), ext) != exts.end()) names.push_back(it->path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> LocalAssetMgr::GetAllDP() {
    return ListFiles(EditorFile(""), {".dp"});
}

std::vector<std::string> LocalAssetMgr::GetAllPng() {
    return ListFiles(EditorFile(""), {".png", ".jpg"});
}
