#pragma once
// A stopwatch over game time (scaled, so it stands still while the game is paused by a time scale of 0) with
// callbacks at time points and repeating durations. It does nothing by itself: its owner calls `Update` once
// per frame.
//
// Rules:
// - Elapsed time is game time minus the start point. Adding a time point restarts the clock; adding a
// repeating
//   duration restarts it back-dated by the time already spent on that duration (`elapsedTime`).
// - `maxTime` is the largest time point or duration ever added; it never shrinks. When the elapsed time
// reaches
//   it, everything still waiting fires and the timer empties itself (idle again).
// - A repeat fires at most once per step however long the frame was; a duration's end fires in the step its
//   time has passed. `Complete` fires every end (never a repeat) at once and leaves the timer idle.
// - Each step walks a snapshot of the entries: entries added by a callback are first served in the next step;
//   entries removed by a callback (or by `Stop`) do not fire any more.
// - Triggered entries stay (doing nothing) until the timer empties.
#include <functional>
#include <memory>
#include <vector>

namespace TK::Util {

class Timer {
public:
    using Callback = std::function<void()>;

    struct TimePoint {
        float time = 0.0f;
        Callback callback;
        bool triggered = false;
        bool removed = false;
    };

    struct TimerDuration {
        float duration = 0.0f;
        float onceStartTime = 0.0f;
        float onceTime = 0.0f;
        Callback durationCallback;
        Callback endCallback;
        bool triggered = false;
        bool removed = false;

        void AddStartTime(float offset) { onceStartTime += offset; }
        void AddMaxTime(float offset) { duration += offset; }
        void Reset(float offset);
        // True once a repeat is due.
        bool IsOnce() const;
    };

    // Starts at the current game time, with no entries.
    Timer();

    float Elapsed() const;
    float Remaining() const { return maxTime - Elapsed(); }
    bool InUse() const { return !timePoints.empty() || !timerDurations.empty(); }

    // Restarts the clock at now + offset and makes every entry wait again.
    void Reset(float offset = 0.0f);
    void AddTimePoint(float time, Callback callback);
    void AddTimePointDurationRepeat(float duration, float onceTime, Callback durationCallback,
                                    Callback endCallback, float elapsedTime = 0.0f);
    void RemoveTimePoint(float time);
    void ClearTimePoints();
    void Stop() { ClearTimePoints(); }
    void Complete();
    void TriggerAllRemainingTimePoints();
    void Update();
    void Pause();
    void Play();
    void AddStartTime(float offset);
    void AddMaxTime(float offset);

    bool operator>(float seconds) const { return Elapsed() > seconds; }
    bool operator<(float seconds) const { return Elapsed() < seconds; }
    bool operator>=(float seconds) const { return Elapsed() >= seconds; }
    bool operator<=(float seconds) const { return Elapsed() <= seconds; }

    float startTime = 0.0f;
    float maxTime = 0.0f;
    std::vector<std::shared_ptr<TimePoint>> timePoints;
    std::vector<std::shared_ptr<TimerDuration>> timerDurations;
    float PauseTime = 0.0f;
    float PlayTime = 0.0f;
    bool isPause = false;
};

}  // namespace TK::Util
