/*
 * Drives the rewarded-advert window through its real buttons on a booted construction model and
 * checks what it shows, what it pays and when it closes. The fixture swaps the advert road for one
 * that only stores each request's reward callback, so a test decides when, in what order and how
 * often an advert reports. Results are read back from the stocks, the wallet, the reward states
 * and the recorded fly messages. A request made while the window is up waits for the close, so
 * tests that open it repeatedly run frames in between.
 */
#include "screens/AdsWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "construction/MeteoritesCUI.h"
#include "framework/AcNumMgr.h"
#include "framework/ResourceType.h"
#include "framework/WindowMgr.h"
#include "research/ResearcherMgr.h"
#include "screens/ADRewardMgr.h"
#include "screens/KVMsgTipWindow.h"
#include "screens/MyAdManager.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

// The window on a booted construction model, with the rewarded road under the test's control: requests are
// kept, and the test plays their reward (or never does).
class AdsWindowTest : public ConstructionFixture {
protected:
    void SetUp() override {
        Boot();
        game.workers.reset();
        ADRewardMgr::Instance().Init();
        // The three functions are the ready check, the rewarded request and the interstitial. The
        // ready check reads the member on each call, so a test can turn adverts off after SetUp.
        // The request's second callback is dropped, so tests here can report nothing but a reward.
        MyAdManager::SetRewardedRoadForTests(
            {[this] { return ready; },
             [this](const std::string& placement, std::function<void()> done, std::function<void()>) {
                 placements.push_back(placement);
                 adverts.push_back(std::move(done));
             },
             [this] { ++interstitials; }});
        // Keeps the flown resources in sending order, which lets a test compare the whole list at
        // once. A message with no argument, or with one that is not a ResourceType, is skipped.
        Send::RegisterMsg(SendType::ShowFlyCoin, BroadcastCallBack(this, "fly", [this](const MsgArgs& a) {
                              if (a.empty()) return;
                              if (auto r = a[0].TryGet<ResourceType>()) flown.push_back(*r);
                          }));
    }
    // The handler from SetUp captures this fixture. It has to be gone before the fixture is
    // destroyed, or a later broadcast would call into a dead object.
    void TearDown() override { Send::UnregisterAll(this); }

    static AdsWindow& Win() { return *AdsWindow::Instance(); }
    // Looks the view up with at(), so asking for a kind that has no panel fails instead of quietly
    // adding an empty entry.
    static AdsPanelView& Panel(ADRewardType type) { return *Win().viewDic.at(type); }
    static bool IsOpen() { return WindowMgr::Instance().IsOpen("AdsWindow"); }
    static FacilityStorageData& StockOf(EnumCurrencyType type) {
        return *Facilities().DicCurrencyData.at(type);
    }
    // Read afresh on each call, so an expectation follows a capacity that the test changed just
    // before.
    static int32_t Cap(EnumCurrencyType type) { return StockOf(type).maxNum; }
    static bool Shown(engine::Component* c) { return c->gameObject()->activeInHierarchy(); }
    // Plays the reward of the newest advert request.
    void Watch(size_t index = SIZE_MAX) {
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps the line
        // below from indexing an empty list.
        ASSERT_FALSE(adverts.empty());
        // SIZE_MAX stands for the newest request. With three requests stored, Watch() plays index
        // 2 and Watch(0) plays the oldest again, since played callbacks stay in the list.
        adverts[index == SIZE_MAX ? adverts.size() - 1 : index]();
    }
    void Frames(float seconds) {
        // The small tolerance absorbs the rounding error of adding 0.05f repeatedly, which could
        // otherwise cost one extra frame: 1.0 s gives 20 frames, not 21.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            game.Frame(0.05f);
    }

    bool ready = true;
    // Grows in step with adverts, so the same index in both lists belongs to the same request.
    std::vector<std::string> placements;
    std::vector<std::function<void()>> adverts;
    int interstitials = 0;
    std::vector<ResourceType> flown;
};

