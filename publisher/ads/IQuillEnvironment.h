#pragma once
// A tiered coordinator's view of the world: a monotonic real-time clock, the local and UTC wall clocks, the
// network, whether the game is in the foreground, and a scene generation that grows with every scene change.
#include <cstdint>

class IQuillEnvironment {
public:
    virtual ~IQuillEnvironment() = default;
    virtual double RealtimeNow() const = 0;  // seconds, unaffected by the game's time scale
    virtual int64_t WallNow() const = 0;     // local date and time, as milliseconds of the local clock
    virtual int64_t UtcNowMs() const = 0;    // Unix milliseconds, UTC
    virtual bool IsNetworkReachable() const = 0;
    virtual bool IsForeground() const = 0;
    virtual int32_t SceneGeneration() const = 0;
};
