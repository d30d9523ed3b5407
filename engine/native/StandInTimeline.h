#pragma once
// The clock of a stand-in that answers after delays (ad loads, advert countdowns). Time moves only through
// `Advance`, driven by the caller (tests step it; the desktop app steps it by real frame time), so every
// delay is exact and repeatable. Work due within an advance runs in due order (ties in scheduling order),
// including work scheduled by work of the same advance. Not thread-safe: main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine {

class StandInTimeline {
public:
    double Now() const { return now_; }
    // Runs `work` once `delaySeconds` (clamped at 0) have passed; the id can cancel it.
    uint64_t Schedule(double delaySeconds, std::function<void()> work);
    void Cancel(uint64_t id);
    void Advance(double seconds);
    size_t Pending() const { return items_.size(); }
    void Clear();

private:
    double now_ = 0.0;
    uint64_t nextId_ = 1;
    // Keyed by (due time, scheduling id): due order, ties in scheduling order.
    std::map<std::pair<double, uint64_t>, std::function<void()>> items_;
};

}  // namespace engine