TEST_F(AdsWindowTest, MaterialPanelsShowAndPayWhatTheirTimeAndTheStockCapacitiesGive) {
    using E = EnumCurrencyType;
    // Shown and paid amounts are separate multiples of the capacity, because the offline advert
    // pays twice what the panel shows while the resource package pays exactly what it shows.
    struct Case {
        const char* name;
        ADRewardType type;
        int64_t offline;
        bool advert;    // else the free collect
        int32_t shown;  // times each capacity
        int32_t paid;
        int32_t energyCap;  // 0: the energy-bar lift is not built yet
    };
    // The offline multiple counts whole five-minute spans. 900 s holds three, so the panel shows 3
    // capacities, the free collect pays 3 and the advert 6. 599 s holds only one whole span, so it
    // shows 1 and the advert pays 2.
    for (Case c : {Case{"offline 900 s, advert", ADRewardType::Offline, 900, true, 3, 6, 30},
                   Case{"offline 900 s, free", ADRewardType::Offline, 900, false, 3, 3, 30},
                   Case{"offline 599 s: whole five minutes", ADRewardType::Offline, 599, true, 1, 2, 0},
                   Case{"resource package", ADRewardType::Resources, 0, true, 2, 2, 30}}) {
        SCOPED_TRACE(c.name);
        // All cases run in one fixture, so flights of the previous case would otherwise end up in
        // this case's list.
        flown.clear();
        // Lets the window of the previous case finish closing before the next opening.
        Frames(1.0f);
        StockOf(E::Alloy).SetStorage(Cap(E::Alloy));  // full stocks still take the whole reward
        StockOf(E::Chip).SetStorage(0);
        // Set before the opening, because the panel's amounts are compared right after it. With a
        // capacity of 0 the stock still holds 5, and 5 is what must be left at the end.
        StockOf(E::EnergyBar).maxNum = c.energyCap;
        StockOf(E::EnergyBar).SetStorage(5);
        // Created anew for each case and before any payment, so the final count covers this
        // payment alone.
        Counter refreshed(SendType::RefreshResourcesCount);
        // The offline offer has its own entry point because it needs the seconds away, not a
        // callback.
        if (c.type == ADRewardType::Offline) {
            AdsWindow::OpenOfflineWindow(c.offline);
        } else {
            AdsWindow::OpenWindow(c.type, nullptr);
        }
        ASSERT_TRUE(IsOpen());
        AdsPanelView& panel = Panel(c.type);
        // Walks through all panels, not just the wanted one, so a panel left active by the
        // previous case is noticed.
        for (const auto& [type, view] : Win().viewDic)
            EXPECT_EQ(view->go->activeSelf(), type == c.type) << EnumName(type);
        const bool offline = c.type == ADRewardType::Offline;
        EXPECT_EQ(Win().btnClose->gameObject()->activeSelf(), !offline)
            << "the offline panel is left by collecting";
        EXPECT_EQ(Win().btnBackClose->gameObject()->activeSelf(), !offline);
        EXPECT_EQ(panel.rewardIron, c.shown * Cap(E::Alloy));
        EXPECT_EQ(panel.rewardGlass, c.shown * Cap(E::Chip));
        EXPECT_EQ(panel.rewardEnergyBar, c.shown * Cap(E::EnergyBar));
        EXPECT_EQ(panel.txtIron->text(), std::to_string(c.shown * Cap(E::Alloy)));
        EXPECT_EQ(panel.imgMain->sprite(), "Mateirlas_w1");
        EXPECT_EQ(panel.imgGlass->sprite(), "Chip_w1");
        EXPECT_EQ(Shown(panel.imgEnergyBar.Get()), c.energyCap > 0) << "shown only with something to pay";
        if (offline) {
            EXPECT_EQ(panel.rewardCoin, 0) << "no researchers, no coins";
            EXPECT_EQ(panel.txtCoin->text(), "0");
        }

        // The advert pays in two steps, the request on the press and the reward when the test
        // plays it. The free collect pays within the press.
        if (c.advert) {
            panel.button->Press();
            ASSERT_EQ(placements.back(), std::string(EnumName(c.type)));
            EXPECT_TRUE(IsOpen()) << "nothing before the reward";
            Watch();
        } else {
            panel.btnCollect->Press();
            EXPECT_EQ(adverts.size(), placements.size());
        }
        EXPECT_FALSE(IsOpen());
        // The alloy stock started full, so with the offline advert it ends at 1 + 6 = 7
        // capacities. Nothing is cut off at the maximum.
        EXPECT_EQ(StockOf(E::Alloy).Storage(), Cap(E::Alloy) + c.paid * Cap(E::Alloy));
        EXPECT_EQ(StockOf(E::Chip).Storage(), c.paid * Cap(E::Chip));
        EXPECT_EQ(StockOf(E::EnergyBar).Storage(), 5 + c.paid * Cap(E::EnergyBar));
        // The comparison includes the order: alloy, then chip, then the energy bar if its lift has
        // a capacity.
        std::vector<ResourceType> fly{ResourceType::Alloy, ResourceType::Chip};
        if (c.energyCap > 0) fly.push_back(ResourceType::EnergyBar);
        EXPECT_EQ(flown, fly) << "no coin flies for no coins";
        EXPECT_EQ(refreshed.count, 1);
    }
    // The resource package is the last case of the loop, so its state can still be read here.
    EXPECT_EQ(ADRewardMgr::Instance().GetInfo(ADRewardType::Resources)->state, ADRewardState::InUse)
        << "the package is used when paid";
}

