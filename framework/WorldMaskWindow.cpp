#include "framework/WorldMaskWindow.h"

#include "framework/TarvikUtil.h"
#include "framework/WindowMgr.h"

using namespace engine;

namespace Tarvik {

void WorldMaskWindow::OpenWindow(std::function<void()> action) {
    WorldMaskWindow* w = Instance();
    if (w == nullptr) {
        // Without its template the world change still happens, just uncovered.
        WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
        if (action) action();
        return;
    }
    w->action = std::move(action);
    WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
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
