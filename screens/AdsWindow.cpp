/*
 * One shared window serves every kind of advert offer, with one panel per kind and only the panel
 * of the current kind shown. Submit either opens the window on a request or queues it while
 * another is open. An advert runs the grant made by GrantForThisOpening, which calls the panel's
 * SuccessAD to pay the reward; the collect and diamond buttons settle their own payment. All these
 * paths end in AdsWindow::SuccessAD, which runs the opener's callback and closes the window, and
 * OnClose then opens the next request in the queue.
 */
#include "screens/AdsWindow.h"

#include <cmath>
#include <limits>
#include <utility>

#include "construction/CurrencyMgr.h"
#include "construction/FactoryMgr.h"
#include "construction/MeteoriteMgr.h"
#include "engine/core/Log.h"
#include "framework/AcNumMgr.h"
#include "framework/GameObjectUtil.h"
#include "framework/ResourceType.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "research/ResearcherMgr.h"
#include "screens/ADRewardMgr.h"
#include "screens/MyAdManager.h"
#include "screens/ScreensUiRegistration.h"

using namespace engine;

namespace {

constexpr const char* kWindowName = "AdsWindow";

// The panel of each bonus, by the child that holds it.
constexpr std::pair<ADRewardType, const char*> kPanels[] = {
    {ADRewardType::Resources, "Resource"},
    {ADRewardType::ExtraWorker, "Workers"},
    {ADRewardType::Manager, "Manager"},
    {ADRewardType::FlyBag, "Vehicle"},
    {ADRewardType::CompleteBuild, "Boost"},
    {ADRewardType::Schedule, "Waiting  List"},  // two blanks, as the template names it
    {ADRewardType::Offline, "Offline"},
    {ADRewardType::ResearcherReward, "ResearcherReward"},
    {ADRewardType::ExtraMeteoriteWorker, "ResearchWorkers"},
    {ADRewardType::OreSale, "Ore for sale"},
};

// Openings counted over the run (the window itself is made once per run).
class AdsWindowCount : public Singleton<AdsWindowCount> {
public:
    int openings = 0;
};

template <class T>
Ref<T> Part(GameObject* root, const char* path) {
    // Several paths exist only in some panels, so users of the result test Get() before touching
    // it.
    return Ref<T>(Util::GetChildControl<T>(root, path));
}

void PlayDing() {
    Send::SendMsg(SendType::PlaySound, SoundType::Ding);
}

void SetShown(Component* c, bool shown) {
    if (c != nullptr) Tarvik::Util::SetActiveExpend(c->gameObject(), shown);
}

AdsWindow* Existing() {
    auto& all = WindowMgr::Instance().allList;
    auto it = all.find(kWindowName);
    // Only looks the window up and never makes it, so the static queries can ask at any time.
    // Submit is the one that fetches it through GetWindow.
    return it == all.end() ? nullptr : dynamic_cast<AdsWindow*>(it->second.Get());
}

AdsWindow* OpenOne() {
    AdsWindow* w = Existing();
    return w != nullptr && w->hasOpen ? w : nullptr;
}

}  // namespace

// ---- Panels ----

