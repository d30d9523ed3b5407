/*
 * Bounds the engine's unscaled frame time to between 0 and 0.5 seconds: NaN or negative input
 * gives 0, a 3-second frame gives 0.5.
 */
#include "publisher/services/KVForegroundTime.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Korvel::Bundles::Internal {

float KVForegroundTime::FrameDelta() {
    return ClampFrameDelta(engine::Time::unscaledDeltaTime());
}

float KVForegroundTime::ClampFrameDelta(float seconds) {
    if (std::isnan(seconds) || seconds <= 0.0f) return 0.0f;
    return seconds > MAX_FRAME_SECONDS ? MAX_FRAME_SECONDS : seconds;
}

}  // namespace Korvel::Bundles::Internal
