/*
 * Finds or builds the UI root and places windows under the layer that matches their type.
 * `InitCanvas` does the shared setup and can be repeated: `Awake` runs it once the base has
 * accepted the object, and `SortWindow` runs it before each placement.
 */
#include "framework/UIRootTwoD.h"

#include <algorithm>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

using namespace engine;

UIRootTwoD* UIRootTwoD::Ensure() {
    if (HasInstance()) return &Instance();
    // A root that is in the scene but not yet registered is used, rather than building a second
    // one.
    if (Object::FindObjectOfType<UIRootTwoD>() != nullptr) return &Instance();
    auto* tpl = Resources::Load<GameObjectTemplate>("ui/UIRootTwoD");
    GameObject* go = tpl ? Instantiate(tpl) : nullptr;
    // A template that loads but lacks the component is reported as missing too.
    if (go == nullptr || go->GetComponent<UIRootTwoD>() == nullptr) {
        Log::Error("UIRootTwoD: the UI root template ui/UIRootTwoD is missing");
        return nullptr;
    }
    go->SetName("UIRootTwoD");
    return &Instance();
}

void UIRootTwoD::Awake() {
    SingletonMonoBehavior<UIRootTwoD>::Awake();
    // After the base `Awake` this object may be due for destruction, and it must then leave the
    // frame rate and scene persistence alone.
    if (!IsAlive() || gameObject()->pendingDestroy()) return;
    InitCanvas();
}

void UIRootTwoD::InitCanvas() {
    // With `MaxRate` at 60, a 144 Hz display gets 60 and a 50 Hz one gets 50.
    Application::SetTargetFrameRate(std::min(MaxRate, Application::refreshRate()));
    if (transform()->IsRoot()) Object::DontDestroyOnLoad(gameObject());
    // `normalCanvas` stands for all four: once it is set, none is looked up again.
    if (!normalCanvas) {
        normalCanvas = Ref<Transform>(transform()->Find("NormalPanel"));
        modalCanvas = Ref<Transform>(transform()->Find("ModalPanel"));
        tipCanvas = Ref<Transform>(transform()->Find("TipsPanel"));
        systemCanvas = Ref<Transform>(transform()->Find("SystemPanel"));
    }
}

void UIRootTwoD::SortWindow(Transform* winTransform, WindowType winType) {
    InitCanvas();
    if (winTransform == nullptr) return;
    Transform* layer = nullptr;
    switch (winType) {
        case WindowType::Normal:
            layer = normalCanvas.Get();
            break;
        case WindowType::Modal:
            layer = modalCanvas.Get();
            break;
        case WindowType::Tips:
            layer = tipCanvas.Get();
            break;
        case WindowType::System:
            layer = systemCanvas.Get();
            break;
        default:
            return;
    }
    // A window whose layer was not found keeps its present parent.
    if (layer != nullptr) winTransform->SetParent(layer, false);
}