int32_t AdsPanelView::ToRewardAmount(double value) {
    // Converting a NaN or an out-of-range double to an integer is undefined, so NaN becomes 0 and
    // large values stop at the limits: 3e9 gives 2147483647. Other values lose their fraction,
    // 50.5 giving 50.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

AdsPanelView::AdsPanelView(AdsWindow* owner, GameObject* panel, ADRewardType kind)
    : go(panel), type(kind), window(owner) {
    // Which further controls are looked up depends on the kind; the references of the others stay
    // empty, and the methods below rely on that instead of testing the kind again.
    button = Part<Button>(panel, "button");
    btnCollect = Part<Button>(panel, "btnCollect");
    if (type == ADRewardType::CompleteBuild) {
        btnDiamond = Part<Button>(panel, "buttonD");
        txtDiamond = Part<Text>(panel, "buttonD/txtTime");
        transGrey = TK::Util::GameObjectUtil::FindChild(panel, "buttonD/grey");
    }
    if (type == ADRewardType::Resources || type == ADRewardType::Offline) {
        imgMain = Part<Image>(panel, "Image (2)");
        imgIcon = Part<Image>(panel, "Item/Up/Iron");
        txtIron = Part<Text>(panel, "Item/Up/Iron/Text");
        imgGlass = Part<Image>(panel, "Item/Up/Glass");
        txtGlass = Part<Text>(panel, "Item/Up/Glass/Text");
        imgEnergyBar = Part<Image>(panel, "Item/Down/EnergyBar");
        txtEnergyBar = Part<Text>(panel, "Item/Down/EnergyBar/Text");
    }
    if (type == ADRewardType::Offline) {
        imgCoin = Part<Image>(panel, "Item/Down/Coin");
        txtCoin = Part<Text>(panel, "Item/Down/Coin/Text");
    }
    if (type == ADRewardType::OreSale) txtMoney = Part<Text>(panel, "Money");
    if (!button) Log::Error("AdsWindow: panel " + panel->name() + " has no advert button");
    SetActive(false);
}

AdsPanelView::~AdsPanelView() {
    // The click handlers capture a plain `this`, so they must not outlive the panel.
    RemoveListeners();
}

void AdsPanelView::SetActive(bool active) {
    if (GameObject* g = go.Get()) Tarvik::Util::SetActiveExpend(g, active);
}

// A handle that is still valid means the listener is in place. Without that test a second call
// would add it twice and one press would act twice.
void AdsPanelView::AddListeners() {
    if (Button* b = button.Get(); b != nullptr && !adHandle_.valid())
        adHandle_ = b->onClick().AddListener([this] { OnAdClick(); });
    if (Button* b = btnCollect.Get(); b != nullptr && !collectHandle_.valid())
        collectHandle_ = b->onClick().AddListener([this] { OnCollectClick(); });
    if (Button* b = btnDiamond.Get(); b != nullptr && !diamondHandle_.valid())
        diamondHandle_ = b->onClick().AddListener([this] { OnDiamondClick(); });
}

void AdsPanelView::RemoveListeners() {
    if (Button* b = button.Get()) b->onClick().RemoveListener(adHandle_);
    if (Button* b = btnCollect.Get()) b->onClick().RemoveListener(collectHandle_);
    if (Button* b = btnDiamond.Get()) b->onClick().RemoveListener(diamondHandle_);
    // Cleared handles are what lets AddListeners register again at the next opening.
    adHandle_ = {};
    collectHandle_ = {};
    diamondHandle_ = {};
}

// Looks up the current world's stocks of the three materials. The pointers are borrowed and kept
// for CollectResources, and each is null when there is no world or the world lacks that material.
// They are taken again with every refresh because the current world can change between openings.
void AdsPanelView::TakeStocks() {
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    const FacilityInfo* facilities = world != nullptr ? world->facilityInfo.get() : nullptr;
    auto stock = [facilities](EnumCurrencyType mat) -> FacilityStorageData* {
        if (facilities == nullptr) return nullptr;
        auto it = facilities->DicCurrencyData.find(mat);
        return it == facilities->DicCurrencyData.end() ? nullptr : it->second;
    };
    facilityDataAlloy = stock(EnumCurrencyType::Alloy);
    facilityDataChip = stock(EnumCurrencyType::Chip);
    facilityDataEnergyBar = stock(EnumCurrencyType::EnergyBar);
}

void AdsPanelView::ShowMaterials(int32_t iron, int32_t glass, int32_t energy) {
    // The exact amounts are kept next to the shortened texts, because CollectResources pays from
    // these fields. `rewardIron` goes with the Alloy stock and `rewardGlass` with the Chip stock.
    rewardIron = iron;
    rewardGlass = glass;
    rewardEnergyBar = energy;
    const std::string world = std::to_string(FactoryMgr::Instance().CurFactoryID());
    Util::SetSprite(imgMain.Get(), "Mateirlas_w" + world);
    Util::SetSprite(imgIcon.Get(), "Alloy_w" + world);
    Util::SetSprite(imgGlass.Get(), "Chip_w" + world);
    Util::SetSprite(imgEnergyBar.Get(), "EnergyBar_w" + world);
    if (Text* t = txtIron.Get()) t->SetText(AcNumMgr::ACNum(iron, false, 3));
    if (Text* t = txtGlass.Get()) t->SetText(AcNumMgr::ACNum(glass, false, 3));
    if (Text* t = txtEnergyBar.Get()) t->SetText(AcNumMgr::ACNum(energy, false, 3));
    // A world without energy bars has a capacity of 0 here, so the picture is hidden instead of
    // showing a zero.
    SetShown(imgEnergyBar.Get(), energy > 0);
}

bool AdsPanelView::CanPayDiamonds() const {
    // A balance equal to the price is enough.
    return CurrencyMgr::Instance().Diamond() >= static_cast<float>(CurrencyMgr::GetBuildCostDiamond());
}

void AdsPanelView::RefreshView() {
    // A missing stock counts as capacity 0, so its reward is 0 too.
    auto capacity = [](const FacilityStorageData* s) { return s != nullptr ? s->maxNum : 0; };
    switch (type) {
        case ADRewardType::Resources: {
            TakeStocks();
            // The reward is a share of each stock's capacity: a multiplier of 0.5 and a capacity
            // of 101 give 50.5, cut to 50.
            const double mul = MyAdManager::Instance().RewardMul;
            ShowMaterials(ToRewardAmount(mul * capacity(facilityDataAlloy)),
                          ToRewardAmount(mul * capacity(facilityDataChip)),
                          ToRewardAmount(mul * capacity(facilityDataEnergyBar)));
            break;
        }
        case ADRewardType::Offline: {
            TakeStocks();
            // Whole five-minute blocks away, at most three.
            const int64_t r = window->offlineTime / 300;
            // Each whole block is worth one full capacity: 650 seconds make 2 blocks, so a stock
            // with a capacity of 100 offers 200. Less than 300 seconds gives no materials.
            ShowMaterials(ToRewardAmount(static_cast<double>(r) * capacity(facilityDataAlloy)),
                          ToRewardAmount(static_cast<double>(r) * capacity(facilityDataChip)),
                          ToRewardAmount(static_cast<double>(r) * capacity(facilityDataEnergyBar)));
            // Coins are reckoned from the seconds away and not from whole blocks, so a short
            // absence can still earn some.
            const double income =
                ResearcherMgr::Instance().GetSecondReward(static_cast<float>(window->offlineTime));
            rewardCoin =
                ToRewardAmount(static_cast<double>(FactoryMgr::Instance().GetWorldProgressReward()) * income);
            if (Text* t = txtCoin.Get()) t->SetText(AcNumMgr::ACNum(rewardCoin, false, 3));
            break;
        }
        case ADRewardType::CompleteBuild:
            if (Text* t = txtDiamond.Get()) t->SetText(std::to_string(CurrencyMgr::GetBuildCostDiamond()));
            // The grey cover lies over the diamond button while the wallet is short.
            if (GameObject* grey = transGrey.Get()) grey->SetActive(!CanPayDiamonds());
            break;
        case ADRewardType::OreSale:
            if (Text* t = txtMoney.Get())
                t->SetText(AcNumMgr::ACNum(MeteoriteMgr::Instance().GetOreMoney(), AcNumCdt::Auto, 3));
            break;
        default:
            break;
    }
}

void AdsPanelView::OnAdClick() {
    if (!window->CanAct()) return;
    PlayDing();
    // The reward is not paid here but by the grant handed over, which checks on its own that this
    // opening still stands.
    MyAdManager::ShowRewardAD(type, window->GrantForThisOpening(this), nullptr);
}

// Collecting without an advert pays the single amount, against double for Offline and five times
// for OreSale after an advert. It calls the window's SuccessAD directly, since the panel's own
// would pay the advert reward on top. Other kinds ignore the press.
void AdsPanelView::OnCollectClick() {
    if (!window->CanAct()) return;
    if (type == ADRewardType::Offline) {
        PlayDing();
        OfflineCollectResources(1.0f);
        window->SuccessAD();
    } else if (type == ADRewardType::OreSale) {
        PlayDing();
        MeteoriteMgr::Instance().CollectMoney(1.0f);
        MyAdManager::ShowInterstitialAD();
        window->SuccessAD();
    }
}

void AdsPanelView::OnDiamondClick() {
    if (!window->CanAct()) return;
    // The wallet is asked again at the tap: the cover may lag behind a payment made meanwhile.
    if (!CanPayDiamonds()) {
        RefreshView();
        return;
    }
    // The price is taken before the callback runs; what was bought is delivered by that callback,
    // not by the panel.
    CurrencyMgr::Instance().AddDiamond(-static_cast<float>(CurrencyMgr::GetBuildCostDiamond()));
    PlayDing();
    window->SuccessAD();
}

void AdsPanelView::SuccessAD() {
    switch (type) {
        case ADRewardType::Resources:
            // Use starts the bonus and announces it. Resources has a bonus of no length, so its
            // offer goes back to waiting on the next update, and the materials are handed over
            // separately.
            if (ADRewardInfo* info = ADRewardMgr::Instance().GetInfo(type)) info->Use();
            CollectResources(1.0f);
            break;
        case ADRewardType::Offline:
            OfflineCollectResources(2.0f);
            break;
        case ADRewardType::OreSale:
            MeteoriteMgr::Instance().CollectMoney(5.0f);
            break;
        case ADRewardType::Manager:
        case ADRewardType::ExtraWorker:
        case ADRewardType::ExtraMeteoriteWorker:
        case ADRewardType::FlyBag:
        case ADRewardType::ResearcherReward:
            // For these kinds starting the bonus is the whole reward; listeners on the bus act on
            // its messages.
            if (ADRewardInfo* info = ADRewardMgr::Instance().GetInfo(type)) info->Use();
            break;
        default:  // CompleteBuild, Schedule: the opener's callback does the work
            break;
    }
    // Comes last because it runs the callback and closes the window, which may at once open on the
    // next request.
    window->SuccessAD();
}

// Pays the amounts stored by ShowMaterials, times `m`. With `announce` false the caller has to
// send RefreshResourcesCount itself.
void AdsPanelView::CollectResources(float m, bool announce) {
    auto add = [m](FacilityStorageData* stock, int32_t shown) {
        // The product is limited again, since doubling can leave the range even when the shown
        // amount fits: 2000000000 * 2 is paid as 2147483647.
        if (stock != nullptr) stock->AddStorage(ToRewardAmount(static_cast<double>(shown) * m), false);
    };
    add(facilityDataAlloy, rewardIron);
    Send::SendMsg(SendType::ShowFlyCoin, ResourceType::Alloy);
    add(facilityDataChip, rewardGlass);
    Send::SendMsg(SendType::ShowFlyCoin, ResourceType::Chip);
    add(facilityDataEnergyBar, rewardEnergyBar);
    // Unlike the other two materials, energy bars fly only when there are some to pay.
    if (rewardEnergyBar > 0) Send::SendMsg(SendType::ShowFlyCoin, ResourceType::EnergyBar);
    if (announce) Send::SendMsg(SendType::RefreshResourcesCount);
}

void AdsPanelView::OfflineCollectResources(float m) {
    // The announcement is held back until the coins are in as well, so listeners refresh once, on
    // the final amounts.
    CollectResources(m, false);
    CurrencyMgr::Instance().AddCoin(static_cast<float>(rewardCoin) * m);
    if (rewardCoin > 0) Send::SendMsg(SendType::ShowFlyCoin, ResourceType::Gold);
    Send::SendMsg(SendType::RefreshResourcesCount);
}

// ---- Window ----

void AdsWindow::Submit(Request request) {
    // The window's template names the reward-plus component; tests and tools may open it without a boot.
    RegisterScreensUiComponents();
    // The cast gives null both when there is no window and when it is of another class; the
    // request is then dropped with an error, and its callback never runs.
    auto* w = dynamic_cast<AdsWindow*>(WindowMgr::Instance().GetWindow(kWindowName));
    if (w == nullptr) {
        Log::Error("open window fail window is null " + std::string(kWindowName));
        return;
    }
    if (w->hasOpen) {
        // Replacing the current request would lose its callback and its reward, so the new one
        // waits for OnClose.
        w->pending_.push_back(std::move(request));
        return;
    }
    w->Open(std::move(request));
}

void AdsWindow::Open(Request request) {
    // The request is stored before the window opens, because OnPreOpen picks and fills the panel
    // from these fields.
    curRewardType = request.type;
    action = std::move(request.callback);
    if (request.type == ADRewardType::Offline) offlineTime = request.offlineTime;
    // The offline reward has no close button, so the player leaves by collecting or by the advert.
    const bool closable = request.type != ADRewardType::Offline;
    SetShown(btnClose.Get(), closable);
    SetShown(btnBackClose.Get(), closable);
    WindowMgr::Instance().OpenWindow(kWindowName, nullptr);
}

// `callback` may be empty. It runs once the offer is paid for; closing the window unpaid drops it.
void AdsWindow::OpenWindow(ADRewardType type, std::function<void()> callback) {
    Submit({type, std::move(callback), 0});
}

void AdsWindow::OpenOfflineWindow(int64_t seconds) {
    Submit({ADRewardType::Offline, nullptr, seconds});
}

bool AdsWindow::IsOpenOn(ADRewardType type) {
    // ADRewardInfo::m_Update asks this from the frame loop, so it has to answer false when there
    // is no window manager.
    if (!WindowMgr::HasInstance() || !WindowMgr::Instance().IsOpen(kWindowName)) return false;
    const AdsWindow* w = OpenOne();
    return w != nullptr && w->curRewardType == type;
}

std::optional<ADRewardType> AdsWindow::OpenKind() {
    if (const AdsWindow* w = OpenOne()) return w->curRewardType;
    return std::nullopt;
}

int AdsWindow::OpenCount() {
    // The count is kept outside the window, so it can be read before the window exists.
    return AdsWindowCount::Instance().openings;
}

void AdsWindow::GrantReward() {
    AdsWindow* w = OpenOne();
    if (w == nullptr) return;
    // Pays the shown offer without an advert, through the same grant and therefore with the same
    // checks as a real one.
    if (AdsPanelView* panel = w->ShownPanel()) w->GrantForThisOpening(panel)();
}

void AdsWindow::Close() {
    if (OpenOne() != nullptr) WindowMgr::Instance().CloseWindow<AdsWindow>();
}

// Builds the panels from the table, each tied to this window by a plain pointer and owned by
// `viewDic`. A child missing from the template is logged and skipped, so the other kinds still
// work.
void AdsWindow::InitCtrl() {
    btnBackClose = Part<Button>(gameObject(), "btnClose");
    btnClose = Part<Button>(gameObject(), "BG/Top/btnClose");
    for (const auto& [type, child] : kPanels) {
        Transform* t = transform()->Find(child);
        if (t == nullptr) {
            Log::Error(std::string("AdsWindow: no panel ") + child);
            continue;
        }
        viewDic[type] = std::make_unique<AdsPanelView>(this, t->gameObject(), type);
    }
}

void AdsWindow::OnPreOpen() {
    paid_ = false;
    // A new number makes every grant handed out by an earlier opening void.
    ++serial_;
    AdsWindowCount::Instance().openings += 1;
    RefreshView();
}

void AdsWindow::RefreshView() {
    for (auto& [type, panel] : viewDic) {
        const bool shown = type == curRewardType;
        panel->SetActive(shown);
        // Only the shown panel is filled, so hidden ones keep old amounts until they are next
        // opened.
        if (shown) panel->RefreshView();
    }
    // Reached for kinds without an entry in the table, such as Gold or Spin: the window still
    // opens, but with no panel.
    if (ShownPanel() == nullptr)
        Log::Warning("AdsWindow: no panel for " + std::string(EnumName(curRewardType)));
}

AdsPanelView* AdsWindow::ShownPanel() const {
    auto it = viewDic.find(curRewardType);
    return it == viewDic.end() ? nullptr : it->second.get();
}

void AdsWindow::InitMsg() {
    // The handler holds a reference it can test, so a press after the window is destroyed does
    // nothing.
    Ref<AdsWindow> self(this);
    auto close = [self] {
        if (AdsWindow* w = self.Get(); w != nullptr && w->CanAct()) w->CloseWindow();
    };
    if (Button* b = btnBackClose.Get()) backCloseHandle_ = b->onClick().AddListener(close);
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener(close);
    // Every panel listens while the window is open, not just the shown one; each press is checked
    // with CanAct.
    for (auto& [type, panel] : viewDic)
        panel->AddListeners();
    Send::RegisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &AdsWindow::OnScheduleChange));
}

