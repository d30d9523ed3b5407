#pragma once
// Early-engagement milestones: levels passed and minutes played within the first days after installation,
// each a plain event name sent once per installation to each of four channels ("AF" the first attribution
// service, "FB" social app events, "FIREBASE" the analytics service, "GA" game analytics). A channel that is
// not ready or refuses the event keeps a saved pending mark and gets it at its next flush (each service's
// manager flushes its channel when it becomes ready). The play-time clock reports counted minutes, the
// facade's level-success report the levels passed (remembered too, for tests). Log tag "[KVMilestone]". Main
// thread.
#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Bundles::Internal::Analytics {

class KVMilestoneTracker {
public:
    static constexpr const char* TAG = "[KVMilestone]";
    static constexpr const char* SENT_KEY_PREFIX = "KV_MILESTONE_SENT_";
    static constexpr const char* PENDING_KEY_PREFIX = "KV_MILESTONE_PENDING_";
    static constexpr int32_t D90_MAX_LIVING_DAYS = 89;

    static void OnActiveMinutes(int32_t minutes);
    static void OnLevelPass(int32_t level);

    static void FlushPending();  // the "AF" channel
    static void FlushPendingFB();
    static void FlushPendingFirebase();
    static void FlushPendingGA();

    // Every name the tables can produce.
    static const std::vector<std::string>& AllEventNames();
    static bool IsSent(const std::string& name, const std::string& channel);
    static bool IsPending(const std::string& name, const std::string& channel);

    static std::vector<int32_t> LevelsPassedForTests();
    // A new process: the levels remembered and everything held in memory are forgotten.
    static void ClearForTests();
};

}  // namespace Korvel::Bundles::Internal::Analytics
