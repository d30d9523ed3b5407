// The talk hooks of a researcher: how the dialogue scheduler stops a researcher, shows its speech bubble,
// takes the tap and lets it go again.
//
// Character side: the researcher character (scene object, model, animator, pay text) is not built yet. The
// few places that need it are the functions at the end of this file; until the character arrives the bubble
// hangs at the scene root over the spot where the researcher stands, nothing turns or waves, and the pay
// text is only composed.
#include <string>

#include "engine/core/GameObject.h"
#include "framework/AcNumMgr.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherTalkPromptView.h"

bool ResearcherCtrl::CanInterruptForDialogue() const {
    return active && data.State != ResearcherState::DialogueLocked &&
           data.State != ResearcherState::NewlyArrived;
}

void ResearcherCtrl::PauseForDialogue() {
    if (!CanInterruptForDialogue()) return;
    if (data.State == ResearcherState::Things) {
        // The job ends without pay or rest; the point is let go.
        currentInterCtrl.Reset();
        data.SkipCurrentWorkSettlement = true;
    } else if (data.State == ResearcherState::Move) {
        currentInterCtrl.Reset();
    }
    ChangeState(ResearcherState::DialogueLocked);
    PlayIdle();
}

void ResearcherCtrl::ShowDialoguePrompt(bool isGift, std::function<void()> onClick) {
    EnsureDialoguePromptView();
    PauseForDialogue();
    FaceToMainCamera();
    dialogueClickAction = onClick;
    PlayDialogueWave();
    if (ResearcherTalkPromptView* view = dialoguePromptView.Get()) view->Show(isGift, std::move(onClick));
    RefreshDialoguePromptFollow();
}

void ResearcherCtrl::HideDialoguePrompt() {
    EnsureDialoguePromptView();
    dialogueClickAction = nullptr;
    if (ResearcherTalkPromptView* view = dialoguePromptView.Get()) view->Hide();
    if (active) PlayIdle();
}

void ResearcherCtrl::ResumeAfterDialogue() {
    HideDialoguePrompt();
    if (!active) return;
    currentInterCtrl.Reset();
    ChangeState(ResearcherState::Idle);
}

void ResearcherCtrl::OnDialogueClick() {
    if (!IsDialoguePromptVisible() || !dialogueClickAction) return;
    std::function<void()> action = dialogueClickAction;
    action();
}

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
    ResearcherTalkPromptView* view = dialoguePromptView.Get();
    if (view == nullptr || !view->IsVisible()) return;
    view->RefreshFollow(DialoguePromptAnchor() + engine::Vector3::up() * DialoguePromptHeight +
                        DialoguePromptOffset());
}

bool ResearcherCtrl::IsDialoguePromptVisible() const {
    const ResearcherTalkPromptView* view = dialoguePromptView.Get();
    return view != nullptr && view->IsVisible();
}

ResearcherTalkPromptView* ResearcherCtrl::DialoguePromptView() const {
    return dialoguePromptView.Get();
}

// ---- character side ---------------------------------------------------------------------------------------

// The bubble belongs under the researcher's object; today there is none, so it hangs at the scene root.
engine::Transform* ResearcherCtrl::DialoguePromptParent() const {
    return nullptr;
}

// The researcher's view position; today the spot its model would stand on.
engine::Vector3 ResearcherCtrl::DialoguePromptAnchor() const {
    return modelPosition;
}

// The model turns horizontally to the main camera (also every frame while the bubble shows); no model yet.
void ResearcherCtrl::FaceToMainCamera() {}

// Animator trigger "Waving" (again every DialogueWaveInterval seconds while the bubble shows); no animator
// yet.
void ResearcherCtrl::PlayDialogueWave() {}

// Animator trigger "Idle"; no animator yet.
void ResearcherCtrl::PlayIdle() {}

// The pooled pay text "coinCount" over the view's pay point shows the text; today it is only composed.
void ResearcherCtrl::ShowFxMoney(float value) {
    lastFxMoneyText = FxMoneyText(value, ResearcherMgr::Instance().HasAdReward());
}