void AdsWindow::ClearMsg() {
    if (Button* b = btnBackClose.Get()) b->onClick().RemoveListener(backCloseHandle_);
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    backCloseHandle_ = {};
    closeHandle_ = {};
    for (auto& [type, panel] : viewDic)
        panel->RemoveListeners();
    // The callback is built again from the same object and method, which is how the bus finds the
    // entry made in InitMsg.
    Send::UnregisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &AdsWindow::OnScheduleChange));
}

void AdsWindow::OnScheduleChange(const MsgArgs& /*args*/) {
    // An offer on build work may no longer fit once the schedule changes, so it is withdrawn. When
    // it was not yet paid for, OnClose drops its callback.
    if (curRewardType == ADRewardType::CompleteBuild || curRewardType == ADRewardType::Schedule)
        WindowMgr::Instance().CloseWindow<AdsWindow>();
}

// Makes the function that pays the reward when an advert finishes. It remembers the opening's
// number and the kind, not the panel pointer, and finds the panel again when it runs. A grant made
// in opening 4 that fires during opening 5 sees the numbers differ and pays nothing.
std::function<void()> AdsWindow::GrantForThisOpening(AdsPanelView* panel) {
    Ref<AdsWindow> self(this);
    const int32_t serial = serial_;
    const ADRewardType type = panel->type;
    return [self, serial, type] {
        AdsWindow* w = self.Get();
        // Paid at most once, and only to the opening that asked: a late second advert finds it done.
        if (w == nullptr || w->serial_ != serial || !w->CanAct()) return;
        auto it = w->viewDic.find(type);
        if (it != w->viewDic.end()) it->second->SuccessAD();
    };
}

void AdsWindow::SuccessAD() {
    if (!CanAct()) return;
    // Marked before the callback runs, so that anything the callback sets off finds this opening
    // already paid.
    paid_ = true;
    // The callback is taken first: it may open this window again.
    std::function<void()> callback = std::move(action);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    action = nullptr;
    // The window is still open at this point, so an offer opened by the callback joins the queue
    // and appears after the close below.
    if (callback) callback();
    PlayDing();
    WindowMgr::Instance().CloseWindow<AdsWindow>();
}

void AdsWindow::OnClose() {
    BaseWindow::OnClose();
    // Must come before Open, which stores the next request's callback in the same field.
    action = nullptr;
    if (pending_.empty()) return;
    // Requests are served in the order they came, one per close; the rest wait for the next one.
    Request next = std::move(pending_.front());
    pending_.pop_front();
    Open(std::move(next));
}
