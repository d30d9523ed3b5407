#pragma once
// Frame time of the current runtime. Game time (`time`, `deltaTime`) is scaled by `timeScale`; unscaled time
// moves with the frames whatever the scale; real time comes from the runtime's clock. All read zero when no
// runtime exists.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    int32_t frameCount = 0;
    double realtimeAtStart = 0.0;
};

class Time {
public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float timeScale();
    // Negative scales are refused with an error line; 0 freezes game time (real-time waits go on).
    static void SetTimeScale(float scale);
    // Frames begun so far: 1 during the first `Step`.
    static int32_t frameCount();
    // Real seconds since the runtime was created.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Wall clock of the runtime's clock (the machine's clock when there is no runtime).
    static int64_t UtcNowMilliseconds();
    static int64_t LocalNowMilliseconds();
    static int32_t LocalOffsetMinutes();
};

}  // namespace engine
