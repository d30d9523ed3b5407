#pragma once
// The visitor reward window, opened from the main screen's visitor tip with the visitor's `FighterType`. It
// shows the visitor (its table row), the raw materials or coins it brings and the choices for that kind: a
// satellite is sold for a smaller free load (an interstitial follows); an alien, autobots or gold visitor is
// collected at the full amount by watching a rewarded advert, or declined (the decline button appears after
// 1.5 s). Amounts per raw material: max(18, int(lift capacity × multiplier) + r), r drawn from −3 to 2, the
// multiplier 2 with an advert and 0.4 without; gold brings the research institute's gold reward in coins.
//
// Each opening pays at most once: a second press, or an advert that reports its reward twice or after the
// window moved on to another opening, pays nothing. Raw materials are brought by the visitor's craft in the
// world (the world view's visitor of that kind), which drops them into the current world's lift stocks; only
// without a world view do they land at once. Coins go to the wallet.
//
// Children of "ui/Win_GoldItemWindow": "Root/btnOK", "Root/btnCOLLECT_Alien", "Root/btnCOLLECT_Autobots",
// "Root/btnCOLLECT_Gold", "Root/btnNO", "Root/title/txtTitle", "Root/txtTip", "Root/imgTreasure", "Root/Item"
// with "txtCount (1)" (alloy), "txtCount" (chip), "txtCount (2)" (energy), "txtMoney" (gold), each with
// "imgM".
#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/ResourceType.h"
#include "screens/FighterType.h"

class FacilityStorageData;
class RefFighter;

class GoldItemWindow : public BaseWindowWrapper<GoldItemWindow> {
public:
    struct ResourceUIElements {
        engine::Ref<engine::Text> txtCount;
        engine::Ref<engine::Image> imgIcon;
    };

    static constexpr int32_t MinAmount = 18;
    static constexpr float ThanksDelay = 1.5f;

    static void OpenThis(FighterType type);
    // A raw material's amount for a lift of capacity `maxNum`, with the draw `r` (−3 to 2).
    static int32_t CalculateReward(int32_t maxNum, float mul, int32_t r);

    void InitCtrl() override;
    void LoadObjs(const engine::ArgList& objs) override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnSellClick();
    void OnCollectClick(FighterType type);
    void OnThanksClick();
    // Pays this opening's rewards for `type` (once per opening).
    void ShowRewards(FighterType type);

    engine::Ref<engine::Button> btnSell;
    engine::Ref<engine::Button> btnCollectAlien;
    engine::Ref<engine::Button> btnCollectAutobots;
    engine::Ref<engine::Button> btnCollectGold;
    engine::Ref<engine::Button> btnThanks;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Image> imgIcon;
    std::map<ResourceType, ResourceUIElements> resourceUIElements;
    std::map<ResourceType, int32_t> rewards;
    std::map<ResourceType, FacilityStorageData*> facilityData;
    engine::Ref<engine::GameObject> horizontalLayoutGroup;
    FighterType fighterType = FighterType::Satellite;
    const RefFighter* refFighter = nullptr;
    engine::Tween twDelay;
    bool useReward = false;
    // The last raw-material load was handed to a visitor in the world (else it landed at once).
    bool deliveredByCraft = false;
    // The opening whose rewards are still unpaid (0: paid or none).
    uint64_t unpaidOpening = 0;

private:
    void Prepare(FighterType type);
    void CalculateRewards();
    void UpdateResourceUI();
    bool EnergyLift() const;

    uint64_t openings_ = 0;
    engine::EventHandle sellHandle_, alienHandle_, autobotsHandle_, goldHandle_, thanksHandle_;
};
