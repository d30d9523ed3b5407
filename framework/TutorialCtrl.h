#pragma once
// The game's tutorial controller. Until the tutorial stands it never runs on its own: starting it does
// nothing and, unless progress is put in place (`SetProgress`, the stand-in for the saved step and end
// flag), it reports the tutorial as ended, so the boot, the timed offers and the main screen behave as after
// the tutorial. The queries and the step trigger the screens use behave as the tutorial's own will.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/text/Enum.h"

namespace engine {
class Transform;
}

// The steps of the first run, in order.
ENGINE_ENUM(BaseTutorialState, FollowUp = 0, DragWin = 1, BuildBuildingMain = 2, BuildFacilityMain = 3,
            BuildFacility = 4)

class TutorialCtrl {
public:
    // Starts the tutorial on the first start of the game.
    void StartBattle() { started = true; }
    bool IsRunning() const { return IsInFeature(); }

    // The tutorial runs (it has not ended).
    bool IsInFeature() const { return !m_isEnd; }
    BaseTutorialState GetCurFeatureType() const { return static_cast<BaseTutorialState>(m_featuresOpenID); }
    // True when the tutorial does not run, else when the step has been reached.
    bool IsFeaturesOpen(BaseTutorialState type) const {
        return !IsInFeature() || m_featuresOpenID >= static_cast<int32_t>(type);
    }
    // While the tutorial runs and `type` is the current step: the next step opens and the main screen
    // re-applies which buttons the reached steps allow.
    void CheckFeatureNext(BaseTutorialState type);
    // Ends the tutorial (the first facility level started from the facility window does).
    void FeatureEnd() { m_isEnd = true; }
    // Points the interface finger at a screen element; hides every pointer. No pointers exist yet.
    void SetUI(engine::Transform* /*transF*/, engine::Vector3 /*position*/) {}
    void HideAll() {}

    // Stand-in for the saved progress: whether the tutorial runs and its current step.
    void SetProgress(bool running, BaseTutorialState step) {
        m_isEnd = !running;
        m_featuresOpenID = static_cast<int32_t>(step);
    }

    bool started = false;

private:
    int32_t m_featuresOpenID = 0;
    bool m_isEnd = true;
};
