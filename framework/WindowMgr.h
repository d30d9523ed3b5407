#pragma once
// Creates every window from its template on first use ("ui/Win_" + class name) and keeps it; opens and
// closes windows by class name, remembers which are open in opening order, closes whole groups, and lends
// out the dim masks that lie beneath windows.
//
// A window whose template is missing (or carries no window component) is logged once when it is first
// asked for and remembered as missing; every later opening or closing of it logs
// "open window fail window is null <name>" and does nothing else.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Object.h"
#include "framework/MaskItemView.h"
#include "framework/Singleton.h"
#include "framework/TypeName.h"

class BaseWindow;

class WindowMgr : public Singleton<WindowMgr> {
    friend class Singleton<WindowMgr>;

public:
    std::map<std::string, engine::Ref<BaseWindow>> allList;
    std::vector<std::string> openList;
    std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

    template <class T>
    T* OpenWindow() {
        return dynamic_cast<T*>(OpenWindow(TypeName::Of<T>(), nullptr));
    }
    template <class T>
    T* OpenWindow(const engine::ArgList& _objs) {
        return dynamic_cast<T*>(OpenWindow(TypeName::Of<T>(), &_objs));
    }
    template <class T>
    void CloseWindow() {
        CloseWindow(TypeName::Of<T>());
    }
    // Opens by class name; `objs` (may be null) go to the window's LoadObjs first. Returns the window.
    BaseWindow* OpenWindow(const std::string& name, const engine::ArgList* objs);
    void CloseWindow(const std::string& winName);
    void CloseGroupWindow(int32_t group);
    bool IsOpen(const std::string& name) const;

    BaseWindow* GetWindow(const std::string& name);
    BaseWindow* InstantiateWin(const std::string& winName);
    void WinSetParent(BaseWindow* win);
    MaskItemView* GetMaskView(engine::Transform* winTR);

    void Init() {}
    void Clear();

private:
    WindowMgr();
};
