/*
 * Draws an advert button in its plain look and redraws it on two broadcast messages. Awake turns
 * the configured name into a type, finds the child controls and remembers where the text stands;
 * Refresh depends on those finds. OnEnable draws once and then subscribes, and OnDisable drops the
 * same two subscriptions.
 */
#include "screens/RewardPlusBtnProxy.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "framework/Util.h"

using namespace engine;

namespace {
template <class T>
Ref<T> ChildOf(GameObject* go, const char* path) {
    return Ref<T>(Util::GetChildControl<T>(go, path));
}
}  // namespace

void RewardPlusBtnProxy::Awake() {
    // Parsing alone is not enough: the value must also be a defined member, or AdType keeps its
    // default.
    if (auto parsed = EnumParse<ADRewardType>(AdTypeStr); parsed && EnumIsDefined(*parsed)) {
        AdType = *parsed;
    } else {
        Log::Error("RewardPlusBtnProxy: \"" + AdTypeStr + "\" is no advert reward type; " +
                   gameObject()->name() + " keeps " + std::string(EnumName(AdType)));
    }
    txtTime = ChildOf<Text>(gameObject(), "txtTime");
    imgAD = ChildOf<Image>(gameObject(), "Image");
    if (!imgAD) imgAD = ChildOf<Image>(gameObject(), "Text/Image");
    txtDes = ChildOf<Text>(gameObject(), "Text");
    if (!imgAD || !txtDes) {
        Log::Error("RewardPlusBtnProxy  is null : " + std::string(EnumName(AdType)));
        // Leaving before originPos is read does no harm, since Refresh also stops when the icon or
        // text is missing.
        return;
    }
    if (auto* rect = dynamic_cast<RectTransform*>(txtDes->transform())) originPos = rect->anchoredPosition();
}

void RewardPlusBtnProxy::OnEnable() {
    // Lets the clock notice a new day (which resets the counters) before the button is drawn.
    TimeMgr::Instance().GetNexDayIntervalDes();
    // Drawn before subscribing, so a change announced by the clock call above is already covered.
    Refresh();
    Send::RegisterMsg(SendType::RewadPlusCountChange,
                      BroadcastCallBack(this, &RewardPlusBtnProxy::OnCountChange));
    Send::RegisterMsg(SendType::RefreshRewardPlusTime,
                      BroadcastCallBack(this, &RewardPlusBtnProxy::OnCountChange));
}

void RewardPlusBtnProxy::OnDisable() {
    // Without this check, a button disabled during shutdown could bring the message hub back just
    // to unsubscribe from it.
    if (!Send::HasInstance()) return;
    Send::UnregisterMsg(SendType::RewadPlusCountChange,
                        BroadcastCallBack(this, &RewardPlusBtnProxy::OnCountChange));
    Send::UnregisterMsg(SendType::RefreshRewardPlusTime,
                        BroadcastCallBack(this, &RewardPlusBtnProxy::OnCountChange));
}

void RewardPlusBtnProxy::OnCountChange(const MsgArgs& /*args*/) {
    Refresh();
}

void RewardPlusBtnProxy::Refresh() {
    // A skipped button is left exactly as it stands; SetSkip does not redraw, so clearing the flag
    // shows only at the next Refresh.
    if (firstSkip) return;
    if (Text* time = txtTime.Get()) time->gameObject()->SetActive(false);
    Image* icon = imgAD.Get();
    Text* des = txtDes.Get();
    if (icon == nullptr || des == nullptr) return;
    icon->gameObject()->SetActive(true);
    des->gameObject()->SetActive(true);
    if (auto* rect = dynamic_cast<RectTransform*>(des->transform())) rect->SetAnchoredPosition(originPos);
    Util::SetSprite(icon, AdSprite);
    if (Text* plus = txtPlus.Get()) plus->SetText(std::string());
}
