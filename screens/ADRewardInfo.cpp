/*
 * Runs one offer as a small state machine on a single clock, `curTime`, whose meaning depends on
 * the state: time waited, time on offer or bonus time used. m_Update moves the clock and calls
 * Show or Hide when a limit is reached, while Use is called from outside once the offer is paid.
 * Each of the three changes the state before it sends its messages, so listeners that read the
 * offer see the new state.
 */
#include "screens/ADRewardInfo.h"

#include <algorithm>

#include "construction/MeteoriteMgr.h"
#include "framework/Send.h"
#include "research/ResearcherMgr.h"
#include "screens/AdsWindow.h"

ADRewardInfo::ADRewardInfo(ADRewardType type, float startTime, float showTime, int32_t maxRewardTime,
                           float hideTime)
    : adRewardType(type),
      maxRewardTime(maxRewardTime),
      startTime(startTime),
      showTime(showTime),
      hideTime(hideTime) {}

void ADRewardInfo::SetState(ADRewardState next) {
    // Without this reset the time spent in the old state would count towards the limit of the
    // next.
    curTime = 0.0f;
    state = next;
}

void ADRewardInfo::Show() {
    SetState(ADRewardState::Show);
    // The extra first delay is used up by the first appearance; only ADRewardMgr::Clear brings it
    // back.
    isFirst = false;
    Send::SendMsg(SendType::ADRewardShow, adRewardType, true);
}

void ADRewardInfo::Hide() {
    SetState(ADRewardState::Ready);
    Send::SendMsg(SendType::ADRewardStateChange, adRewardType, false);
    Send::SendMsg(SendType::AdRewardHide, adRewardType);
}

void ADRewardInfo::Use() {
    SetState(ADRewardState::InUse);
    Send::SendMsg(SendType::ADRewardShow, adRewardType, false);
    Send::SendMsg(SendType::ADRewardStateChange, adRewardType, true);
    Send::SendMsg(SendType::AdRewardUse, adRewardType);
}

float ADRewardInfo::GetTimeProgress() {
    progress = maxRewardTime > 0 ? curTime / static_cast<float>(maxRewardTime) : 0.0f;
    return std::clamp(progress, 0.0f, 1.0f);
}

float ADRewardInfo::GetShowProgress() const {
    // Not clamped: an offer of 300 seconds held open to 330 gives 1.1, and RewardCountdownText
    // turns the negative rest into 00:00.
    return hideTime != 0.0f ? curTime / hideTime : 0.0f;
}

void ADRewardInfo::m_Update(float dt) {
    // Double researcher pay waits for the first researcher; the meteorite worker for an open mine job.
    if (adRewardType == ADRewardType::ResearcherReward && !ResearcherMgr::Instance().HaveResearcher()) return;
    if (adRewardType == ADRewardType::ExtraMeteoriteWorker) {
        const MeteoriteMgr& mine = MeteoriteMgr::Instance();
        // Returning before the switch stops the clock in whichever state the offer is, so a
        // running bonus pauses too and loses no time.
        if (!mine.IsMeteoriteBuild() || !mine.HasTask()) return;
    }
    switch (state) {
        case ADRewardState::InUse:
            curTime += dt;
            // With a maxRewardTime of 0, as for Resources, the bonus ends on the first update
            // after Use.
            if (curTime >= static_cast<float>(maxRewardTime)) Hide();
            break;
        case ADRewardState::Show:
            if (hideTime <= 0.0f) break;
            curTime += dt;
            // The player is looking at this offer in the advert window: it stays until the window lets go.
            if (curTime >= hideTime && !AdsWindow::IsOpenOn(adRewardType)) Hide();
            break;
        case ADRewardState::Ready: {
            curTime += dt;
            // With a showTime and startTime of 60 each, the first wait is 120 seconds and later
            // ones 60.
            const float wait = showTime + (isFirst ? startTime : 0.0f);
            if (curTime >= wait) Show();
            break;
        }
    }
}
