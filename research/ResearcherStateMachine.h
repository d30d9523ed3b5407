#pragma once
// What a researcher does: stand and look for a point twice a second, walk to the chosen point, use it for
// its kind's time and get paid, stand still while a talk holds it, or walk out of the research ship.
//
// States: NewlyArrived (the ship walk-out; left only from outside), Idle (searches every 0.5 s of game time,
// the first search on the first step), Move (walks to the reserved point; drops it when it stops being
// usable), DialogueLocked (held by a talk; left only from outside), Things (uses the point; work adds one
// fatigue point and one work-hour second per second; the job's clock runs at the researcher's efficiency;
// the exit settles the job: rest, cooldown, pay).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/fsm/StateMachine.h"
#include "engine/tween/Tween.h"
#include "research/InterType.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearcherState.h"

class ResearcherCtrl;

class ResearcherStateMachine : public engine::Behaviour {
public:
    static constexpr float INTERACTION_CHECK_INTERVAL = 0.5f;

    // Work time and animation of a kind.
    struct Work {
        float duration;
        int32_t useId;  // 0: no "Use" animation (the bed sleeps)
        bool device;
    };
    static Work WorkOf(InterType kind);

    // Builds the five states; Idle is the start state.
    void Initialize(ResearcherCtrl* owner);
    // Starts the machine (enters Idle).
    void Init();
    // One logic step with the frame's game time.
    void Update() override;
    void UpdateStateMachine() { Update(); }
    // Changes at once (exit, then enter); a request for the active state is ignored.
    void ChangeState(ResearcherState state);
    void TriggerEvent(const std::string& name);
    ResearcherState GetCurrentState() const;
    std::string stateName() const;
    // Back to Idle without any exit or enter action (the world change).
    void Recycle();

    // The job at hand (Things).
    float WorkDuration() const { return workDuration; }
    float CurrentWorkTime() const { return currentWorkTime; }

    ResearcherCtrl* ctrl = nullptr;

private:
    void EnterIdle();
    void LogicIdle();
    void EnterMove();
    void LogicMove();
    void ExitMove();
    void EnterThings();
    void LogicThings();
    void ExitThings();
    void ReleaseTarget();
    void StopAgent();

    std::unique_ptr<engine::fsm::StateMachine<ResearcherState, std::string>> stateMachine;
    float interCheckTime = 0.0f;
    engine::Ref<ResearchInterCtrl> interCtrl;
    float currentWorkTime = 0.0f;
    engine::Tween twFaceToInter;
    float workDuration = 0.0f;
    float dt = 0.0f;
};
