/*
 * Offers a visitor's load to the player and pays it at most once per opening. LoadObjs takes the
 * visitor kind and resets the state through Prepare, OnPreOpen looks up the stocks, rolls the
 * amounts and fills the controls, and a button press pays. The satellite's button pays at once,
 * the other kinds' buttons only after a reward advert. `unpaidOpening` ties this together: it
 * holds the number of the opening still to be paid, and payment or refusal sets it to 0. The load
 * goes to the coins, to the visitor's craft or, without a craft, straight into the stocks.
 */
#include "screens/GoldItemWindow.h"

#include <algorithm>
#include <string>

#include "construction/CurrencyMgr.h"
#include "construction/EnumCurrencyType.h"
#include "construction/FacilityInfo.h"
#include "construction/FacilityStorageData.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryView.h"
#include "construction/FactoryViewMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/AcNumMgr.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "research/ResearcherMgr.h"
#include "screens/ADRewardType.h"
#include "screens/IFighterCtrl.h"
#include "screens/MyAdManager.h"
#include "screens/RefFighter.h"

using namespace engine;

namespace {

template <class T>
Ref<T> Part(GameObject* root, const char* path) {
    return Ref<T>(Util::GetChildControl<T>(root, path));
}

// Accepts null, so a control missing from the layout does not stop the window.
void Show(Component* c, bool shown) {
    if (c != nullptr) c->gameObject()->SetActive(shown);
}

EnumCurrencyType RawMaterial(ResourceType type) {
    switch (type) {
        case ResourceType::Alloy:
            return EnumCurrencyType::Alloy;
        case ResourceType::Chip:
            return EnumCurrencyType::Chip;
        case ResourceType::EnergyBar:
            return EnumCurrencyType::EnergyBar;
        default:
            return EnumCurrencyType::None;
    }
}

constexpr std::array<ResourceType, 3> RawTypes = {ResourceType::Alloy, ResourceType::Chip,
                                                  ResourceType::EnergyBar};

}  // namespace

void GoldItemWindow::OpenThis(FighterType type) {
    const ArgList args{Arg(type)};
    WindowMgr::Instance().OpenWindow("GoldItemWindow", &args);
}

// The product is truncated before `r` is added: maxNum 100, mul 0.25 and r -3 give 22, if
// MinAmount is no higher. With maxNum 0 the result is still at least MinAmount, so a material
// without a lift gets an amount too, and callers have to leave it out themselves.
int32_t GoldItemWindow::CalculateReward(int32_t maxNum, float mul, int32_t r) {
    return std::max(MinAmount, static_cast<int32_t>(static_cast<float>(maxNum) * mul) + r);
}

void GoldItemWindow::InitCtrl() {
    GameObject* root = gameObject();
    btnSell = Part<Button>(root, "Root/btnOK");
    btnCollectAlien = Part<Button>(root, "Root/btnCOLLECT_Alien");
    btnCollectAutobots = Part<Button>(root, "Root/btnCOLLECT_Autobots");
    btnCollectGold = Part<Button>(root, "Root/btnCOLLECT_Gold");
    btnThanks = Part<Button>(root, "Root/btnNO");
    txtTitle = Part<Text>(root, "Root/title/txtTitle");
    txtDesc = Part<Text>(root, "Root/txtTip");
    imgIcon = Part<Image>(root, "Root/imgTreasure");
    if (Transform* t = transform()->Find("Root/Item"))
        horizontalLayoutGroup = Ref<GameObject>(t->gameObject());
    // Each icon is a child of its count text, so hiding the text's object hides both.
    for (auto [type, path] : {std::pair{ResourceType::Alloy, "Root/Item/txtCount (1)"},
                              std::pair{ResourceType::Chip, "Root/Item/txtCount"},
                              std::pair{ResourceType::EnergyBar, "Root/Item/txtCount (2)"},
                              std::pair{ResourceType::Gold, "Root/Item/txtMoney"}}) {
        ResourceUIElements& e = resourceUIElements[type];
        e.txtCount = Part<Text>(root, path);
        e.imgIcon = Part<Image>(root, (std::string(path) + "/imgM").c_str());
    }
}

