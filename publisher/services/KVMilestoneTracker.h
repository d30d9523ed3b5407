#pragma once
// The milestone tracker, as far as the play-time clock and the level-success report feed it today: the minute
// count is accepted and the passed levels are remembered (for tests); until the milestones are built, nothing
// is reported.
#include <cstdint>
#include <vector>

namespace Korvel::Bundles::Internal::Analytics {

class KVMilestoneTracker {
public:
    static void OnActiveMinutes(int32_t minutes) { (void)minutes; }
    static void OnLevelPass(int32_t level) { PassedLevels().push_back(level); }

    static std::vector<int32_t> LevelsPassedForTests() { return PassedLevels(); }
    static void ClearForTests() { PassedLevels().clear(); }

private:
    static std::vector<int32_t>& PassedLevels() {
        static std::vector<int32_t> levels;
        return levels;
    }
};

}  // namespace Korvel::Bundles::Internal::Analytics
