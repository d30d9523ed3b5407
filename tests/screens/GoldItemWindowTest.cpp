// The visitor reward window on a booted construction model, with the rewarded road under the test's control:
// what each kind offers, what each button pays, and that an opening pays at most once.
#include "screens/GoldItemWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "construction/CurrencyMgr.h"
#include "construction/FacilityStorageData.h"
#include "framework/ResourceType.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "screens/MyAdManager.h"
#include "screens/ScreensUiRegistration.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

using E = EnumCurrencyType;
using FT = FighterType;

// Stores the reward callback of each advert request and the kinds named by ResetTip messages, so a
// test can report adverts late or repeatedly and see when a visitor kind is freed.
class GoldItemWindowTest : public ConstructionFixture {
protected:
    void SetUp() override {
        RegisterScreensUiComponents();
        Boot();
        game.workers.reset();
        MyAdManager::SetRewardedRoadForTests(
            {[] { return true; },
             [this](const std::string& placement, std::function<void()> done, std::function<void()>) {
                 placements.push_back(placement);
                 adverts.push_back(std::move(done));
             },
             [this] { ++interstitials; }});
        Send::RegisterMsg(SendType::ResetTip, BroadcastCallBack(this, "reset", [this](const MsgArgs& a) {
                              if (auto t = Send::Read<FighterType>(a, 0, SendType::ResetTip))
                                  resets.push_back(*t);
                          }));
    }
    // The ResetTip handler writes into this fixture, so it must not outlive it.
    void TearDown() override { Send::UnregisterAll(this); }

    static GoldItemWindow& Win() { return *GoldItemWindow::Instance(); }
    static bool IsOpen() { return WindowMgr::Instance().IsOpen("GoldItemWindow"); }
    static FacilityStorageData& StockOf(E type) { return *Facilities().DicCurrencyData.at(type); }
    // A missing element counts as hidden. The check reads the object's own active flag, whatever
    // its parents are.
    static bool Shown(engine::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            game.Frame(0.05f);
    }
    // The half second spent here counts towards the 1.5 s delay of the decline button, so waits in
    // the tests add to it.
    void Open(FighterType type) {
        GoldItemWindow::OpenThis(type);
        Frames(0.5f);
        ASSERT_TRUE(IsOpen());
    }
    // Has to run before Open, as the offered amounts follow the capacities. An energy capacity of
    // 0 stands for a lift that is not built, and the emptied stocks let a test read a payment
    // directly as the stored amount.
    void SetStocks(int32_t capacity, int32_t energyCapacity) {
        for (E type : {E::Alloy, E::Chip, E::EnergyBar}) {
            StockOf(type).maxNum = type == E::EnergyBar ? energyCapacity : capacity;
            StockOf(type).SetStorage(0);
        }
    }

    std::vector<std::string> placements;
    std::vector<std::function<void()>> adverts;
    int interstitials = 0;
    std::vector<FighterType> resets;
};

TEST_F(GoldItemWindowTest, AmountsFollowTheLiftCapacityAndTheMultiplier) {
    struct Case {
        FighterType type;
        int32_t capacity;
        int32_t low, high;
    };
    // Capacities of 5 and 0 give exactly 18 for either kind, so small lifts fall back on a fixed
    // amount. At 100 the amount may vary within six values, 37 to 42 for Satellite and 197 to 202
    // for Autobots, which is well above the capacity.
    for (Case c : {Case{FT::Satellite, 5, 18, 18}, Case{FT::Satellite, 100, 37, 42},
                   Case{FT::Autobots, 100, 197, 202}, Case{FT::Autobots, 0, 18, 18}}) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " capacity " + std::to_string(c.capacity));
        SetStocks(c.capacity, c.capacity);
        // The amount can differ between openings, so one sample would say little about the range.
        for (int i = 0; i < 12; ++i) {
            Open(c.type);
            for (ResourceType r : {ResourceType::Alloy, ResourceType::Chip, ResourceType::EnergyBar}) {
                EXPECT_GE(Win().rewards[r], c.low);
                EXPECT_LE(Win().rewards[r], c.high);
            }
            Win().CloseWindow();
            Frames(0.5f);
        }
    }
}

TEST_F(GoldItemWindowTest, EachKindShowsItsOwnButtonAndOnlyAdvertKindsMayDecline) {
    SetStocks(50, 0);
    for (FighterType type : {FT::Satellite, FT::Alien, FT::Autobots, FT::Gold}) {
        SCOPED_TRACE(std::string(EnumName(type)));
        Open(type);
        GoldItemWindow& w = Win();
        EXPECT_EQ(Shown(w.btnSell.Get()), type == FT::Satellite);
        EXPECT_EQ(Shown(w.btnCollectAlien.Get()), type == FT::Alien);
        EXPECT_EQ(Shown(w.btnCollectAutobots.Get()), type == FT::Autobots);
        EXPECT_EQ(Shown(w.btnCollectGold.Get()), type == FT::Gold);
        EXPECT_EQ(w.horizontalLayoutGroup->activeSelf(), type != FT::Alien);
        EXPECT_EQ(Shown(w.resourceUIElements[ResourceType::Gold].txtCount.Get()), type == FT::Gold);
        EXPECT_FALSE(Shown(w.resourceUIElements[ResourceType::EnergyBar].txtCount.Get())) << "no energy lift";
        EXPECT_FALSE(Shown(w.btnThanks.Get()));
        Frames(1.2f);  // 1.7 s after opening
        // By now each kind except Satellite offers the decline button; Satellite is sold without
        // an advert.
        EXPECT_EQ(Shown(w.btnThanks.Get()), type != FT::Satellite);
        w.CloseWindow();
        Frames(0.5f);
    }
    // Closed before 1.5 s: the reveal is cancelled.
    Open(FT::Gold);
    // Closes at 0.5 s. The 2 s that follow would take a reveal that is still pending past its 1.5
    // s.
    Win().CloseWindow();
    Frames(2.0f);
    EXPECT_FALSE(Shown(Win().btnThanks.Get()));
}

