#pragma once
// The milestone tracker, as far as the play-time clock feeds it today: the minute count is accepted and,
// until the milestones are built, nothing is reported.
#include <cstdint>

namespace Korvel::Bundles::Internal::Analytics {

class KVMilestoneTracker {
public:
    static void OnActiveMinutes(int32_t minutes) { (void)minutes; }
};

}  // namespace Korvel::Bundles::Internal::Analytics