// Needs no fixture, because the conversion is a static function that touches no game state.
TEST(AdsPanelViewAmountTest, RewardAmountsAreTruncatedAndKeptInsideTheIntRange) {
    struct Case {
        double value;
        int32_t amount;
    };
    // Truncation goes towards zero, so -3.5 gives -3 where rounding down would give -4. Values
    // beyond the range stop at its ends and NaN becomes 0; a plain cast of such a double to int is
    // undefined in C++. The minimum is written as a subtraction because 2147483648 does not fit a
    // 32-bit int.
    for (Case c : {Case{162.9, 162}, Case{-3.5, -3}, Case{3.0e12, 2147483647}, Case{-3.0e12, -2147483647 - 1},
                   Case{std::nan(""), 0}, Case{2147483647.0, 2147483647}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(AdsPanelView::ToRewardAmount(c.value), c.amount);
    }
}

TEST_F(AdsWindowTest, OfflineCoinsComeFromTheResearchersIncomeAndTheWorldsRewardFactor) {
    ResearcherMgr::Instance().Init();
    ASSERT_NE(ResearcherMgr::Instance().CreateResearcherAtPosition(engine::Vector3()), nullptr);
    // Asks for the income of the same 900 seconds that the window is opened with, so both sides of
    // the comparison start from one number.
    const float income = ResearcherMgr::Instance().GetSecondReward(900.0f);
    ASSERT_GT(income, 0.0f);
    AdsWindow::OpenOfflineWindow(900);
    AdsPanelView& offline = Panel(ADRewardType::Offline);
    // The product is truncated to whole coins before the advert doubles it. 10.7 would show 10 and
    // pay 20, not 21.
    const int32_t coins = static_cast<int32_t>(FactoryMgr::Instance().GetWorldProgressReward() * income);
    EXPECT_EQ(offline.rewardCoin, coins) << "3 x the income below 20 % progress";
    const float before = CurrencyMgr::Instance().Coin();
    offline.button->Press();
    Watch();
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), before + 2.0f * static_cast<float>(coins));
    EXPECT_EQ(flown.back(), ResourceType::Gold);
}

// The price is 7 diamonds. A wallet of 6 is refused and keeps its 6, exactly 7 is enough and
// leaves 0, and 20 leaves 13.
TEST_F(AdsWindowTest, DiamondsFinishABuildOnlyWhenTheWalletHoldsSevenAtTheTap) {
    struct Case {
        float diamonds;
        bool grey;
        int calls;
        float left;
    };
    for (Case c : {Case{6, true, 0, 6}, Case{7, false, 1, 0}, Case{20, false, 1, 13}}) {
        SCOPED_TRACE(c.diamonds);
        Frames(1.0f);
        // Set before the opening, since the grey cover is checked before any tap.
        CurrencyMgr::Instance().SetDiamond(c.diamonds);
        int calls = 0;
        AdsWindow::OpenWindow(ADRewardType::CompleteBuild, [&calls] { ++calls; });
        AdsPanelView& boost = Panel(ADRewardType::CompleteBuild);
        EXPECT_EQ(boost.txtDiamond->text(), "7");
        EXPECT_EQ(boost.transGrey->activeSelf(), c.grey);
        boost.btnDiamond->Press();
        boost.btnDiamond->Press();  // a double tap pays once
        EXPECT_EQ(calls, c.calls);
        EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), c.left);
        EXPECT_EQ(IsOpen(), c.calls == 0);
        // With 6 diamonds the window is still open here. It must close before the next case opens
        // it, and before the callback's reference to the local counter ends with this iteration.
        AdsWindow::Close();
    }

    // Diamonds spent elsewhere while the window is open: the cover lags, the tap asks the wallet again.
    Frames(1.0f);
    CurrencyMgr::Instance().SetDiamond(7);
    int calls = 0;
    AdsWindow::OpenWindow(ADRewardType::CompleteBuild, [&calls] { ++calls; });
    CurrencyMgr::Instance().SetDiamond(3);
    Panel(ADRewardType::CompleteBuild).btnDiamond->Press();
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), 3.0f);
    // The window opened with enough diamonds, so it is the refused tap that has brought the grey
    // cover up to date.
    EXPECT_TRUE(Panel(ADRewardType::CompleteBuild).transGrey->activeSelf());
    EXPECT_TRUE(IsOpen());
}

