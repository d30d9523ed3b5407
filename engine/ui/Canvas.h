#pragma once
// A surface that UI graphics are drawn on and raycast against.
//
// A root canvas in screen-space overlay or camera mode covers the screen: each frame, before input and again
// before drawing, its rect is sized to the screen divided by its scale factor (from a CanvasScaler on the
// same object, else 1) and placed with its lower-left corner at screen (0, 0), so world units of the UI are
// screen pixels. A world-space canvas keeps its own rect and is raycast through a ray from its event camera.
// A nested canvas draws with its root's order unless it overrides sorting.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
const char* EnumName(RenderMode mode);
inline const char* EnumTypeName(RenderMode) {
    return "RenderMode";
}

class Canvas : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t o) { sortingOrder_ = o; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool o) { overrideSorting_ = o; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    // The camera that draws (camera mode) or raycasts (world space) this canvas; null for the main one.
    const Object* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(const Object* camera) { worldCamera_ = Ref<Object>(const_cast<Object*>(camera)); }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0.0f ? f : 1.0f; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas draws with: its own when root or overriding, else its root's.
    int32_t effectiveSortingOrder() const;
    // Screen-filling: overlay or camera mode (of the root canvas).
    bool isScreenSpace() const;
    RectTransform* rectTransform() const;

    // Sizes a root screen canvas to the screen (UIService calls it every frame).
    void FitToScreen(float screenWidth, float screenHeight);

    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    Ref<Object> worldCamera_;
};

}  // namespace engine
