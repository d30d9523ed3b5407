/*
 * Reads the machine's clocks afresh on each call and keeps no state.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

double SystemClock::RealtimeSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::UtcNowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemClock::LocalOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, so an offset of +5:30 gives 19800 / 60 = 330.
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

}  // namespace engine
