#pragma once
// Fixed colours of the studio's shared views: the grey of a switched-off button and of its text shadow.
#include "engine/core/Math.h"

namespace Tarvik {

class DataMgr {
public:
    inline static const engine::Color btnGrey{203.0f / 255.0f, 203.0f / 255.0f, 203.0f / 255.0f, 1.0f};
    inline static const engine::Color shadowGrey{169.0f / 255.0f, 169.0f / 255.0f, 169.0f / 255.0f, 1.0f};
};

}  // namespace Tarvik
