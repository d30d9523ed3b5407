#include "publisher/services/MaxEventTracker.h"

namespace {
std::vector<MaxEventTracker::Call>& Recorded() {
    static std::vector<MaxEventTracker::Call> calls;
    return calls;
}
}  // namespace

void MaxEventTracker::TrackLevelStart(int32_t level) {
    Recorded().push_back({"TrackLevelStart", level});
}
void MaxEventTracker::TrackLevelComplete(int32_t level) {
    Recorded().push_back({"TrackLevelComplete", level});
}
void MaxEventTracker::TrackTutorialComplete() {
    Recorded().push_back({"TrackTutorialComplete"});
}
void MaxEventTracker::TrackEnergyDepleted() {
    Recorded().push_back({"TrackEnergyDepleted"});
}
void MaxEventTracker::TrackUseProp() {
    Recorded().push_back({"TrackUseProp"});
}

std::vector<MaxEventTracker::Call> MaxEventTracker::Calls() {
    return Recorded();
}
void MaxEventTracker::ClearCallsForTests() {
    Recorded().clear();
}