TEST_F(AdsWindowTest, OneOpeningPaysOnceWhateverArrivesLate) {
    int calls = 0;
    AdsWindow::OpenWindow(ADRewardType::Schedule, [&calls] { ++calls; });
    AdsPanelView& queue = Panel(ADRewardType::Schedule);
    queue.button->Press();
    queue.button->Press();  // a second advert asked before the first one paid
    ASSERT_EQ(adverts.size(), 2u);
    // Both requests belong to one opening. The first report pays; the second advert and a repeat
    // of the first find the opening already paid.
    Watch(0);
    Watch(1);
    Watch(0);
    EXPECT_EQ(calls, 1);

    // An advert of an earlier opening pays nothing in a later one; a closed window pays nothing at all.
    Frames(1.0f);
    // Adds 10 instead of 1, so a wrong payment shows which callback ran: 2 would mean the old one,
    // 11 the new one.
    AdsWindow::OpenWindow(ADRewardType::Schedule, [&calls] { calls += 10; });
    Watch(0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(IsOpen());
    queue.button->Press();
    ASSERT_EQ(adverts.size(), 3u) << "one press, one request: no handler was added twice by the reopening";
    Win().btnClose->Press();
    EXPECT_FALSE(IsOpen());
    // This advert was requested while the window was open and reports after the close, so it may
    // no longer pay.
    Watch();
    EXPECT_EQ(calls, 1);
    queue.button->Press();  // a tap during the closing animation
    EXPECT_EQ(adverts.size(), 3u);
}

TEST_F(AdsWindowTest, ARefusedAdvertLeavesTheWindowAsItWas) {
    ready = false;
    int calls = 0;
    AdsWindow::OpenWindow(ADRewardType::ExtraWorker, [&calls] { ++calls; });
    Panel(ADRewardType::ExtraWorker).button->Press();
    // Runs well past the press, so a delayed reward or close would show up before the checks
    // below.
    Frames(5.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(KVMsgTipWindow::Shown(), std::vector<std::string>{"Not AD Ready,Please Wait!"});
    // Ready and not InUse: the refusal has not used up the offer, so the player can ask again.
    EXPECT_EQ(ADRewardMgr::Instance().GetInfo(ADRewardType::ExtraWorker)->state, ADRewardState::Ready);
}

TEST_F(AdsWindowTest, ARequestArrivingWhileOpenWaitsForTheCloseAndKeepsItsOwnCallback) {
    // Exactly the price of the first offer. Paying it closes the window, which sets the waiting
    // requests going.
    CurrencyMgr::Instance().SetDiamond(7);
    std::vector<std::string> calls;
    AdsWindow::OpenWindow(ADRewardType::CompleteBuild, [&calls] { calls.push_back("finish"); });
    AdsWindow::OpenOfflineWindow(900);  // back from a long advert
    AdsWindow::OpenWindow(ADRewardType::Schedule, [&calls] { calls.push_back("slot"); });
    // Neither of the two later requests replaces the panel on screen; they open in the order in
    // which they were made.
    EXPECT_EQ(AdsWindow::OpenKind(), ADRewardType::CompleteBuild);
    EXPECT_TRUE(Panel(ADRewardType::CompleteBuild).go->activeSelf());
    Panel(ADRewardType::CompleteBuild).btnDiamond->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"finish"});

    // The next request opens once the closing has run its course, so frames have to pass before
    // each check of the open kind.
    Frames(1.0f);
    ASSERT_EQ(AdsWindow::OpenKind(), ADRewardType::Offline);
    // The waiting request kept its seconds too: 900 s still gives three capacities of alloy.
    EXPECT_EQ(Win().offlineTime, 900);
    EXPECT_EQ(Panel(ADRewardType::Offline).rewardIron, 3 * Cap(EnumCurrencyType::Alloy));
    Panel(ADRewardType::Offline).btnCollect->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"finish"}) << "the offline offer has no callback";

    Frames(1.0f);
    ASSERT_EQ(AdsWindow::OpenKind(), ADRewardType::Schedule);
    Panel(ADRewardType::Schedule).button->Press();
    Watch();
    EXPECT_EQ(calls, (std::vector<std::string>{"finish", "slot"}));
    Frames(1.0f);
    EXPECT_FALSE(IsOpen());
    // Three requests, three openings: none was lost or opened twice while waiting.
    EXPECT_EQ(AdsWindow::OpenCount(), 3);
}

