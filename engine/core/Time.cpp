#include "engine/core/Time.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
const TimeState& State() {
    if (Runtime* rt = Runtime::Current()) return rt->time();
    static TimeState none;
    return none;
}
const Clock& CurrentClock() {
    if (Runtime* rt = Runtime::Current()) return rt->clock();
    static SystemClock system;
    return system;
}
}  // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::timeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return;
    if (!(scale >= 0.0f)) {
        Log::Error("Time scale must be zero or positive, not " + std::to_string(scale));
        return;
    }
    rt->time().timeScale = scale;
}

int32_t Time::frameCount() {
    return State().frameCount;
}

double Time::realtimeSinceStartupAsDouble() {
    return CurrentClock().RealtimeSeconds() - State().realtimeAtStart;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
int64_t Time::UtcNowMilliseconds() {
    return CurrentClock().UtcNowMilliseconds();
}
int64_t Time::LocalNowMilliseconds() {
    return CurrentClock().LocalNowMilliseconds();
}
int32_t Time::LocalOffsetMinutes() {
    return CurrentClock().LocalOffsetMinutes();
}

}  // namespace engine
