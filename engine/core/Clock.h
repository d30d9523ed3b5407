#pragma once
// Every clock the game reads comes through a `Clock`, so tests drive exact times.
//
// Real time is monotonic seconds (never jumps back); wall time is UTC milliseconds since 1970 plus the local
// offset. The runtime calls `OnFrame(dt)` once per `Step`: a `ManualClock` then advances real and wall time
// by the frame's delta (unless told not to), a `SystemClock` ignores it.
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary origin.
    virtual double RealtimeSeconds() const = 0;
    // Wall clock: UTC milliseconds since 1970-01-01.
    virtual int64_t UtcNowMilliseconds() const = 0;
    // Local time minus UTC, in minutes, at the current moment (daylight saving included).
    virtual int32_t LocalOffsetMinutes() const = 0;
    // Local wall clock as milliseconds since 1970-01-01 local midnight (UTC + offset).
    int64_t LocalNowMilliseconds() const {
        return UtcNowMilliseconds() + static_cast<int64_t>(LocalOffsetMinutes()) * 60000;
    }
    virtual void OnFrame(double /*unscaledDelta*/) {}
};

// The clock of tests: time moves only when told.
class ManualClock : public Clock {
public:
    // Starts at real time 0 and at the given UTC moment (default 2024-01-01 00:00:00 UTC), offset 0.
    explicit ManualClock(int64_t utcMilliseconds = 1704067200000LL)
        : utcMs_(static_cast<double>(utcMilliseconds)) {}

    double RealtimeSeconds() const override { return realtime_; }
    int64_t UtcNowMilliseconds() const override { return static_cast<int64_t>(utcMs_); }
    int32_t LocalOffsetMinutes() const override { return offsetMinutes_; }
    void OnFrame(double dt) override {
        if (advanceWithFrames_) Advance(dt);
    }

    // Moves real time and wall time forward together.
    void Advance(double seconds) {
        realtime_ += seconds;
        utcMs_ += seconds * 1000.0;
    }
    // Moves only the wall clock (the player changing the device's date, or time passing while the game was
    // closed); real time is untouched.
    void SetUtcNowMilliseconds(int64_t ms) { utcMs_ = static_cast<double>(ms); }
    void SetLocalOffsetMinutes(int32_t minutes) { offsetMinutes_ = minutes; }
    // When false, `Step` leaves this clock alone and only `Advance` moves it.
    void SetAdvanceWithFrames(bool on) { advanceWithFrames_ = on; }

private:
    double realtime_ = 0.0;
    double utcMs_;
    int32_t offsetMinutes_ = 0;
    bool advanceWithFrames_ = true;
};

// The machine's clocks, for the desktop app.
class SystemClock : public Clock {
public:
    double RealtimeSeconds() const override;
    int64_t UtcNowMilliseconds() const override;
    int32_t LocalOffsetMinutes() const override;
};

}  // namespace engine
