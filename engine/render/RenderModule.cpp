/*
 * Makes the rendering types available to data files. Registration ties each component's property
 * names to a getter and setter, and gives Material, Sprite and SpriteAtlas a loader that turns
 * file contents into an object. Both JSON loaders go through ParseObject, which logs a problem and
 * hands back a null value; the loader then returns a null pointer. RegisterRenderModule has to run
 * before the registered components and resource types can be looked up.
 */
#include "engine/render/RenderModule.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/store/Json.h"

namespace engine {

namespace {
// Gives the object its name: "ui/icons/star" becomes "star", and a path without a slash is
// returned whole.
std::string LastPart(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The JSON layer's parse: it refuses documents nested deeper than Json::kMaxDepth, so a file from outside can
// never take a later recursive walk (dump, copy) past what the stack holds.
JsonValue ParseObject(const std::string& path, const std::string& file, const std::string& contents,
                      const char* kind) {
    // Two separate failures are logged: text that does not parse, with the parser's reason, and
    // valid JSON of another kind, such as [1, 2]. Both return an empty JsonValue, which callers
    // detect with is_null().
    JsonParseResult parsed = Json::Parse(contents);
    if (!parsed.ok()) {
        Log::Error(std::string(kind) + " \"" + path + "\" (" + file +
                   ") is not a JSON object: " + parsed.error);
        return JsonValue();
    }
    if (!parsed.value.is_object()) {
        Log::Error(std::string(kind) + " \"" + path + "\" (" + file + ") is not a JSON object");
        return JsonValue();
    }
    // The move is spelled out because value is a member of parsed, and returning a member would
    // otherwise copy it.
    return std::move(parsed.value);
}
}  // namespace

void RegisterRenderModule() {
    ComponentRegistry::Register<Camera>("Camera")
        .Property<bool>("enabled", &Camera::enabled, &Camera::SetEnabled)
        .Property<float>("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Property<bool>("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .Property<float>("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Property<float>("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .Property<float>("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .Property<float>("depth", &Camera::depth, &Camera::SetDepth)
        .Property<int32_t>("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
        .Property<int32_t>("eventMask", &Camera::eventMask, &Camera::SetEventMask)
        .Property<CameraClearFlags>("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags)
        .Property<Color>("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
        .Property<Rect>("rect", &Camera::rect, &Camera::SetRect);
    // The mesh travels as a primitive name, so an unknown name in a file logs an error in
    // SetMeshName and leaves the mesh unchanged.
    ComponentRegistry::Register<MeshFilter>("MeshFilter")
        .Property<std::string>("mesh", &MeshFilter::meshName, &MeshFilter::SetMeshName);
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
        .Property<bool>("enabled", &MeshRenderer::enabled, &MeshRenderer::SetEnabled)
        .Property<std::vector<std::string>>("materials", &MeshRenderer::materialPaths,
                                            &MeshRenderer::SetMaterialPaths)
        .Property<Color>("color", &MeshRenderer::color, &MeshRenderer::SetColor)
        .Property<int32_t>("sortingOrder", &MeshRenderer::sortingOrder, &MeshRenderer::SetSortingOrder);

    // Each return spells out std::unique_ptr<Object>, because the lambda's return type is deduced
    // and its returns must agree.
    Resources::RegisterLoader<Material>(
        {".json"}, [](const std::string& path, const std::string& file, const std::string& contents) {
            JsonValue json = ParseObject(path, file, contents, "Material");
            if (json.is_null()) return std::unique_ptr<Object>();
            auto m = std::make_unique<Material>(LastPart(path));
            m->ReadJson(json, file);
            m->SetResourcePath(path);
            return std::unique_ptr<Object>(std::move(m));
        });
    // Only the PNG header is read here, so damage in the pixel data goes unnoticed at this stage.
    // The sprite gets the file's path and a rectangle over the whole picture: a 64 by 32 file
    // gives Rect(0, 0, 64, 32).
    Resources::RegisterLoader<Sprite>(
        {".png"}, [](const std::string& path, const std::string& file, const std::string& contents) {
            int32_t w = 0, h = 0;
            if (!PngImage::ReadSize(contents, w, h)) {
                Log::Error("Sprite " + file + ": not a readable PNG");
                return std::unique_ptr<Object>();
            }
            auto s = std::make_unique<Sprite>(LastPart(path));
            s->SetPicture(file, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
            return std::unique_ptr<Object>(std::move(s));
        });
    // Material is registered for .json as well, so the extension alone does not tell which kind of
    // object a file holds.
    Resources::RegisterLoader<SpriteAtlas>(
        {".json"}, [](const std::string& path, const std::string& file, const std::string& contents) {
            JsonValue json = ParseObject(path, file, contents, "SpriteAtlas");
            if (json.is_null()) return std::unique_ptr<Object>();
            auto atlas = std::make_unique<SpriteAtlas>(LastPart(path));
            atlas->ReadJson(json, file);
            return std::unique_ptr<Object>(std::move(atlas));
        });
}

}  // namespace engine
