#pragma once
// One researcher of the institute, made once per profile in a process and reused for that profile after a
// world change.
//
// The researcher character is not built yet: no pooled scene object, model, path agent, progress bar or
// state machine stands behind a researcher, so a researcher is its data and the place its model would stand.
// The manager already creates, counts, numbers and resets researchers through the calls below; each call
// marked "character" does only its data part until the character arrives.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearcherData.h"
#include "research/ResearcherState.h"

class ResearcherTalkPromptView;

class ResearcherCtrl {
public:
    // Character: takes the researcher object from the pool and starts its state machine. Today a researcher
    // with fresh data and no scene object.
    static std::unique_ptr<ResearcherCtrl> Create();

    // Character: shows the model of the profile and activates the researcher; today the work speed only.
    void RefreshView();
    // Efficiency = the manager's work-speed factor (the character also scales its walk and animations).
    void RefreshWorkSpeed();
    // Character: puts the model on a usable point and starts working there. A point that is missing or
    // cannot be used is refused with a warning.
    void TeleportToInteraction(ResearchInterCtrl* point);
    // The world change: stops, forgets its points, goes back to idle and hides (its speech bubble too).
    void OnReset();
    // Character: forwards to the state machine; today records the state.
    void ChangeState(ResearcherState state);

    // Talk hooks of the dialogue scheduler (ResearcherCtrlTalk.cpp). The speech bubble is a real scene
    // object; what it needs of the character (where it hangs, the model turning to the camera, the waving,
    // the floating pay text) is gathered there under "character side".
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
    // The talk reward floating over the researcher: the amount, or while the researcher advert offer runs
    // the amount before doubling followed by " x2".
    void ShowFxMoney(float value);
    static std::string FxMoneyText(float value, bool adReward);
    void EnsureDialoguePromptView();
    // Keeps the bubble over the researcher's head while it shows.
    void RefreshDialoguePromptFollow();
    bool IsDialoguePromptVisible() const;
    ResearcherTalkPromptView* DialoguePromptView() const;
    const std::string& LastFxMoneyText() const { return lastFxMoneyText; }

    static constexpr float DialogueWaveInterval = 4.0f;
    // Where the bubble floats: this much above the head, then this offset.
    static constexpr float DialoguePromptHeight = 1.1f;
    static engine::Vector3 DialoguePromptOffset() { return {0.16305f, 0.116f, 0.15491f}; }

    // Where the walking model stands, and the point it works at (null when none).
    void SetModelPosition(engine::Vector3 position) { modelPosition = position; }
    engine::Vector3 ModelPosition() const { return modelPosition; }
    ResearchInterCtrl* CurrentInterCtrl() const { return currentInterCtrl.Get(); }
    bool IsActive() const { return active; }

    ResearcherData data;

private:
    // Character side of the talk hooks (ResearcherCtrlTalk.cpp).
    engine::Transform* DialoguePromptParent() const;
    engine::Vector3 DialoguePromptAnchor() const;
    void FaceToMainCamera();
    void PlayDialogueWave();
    void PlayIdle();

    engine::Vector3 modelPosition;
    engine::Ref<ResearchInterCtrl> currentInterCtrl;
    bool active = false;

    engine::Ref<ResearcherTalkPromptView> dialoguePromptView;
    std::function<void()> dialogueClickAction;
    std::string lastFxMoneyText;
};