TEST_F(AdsWindowTest, AQueueChangeClosesTheWindowOnlyOnTheQueueBonuses) {
    for (ADRewardType type : {ADRewardType::CompleteBuild, ADRewardType::Schedule, ADRewardType::Manager,
                              ADRewardType::Resources}) {
        SCOPED_TRACE(EnumName(type));
        Frames(1.0f);
        AdsWindow::OpenWindow(type, nullptr);
        Send::SendMsg(SendType::ScheduleChange);
        // The message closes only the two queue offers, CompleteBuild and Schedule; the manager
        // and resource panels must stay.
        const bool queue = type == ADRewardType::CompleteBuild || type == ADRewardType::Schedule;
        EXPECT_EQ(IsOpen(), !queue);
        // Closes the panels that the message left open, so that the next kind does not have to
        // wait behind them.
        AdsWindow::Close();
    }
}

TEST_F(AdsWindowTest, TimedOffersStartTheirBonusAndTheOreSellsAtItsRates) {
    // These kinds pay by starting a bonus in ADRewardMgr, so the check reads the reward state and
    // not the stocks.
    for (ADRewardType type : {ADRewardType::Manager, ADRewardType::ExtraWorker, ADRewardType::FlyBag,
                              ADRewardType::ResearcherReward, ADRewardType::ExtraMeteoriteWorker}) {
        SCOPED_TRACE(EnumName(type));
        Frames(1.0f);
        AdsWindow::OpenWindow(type, nullptr);
        Panel(type).button->Press();
        Watch();
        EXPECT_TRUE(ADRewardMgr::Instance().IsRewardInUse(type));
        EXPECT_FALSE(IsOpen());
    }

    Frames(1.0f);
    AdsWindow::OpenWindow(ADRewardType::OreSale, nullptr);
    // No ore money is waiting in this test, yet the sale can be collected and closes like any
    // other.
    EXPECT_EQ(Panel(ADRewardType::OreSale).txtMoney->text(), "0");
    Panel(ADRewardType::OreSale).btnCollect->Press();
    EXPECT_EQ(interstitials, 1) << "the plain sale is followed by an interstitial";
    EXPECT_FALSE(IsOpen());
    // The five requests come from the loop above; the plain sale asked for no rewarded advert.
    EXPECT_TRUE(adverts.size() == 5u);
}

// The ore lift's money panel in the world opens the ore sale; the advert pays the waiting money fivefold.
TEST_F(AdsWindowTest, OreLiftPanelOpensTheOreSaleAndTheAdvertPaysFivefold) {
    MeteoriteMgr& mine = MeteoriteMgr::Instance();
    mine.SetState(MeteoriteState::BaseBuild);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    // Lets the mine work until the lift waits for collection, so the money below comes from the
    // running game and is not set by hand.
    ASSERT_TRUE(game.RunUntil(
        [&] { return mine.meteoriteLiftView->State() == MeteoriteLiftState::WaitCollect; }, 1000, 0.5f));
    ASSERT_TRUE(mine.meteoritesCUI->IsActive());
    // Read before the sale, because the payment sets the waiting money to zero.
    const double money = mine.GetOreMoney();
    ASSERT_GT(money, 0.0);
    const float coins = CurrencyMgr::Instance().Coin();

    mine.meteoritesCUI->btnCollect->Press();
    ASSERT_TRUE(AdsWindow::IsOpenOn(ADRewardType::OreSale));
    EXPECT_EQ(Panel(ADRewardType::OreSale).txtMoney->text(), AcNumMgr::ACNum(money, AcNumCdt::Auto, 3));
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), coins) << "nothing before the advert";
    Panel(ADRewardType::OreSale).button->Press();
    Watch();
    // The advert pays five times the waiting sum, so 100 would add 500. The product is formed in
    // double and narrowed to the wallet's float last.
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), coins + static_cast<float>(money * 5.0));
    // Paying also restarts the lift's cycle: the money is gone, its panel hides and the lift waits
    // for ore again.
    EXPECT_EQ(mine.GetOreMoney(), 0.0);
    EXPECT_FALSE(mine.meteoritesCUI->IsActive());
    EXPECT_EQ(mine.meteoriteLiftView->State(), MeteoriteLiftState::WaitOre);
    EXPECT_FALSE(IsOpen());
    ASSERT_FALSE(flown.empty());
    EXPECT_EQ(flown.back(), ResourceType::Gold);
}

}  // namespace
