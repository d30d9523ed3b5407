#pragma once
// The window manager. Until the window framework stands it only takes note of what is opened and closed, so
// that the game-state switch and the boot can be followed; no window is built.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "framework/TypeName.h"

class WindowMgr : public Singleton<WindowMgr> {
    friend class Singleton<WindowMgr>;

public:
    template <class T>
    void OpenWindow() {
        requests.push_back("Open " + TypeName::Of<T>());
    }
    void CloseGroupWindow(int32_t group) { requests.push_back("CloseGroup " + std::to_string(group)); }

    // "Open MainWindow", "CloseGroup 0", ... in call order.
    std::vector<std::string> requests;

private:
    WindowMgr() = default;
};
