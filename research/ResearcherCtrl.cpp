#include "research/ResearcherCtrl.h"

#include "engine/core/Log.h"
#include "research/ResearcherMgr.h"

std::unique_ptr<ResearcherCtrl> ResearcherCtrl::Create() {
    return std::make_unique<ResearcherCtrl>();
}

void ResearcherCtrl::RefreshView() {
    RefreshWorkSpeed();
    active = true;
}

void ResearcherCtrl::RefreshWorkSpeed() {
    data.Efficiency = ResearcherMgr::Instance().GetWorkSpeedMultiplier();
}

void ResearcherCtrl::TeleportToInteraction(ResearchInterCtrl* point) {
    if (point == nullptr || !point->CanUse()) {
        engine::Log::Warning("研究员 " + data.Name + " 无法瞬移：交互点不可用");
        return;
    }
    modelPosition = point->transform()->position();
    currentInterCtrl = engine::Ref<ResearchInterCtrl>(point);
    ChangeState(ResearcherState::Things);
}

void ResearcherCtrl::OnReset() {
    currentInterCtrl.Reset();
    data.SkipCurrentWorkSettlement = false;
    data.State = ResearcherState::Idle;
    if (dialoguePromptView) HideDialoguePrompt();
    active = false;
}

void ResearcherCtrl::ChangeState(ResearcherState state) {
    data.State = state;
}
