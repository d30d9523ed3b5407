/*
 * Ties one button of the offer strip to the ADRewardInfo that ADRewardMgr holds for its kind. The
 * offer is looked up once, in the constructor, so ADRewardMgr::Init has to run before the button
 * is made; with no offer, presses and updates do nothing. Ordinary kinds are switched directly
 * through their game object. The meteorite worker's button goes through `rv` instead and decides
 * its visibility again whenever one of its three bus messages arrives.
 */
#include "screens/ADRewardBtnView.h"

#include <cmath>
#include <cstdio>

#include "construction/FactoryMgr.h"
#include "construction/MeteoriteMgr.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "screens/ADRewardMgr.h"
#include "screens/AdsWindow.h"

using namespace engine;

std::string RewardCountdownText(float seconds) {
    // Whole milliseconds first, so 299.9999 from the progress arithmetic reads 05:00, not 04:59.
    const double ms = std::round(static_cast<double>(seconds) * 1000.0);
    // A negative or NaN time fails the test and reads 00:00. Minutes wrap at the hour: 4000
    // seconds is 66 minutes 40 seconds and reads 06:40.
    const long long whole = ms > 0.0 ? static_cast<long long>(ms / 1000.0) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

ADRewardBtnView::ADRewardBtnView(ADRewardType kind, GameObject* object) : type(kind), go(object) {
    button = Ref<Button>(object != nullptr ? object->GetComponent<Button>() : nullptr);
    txtTime = Ref<Text>(Util::GetChildControl<Text>(object, "Text"));
    imgIcon = Ref<Image>(Util::GetChildControl<Image>(object, "Image"));
    info = ADRewardMgr::Instance().GetInfo(type);
    if (type == ADRewardType::ExtraMeteoriteWorker) {
        rv = std::make_unique<TK::Util::BaseRevealObj>(object);
        // These callbacks hold a plain `this`, which is why the destructor has to take them off
        // the bus.
        Send::RegisterMsg(SendType::RefreshLookMeteoriteView,
                          BroadcastCallBack(this, &ADRewardBtnView::OnLookMeteorite));
        Send::RegisterMsg(SendType::BuildMeteorite,
                          BroadcastCallBack(this, &ADRewardBtnView::OnMeteoriteChange));
        Send::RegisterMsg(SendType::RefreshMeteoriteShow,
                          BroadcastCallBack(this, &ADRewardBtnView::OnMeteoriteChange));
    } else if (object != nullptr) {
        // Ordinary buttons start hidden until Show(true) is called.
        object->SetActive(false);
    }
    if (Button* b = button.Get()) clickHandle_ = b->onClick().AddListener([this] { OnClick(); });
    RefreshText();
}

ADRewardBtnView::~ADRewardBtnView() {
    if (Button* b = button.Get()) b->onClick().RemoveListener(clickHandle_);
    // The bus may already be gone when the button is destroyed, so it is asked for first.
    if (Send::HasInstance()) Send::UnregisterAll(this);
}

// For the meteorite worker `show` is only one of three conditions, so Show(true) can still leave
// the button hidden.
void ADRewardBtnView::Show(bool show) {
    if (type == ADRewardType::ExtraMeteoriteWorker) {
        if (rv) rv->SetActive(show && isLookMeteorite && MeteoriteMgr::Instance().HasTask());
        return;
    }
    Tarvik::Util::SetActiveExpend(go.Get(), show);
}

bool ADRewardBtnView::IsShown() const {
    if (rv) return rv->IsActive();
    const GameObject* g = go.Get();
    return g != nullptr && g->activeSelf();
}

void ADRewardBtnView::OnClick() {
    if (info == nullptr) return;
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    AdsWindow::OpenWindow(type, nullptr);
}

void ADRewardBtnView::Update(float dt) {
    if (info == nullptr) return;
    curTime += dt;
    if (curTime < refreshTime) return;
    // The overshoot is dropped, not carried over: with frames of 0.4 seconds the text is renewed
    // every 1.2 seconds.
    curTime = 0.0f;
    RefreshText();
}

void ADRewardBtnView::RefreshText() {
    // The meteorite worker's offer has a negative hideTime, so there is no time left to show.
    if (info == nullptr || type == ADRewardType::ExtraMeteoriteWorker) return;
    if (Text* t = txtTime.Get())
        t->SetText(RewardCountdownText((1.0f - info->GetShowProgress()) * info->hideTime));
    // The picture follows the current world, so it is set again with each refresh.
    if (type == ADRewardType::Resources)
        Util::SetSprite(imgIcon.Get(), "Mateirlas_w" + std::to_string(FactoryMgr::Instance().CurFactoryID()));
}

void ADRewardBtnView::OnLookMeteorite(const MsgArgs& args) {
    auto look = Send::Read<bool>(args, 0, SendType::RefreshLookMeteoriteView);
    // An unreadable message or an unchanged value ends here, so visibility is worked out again
    // only when the camera really enters or leaves the mine.
    if (!look || *look == isLookMeteorite) return;
    isLookMeteorite = *look;
    OnMeteoriteChange(args);
}

void ADRewardBtnView::OnMeteoriteChange(const MsgArgs& /*args*/) {
    // Visibility comes from the offer's present state, not from the message, so one handler serves
    // both mine messages.
    Show(info != nullptr && info->state == ADRewardState::Show);
}
