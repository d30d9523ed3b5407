#include "framework/WorldMaskWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/TarvikUtil.h"
#include "framework/UIRootTwoD.h"
#include "framework/WindowMgr.h"

using namespace engine;

namespace Tarvik {

namespace {

constexpr const char* kPlainCoverName = "WorldMaskCover";

// A black sheet over the whole screen that swallows taps, standing in for the missing window: it waits as
// the window would, runs the action while the screen is hidden, waits again and removes itself. It runs its
// routine on itself, so stopping the routine host (the world change does) does not leave the screen covered.
class PlainWorldCover : public Behaviour {
public:
    void Run(std::function<void()> covered, float wait) { StartCoroutine(Cover(std::move(covered), wait)); }

private:
    Routine Cover(std::function<void()> covered, float wait) {
        co_await WaitForEndOfFrame{};
        co_await WaitForSeconds{wait};
        if (covered) covered();
        co_await WaitForSeconds{wait};
        Object::Destroy(gameObject());
    }
};

}  // namespace

GameObject* WorldMaskWindow::PlainCover() {
    for (PlainWorldCover* cover : Object::FindObjectsOfType<PlainWorldCover>()) {
        if (cover->gameObject()->name() == kPlainCoverName) return cover->gameObject();
    }
    return nullptr;
}

void WorldMaskWindow::OpenWindow(std::function<void()> action) {
    WorldMaskWindow* w = Instance();
    if (w != nullptr) {
        w->action = std::move(action);
        WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
        return;
    }
    UIRootTwoD* root = UIRootTwoD::Ensure();
    Transform* layer = root != nullptr ? root->systemCanvas.Get() : nullptr;
    if (layer == nullptr) {
        Log::Error(
            "WorldMaskWindow: no window and no UI root to cover the screen; the world changes at once");
        if (action) action();
        return;
    }
    Log::Warning("WorldMaskWindow: no window template; a plain cover hides the world change");
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(kPlainCoverName);
    go->SetLayer(layer->gameObject()->layer());
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetParent(layer, false);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAsLastSibling();
    go->AddComponent<Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    go->AddComponent<PlainWorldCover>()->Run(std::move(action), kDefaultMaskTime);
}

void WorldMaskWindow::InitCtrl() {
    Transform* t = transform()->Find("Root/worldMask");
    animFarmMask = Ref<Animator>(t != nullptr ? t->GetComponent<Animator>() : nullptr);
    if (Animator* anim = animFarmMask.Get()) {
        // A missing clip would make the cover snap shut: keep the default wait then.
        float len = Util::GetAnimatorLength(anim, "worldMaskUI_appear");
        if (len > 0.0f) animMaskTime = len;
    }
}

void WorldMaskWindow::OnPreOpen() {
    // Every opening starts from the uncovered look, whatever the last one left set.
    if (Animator* anim = animFarmMask.Get()) anim->Rebind();
}

void WorldMaskWindow::OnOpen() {
    StopCoroutine(coDelayShowMask);
    coDelayShowMask = StartCoroutine(DelayShowMask());
}

void WorldMaskWindow::OnClose() {
    // Hiding the window ends the routine with it.
    BaseWindow::OnClose();
}

Routine WorldMaskWindow::DelayShowMask() {
    co_await WaitForEndOfFrame{};
    if (Animator* anim = animFarmMask.Get()) anim->SetTrigger("Close");
    co_await WaitForSeconds{animMaskTime};
    if (action) {
        auto run = std::move(action);
        action = nullptr;
        run();
    }
    if (Animator* anim = animFarmMask.Get()) anim->SetTrigger("Open");
    co_await WaitForSeconds{animMaskTime};
    WindowMgr::Instance().CloseWindow(WindowName());
}

}  // namespace Tarvik
