#pragma once
// The UI root: owns the four layer canvases windows are placed in ("NormalPanel", "ModalPanel",
// "TipsPanel", "SystemPanel", drawn in that order) and caps the frame rate. It lives on the object built
// from the template "ui/UIRootTwoD" and survives scene loads.
#include <cstdint>

#include "engine/core/Transform.h"
#include "framework/SingletonMonoBehavior.h"
#include "framework/WindowInfo.h"

class UIRootTwoD : public SingletonMonoBehavior<UIRootTwoD> {
public:
    int32_t MaxRate = 60;
    engine::Ref<engine::Transform> normalCanvas;
    engine::Ref<engine::Transform> modalCanvas;
    engine::Ref<engine::Transform> tipCanvas;
    engine::Ref<engine::Transform> systemCanvas;

    // The UI root of the scene, built from its template when the scene has none yet; null (logged) when the
    // template is missing.
    static UIRootTwoD* Ensure();

    void InitCanvas();
    void SortWindow(engine::Transform* winTransform, WindowType winType);

protected:
    void Awake() override;
};
