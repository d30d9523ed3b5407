#pragma once
// Registers the animation, particle and audio components with the component registry (so templates can
// create them) and the audio-clip loader with Resources. Call once at start-up.
//
// Template fields: Animator "speed", "unscaledTime", "controller" (an inline controller object, see
// AnimatorController::FromJsonText, or a resource path of one); ParticleSystem "duration", "loop",
// "playOnAwake", "useUnscaledTime"; AudioSource "clip" (resource path, e.g. "Sound/click"), "loop",
// "volume", "pitch", "mute", "playOnAwake".
namespace engine {

class AnimModule {
public:
    static void RegisterComponents();
};

}  // namespace engine
