#pragma once
// One researcher of the institute: the pooled scene object "ResearcherCtrl" (template
// "Worker/Research/ResearcherCtrl"), made once per profile in a process and reused for that profile after a
// world change.
//
// The object's root stays where it was placed; its child "model" walks: the path agent sits on it, the view
// (the profile's model) hangs under it, and its child "Col" takes taps and meets the meteorite site. The
// marker "target" follows the walk's destination. The state machine (`ResearcherStateMachine`, a component of
// the same object) decides what the researcher does; the manager creates, places and resets researchers.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "research/InterType.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearcherData.h"
#include "research/ResearcherState.h"
#include "workers/GroundAniProxy.h"
#include "workers/IGroundPeopleProxy.h"

namespace engine {
class Collider;
}
class ResearcherTalkPromptView;
class ResearcherView;
class ResearcherStateMachine;
namespace Researcher {
class AstarProxy;
class ScheduleView;
}  // namespace Researcher

class ResearcherCtrl : public engine::Behaviour, public IGroundPeopleProxy {
public:
    static constexpr const char* PoolFolder = "Worker/Research";
    static constexpr const char* TemplateName = "ResearcherCtrl";

    // Takes "ResearcherCtrl" from the pool (a bare object of that shape, logged, when the template is
    // missing), makes sure it has the component and starts its state machine.
    static ResearcherCtrl* Create();

    ResearcherCtrl();
    ~ResearcherCtrl() override;

    // Shows the model of the profile, applies the work speed and activates the researcher.
    void RefreshView();
    // Efficiency, walking speed and animation speed = the manager's work-speed factor.
    void RefreshWorkSpeed();
    // Puts the model on a usable point and starts working there. A point that is missing or cannot be used
    // is refused with a warning.
    void TeleportToInteraction(ResearchInterCtrl* point);
    // The world change: stops, forgets its points, goes back to idle silently and hides (bubble and bar
    // too). The points it held are not released here (the points are reset on their side).
    void OnReset();
    void ChangeState(ResearcherState state);
    // A scripted walk (the ship walk-out): stops the agent, turns to the goal, walks there in `duration`
    // seconds (out-quad), then runs `onComplete` and goes idle.
    void MoveTo(engine::Vector3 position, float duration, std::function<void()> onComplete = {});
    void KillMove();

    // The best point for this researcher, or null (the idle search).
    ResearchInterCtrl* FindBestInteractionPoint();
    // Highest score of multiplier × 100000 − kind priority × 1000 − distance from where the researcher
    // stands; the first of equal scores wins.
    ResearchInterCtrl* FindBestInteractionPointFromList(const std::vector<ResearchInterCtrl*>& list) const;
    int32_t TypePriority(InterType kind) const;

    // Talk hooks of the dialogue scheduler (ResearcherCtrlTalk.cpp).
    //
    // Active and neither newly arrived nor already held by a talk.
    bool CanInterruptForDialogue() const;
    // Stops the researcher for a talk: a walk loses its target, a job ends without pay (its point is let
    // go); the researcher is then held by the talk. Nothing for a researcher that cannot be interrupted.
    void PauseForDialogue();
    // Holds the researcher and shows its bubble; `onClick` is what a tap on the bubble or the researcher
    // does.
    void ShowDialoguePrompt(bool isGift, std::function<void()> onClick);
    void HideDialoguePrompt();
    // Hides the bubble and lets the researcher look for work again.
    void ResumeAfterDialogue();
    // A tap on the researcher: the bubble's action while the bubble shows.
    void OnDialogueClick();
    // The pay floating over the researcher: the amount, or while the researcher advert offer runs the amount
    // before doubling followed by " x2".
    void ShowFxMoney(float value);
    static std::string FxMoneyText(float value, bool adReward);
    void EnsureDialoguePromptView();
    // Keeps the bubble over the researcher's head while it shows.
    void RefreshDialoguePromptFollow();
    bool IsDialoguePromptVisible() const;
    ResearcherTalkPromptView* DialoguePromptView() const;
    const std::string& LastFxMoneyText() const { return lastFxMoneyText; }

    static constexpr float DialogueWaveInterval = 4.0f;
    // Where the bubble floats: this much above the view, then this offset.
    static constexpr float DialoguePromptHeight = 1.1f;
    static engine::Vector3 DialoguePromptOffset() { return {0.16305f, 0.116f, 0.15491f}; }

    // Where the walking model stands; setting it teleports the model (its path is dropped).
    void SetModelPosition(engine::Vector3 position);
    engine::Vector3 ModelPosition() const;
    ResearchInterCtrl* CurrentInterCtrl() const { return data.currentInterCtrl.Get(); }
    ResearchInterCtrl* TargetInterCtrl() const { return data.targetInterCtrl.Get(); }
    bool IsActive() const;
    ResearcherState GetState() const;

    // IGroundPeopleProxy: the view's transform; the jet-pack smoke and the shadow follow the ground; the
    // animator's blend value.
    engine::Transform* transform() override;
    void SetGroundTarget(float target) override;
    void SetFloat(const std::string& name, float value) override;
    using engine::Behaviour::transform;

    void Update() override;

    engine::Ref<engine::Transform> transModel;
    engine::Ref<engine::Transform> transTarget;
    ResearcherData data;
    engine::Ref<ResearcherView> view;
    engine::Ref<ResearcherStateMachine> stateMachine;
    std::unique_ptr<Researcher::AstarProxy> astarProxy;
    engine::Tween currentMoveTween;
    // The work progress bar (null without its template).
    engine::Ref<Researcher::ScheduleView> scheduleView;
    std::unique_ptr<GroundAniProxy> groundAniProxy;
    float dialogueWaveTimer = 0.0f;
    engine::Ref<engine::Transform> dialogueClickRoot;
    std::map<InterType, int32_t> typePriorities = {
        {InterType::Bed, 1},       {InterType::Computer, 2},
        {InterType::Workbench, 3}, {InterType::PlantCultivation, 4},
        {InterType::Battery, 5},   {InterType::Box, 6},
        {InterType::Cabinet, 7},   {InterType::Daze, 8},
        {InterType::None, 999}};

protected:
    void Awake() override;

private:
    void OnTriggerEnterCol(engine::Collider* other);
    void OnTriggerExitCol(engine::Collider* other);
    void RefreshDialogueFacing();
    void RefreshDialogueWave();
    // Character side of the talk hooks (ResearcherCtrlTalk.cpp).
    // Drops the walk: its target's point lets its reservation go, the target and the current point are
    // forgotten and the agent stops.
    void DropWalk();
    engine::Transform* DialoguePromptParent();
    engine::Vector3 DialoguePromptAnchor() const;
    void FaceToMainCamera();
    void PlayDialogueWave();
    void PlayIdle();

    engine::Ref<ResearcherTalkPromptView> dialoguePromptView;
    std::function<void()> dialogueClickAction;
    std::string lastFxMoneyText;
};
