// The talk hooks of a researcher: how the dialogue scheduler stops a researcher, shows its speech bubble,
// takes the tap and lets it go again.
//
// The bubble hangs under the researcher's object and floats over its view; while it shows, the model turns
// to the main camera every frame and waves every 4 s.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/AcNumMgr.h"
#include "research/CoinCountView.h"
#include "research/MainCamera.h"
#include "research/ResearcherAstarProxy.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherTalkPromptView.h"
#include "research/ResearcherView.h"

// Idle, Move and Things pass while the researcher is active. PauseForDialogue asks here first, so
// a second pause during a talk changes nothing.
bool ResearcherCtrl::CanInterruptForDialogue() const {
    return IsActive() && data.State != ResearcherState::DialogueLocked &&
           data.State != ResearcherState::NewlyArrived;
}

// Used when a talk stops a walk and again when the talk ends, so it copes with an empty target and
// a missing agent.
void ResearcherCtrl::DropWalk() {
    // The reservation goes first: once the reference is reset there is no way left to reach the
    // point.
    if (ResearchInterCtrl* target = data.targetInterCtrl.Get()) target->ReleasePathFinder();
    data.targetInterCtrl.Reset();
    data.currentInterCtrl.Reset();
    if (astarProxy) {
        astarProxy->ReSetDistance();
        astarProxy->Active(false);
    }
}

void ResearcherCtrl::PauseForDialogue() {
    if (!CanInterruptForDialogue()) return;
    // The branches clean up what the old state held; an idle researcher holds nothing that needs
    // it and is just locked.
    const ResearcherState state = data.State;
    if (state == ResearcherState::Move) {
        // The walk loses its target (and the point its reservation).
        DropWalk();
    } else if (state == ResearcherState::Things) {
        // The job ends without pay or rest; the point is let go and rests.
        data.currentInterCtrl.Reset();
        // Set before ChangeState, so that whatever the state change runs already finds the flag
        // and the cleared point.
        data.SkipCurrentWorkSettlement = true;
    }
    ChangeState(ResearcherState::DialogueLocked);
    PlayIdle();
}

// A researcher already held by a talk goes through PauseForDialogue untouched, so calling this
// again replaces the action and the bubble without a second stop.
void ResearcherCtrl::ShowDialoguePrompt(bool isGift, std::function<void()> onClick) {
    EnsureDialoguePromptView();
    PauseForDialogue();
    FaceToMainCamera();
    // Copied here because the last use below moves `onClick` away. The researcher's own tap needs
    // this copy, the bubble gets the other.
    dialogueClickAction = onClick;
    PlayDialogueWave();
    // The first wave plays at once, so the timer starts from zero and the next one follows a full
    // interval later.
    dialogueWaveTimer = 0.0f;
    if (ResearcherTalkPromptView* prompt = dialoguePromptView.Get()) prompt->Show(isGift, std::move(onClick));
    RefreshDialoguePromptFollow();
}

void ResearcherCtrl::HideDialoguePrompt() {
    EnsureDialoguePromptView();
    dialogueClickAction = nullptr;
    if (ResearcherTalkPromptView* prompt = dialoguePromptView.Get()) prompt->Hide();
    dialogueWaveTimer = 0.0f;
    if (IsActive()) PlayIdle();
}

// Clears any leftover target before Idle, so the search for work starts without an old
// reservation. An inactive researcher only loses its bubble.
void ResearcherCtrl::ResumeAfterDialogue() {
    HideDialoguePrompt();
    if (!IsActive()) return;
    DropWalk();
    ChangeState(ResearcherState::Idle);
}

void ResearcherCtrl::OnDialogueClick() {
    if (!IsDialoguePromptVisible() || !dialogueClickAction) return;
    // The action may end the talk, and HideDialoguePrompt then empties `dialogueClickAction`.
    // Running a local copy keeps the function alive until it returns.
    std::function<void()> action = dialogueClickAction;
    action();
}

// `value` already contains the advert doubling. With the offer running, a pay of 200 is shown as
// 100 followed by the factor 2; without it, 200 is formatted as it is.
std::string ResearcherCtrl::FxMoneyText(float value, bool adReward) {
    if (!adReward) return AcNumMgr::ACNum(static_cast<double>(value), AcNumCdt::Auto, 3);
    const float multiplier = ResearcherMgr::AD_REWARD_MULTIPLIER;
    return AcNumMgr::ACNum(static_cast<double>(value / multiplier), AcNumCdt::Auto, 3) + " x" +
           AcNumMgr::ACNum(static_cast<double>(multiplier), AcNumCdt::Auto, 3);
}

