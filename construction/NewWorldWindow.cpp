/*
 * Keeps the next world's price, shows it against the wallet and turns one accepted press of Go
 * into a payment followed by a world change. OnPreOpen takes the price and draws it, and each
 * CoinChange message draws it again with the same stored price. OnBtnGoClick makes all its checks
 * before it changes anything, then sets the flag, pays and opens the mask, whose callback sends
 * NextWorld. What InitMsg subscribes, ClearMsg has to undo.
 */
#include "construction/NewWorldWindow.h"

#include "construction/CurrencyMgr.h"
#include "construction/FactoryViewMgr.h"
#include "engine/core/Log.h"
#include "framework/AcNumMgr.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "framework/WorldMaskWindow.h"

using namespace engine;

namespace {

// A missing path is logged and gives an empty reference, which the users of the fields test before
// use. A child that exists but lacks the component is not reported here.
template <class T>
Ref<T> FindChild(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) {
        Log::Error(std::string("NewWorldWindow: no child ") + path);
        return {};
    }
    return Ref<T>(t->gameObject()->GetComponent<T>());
}

}  // namespace

void NewWorldWindow::InitCtrl() {
    btnBackClose = FindChild<Button>(transform(), "btnClose");
    btnClose = FindChild<Button>(transform(), "BG/Top/btnClose");
    btnGo = FindChild<Button>(transform(), "BG/button");
    // The cover is an object and not a component, so FindChild does not fit; when it is missing
    // nothing is logged and RefreshView leaves it out.
    if (Transform* t = transform()->Find("BG/button/lacking"))
        transInactive = Ref<GameObject>(t->gameObject());
    txtWorldCoin = FindChild<Text>(transform(), "BG/button/Text (1)");
}

void NewWorldWindow::OnPreOpen() {
    goAccepted_ = false;
    CoinCost = CurrencyMgr::GetLockWorldCoin();
    RefreshView();
}

void NewWorldWindow::InitMsg() {
    // The click handlers hold a Ref and resolve it on each click, so a click that arrives after
    // the window is gone does nothing.
    Ref<NewWorldWindow> self(this);
    auto close = [self] {
        if (NewWorldWindow* w = self.Get()) w->CloseWindow();
    };
    if (Button* b = btnBackClose.Get()) backCloseHandle_ = b->onClick().AddListener(close);
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener(close);
    if (Button* b = btnGo.Get()) {
        goHandle_ = b->onClick().AddListener([self] {
            if (NewWorldWindow* w = self.Get()) w->OnBtnGoClick();
        });
    }
    Send::RegisterMsg(SendType::CoinChange, BroadcastCallBack(this, &NewWorldWindow::OnCoinChange), false);
}

void NewWorldWindow::ClearMsg() {
    if (Button* b = btnBackClose.Get()) b->onClick().RemoveListener(backCloseHandle_);
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    if (Button* b = btnGo.Get()) b->onClick().RemoveListener(goHandle_);
    // The callback is built anew from the same object and method as in InitMsg; the two must stay
    // the same pair to match.
    Send::UnregisterMsg(SendType::CoinChange, BroadcastCallBack(this, &NewWorldWindow::OnCoinChange));
}

void NewWorldWindow::OnCoinChange(const MsgArgs& /*args*/) {
    RefreshView();
}

void NewWorldWindow::RefreshView() {
    const bool affordable = CurrencyMgr::Instance().Coin() >= CoinCost;
    // A price of 0 counts as free whatever the wallet holds. With a price of 500, 500 coins give
    // white text and no cover, while 499 give red text and the cover.
    const bool free = CoinCost == 0.0f;
    if (GameObject* cover = transInactive.Get()) cover->SetActive(!affordable && !free);
    if (Text* text = txtWorldCoin.Get()) {
        text->SetColor(affordable || free ? Color(1, 1, 1, 1) : Color(1, 0, 0, 1));
        text->SetText(AcNumMgr::ACNum(static_cast<double>(CoinCost), AcNumCdt::Auto, 3));
    }
}

void NewWorldWindow::OnBtnGoClick() {
    if (goAccepted_) return;
    // Too few coins: nothing happens; the red price and the cover already say so.
    if (CurrencyMgr::Instance().Coin() < CoinCost && CoinCost != 0.0f) return;
    // A change that cannot run (one already running, no next world, no view for it) is refused before
    // anything is paid.
    if (!FactoryViewMgr::Instance().CanChangeWorld()) {
        engine::Log::Warning("NewWorldWindow: the next world cannot be reached now; nothing paid");
        return;
    }
    // Set before the payment and cleared only by OnPreOpen, so further taps return at the top of
    // this method.
    goAccepted_ = true;
    CurrencyMgr::Instance().AddCoin(-CoinCost);
    // The callback captures nothing and finds the window by its type, so it does not depend on
    // this object still existing.
    Tarvik::WorldMaskWindow::OpenWindow([] {
        Send::SendMsg(SendType::NextWorld);
        WindowMgr::Instance().CloseWindow<NewWorldWindow>();
    });
}
