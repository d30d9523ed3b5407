#include "framework/WorldMaskWindow.h"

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
    if (Transform* t = transform()->Find("Root/worldMask")) animFarmMask = Ref<GameObject>(t->gameObject());
}

void WorldMaskWindow::OnPreOpen() {
    // The animator goes back to its start state here once the engine has one.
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
    co_await WaitForSeconds{animMaskTime};
    if (action) {
        auto run = std::move(action);
        action = nullptr;
        run();
    }
    co_await WaitForSeconds{animMaskTime};
    WindowMgr::Instance().CloseWindow(WindowName());
}

}  // namespace Tarvik
