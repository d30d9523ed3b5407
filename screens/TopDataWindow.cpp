/*
 * Fills a window's two wallet counters and starts flying-icon effects towards its images. InitCtrl
 * looks up the child controls first, because the refreshes and the effect work through those
 * references. InitMsg ties three broadcasts to handlers: two redraw a counter from CurrencyMgr,
 * the third reads a resource type and passes it to ShowFlyCoin. ClearMsg undoes those
 * registrations.
 */
#include "screens/TopDataWindow.h"

#include "construction/CurrencyMgr.h"
#include "construction/FactoryMgr.h"
#include "engine/core/Log.h"
#include "framework/AcNumMgr.h"
#include "framework/GainCoinCtrl.h"
#include "framework/Send.h"

using namespace engine;

namespace {
// Looks a component up by its path under `root`. A path without a child is logged and yields an
// empty Ref, so the window still opens and users of the field must test it.
template <class T>
Ref<T> Part(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) {
        Log::Error(std::string("TopDataWindow: no child ") + path);
        return {};
    }
    return Ref<T>(t->gameObject()->GetComponent<T>());
}
}  // namespace

void TopDataWindow::InitCtrl() {
    imgMoney = Part<Image>(transform(), "Root/Money/Image");
    imgDiamond = Part<Image>(transform(), "Root/Diamond/Image");
    txtCoin = Part<Text>(transform(), "Root/Money/Text");
    imgAlloy = Part<Transform>(transform(), "Root/Mat");
    txtDiamond = Part<Text>(transform(), "Root/Diamond/Text");
}

void TopDataWindow::OnPreOpen() {
    RefreshCoin();
    RefreshDiamond();
}

void TopDataWindow::InitMsg() {
    Send::RegisterMsg(SendType::CoinChange, BroadcastCallBack(this, &TopDataWindow::OnCoinChange));
    Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &TopDataWindow::OnDiamondChange));
    Send::RegisterMsg(SendType::ShowFlyCoin, BroadcastCallBack(this, &TopDataWindow::OnShowFlyCoin));
}

void TopDataWindow::ClearMsg() {
    // The callbacks are built anew here, so object and method must be the same as in InitMsg. A
    // message added there needs its line here too.
    Send::UnregisterMsg(SendType::CoinChange, BroadcastCallBack(this, &TopDataWindow::OnCoinChange));
    Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &TopDataWindow::OnDiamondChange));
    Send::UnregisterMsg(SendType::ShowFlyCoin, BroadcastCallBack(this, &TopDataWindow::OnShowFlyCoin));
}

// The counters read the wallet, not the message: the total it carries may already be stale.
void TopDataWindow::RefreshCoin() {
    if (Text* t = txtCoin.Get())
        t->SetText(AcNumMgr::ACNum(static_cast<double>(CurrencyMgr::Instance().Coin()), AcNumCdt::Auto, 3));
}

void TopDataWindow::RefreshDiamond() {
    if (Text* t = txtDiamond.Get())
        t->SetText(
            AcNumMgr::ACNum(static_cast<double>(CurrencyMgr::Instance().Diamond()), AcNumCdt::Auto, 3));
}

void TopDataWindow::OnCoinChange(const MsgArgs& /*args*/) {
    RefreshCoin();
}

void TopDataWindow::OnDiamondChange(const MsgArgs& /*args*/) {
    RefreshDiamond();
}

void TopDataWindow::OnShowFlyCoin(const MsgArgs& args) {
    // Argument 0 must read as a ResourceType; otherwise the result is empty and no effect plays.
    if (auto type = Send::Read<ResourceType>(args, 0, SendType::ShowFlyCoin)) ShowFlyCoin(*type);
}

void TopDataWindow::ShowFlyCoin(ResourceType type) {
    // The current factory's number picks the material icon: in factory 2, Alloy flies as
    // "Alloy_w2". Gold and Diamond use one icon in every factory.
    const std::string world = std::to_string(FactoryMgr::Instance().CurFactoryID());
    std::string icon;
    Transform* target = nullptr;
    switch (type) {
        case ResourceType::Alloy:
            icon = "Alloy_w" + world;
            // Alloy, Chip and EnergyBar share one target, Root/Mat.
            target = imgAlloy.Get();
            break;
        case ResourceType::Chip:
            icon = "Chip_w" + world;
            target = imgAlloy.Get();
            break;
        case ResourceType::EnergyBar:
            icon = "EnergyBar_w" + world;
            target = imgAlloy.Get();
            break;
        case ResourceType::Gold:
            icon = "money44";
            // The reference is tested before its transform is taken, since the lookup may have
            // left it empty.
            target = imgMoney ? imgMoney->transform() : nullptr;
            break;
        case ResourceType::Diamond:
            icon = "Diamond00";
            target = imgDiamond ? imgDiamond->transform() : nullptr;
            break;
        default:
            return;
    }
    // Without a target only the effect is lost; the counters follow their own messages.
    if (target == nullptr) return;
    GainCoinCtrl::Instance().ShowFlyEffect(transform()->position(), target->position(), 5, 0.75f, icon,
                                           10.0f);
}
