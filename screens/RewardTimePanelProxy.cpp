/*
 * Builds a view for each offer button and bonus timer that exists on the screen and passes
 * broadcast messages on to them. The constructor fills two maps keyed by reward type from one
 * table, and the handlers look views up there. SetData draws the current state and subscribes,
 * ClearData unsubscribes, and Update drives all the views. A type may be absent from either map,
 * so every lookup has to allow for a miss.
 */
#include "screens/RewardTimePanelProxy.h"

#include "engine/core/Log.h"
#include "framework/Send.h"

using namespace engine;

namespace {

struct Slot {
    ADRewardType type;
    const char* button;  // null: the meteorite worker's button of the screen
    const char* timer;   // null: no timer
};

// One row per offer. With every object present this gives six buttons but five timers, because
// Resources has no timer.
constexpr Slot kSlots[] = {
    {ADRewardType::ExtraWorker, "Extra Worker", "Worker_Buff"},
    {ADRewardType::Resources, "Resource Package", nullptr},
    {ADRewardType::Manager, "Manager", "Manager_Buff"},
    {ADRewardType::FlyBag, "Carry", "Carry_Buff"},
    {ADRewardType::ResearcherReward, "Researchers", "Researchers_Buff"},
    {ADRewardType::ExtraMeteoriteWorker, nullptr, "MeteoriteManager_Buff"},
};

GameObject* ChildObject(GameObject* root, const char* path) {
    // A null root takes the same path as a missing child: it is logged and null is returned.
    Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
    if (t == nullptr) Log::Error(std::string("RewardTimePanelProxy: no ") + path);
    return t != nullptr ? t->gameObject() : nullptr;
}

}  // namespace

RewardTimePanelProxy::RewardTimePanelProxy(GameObject* strip, GameObject* meteoriteButton)
    : ItemGO(strip), Trans(strip != nullptr ? strip->transform() : nullptr) {
    for (const Slot& slot : kSlots) {
        // A missing button does not drop the row: its timer is still looked up, so a type can have
        // a timer and no button.
        GameObject* button = slot.button != nullptr ? ChildObject(strip, slot.button) : meteoriteButton;
        if (button != nullptr) btnDic[slot.type] = std::make_unique<ADRewardBtnView>(slot.type, button);
        if (slot.timer == nullptr) continue;
        if (GameObject* timer = ChildObject(strip, slot.timer))
            timeDic[slot.type] = std::make_unique<ADRewardTimeView>(slot.type, timer);
    }
}

RewardTimePanelProxy::~RewardTimePanelProxy() {
    if (Send::HasInstance()) Send::UnregisterAll(this);
}

void RewardTimePanelProxy::SetData() {
    // Draws from the present state first, because messages sent while the screen was closed were
    // not received here.
    Refresh();
    Send::RegisterMsg(SendType::ADRewardShow, BroadcastCallBack(this, &RewardTimePanelProxy::OnADRewardShow));
    Send::RegisterMsg(SendType::ADRewardShowBtn,
                      BroadcastCallBack(this, &RewardTimePanelProxy::OnADRewardShowBtn));
    Send::RegisterMsg(SendType::ADRewardStateChange,
                      BroadcastCallBack(this, &RewardTimePanelProxy::OnADRewardStateChange));
    Send::RegisterMsg(SendType::AdRewardHide, BroadcastCallBack(this, &RewardTimePanelProxy::OnAdRewardHide));
}

void RewardTimePanelProxy::ClearData() {
    // Each call must name the same message, object and method as its partner in SetData; a message
    // added there needs its line here too.
    Send::UnregisterMsg(SendType::ADRewardShow,
                        BroadcastCallBack(this, &RewardTimePanelProxy::OnADRewardShow));
    Send::UnregisterMsg(SendType::ADRewardShowBtn,
                        BroadcastCallBack(this, &RewardTimePanelProxy::OnADRewardShowBtn));
    Send::UnregisterMsg(SendType::ADRewardStateChange,
                        BroadcastCallBack(this, &RewardTimePanelProxy::OnADRewardStateChange));
    Send::UnregisterMsg(SendType::AdRewardHide,
                        BroadcastCallBack(this, &RewardTimePanelProxy::OnAdRewardHide));
}

void RewardTimePanelProxy::Refresh() {
    // A button without an offer record is hidden, the same as one whose offer is not in the Show
    // state.
    for (auto& [type, button] : btnDic)
        button->Show(button->info != nullptr && button->info->state == ADRewardState::Show);
    for (auto& [type, timer] : timeDic)
        timer->Refresh();
}

void RewardTimePanelProxy::Update(float dt) {
    for (auto& [type, button] : btnDic)
        button->Update(dt);
    for (auto& [type, timer] : timeDic)
        timer->Update(dt);
}

ADRewardBtnView* RewardTimePanelProxy::Button(const MsgArgs& args, size_t index, SendType kind) {
    // Null means either that the argument could not be read as a type or that this type has no
    // button; callers treat both as nothing to do.
    auto type = Send::Read<ADRewardType>(args, index, kind);
    if (!type) return nullptr;
    auto it = btnDic.find(*type);
    return it == btnDic.end() ? nullptr : it->second.get();
}

void RewardTimePanelProxy::OnADRewardShow(const MsgArgs& args) {
    auto shown = Send::Read<bool>(args, 1, SendType::ADRewardShow);
    ADRewardBtnView* button = Button(args, 0, SendType::ADRewardShow);
    // Only a readable false acts here. A true leaves the button alone, since showing it is left to
    // OnADRewardShowBtn.
    if (button != nullptr && shown && !*shown) button->Show(false);  // the offer was used
}

void RewardTimePanelProxy::OnADRewardShowBtn(const MsgArgs& args) {
    ADRewardBtnView* button = Button(args, 0, SendType::ADRewardShowBtn);
    // The message alone is not enough: the offer must still be in the Show state, so a late
    // message cannot bring back an offer that has ended.
    if (button == nullptr || button->info == nullptr || button->info->state != ADRewardState::Show) return;
    // The text is renewed before the button appears, so it does not come up with old wording.
    button->RefreshText();
    button->Show(true);
}

void RewardTimePanelProxy::OnADRewardStateChange(const MsgArgs& args) {
    auto type = Send::Read<ADRewardType>(args, 0, SendType::ADRewardStateChange);
    if (!type) return;
    // Only the timer follows a state change; for Resources, which has no timer, nothing happens.
    if (auto it = timeDic.find(*type); it != timeDic.end()) it->second->Refresh();
}

void RewardTimePanelProxy::OnAdRewardHide(const MsgArgs& args) {
    if (ADRewardBtnView* button = Button(args, 0, SendType::AdRewardHide)) button->Show(false);
}
