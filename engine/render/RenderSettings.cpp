/*
 * Keeps one settings record per runtime and sends each getter and setter through State(), which
 * picks the record anew on every call, so a value set while one runtime is current does not show
 * up under another.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct RenderSettingsData {
    Ref<Material> skybox;
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
};

struct RenderSettingsState : RuntimeService {
    explicit RenderSettingsState(Runtime&) {}
    RenderSettingsData data;
};

// Settings outside any runtime (tools, early start-up) use one process-wide record.
RenderSettingsData& State() {
    if (Runtime* rt = Runtime::Current()) return rt->Service<RenderSettingsState>().data;
    // Built on the first call made without a current runtime. A runtime's own record starts from
    // the defaults above, not from these values.
    static RenderSettingsData outside;
    return outside;
}
}  // namespace

Material* RenderSettings::skybox() {
    return State().skybox.Get();
}
void RenderSettings::SetSkybox(Material* material) {
    State().skybox = Ref<Material>(material);
}
Color RenderSettings::ambientLight() {
    return State().ambient;
}
void RenderSettings::SetAmbientLight(Color c) {
    State().ambient = c;
}
bool RenderSettings::fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool on) {
    State().fog = on;
}
Color RenderSettings::fogColor() {
    return State().fogColor;
}
void RenderSettings::SetFogColor(Color c) {
    State().fogColor = c;
}

}  // namespace engine