void GoldItemWindow::LoadObjs(const ArgList& objs) {
    std::optional<FighterType> type;
    if (!objs.empty()) type = objs[0].TryGet<FighterType>();
    // A missing argument, one of another type and End all end up here.
    if (!type || *type == FighterType::End) {
        Log::Error("GoldItemWindow: opened without a visitor kind; showing a satellite");
        type = FighterType::Satellite;
    }
    Prepare(*type);
}

// The counter is raised before it is copied, so the first opening is 1 and 0 is free to mean
// "nothing left to pay". The amounts stay 0 until OnPreOpen rolls them.
void GoldItemWindow::Prepare(FighterType type) {
    fighterType = type;
    useReward = type == FighterType::Alien || type == FighterType::Autobots || type == FighterType::Gold;
    for (ResourceType r :
         {ResourceType::Alloy, ResourceType::Chip, ResourceType::EnergyBar, ResourceType::Gold})
        rewards[r] = 0;
    unpaidOpening = ++openings_;
}

// Decides both whether the energy amount is shown and whether it is paid, so the two agree. It
// reads `facilityData`, which OnPreOpen has to fill first.
bool GoldItemWindow::EnergyLift() const {
    auto it = facilityData.find(ResourceType::EnergyBar);
    return it != facilityData.end() && it->second != nullptr && it->second->maxNum > 0;
}

void GoldItemWindow::OnPreOpen() {
    refFighter = RefFighter::GetRef(fighterType);
    if (refFighter != nullptr) {
        Util::SetSprite(imgIcon.Get(), refFighter->Icon);
        Util::SetText(txtDesc.Get(), refFighter->Desc);
        Util::SetText(txtTitle.Get(), refFighter->Title);
    } else {
        Log::Error("GoldItemWindow: no visitor row for " + std::string(EnumName(fighterType)));
    }
    Show(btnSell.Get(), fighterType == FighterType::Satellite);
    Show(btnCollectAlien.Get(), fighterType == FighterType::Alien);
    Show(btnCollectAutobots.Get(), fighterType == FighterType::Autobots);
    Show(btnCollectGold.Get(), fighterType == FighterType::Gold);
    // The alien's amounts are not shown, though they are rolled and paid like the others.
    if (GameObject* row = horizontalLayoutGroup.Get()) row->SetActive(fighterType != FighterType::Alien);
    Show(btnThanks.Get(), false);
    twDelay.Kill();
    if (useReward) {
        // The timer holds a Ref, not a bare pointer, so a window that is gone by then is skipped.
        Ref<GoldItemWindow> self(this);
        twDelay = Tweens::DelayedCall(
            ThanksDelay,
            [self] {
                if (GoldItemWindow* w = self.Get()) Show(w->btnThanks.Get(), true);
            },
            true);
    }

    // Stocks are looked up again at each opening, as the current world may have changed. A missing
    // world or material is stored as null, which CalculateRewards takes as maxNum 0. The amounts
    // need these entries, and the UI needs the amounts, hence the order of the two calls at the
    // end.
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    const FacilityInfo* facilities = world != nullptr ? world->facilityInfo.get() : nullptr;
    for (ResourceType r : RawTypes) {
        FacilityStorageData* stock = nullptr;
        if (facilities != nullptr) {
            auto it = facilities->DicCurrencyData.find(RawMaterial(r));
            if (it != facilities->DicCurrencyData.end()) stock = it->second;
        }
        facilityData[r] = stock;
    }
    CalculateRewards();
    UpdateResourceUI();
}

