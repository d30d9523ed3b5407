/*
 * Stores a material's named values and keeps a process-wide index of living materials by instance
 * id. The constructor enters a material in the index and the destructor takes it out, so
 * `FindByInstanceID` finds exactly those in between. Values arrive through the setters, `Copy` or
 * `ReadJson`, and land in separate maps for floats, colours and textures.
 */
#include "engine/render/Material.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Live materials by instance id (main thread only); never freed, so materials that die at exit can still
// leave it.
std::unordered_map<uint64_t, Material*>& LiveMaterials() {
    // Allocated once and left to the process: a plain static map could be destroyed before the
    // last material, whose destructor still erases from it.
    static auto* live = new std::unordered_map<uint64_t, Material*>();
    return *live;
}
}  // namespace

Material::Material(std::string name, std::string shader)
    : Object(std::move(name)), shader_(std::move(shader)) {
    // Each material starts with a white main colour, so `HasProperty("_Color")` is true even
    // before anyone sets it.
    colors_["_Color"] = Color::white();
    LiveMaterials()[GetInstanceID()] = this;
}

Material::~Material() {
    // Without this the index would keep a dangling pointer and `FindByInstanceID` would return it.
    LiveMaterials().erase(GetInstanceID());
}

Material* Material::FindByInstanceID(uint64_t id) {
    auto it = LiveMaterials().find(id);
    return it == LiveMaterials().end() ? nullptr : it->second;
}

std::unique_ptr<Material> Material::Copy(const Material& source) {
    // Going through the constructor gives the copy its own instance id and index entry. The maps
    // are copied by value, so later changes stay on one side; the resource path is not carried
    // over.
    auto copy = std::make_unique<Material>(source.name(), source.shader_);
    copy->floats_ = source.floats_;
    copy->colors_ = source.colors_;
    copy->textures_ = source.textures_;
    copy->renderQueue_ = source.renderQueue_;
    return copy;
}

Material* Material::Default() {
    // One shared object: a property set on it shows on everything that uses the fallback.
    static Material* fallback = new Material("Default-Material");  // lives with the process
    return fallback;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    // The three maps are separate, so one name may exist as a float, a colour and a texture at
    // once.
    return floats_.count(property) != 0 || colors_.count(property) != 0 || textures_.count(property) != 0;
}

std::string Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}

bool Material::ReadJson(const JsonValue& json, const std::string& where) {
    if (!json.is_object()) {
        Log::Error("Material " + where + ": not a JSON object");
        return false;
    }
    bool ok = true;
    // Reports the key and marks the result as failed, but reading goes on, so one pass logs each
    // bad value.
    auto bad = [&](const std::string& key) {
        Log::Error("Material " + where + ": bad value for '" + key + "'");
        ok = false;
    };
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const JsonValue& v = it.value();
        if (key == "name") {
            std::string n;
            if (JsonCodec<std::string>::Read(v, n))
                SetName(n);
            else
                bad(key);
        } else if (key == "shader") {
            if (!JsonCodec<std::string>::Read(v, shader_)) bad(key);
        } else if (key == "color") {
            Color c;
            // Read into a local first, so a bad value leaves the current colour as it was. This
            // key and "_Color" inside "colors" write the same entry; the one visited later wins.
            if (JsonCodec<Color>::Read(v, c))
                SetColor(c);
            else
                bad(key);
        } else if (key == "renderQueue") {
            if (!JsonCodec<int32_t>::Read(v, renderQueue_)) bad(key);
        } else if (key == "floats" || key == "colors" || key == "textures") {
            if (!v.is_object()) {
                bad(key);
                // Only this group is skipped; the remaining keys are still read.
                continue;
            }
            for (auto p = v.begin(); p != v.end(); ++p) {
                if (key == "floats") {
                    float f = 0.0f;
                    // Entries are merged into the map: names the file does not mention keep their
                    // values. A bad entry is reported with its group, such as "floats._Exposure".
                    if (JsonCodec<float>::Read(p.value(), f))
                        floats_[p.key()] = f;
                    else
                        bad(key + "." + p.key());
                } else if (key == "colors") {
                    Color c;
                    if (JsonCodec<Color>::Read(p.value(), c))
                        colors_[p.key()] = c;
                    else
                        bad(key + "." + p.key());
                } else {
                    std::string s;
                    if (JsonCodec<std::string>::Read(p.value(), s))
                        textures_[p.key()] = s;
                    else
                        bad(key + "." + p.key());
                }
            }
        } else {
            // An unknown key is only a warning and does not make the result false.
            Log::Warning("Material " + where + ": unknown key '" + key + "'");
        }
    }
    return ok;
}

}  // namespace engine
