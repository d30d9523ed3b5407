/*
 * Holds delayed callbacks in a sorted map and runs them, earliest first, as Advance moves a
 * simulated clock.
 */
#include "engine/native/StandInTimeline.h"

#include <algorithm>

namespace engine {

uint64_t StandInTimeline::Schedule(double delaySeconds, std::function<void()> work) {
    uint64_t id = nextId_++;
    double due = now_ + std::max(0.0, delaySeconds);
    items_.emplace(std::make_pair(due, id), std::move(work));
    return id;
}

void StandInTimeline::Cancel(uint64_t id) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->first.second == id) {
            items_.erase(it);
            return;
        }
    }
}

void StandInTimeline::Advance(double seconds) {
    double target = now_ + std::max(0.0, seconds);
    while (!items_.empty() && items_.begin()->first.first <= target) {
        // Leaves the map before running, so the work can schedule or cancel freely.
        auto node = items_.extract(items_.begin());
        // The clock stops at each due time: work due at 1.0 that schedules 0.5 more gets 1.5, not
        // target + 0.5.
        now_ = std::max(now_, node.key().first);
        if (node.mapped()) node.mapped()();
    }
    now_ = target;
}

void StandInTimeline::Clear() {
    items_.clear();
    now_ = 0.0;
    nextId_ = 1;
}

}  // namespace engine