// Each material gets its own random offset from -3 to 2. For the gold visitor the three materials
// are rolled as well, but ShowRewards pays only the gold, cut to a whole number.
void GoldItemWindow::CalculateRewards() {
    const float mul = useReward ? MyAdManager::Instance().RewardMul : MyAdManager::Instance().InterMul;
    for (ResourceType r : RawTypes) {
        const FacilityStorageData* stock = facilityData[r];
        const int32_t maxNum = stock != nullptr ? stock->maxNum : 0;
        rewards[r] = CalculateReward(maxNum, mul, Random::RangeInclusive(-3, 2));
    }
    if (fighterType == FighterType::Gold)
        rewards[ResourceType::Gold] = static_cast<int32_t>(ResearcherMgr::Instance().GetRewardGold());
}

void GoldItemWindow::UpdateResourceUI() {
    const std::string world = std::to_string(FactoryMgr::Instance().CurFactoryID());
    // World 2 gives sprite names such as "Alloy_w2". `rewards` must be final by now, since the
    // text is not refreshed later.
    auto fill = [this](ResourceType r, bool shown, const std::string& sprite) {
        ResourceUIElements& e = resourceUIElements[r];
        Show(e.txtCount.Get(), shown);
        if (!shown) return;
        Util::SetSprite(e.imgIcon.Get(), sprite);
        if (Text* t = e.txtCount.Get())
            t->SetText(AcNumMgr::ACNum(static_cast<double>(rewards[r]), AcNumCdt::UnFloat, 3));
    };
    const bool gold = fighterType == FighterType::Gold;
    fill(ResourceType::Gold, gold, "money47");
    fill(ResourceType::Alloy, !gold, "Alloy_w" + world);
    fill(ResourceType::Chip, !gold, "Chip_w" + world);
    fill(ResourceType::EnergyBar, !gold && EnergyLift(), "EnergyBar_w" + world);
}

// Keeps a pending timer from showing the refusal button after the window has closed.
void GoldItemWindow::OnPreClose() {
    twDelay.Kill();
}

void GoldItemWindow::InitMsg() {
    Ref<GoldItemWindow> self(this);
    // The listener copies `self` and `fn`, because the locals of InitMsg are gone when a press
    // comes. The handle is kept for ClearMsg to remove the same listener.
    auto on = [&self](Button* b, EventHandle& handle, std::function<void(GoldItemWindow&)> fn) {
        if (b == nullptr) return;
        handle = b->onClick().AddListener([self, fn] {
            if (GoldItemWindow* w = self.Get()) fn(*w);
        });
    };
    on(btnSell.Get(), sellHandle_, [](GoldItemWindow& w) { w.OnSellClick(); });
    on(btnCollectAlien.Get(), alienHandle_, [](GoldItemWindow& w) { w.OnCollectClick(FighterType::Alien); });
    on(btnCollectAutobots.Get(), autobotsHandle_,
       [](GoldItemWindow& w) { w.OnCollectClick(FighterType::Autobots); });
    on(btnCollectGold.Get(), goldHandle_, [](GoldItemWindow& w) { w.OnCollectClick(FighterType::Gold); });
    on(btnThanks.Get(), thanksHandle_, [](GoldItemWindow& w) { w.OnThanksClick(); });
}

void GoldItemWindow::ClearMsg() {
    for (auto [b, handle] :
         {std::pair{btnSell.Get(), sellHandle_}, std::pair{btnCollectAlien.Get(), alienHandle_},
          std::pair{btnCollectAutobots.Get(), autobotsHandle_}, std::pair{btnCollectGold.Get(), goldHandle_},
          std::pair{btnThanks.Get(), thanksHandle_}})
        if (b != nullptr) b->onClick().RemoveListener(handle);
}

