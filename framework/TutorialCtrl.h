#pragma once
// The game's first-run guide: five steps from watching the first alloy lift come up to starting a facility
// build. The boot makes it (`TutorialMgr::Init`) and starts it (`StartBattle`); the lift, the camera, the
// main screen and the facility window move it on; every finished building part asks it to look again.
//
// Steps and what each shows:
//   FollowUp          the camera follows the alloy lift closely (field of view 30)
//   DragWin           the camera is let go; the arrow tip shows over the main screen
//   BuildBuildingMain the finger points at the building-list button
//   BuildFacilityMain once the cloister's infrastructure is finished, the finger points at the facility-list
//                     button
//   BuildFacility     no pointer; the first facility build ends the guide
// A step whose target is not there yet (the main screen closed, a button or the lift missing) logs once and
// shows as soon as the target exists.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/text/Enum.h"
#include "framework/BaseTutorial.h"

class LiftPlatformView;

// The steps of the first run, in order.
ENGINE_ENUM(BaseTutorialState, FollowUp = 0, DragWin = 1, BuildBuildingMain = 2, BuildFacilityMain = 3,
            BuildFacility = 4)

class TutorialCtrl : public TK::Util::BaseTutorial<BaseTutorialState> {
public:
    // Field of view and distance of the close look at the alloy lift.
    static constexpr float FollowFieldOfView = 30.0f;
    static constexpr float FollowDistance = 14.0f;

    TutorialCtrl() = default;
    ~TutorialCtrl() override;

    void InitMsg() override;
    void ClearMsg() override {}
    // Takes the alloy point's lift view of the current world, then starts the guide at its step.
    void StartBattle() override;
    void RefreshFeature(bool isEnd) override;

    bool IsRunning() const { return IsInFeature(); }
    // Progress put in place without the saved values, for tests of the parts that ask the guide.
    void SetProgress(bool running, BaseTutorialState step) { SetProgressInMemory(running, step); }

    // The step whose target was missing at its last refresh (none when every target was there).
    bool IsWaitingForTarget() const { return waiting_; }

    LiftPlatformView* liftPlatformView = nullptr;

private:
    void OnRefreshTutorial();
    // Shows the current step's pointer; false when its target is not there yet.
    bool ShowStep(BaseTutorialState step, bool facilityFinger);
    void WaitForTarget(BaseTutorialState step, const char* target);
    engine::Routine RetryUntilTarget(std::weak_ptr<bool> alive);

    bool waiting_ = false;
    int32_t waitLoggedFor_ = -1;
    std::shared_ptr<bool> ctrlAlive_ = std::make_shared<bool>(true);
};
