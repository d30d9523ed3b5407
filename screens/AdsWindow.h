#pragma once
// The advert-reward window: the pop-up in which the player accepts an advert-paid bonus. It is opened on one
// `ADRewardType` (with an optional success callback of the opener), shows that type's panel with what the
// bonus gives, and pays the bonus once the player has watched a rewarded advert. Three panels offer another
// way too: finishing a building part for 7 diamonds, and taking the offline earnings or selling the
// meteorite ore at the plain rate without an advert. The offline panel can only be left by collecting.
//
// One opening pays at most once: a second tap, a second advert or a tap during the closing animation finds
// the bonus paid or the window closed. The diamond price is checked against the wallet at the tap.
//
// A request that comes while the window is open (the offline offer after a long advert, a second booster)
// waits with its own callback and opens when the window has closed; requests wait in arrival order.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "construction/FacilityStorageData.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "screens/ADRewardType.h"

class AdsWindow;

// One panel of the window: the content of one bonus and its buttons.
class AdsPanelView {
public:
    AdsPanelView(AdsWindow* window, engine::GameObject* go, ADRewardType type);
    ~AdsPanelView();
    AdsPanelView(const AdsPanelView&) = delete;
    AdsPanelView& operator=(const AdsPanelView&) = delete;

    void SetActive(bool active);
    // Computes and shows the amounts of the bonus for the current world and wallet.
    void RefreshView();
    void AddListeners();
    void RemoveListeners();

    void OnAdClick();
    void OnCollectClick();
    void OnDiamondClick();
    // What the panel pays once the rewarded advert was watched.
    void SuccessAD();

    // Adds the shown material amounts times `m` to the stocks (beyond their capacity), with the fly-outs.
    void CollectResources(float m, bool announce = true);
    void OfflineCollectResources(float m);

    // An amount as a whole number kept inside the int range (a huge or broken product never wraps around).
    static int32_t ToRewardAmount(double value);

    engine::Ref<engine::GameObject> go;
    ADRewardType type;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> btnCollect;
    engine::Ref<engine::Button> btnDiamond;
    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<engine::GameObject> transGrey;
    engine::Ref<engine::Image> imgMain;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtIron;
    engine::Ref<engine::Image> imgGlass;
    engine::Ref<engine::Text> txtGlass;
    engine::Ref<engine::Image> imgEnergyBar;
    engine::Ref<engine::Text> txtEnergyBar;
    engine::Ref<engine::Image> imgCoin;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Text> txtMoney;
    int32_t rewardIron = 0;
    int32_t rewardGlass = 0;
    int32_t rewardEnergyBar = 0;
    int32_t rewardCoin = 0;
    FacilityStorageData* facilityDataAlloy = nullptr;
    FacilityStorageData* facilityDataChip = nullptr;
    FacilityStorageData* facilityDataEnergyBar = nullptr;

private:
    void TakeStocks();
    void ShowMaterials(int32_t iron, int32_t glass, int32_t energy);
    bool CanPayDiamonds() const;

    AdsWindow* window;
    engine::EventHandle adHandle_;
    engine::EventHandle collectHandle_;
    engine::EventHandle diamondHandle_;
};

class AdsWindow : public BaseWindowWrapper<AdsWindow> {
public:
    // The seconds the offline panel pays for.
    int64_t offlineTime = 0;
    // The type the window was last opened on (kept after it closes).
    ADRewardType curRewardType = ADRewardType::Manager;
    std::function<void()> action;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnBackClose;
    std::map<ADRewardType, std::unique_ptr<AdsPanelView>> viewDic;

    // Opens the window on a type with the opener's success callback (may be empty). Both close buttons are
    // hidden for the offline offer. Waits while the window is open.
    static void OpenWindow(ADRewardType type, std::function<void()> callback);
    // Opens the offline offer for that many seconds away.
    static void OpenOfflineWindow(int64_t seconds);

    // The window is open on that type (it does not create the window).
    static bool IsOpenOn(ADRewardType type);
    // The type of the open window, if one is open.
    static std::optional<ADRewardType> OpenKind();
    // Openings so far in this run.
    static int OpenCount();
    // What the watched advert's done callback does for the open window: the shown panel pays.
    static void GrantReward();
    // Closes the open window without paying (a close button).
    static void Close();

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

    // The opener's callback, the Ding and the close; at most once per opening.
    void SuccessAD();
    // The done callback of an advert asked in this opening: the shown panel pays, once, while it is open.
    std::function<void()> GrantForThisOpening(AdsPanelView* panel);
    // True while the window is open and this opening has not paid yet.
    bool CanAct() const { return hasOpen && !paid_; }
    AdsPanelView* ShownPanel() const;
    int32_t openingSerial() const { return serial_; }

private:
    struct Request {
        ADRewardType type;
        std::function<void()> callback;
        int64_t offlineTime;
    };
    static void Submit(Request request);
    void Open(Request request);
    void OnScheduleChange(const MsgArgs& args);
    void RefreshView();

    std::deque<Request> pending_;
    bool paid_ = false;
    int32_t serial_ = 0;
    engine::EventHandle closeHandle_;
    engine::EventHandle backCloseHandle_;
};
