#pragma once
// Scene-wide drawing settings of the current runtime: the sky material (its "_Rotation" in degrees, its
// "_Exposure" and "_Tint" are what the backend reads), the ambient light and the fog colour.
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSettings {
public:
    // Null when no sky is set or its material is gone.
    static Material* skybox();
    static void SetSkybox(Material* material);
    static Color ambientLight();
    static void SetAmbientLight(Color c);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color c);
};

}  // namespace engine
