/*
 * Polls game time against a movable start point, calls the entries that are due and empties itself
 * once `maxTime` is reached. Entries are shared pointers with `triggered` and `removed` flags, so
 * the copies walked during a step stay valid and still see what a callback removes. Resuming from
 * a pause shifts the start points instead of storing the time already spent.
 */
#include "framework/Timer.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace TK::Util {
namespace {

float Now() {
    return engine::Time::time();
}

}  // namespace

void Timer::TimerDuration::Reset(float offset) {
    onceStartTime = Now() + offset;
    triggered = false;
}

bool Timer::TimerDuration::IsOnce() const {
    return Now() - onceStartTime >= onceTime;
}

Timer::Timer() : startTime(Now()) {}

float Timer::Elapsed() const {
    return Now() - startTime;
}

void Timer::Reset(float offset) {
    const float now = Now();
    // A positive offset delays everything: with 2, elapsed time starts at -2 and a point at 3
    // fires after 5 seconds.
    startTime = now + offset;
    for (auto& p : timePoints)
        p->triggered = false;
    for (auto& d : timerDurations) {
        d->triggered = false;
        d->onceStartTime = now + offset;
    }
}

void Timer::AddTimePoint(float time, Callback callback) {
    if (time > maxTime) maxTime = time;
    // Entries already waiting restart too: a point at 5 added two seconds earlier now fires seven
    // seconds after it was added.
    startTime = Now();
    auto point = std::make_shared<TimePoint>();
    point->time = time;
    point->callback = std::move(callback);
    timePoints.push_back(std::move(point));
}

void Timer::AddTimePointDurationRepeat(float duration, float onceTime, Callback durationCallback,
                                       Callback endCallback, float elapsedTime) {
    if (duration > maxTime) maxTime = duration;
    const float now = Now();
    // Only the end is back-dated: duration 10 with 4 already spent ends in 6 seconds, while the
    // first repeat waits a full `onceTime` from now.
    startTime = now - elapsedTime;
    auto d = std::make_shared<TimerDuration>();
    d->duration = duration;
    d->onceStartTime = now;
    d->onceTime = onceTime;
    d->durationCallback = std::move(durationCallback);
    d->endCallback = std::move(endCallback);
    timerDurations.push_back(std::move(d));
}

void Timer::RemoveTimePoint(float time) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    std::erase_if(timePoints, [&](const std::shared_ptr<TimePoint>& p) {
        // No two different floats are closer than this, so only an exactly equal time matches;
        // pass the same value that was added.
        if (std::fabs(p->time - time) >= tiny) return false;
        p->removed = true;
        return true;
    });
}

void Timer::ClearTimePoints() {
    // Clearing the lists alone would not stop a step in progress, which holds its own copies and
    // checks this flag.
    for (auto& p : timePoints)
        p->removed = true;
    for (auto& d : timerDurations)
        d->removed = true;
    timePoints.clear();
    timerDurations.clear();
}

void Timer::Complete() {
    // Must come before Stop, which marks the entries removed and would silence their callbacks.
    TriggerAllRemainingTimePoints();
    Stop();
}

void Timer::TriggerAllRemainingTimePoints() {
    const auto points = timePoints;
    for (const auto& p : points) {
        if (p->triggered || p->removed) continue;
        // Marked before the call, so a callback that completes the timer again does not fire
        // itself twice.
        p->triggered = true;
        if (p->callback) p->callback();
    }
    // Copied after the points have run, so a duration added by one of their callbacks gets its end
    // call here as well.
    const auto durations = timerDurations;
    for (const auto& d : durations) {
        if (d->triggered || d->removed) continue;
        d->triggered = true;
        if (d->endCallback) d->endCallback();
    }
}

void Timer::Update() {
    if (isPause || !InUse()) return;
    // Read once, so a callback that restarts the clock does not change what else is due in this
    // step.
    const float e = Now() - startTime;
    // Both snapshots are taken before any callback runs, so whatever a callback adds waits for the next step.
    const auto points = timePoints;
    const auto durations = timerDurations;
    for (const auto& p : points) {
        if (p->triggered || p->removed || e < p->time) continue;
        p->triggered = true;
        if (p->callback) p->callback();
    }

    for (const auto& d : durations) {
        if (d->triggered || d->removed) continue;
        if (Now() - d->onceStartTime >= d->onceTime) {
            // Counts on from now, not from the moment it was due: with `onceTime` 1, a repeat
            // served at 1.2 is next due at 2.2.
            d->onceStartTime = Now();
            if (d->durationCallback) d->durationCallback();
            // The repeat callback may have stopped the timer, and then the end must not fire.
            if (d->removed) continue;
        }
        if (e >= d->duration) {
            d->triggered = true;
            if (d->endCallback) d->endCallback();
        }
    }

    // Read afresh: a callback may have restarted the clock by adding an entry.
    if (InUse() && maxTime <= Now() - startTime) {
        TriggerAllRemainingTimePoints();
        Stop();
    }
}

void Timer::Pause() {
    isPause = true;
    PauseTime = Now();
}

void Timer::Play() {
    const float now = Now();
    PlayTime = now;
    // Only a paused timer owes the paused span; resuming a running one must not move its start.
    if (isPause) AddStartTime(now - PauseTime);
    isPause = false;
}

void Timer::AddStartTime(float offset) {
    // Start point and repeats move together, so after a pause of 3 seconds elapsed time and the
    // wait for the next repeat go on where they stood.
    startTime += offset;
    for (auto& d : timerDurations)
        d->AddStartTime(offset);
}

void Timer::AddMaxTime(float offset) {
    // Time points keep their times; only the durations and the moment the timer empties move.
    maxTime += offset;
    for (auto& d : timerDurations)
        d->AddMaxTime(offset);
}

}  // namespace TK::Util
