#pragma once
// The settings of one window, set on its template: which layer it lives in, how it opens and closes and how
// long that takes, whether a tap on the empty area closes it, whether a dim mask lies beneath it, and the
// group it closes with.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

enum class WindowType : int32_t { Normal = 0, Modal = 1, Tips = 2, System = 3 };
const char* EnumName(WindowType v);
inline const char* EnumTypeName(WindowType) {
    return "WindowType";
}

// Used for both the opening and the closing animation of a window.
enum class OpenAnimType : int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5
};
const char* EnumName(OpenAnimType v);
inline const char* EnumTypeName(OpenAnimType) {
    return "OpenAnimType";
}

class WindowInfo : public engine::Behaviour {
public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;
    bool mask = false;
    engine::Vector3 defaultPos;
    engine::Vector3 openPos;
    int32_t group = 0;
};
