/*
 * Builds windows by name on first request, keeps them for reuse and tracks which are open.
 * GetWindow is the common entry: it looks in allList and otherwise has InstantiateWin load the
 * template, create the object inactive and place it in the UI root's layer. openList holds the
 * names of open windows in opening order and changes before the window's own open or close code
 * runs. Dim masks come from a separate pool that reuses idle views.
 */
#include "framework/WindowMgr.h"

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "framework/BaseWindow.h"
#include "framework/FrameworkUiRegistration.h"
#include "framework/LocalAssetMgr.h"
#include "framework/UIRootTwoD.h"

using namespace engine;

WindowMgr::WindowMgr() {
    RegisterFrameworkUiComponents();
}

// Returns the cached window or builds it. A failed build is stored as a null Ref, so a second
// request for the same bad name returns null without loading again until Clear empties the list.
BaseWindow* WindowMgr::GetWindow(const std::string& name) {
    auto it = allList.find(name);
    // A window of an earlier session (its runtime gone) is made again; a recorded failure is not retried.
    if (it != allList.end() && (it->second.Get() != nullptr || it->second.Identity() == nullptr)) {
        return it->second.Get();
    }
    BaseWindow* win = InstantiateWin(name);
    allList[name] = Ref<BaseWindow>(win);
    return win;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    auto* tpl = LocalAssetMgr::Instance().Load_UI(winName);
    if (tpl == nullptr) {
        Log::Error(Format("无法获得窗口{0}资源！", winName));
        return nullptr;
    }
    GameObject* go = Instantiate(tpl);
    if (go == nullptr) {
        Log::Error(Format("无法获得窗口{0}资源！", winName));
        return nullptr;
    }
    go->SetName("Win_" + winName);
    // Kept hidden from creation on, so a window that was merely fetched does not appear.
    go->SetActive(false);
    auto* win = go->GetComponent<BaseWindow>();
    if (win == nullptr) {
        Log::Error("预制上没有挂对应的脚本:" + winName);
        // Without this the instantiated object would stay in the scene with nothing referring to
        // it.
        Object::Destroy(go);
        return nullptr;
    }
    WinSetParent(win);
    return win;
}

// Puts the window under the canvas for its type; when no UI root can be had, it stays where it was
// created.
void WindowMgr::WinSetParent(BaseWindow* win) {
    if (win == nullptr) return;
    if (UIRootTwoD* root = UIRootTwoD::Ensure())
        root->SortWindow(win->transform(), win->windowInfo()->windowType);
}

BaseWindow* WindowMgr::OpenWindow(const std::string& name, const ArgList* objs) {
    BaseWindow* win = GetWindow(name);
    if (win == nullptr) {
        Log::Error("open window fail window is null " + name);
        return nullptr;
    }
    // An open window is returned as it is: new arguments are not loaded and its place among its
    // siblings does not change.
    if (win->hasOpen) return win;
    // Listed before DoOpen, so IsOpen already answers true while the window's opening code runs.
    openList.push_back(name);
    win->transform()->SetAsLastSibling();
    // Arguments go in before DoOpen so that the opening code can use them.
    if (objs != nullptr) win->LoadObjs(*objs);
    win->DoOpen();
    return win;
}

void WindowMgr::CloseWindow(const std::string& winName) {
    BaseWindow* win = GetWindow(winName);
    if (win == nullptr) {
        Log::Error("open window fail window is null " + winName);
        return;
    }
    if (!win->hasOpen) return;
    // Taken off the list first, so IsOpen is already false while DoClose runs.
    std::erase(openList, winName);
    win->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int32_t group) {
    // Works on a copy because closing a window erases its name from openList, which would
    // invalidate the loop's iterators.
    const std::vector<std::string> copy = openList;
    for (const std::string& name : copy) {
        // Looks in allList directly instead of through GetWindow, which could build a window just
        // to close it.
        auto it = allList.find(name);
        BaseWindow* win = it == allList.end() ? nullptr : it->second.Get();
        if (win != nullptr && win->windowInfo()->group == group) win->CloseWindow();
    }
}

bool WindowMgr::IsOpen(const std::string& name) const {
    return std::find(openList.begin(), openList.end(), name) != openList.end();
}

MaskItemView* WindowMgr::GetMaskView(Transform* winTR) {
    MaskItemView* view = nullptr;
    for (auto& m : maskItemViewList) {
        // A view is reusable when it is idle and its object still exists; one whose object is gone
        // is passed over.
        if (m->State() == UIMaskState::None && m->ItemGO() != nullptr) {
            view = m.get();
            break;
        }
    }
    if (view == nullptr) {
        auto* tpl = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        GameObject* go = tpl ? Instantiate(tpl) : nullptr;
        if (go == nullptr) {
            Log::Error("WindowMgr: no window mask template at ui/Prefab/WindowMask");
            return nullptr;
        }
        // The list owns the views through unique_ptr, so returned pointers stay valid when the
        // vector grows.
        maskItemViewList.push_back(std::make_unique<MaskItemView>(go));
        view = maskItemViewList.back().get();
    }
    view->SetData(winTR);
    return view;
}

// Forgets windows and recorded failures, so the next request builds anew. Mask views are deleted
// here, which ends the life of pointers GetMaskView returned.
void WindowMgr::Clear() {
    allList.clear();
    openList.clear();
    maskItemViewList.clear();
}