void ResearcherCtrl::EnsureDialoguePromptView() {
    if (dialoguePromptView) return;
    dialoguePromptView =
        engine::Ref<ResearcherTalkPromptView>(ResearcherTalkPromptView::Create(DialoguePromptParent()));
}

void ResearcherCtrl::RefreshDialoguePromptFollow() {
    ResearcherTalkPromptView* prompt = dialoguePromptView.Get();
    if (prompt == nullptr || !prompt->IsVisible()) return;
    // The height and the offset add up: a view at (2, 0, 3) puts the bubble at (2.16305, 1.216,
    // 3.15491).
    prompt->RefreshFollow(DialoguePromptAnchor() + engine::Vector3::up() * DialoguePromptHeight +
                          DialoguePromptOffset());
}

bool ResearcherCtrl::IsDialoguePromptVisible() const {
    const ResearcherTalkPromptView* prompt = dialoguePromptView.Get();
    return prompt != nullptr && prompt->IsVisible();
}

ResearcherTalkPromptView* ResearcherCtrl::DialoguePromptView() const {
    return dialoguePromptView.Get();
}

// ---- character side ---------------------------------------------------------------------------------------

engine::Transform* ResearcherCtrl::DialoguePromptParent() {
    // Named with its class because this class's own `transform()` gives the view. The root does
    // not walk or turn with the model, so RefreshDialoguePromptFollow has to move the bubble.
    return engine::Behaviour::transform();
}

// The view stands where the walking model stands.
engine::Vector3 ResearcherCtrl::DialoguePromptAnchor() const {
    if (const ResearcherView* v = view.Get()) return v->transform()->position();
    return ModelPosition();
}

void ResearcherCtrl::RefreshDialogueFacing() {
    if (IsDialoguePromptVisible()) FaceToMainCamera();
}

void ResearcherCtrl::RefreshDialogueWave() {
    if (!IsDialoguePromptVisible()) return;
    dialogueWaveTimer += engine::Time::deltaTime();
    if (dialogueWaveTimer < DialogueWaveInterval) return;
    // Back to zero, not reduced by the interval: after a long frame only one wave plays and the
    // overshoot is dropped.
    dialogueWaveTimer = 0.0f;
    PlayDialogueWave();
}

void ResearcherCtrl::FaceToMainCamera() {
    engine::Transform* model = transModel.Get();
    engine::Camera* camera = Researcher::MainCamera();
    if (model == nullptr || camera == nullptr) return;
    engine::Vector3 offset = camera->transform()->position() - model->position();
    // Without the height difference the model turns about the upright axis and does not tilt. A
    // camera 3 right, 5 up and 4 ahead gives the direction (3, 0, 4).
    offset.y = 0.0f;
    // A camera within 1 cm horizontally gives no usable direction, so the old rotation stays.
    if (offset.sqrMagnitude() <= 0.0001f) return;
    model->SetRotation(engine::Quaternion::LookRotation(offset));
}

void ResearcherCtrl::PlayDialogueWave() {
    if (ResearcherView* v = view.Get()) v->SetAnimatorTrigger(ResearcherView::Anim_Waving_Trigger);
}

void ResearcherCtrl::PlayIdle() {
    if (ResearcherView* v = view.Get()) v->SetAnimatorTrigger(ResearcherView::Anim_Idle_Trigger);
}

// The pay text rises from the view's pay point and goes back to the pool.
void ResearcherCtrl::ShowFxMoney(float value) {
    // Stored before the floating text is made, so LastFxMoneyText is current even when no text
    // object comes back.
    lastFxMoneyText = FxMoneyText(value, ResearcherMgr::Instance().HasAdReward());
    CoinCountView* text = CoinCountView::Create();
    if (text == nullptr) return;
    const ResearcherView* v = view.Get();
    const engine::Transform* point = v != nullptr ? v->transCoinCountPoint.Get() : nullptr;
    text->SetCoinCount(lastFxMoneyText);
    text->Float(point != nullptr ? point->position() : ModelPosition() + engine::Vector3(0.0f, 1.3f, 0.0f));
}
