#pragma once
// The mediation SDK's own event tracking (level start and completion, tutorial, energy, props), as far as the
// settings facade's level reports reach it today: until it is built it remembers which reports reached it, in
// order, and sends nothing.
#include <cstdint>
#include <string>
#include <vector>

class MaxEventTracker {
public:
    struct Call {
        std::string operation;  // "TrackLevelStart", "TrackLevelComplete", "TrackTutorialComplete", ...
        int32_t level = 0;      // the level of the two level reports
    };

    static void TrackLevelStart(int32_t level);
    static void TrackLevelComplete(int32_t level);
    static void TrackTutorialComplete();
    static void TrackEnergyDepleted();
    static void TrackUseProp();

    static std::vector<Call> Calls();
    static void ClearCallsForTests();
};
