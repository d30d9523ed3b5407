#pragma once
// What a renderer paints a mesh with: a shader name, a main colour and named float and colour properties
// (the sky's "_Rotation" and "_Exposure", a glow's "_EmissionColor").
//
// Materials are compared by identity: the construction highlight is one shared material, and "is this piece
// still under construction" is `renderer->sharedMaterial() == highlight`. `Copy` makes an independent
// material with the same values (what a renderer's own instance starts from); changing a copy never
// touches its source. Reading a property that was never set gives 0 (or white for a colour) without a log
// line, since the sky and effects read theirs every frame; `HasProperty` tells whether it was set.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/JsonCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Material : public Object {
public:
    explicit Material(std::string name = "New Material", std::string shader = "Standard");
    ~Material() override;

    // A live material by its instance id; null once it is gone.
    static Material* FindByInstanceID(uint64_t id);
    // The resource path it was loaded from ("Material/Glow"); empty for materials made in code and copies.
    const std::string& resourcePath() const { return resourcePath_; }
    void SetResourcePath(std::string path) { resourcePath_ = std::move(path); }

    // A new material with every value of `source` and its name.
    static std::unique_ptr<Material> Copy(const Material& source);
    // Values from a material file (see docs/render.md); false with an error line when `json` is not an object
    // or a value has the wrong kind (the values read so far stay).
    bool ReadJson(const JsonValue& json, const std::string& where);
    // The process-lived white material that renderers fall back to.
    static Material* Default();

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // The main colour ("_Color").
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const;
    void SetInt(const std::string& property, int32_t value) { SetFloat(property, static_cast<float>(value)); }
    int32_t GetInt(const std::string& property) const { return static_cast<int32_t>(GetFloat(property)); }
    bool HasProperty(const std::string& property) const;

    // Named texture slots ("_MainTex"): a sprite name the backend may draw with.
    void SetTexture(const std::string& property, std::string spriteName) { textures_[property] = spriteName; }
    std::string GetTexture(const std::string& property) const;

    int32_t renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int32_t queue) { renderQueue_ = queue; }

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }

private:
    std::string shader_;
    std::string resourcePath_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::string> textures_;
    int32_t renderQueue_ = 2000;
};

}  // namespace engine
