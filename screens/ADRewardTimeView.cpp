/*
 * Shows the time left of one running bonus, read from the ADRewardInfo fetched in the constructor.
 * Refresh follows changes of state, while Update only renews the text of a bonus in use.
 */
#include "screens/ADRewardTimeView.h"

#include "construction/MeteoriteMgr.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "screens/ADRewardBtnView.h"
#include "screens/ADRewardMgr.h"

using namespace engine;

ADRewardTimeView::ADRewardTimeView(ADRewardType kind, GameObject* object) : type(kind), go(object) {
    imgIcon = Ref<Image>(Util::GetChildControl<Image>(object, "icon"));
    txtTime = Ref<Text>(Util::GetChildControl<Text>(object, "Text"));
    info = ADRewardMgr::Instance().GetInfo(type);
    if (object != nullptr) object->SetActive(false);
}

bool ADRewardTimeView::IsShown() const {
    const GameObject* g = go.Get();
    return g != nullptr && g->activeSelf();
}

void ADRewardTimeView::Refresh() {
    if (info == nullptr) return;
    if (info->state == ADRewardState::InUse) {
        Tarvik::Util::SetActiveExpend(go.Get(), true);
        RefreshText();
    } else if (info->state == ADRewardState::Ready) {
        // An offer in Show matches neither branch, so the timer keeps the visibility it had.
        Tarvik::Util::SetActiveExpend(go.Get(), false);
    }
}

void ADRewardTimeView::Update(float dt) {
    // The test is on the state and not on visibility, so a timer hidden for want of a mine job
    // still ticks and can show itself again.
    if (info == nullptr || info->state != ADRewardState::InUse) return;
    curTime += dt;
    if (curTime < refreshTime) return;
    curTime = 0.0f;
    RefreshText();
}

void ADRewardTimeView::RefreshText() {
    if (info == nullptr) return;
    // The mine worker's bonus stands still without a mine job, and so does its timer, hidden meanwhile.
    if (type == ADRewardType::ExtraMeteoriteWorker)
        Tarvik::Util::SetActiveExpend(go.Get(), MeteoriteMgr::Instance().HasTask());
    // The progress is clamped, so the time never drops below zero: 30 seconds into a bonus of 120
    // gives 0.75 * 120 = 90, shown as 01:30.
    if (Text* t = txtTime.Get())
        t->SetText(
            RewardCountdownText((1.0f - info->GetTimeProgress()) * static_cast<float>(info->maxRewardTime)));
}