TEST_F(GoldItemWindowTest, SellingPaysTheShownLoadOnceAndFreesTheSatellite) {
    SetStocks(100, 0);
    Open(FT::Satellite);
    // Copied before the first press, so the stocks are compared with the load that was on offer.
    const int32_t alloy = Win().rewards[ResourceType::Alloy], chip = Win().rewards[ResourceType::Chip];
    Win().btnSell->onClick().Invoke();
    Win().btnSell->onClick().Invoke();  // a second press before the window is gone
    // Calls the handler directly, past the button, so the protection against a second payment has
    // to sit in the window itself.
    Win().OnSellClick();
    // The stock started at 0, so a second payment would show as twice the load.
    EXPECT_EQ(StockOf(E::Alloy).Storage(), alloy);
    EXPECT_EQ(StockOf(E::Chip).Storage(), chip);
    EXPECT_EQ(StockOf(E::EnergyBar).Storage(), 0) << "no energy lift, no energy";
    EXPECT_EQ(resets, std::vector<FighterType>{FT::Satellite});
    EXPECT_EQ(interstitials, 1);
    Frames(0.5f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(GoldItemWindowTest, AnAdvertCollectPaysOnceForItsOwnOpening) {
    SetStocks(100, 100);
    // Gold: the coins arrive once, however often the player presses or the advert reports.
    Open(FT::Gold);
    const float before = CurrencyMgr::Instance().Coin();
    const int32_t gold = Win().rewards[ResourceType::Gold];
    // With an offer of 0 the coin comparison below would hold even if nothing were paid.
    ASSERT_GT(gold, 0);
    Win().btnCollectGold->onClick().Invoke();
    Win().btnCollectGold->onClick().Invoke();
    ASSERT_EQ(adverts.size(), 2u);
    EXPECT_TRUE(IsOpen()) << "open while the advert plays";
    // Two requests of one opening and a repeated report: the first pays, the other two change
    // nothing.
    adverts[0]();
    adverts[1]();
    adverts[0]();
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), before + static_cast<float>(gold));
    EXPECT_TRUE(resets.empty()) << "an advert collect frees no kind";

    // An advert that reports after the window moved on to another visitor pays nothing.
    Frames(0.5f);
    Open(FT::Autobots);
    Win().btnCollectAutobots->onClick().Invoke();
    // Keeps a copy, because adverts.back() means another request once the next button is pressed.
    const std::function<void()> late = adverts.back();
    Win().CloseWindow();
    Frames(0.5f);
    // Opens the same kind again on purpose, so the late report can be told apart only by its
    // opening, not by its visitor.
    Open(FT::Autobots);
    late();
    EXPECT_EQ(StockOf(E::Alloy).Storage(), 0);
    EXPECT_TRUE(IsOpen());
    Win().btnCollectAutobots->onClick().Invoke();
    adverts.back()();
    EXPECT_EQ(StockOf(E::Alloy).Storage(), Win().rewards[ResourceType::Alloy]);
    EXPECT_EQ(StockOf(E::EnergyBar).Storage(), Win().rewards[ResourceType::EnergyBar]);
    EXPECT_GE(StockOf(E::Alloy).Storage(), 197) << "past the lift's capacity";

    // A refused advert pays nothing and the player can still decline.
    Frames(0.5f);
    // Empties the stocks filled by the payment above, so a chip stock of 0 at the end proves that
    // nothing was paid.
    SetStocks(100, 100);
    Open(FT::Alien);
    Win().btnCollectAlien->onClick().Invoke();
    // Together with the half second in Open this makes 2.5 s, so the decline button is out before
    // it is pressed.
    Frames(2.0f);
    Win().btnThanks->onClick().Invoke();
    EXPECT_EQ(resets, std::vector<FighterType>{FT::Alien});
    adverts.back()();  // reported after the decline
    EXPECT_EQ(StockOf(E::Chip).Storage(), 0);

    // Without a world view (none in this fixture) a collected alien's load lands at once, so its kind is
    // free again.
    Frames(0.5f);
    // The decline above already recorded an Alien; without clearing, the list would hold two.
    resets.clear();
    Open(FT::Alien);
    Win().btnCollectAlien->onClick().Invoke();
    adverts.back()();
    EXPECT_EQ(StockOf(E::Chip).Storage(), Win().rewards[ResourceType::Chip]);
    EXPECT_EQ(resets, std::vector<FighterType>{FT::Alien});
}

}  // namespace