// The opening is marked as paid before anything is handed out, so a further call during or after
// the payment does nothing. `type` selects the craft that carries the load.
void GoldItemWindow::ShowRewards(FighterType type) {
    if (unpaidOpening == 0) return;
    unpaidOpening = 0;
    if (type == FighterType::Gold) {
        CurrencyMgr::Instance().AddCoin(static_cast<float>(rewards[ResourceType::Gold]));
        Send::SendMsg(SendType::ShowFlyCoin, ResourceType::Gold);
        return;
    }
    // The roll gives energy an amount even in a world without that lift, so it is zeroed here
    // before the craft takes it.
    const float energy = EnergyLift() ? static_cast<float>(rewards[ResourceType::EnergyBar]) : 0.0f;
    FactoryView* view = FactoryViewMgr::Instance().currentFactoryView;
    if (IFighterCtrl* fighter = view != nullptr ? view->GetFighterCtrl(type) : nullptr) {
        fighter->Show(static_cast<float>(rewards[ResourceType::Alloy]),
                      static_cast<float>(rewards[ResourceType::Chip]), energy);
        // Tells OnCollectClick who frees the alien kind afterwards: the craft, or the window
        // itself.
        deliveredByCraft = true;
        return;
    }
    // No world to fly into: the load lands at once so that nothing is lost.
    engine::Log::Warning("GoldItemWindow: no world view for the visitor; its load lands at once");
    deliveredByCraft = false;
    for (ResourceType r : RawTypes) {
        FacilityStorageData* stock = facilityData[r];
        if (stock == nullptr || stock->maxNum <= 0) continue;  // no lift of that material: it brings none
        stock->AddStorage(rewards[r], false);
        Send::SendMsg(SendType::ShowFlyCoin, r);
    }
}

void GoldItemWindow::OnSellClick() {
    if (unpaidOpening == 0) return;
    Send::SendMsg(SendType::PlaySound, SoundType::Ding);
    ShowRewards(FighterType::Satellite);
    // Copied before closing, so that ResetTip names this visitor even if closing leads to another
    // Prepare.
    const FighterType kind = fighterType;
    CloseWindow();
    Send::SendMsg(SendType::ResetTip, kind);
    MyAdManager::ShowInterstitialAD();
}

// The opening stays unpaid while the advert runs, so if no reward comes the offer stands and can
// be pressed again. Say opening 7 asked: its callback pays while `unpaidOpening` is 7, and finds 0
// after a payment or refusal, or 8 after a new opening, and returns. The check for 0 at the top
// matters here too: a captured 0 would match a settled window.
void GoldItemWindow::OnCollectClick(FighterType type) {
    if (unpaidOpening == 0) return;
    Send::SendMsg(SendType::PlaySound, SoundType::Ding);
    // Gold is what remains, as the buttons pass only Alien, Autobots or Gold.
    const ADRewardType ad = type == FighterType::Alien      ? ADRewardType::Alien
                            : type == FighterType::Autobots ? ADRewardType::Autobots
                                                            : ADRewardType::Gold;
    Ref<GoldItemWindow> self(this);
    const uint64_t opening = unpaidOpening;
    MyAdManager::ShowRewardAD(ad,
                              [self, opening, type] {
                                  GoldItemWindow* w = self.Get();
                                  // Only the opening that asked is paid, and only once.
                                  if (w == nullptr || w->unpaidOpening != opening) return;
                                  w->ShowRewards(type);
                                  w->CloseWindow();
                                  if (type == FighterType::Alien) {
                                      Send::SendMsg(SendType::RefreshResourcesCount);
                                      // The UFO frees the kind when its trip ends; a load that landed at
                                      // once has no trip.
                                      if (!w->deliveredByCraft)
                                          Send::SendMsg(SendType::ResetTip, FighterType::Alien);
                                  }
                              },
                              {});
}

// Setting the opening to 0 gives up the load: an advert callback that arrives after the refusal no
// longer matches and pays nothing.
void GoldItemWindow::OnThanksClick() {
    const FighterType kind = fighterType;
    unpaidOpening = 0;
    CloseWindow();
    Send::SendMsg(SendType::ResetTip, kind);
    MyAdManager::ShowInterstitialAD();
}
