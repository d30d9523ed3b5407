#pragma once
// Settings of a revealed element, set on its template: how it comes in and goes out, how long that takes,
// its anchored positions when closed and open, and the idle animation it plays while shown.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace TK::Util {

// The reveal's own animation kinds (not the window ones).
enum class OpenAnimType : int32_t { None = 0, Position = 1, Scale = 2 };
enum class StaticAnimType : int32_t { None = 0, SlightWing = 1, Spring = 2 };

class RevealInfo : public engine::Behaviour {
public:
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    engine::Vector3 defaultPos;
    engine::Vector3 openPos;
    StaticAnimType staticAnimType = StaticAnimType::None;
    bool staticAnimEnabled = true;
};

}  // namespace TK::Util
