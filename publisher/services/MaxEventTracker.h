#pragma once
// The mediation SDK's own event tracking: advert views and clicks, level start and completion, tutorial,
// energy, props and the app open. Events before that SDK has initialised are held (in order, without limit)
// and sent at `OnMaxSdkInitialized`, followed by "app_open". Besides sending, it keeps a short trace of the
// reports that reached it (`Calls`), which the facade's tests read. Log tag "[MaxEventTracker]". Main thread.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MaxEventTracker {
public:
    static constexpr const char* TAG = "[MaxEventTracker]";
    static constexpr const char* EVENT_AD_VIEW = "ad_view";
    static constexpr const char* EVENT_AD_CLICKED = "ad_clicked";
    static constexpr const char* EVENT_LEVEL_START = "level_start";
    static constexpr const char* EVENT_LEVEL_COMPLETE = "level_complete";
    static constexpr const char* EVENT_TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr const char* EVENT_ENERGY_DEPLETED = "energy_depleted";
    static constexpr const char* EVENT_USE_PROP = "use_prop";
    static constexpr const char* EVENT_APP_OPEN = "app_open";

    struct Call {
        std::string operation;  // "TrackLevelStart", "TrackLevelComplete", "TrackTutorialComplete", ...
        int32_t level = 0;      // the level of the two level reports
    };

    static bool IsEnabled() { return true; }
    static void OnMaxSdkInitialized();
    static void TrackAdView();
    static void TrackAdClicked();
    static void TrackAppOpen();
    static void TrackLevelStart(int32_t level);
    static void TrackLevelComplete(int32_t level);
    static void TrackTutorialComplete();
    static void TrackEnergyDepleted();
    static void TrackUseProp();

    static std::vector<Call> Calls();
    static void ClearCallsForTests();
    // A new process: not initialised, nothing held, no trace.
    static void ResetForTests();
};
