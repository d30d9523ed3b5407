#pragma once
// Gives each concrete window class T a static `Instance()`: the window of that class from the window manager
// (created hidden when needed, not opened). Every window derives from BaseWindowWrapper<itself>.
#include <string>

#include "engine/core/Object.h"
#include "framework/BaseWindow.h"
#include "framework/TypeName.h"
#include "framework/WindowMgr.h"

template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
    // Null (after the manager's log line) when the window's template is missing or wrong.
    static T* Instance() {
        if (T* w = instance_.Get()) return w;
        instance_ = engine::Ref<T>(dynamic_cast<T*>(WindowMgr::Instance().GetWindow(TypeName::Of<T>())));
        return instance_.Get();
    }
    std::string WindowName() const override { return TypeName::Of<T>(); }

private:
    inline static engine::Ref<T> instance_;
};
