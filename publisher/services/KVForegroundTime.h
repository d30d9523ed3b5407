#pragma once
// The layer's frame-time clamp: one long frame (the app coming back from the background, a hitch) counts for
// at most half a second in the start-up watchdog and the age-signal time-out.
namespace Korvel::Bundles::Internal {

class KVForegroundTime {
public:
    static constexpr float MAX_FRAME_SECONDS = 0.5f;
    static float FrameDelta();
    static float ClampFrameDelta(float seconds);
};

}  // namespace Korvel::Bundles::Internal
